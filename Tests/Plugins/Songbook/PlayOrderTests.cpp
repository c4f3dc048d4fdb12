/*
 * Drives PlayOrder over tiny playlists whose entries are single letters. Player turns a string of
 * step signs into calls and returns what was heard as a string, so a whole session is compared at
 * once. In-order modes are checked against exact strings, while random play is checked by
 * properties such as permutations and distinct rows, so that no expectation rests on the
 * generator's numbers. State carries over from one Run to the next on the same Player, and several
 * tests build on that.
 */
#include "Lists.h"
#include "Songbook/List/PlayOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace ovra::test {
namespace {

constexpr PlayModes kInOrder{};
constexpr PlayModes kRepeatAll{.repeat = RepeatMode::Playlist};
constexpr PlayModes kRepeatTrack{.repeat = RepeatMode::Track};
constexpr PlayModes kRandom{.random = true};

struct Player
{
    explicit Player(std::wstring_view letters) { list.Insert(EntriesOf(letters)); }

    // Steps are > next, < previous, e the end of a track, p a peek, ! a failure. Each gives the letter of the entry
    // that starts or is peeked, a full stop for a stop, or a dash for nothing.
    std::wstring Run(std::wstring_view steps, PlayModes modes)
    {
        std::wstring heard;
        for (const wchar_t name : steps)
        {
            // The failure belongs to the entry that the step before started, so it is marked
            // before SkipFailed moves on.
            if (name == L'!')
                order.MarkEntryFailed(list.GetCurrentEntry());
            // A sign not named here peeks. A peek that finds nothing carries neither an entry nor
            // a stop, hence the dash.
            const PlayStep step = name == L'>'   ? order.Next(modes)
                                  : name == L'<' ? order.Previous(modes)
                                  : name == L'e' ? order.Advance(modes)
                                  : name == L'!' ? order.SkipFailed(modes)
                                                 : PlayStep{order.Peek(modes)};
            heard += step.entry ? step.entry->m_displayText : step.stop ? L"." : L"-";
        }
        return heard;
    }

    Playlist list;
    std::mt19937 random;
    // Built from the two members above, so it has to stay declared after them.
    PlayOrder order{list, random};
};

TEST(PlayOrder, StepsThroughTheShownRows)
{
    const struct
    {
        const wchar_t* entries;
        PlayModes modes;
        const wchar_t *steps, *heard;
    } cases[] = {
        {L"abc", kInOrder, L">e>pe>", L"abc-.."},
        {L"abc", kInOrder, L"<<<<", L"cbac"},
        {L"abc", kRepeatAll, L">eepe", L"abcaa"},
        {L"abc", kRepeatTrack, L">e>>e>", L"aabcca"},
        {L"aXbY", kRepeatAll, L">>><", L"abab"},
        {L"abc", kInOrder, L">pp>>", L"abbbc"},
        {L"", kRepeatAll, L"><ep", L"...-"},
        {L"aX", kRandom, L">>e", L"aaa"},

        {L"abc", kInOrder, L">!!!", L"abc."},
        {L"aXbc", kRepeatAll, L">!!!", L"abc."},
        {L"abc", kRepeatTrack, L">!!!", L"abc."},
        {L"abc", kRepeatAll, L">!!e!!e", L"abcabca"}, // c plays, so the others get another chance
    };
    for (const auto& test : cases)
    {
        Player player{test.entries};
        // Hides the capitals, whose paths end in ".2": "aXbY" plays as a, b, a with the playlist
        // repeated.
        player.list.SetSearch(L"1");
        EXPECT_EQ(player.Run(test.steps, test.modes), test.heard) << test.steps;
    }
}

TEST(PlayOrder, RandomPlaysEveryShownRowOnceACycleAndNoneTwiceRunning)
{
    Player player{L"aXbYcZd"};
    // Plays a and X. Then a is removed and the search hides X, which leaves b, c and d to be
    // shown.
    player.Run(L">>", kInOrder); // played marks among the hidden rows must not end a cycle early
    player.list.Remove({player.list.AtRow(0)});
    player.list.SetSearch(L"1");
    // 201 steps are one first entry and 100 pairs, so the windows of three below, which overlap by
    // one entry, end exactly at the last step: "bcdcb" holds "bcd" and "dcb".
    const std::wstring heard = player.Run(std::wstring(201, L'>'), kRandom);

    EXPECT_EQ(std::ranges::adjacent_find(heard), heard.end());
    for (std::size_t i = 0; i + 3 <= heard.size(); i += 2) // a cycle starts with the last one's final entry
        EXPECT_TRUE(std::ranges::is_permutation(heard.substr(i, 3), std::wstring{L"bcd"})) << i;
}

TEST(PlayOrder, RandomReachesEveryRowOfALongList)
{
    constexpr int kCount = 40'000;
    Player player{std::wstring(kCount, L'a')};
    // Only rows 39950 to 39999 stay unplayed, so 50 random steps must take each of them once.
    for (int row = 0; row < kCount - 50; ++row)
        player.list.AtRow(row)->m_played = true;

    std::set<int> rows;
    for (int i = 0; i < 50; ++i)
        rows.insert(player.order.Next(kRandom).entry->m_row);
    EXPECT_EQ(rows.size(), 50u);
    EXPECT_EQ(*rows.begin(), kCount - 50);
}

TEST(PlayOrder, RandomStopsOnlyWhenEveryRowHasFailed)
{
    Player player{L"abcde"};
    player.Run(L">>", kRandom);
    const std::wstring heard = player.Run(L">" + std::wstring(20, L'!'), kRandom);
    ASSERT_EQ(heard.back(), L'.');
    // Five letters and the full stop: each entry was tried before play stopped.
    EXPECT_EQ(std::set(heard.begin(), heard.end()).size(), 6u);
}

TEST(PlayOrder, PreviousAndNextRetraceTheRandomHistory)
{
    Player player{L"abcdefgh"};
    const std::wstring h = player.Run(L">>>", kRandom);
    // The third step back finds no older entry and gives the first one again.
    EXPECT_EQ(player.Run(L"<<<>>", kRandom), (std::wstring{h[1], h[0], h[0], h[1], h[2]}));

    player.Run(L"<<", kRandom);
    player.list.Remove({player.list.Find(h.substr(1, 1) + L".1")});
    EXPECT_EQ(player.Run(L">", kRandom), h.substr(2));
    // The history is used up here, so the step picks an entry not heard before.
    EXPECT_EQ(h.find(player.Run(L">", kRandom)), std::wstring::npos);
}

TEST(PlayOrder, APeekedEntryWinsUnlessItIsRemoved)
{
    Player player{L"abc"};
    EXPECT_EQ(player.Run(L">p", kInOrder), L"ab");
    // Repeating the track would give a again, but the b already peeked goes first.
    EXPECT_EQ(player.Run(L"e", kRepeatTrack), L"b");

    EXPECT_EQ(player.Run(L"p", kRepeatAll), L"c");
    player.list.Remove({player.list.AtRow(2)});
    // The peeked c is gone, so nothing is promoted; the next peek wraps round to a.
    EXPECT_FALSE(player.order.PromotePeekedEntry());
    EXPECT_EQ(player.Run(L"p", kRepeatAll), L"a");
    EXPECT_TRUE(player.order.PromotePeekedEntry());
    EXPECT_EQ(player.list.GetCurrentEntry(), player.list.AtRow(0));
}

} // namespace
} // namespace ovra::test
