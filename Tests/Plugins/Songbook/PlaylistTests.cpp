/*
 * Checks the playlist in memory: its entries, the rows that a search leaves shown, sorting,
 * mixing, moving and totals, and also the sort keys and the recent paths. Lists are written as
 * strings of one letter per entry, and the search "1" shows just the lower-case ones, so one
 * string tells both the order and what is hidden. After an edit, most playlist tests hand the
 * expected entries and rows to one shared check, which also compares the position and row stored
 * in each entry with the list.
 */
#include "Base/Text.h"
#include "Lists.h"
#include "Songbook/List/Playlist.h"
#include "Songbook/List/RecentPlaylists.h"
#include "Songbook/List/SortKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>

namespace ovra::test {
namespace {

void ExpectList(const Playlist& list, const wchar_t* entries, const wchar_t* rows)
{
    EXPECT_EQ(LettersOf(list.GetEntries()), entries);
    EXPECT_EQ(LettersOf(list.GetRows()), rows);
    int position = 0;
    int row = 0;
    for (const EntryPtr& entry : list.GetEntries())
    {
        // Positions count all entries and rows only the shown ones. The row advances only on a
        // match, so a row out of entry order leaves the final count short. After the last match
        // AtRow is asked for one past the end.
        EXPECT_EQ(entry->m_position, position++);
        EXPECT_EQ(entry->m_row, list.AtRow(row) == entry ? row++ : kNowhere);
    }
    EXPECT_EQ(row, list.GetRowCount());
}

TEST(Playlist, EveryWordOfASearchMustBeInSomeField)
{
    const auto song = std::make_shared<PlaylistEntry>(L"C:\\Folder\\x.mp3");
    song->SetTags({L"Shown", L"Title", L"Artist", L"Album", L"Genre"});
    // Words match parts of a field in any case, and each may be found in a different field: "itle"
    // in the title, "ARTIST" in the artist. A search without words matches everything.
    for (const wchar_t* search : {L"", L"  ", L"show", L"FOLD", L"itle  ARTIST", L" album genre "})
        EXPECT_TRUE(QuickSearch{search}.Matches(*song)) << search;
    // "other" is in no field, and "titleartist" would match only if fields were joined without a
    // gap.
    for (const wchar_t* search : {L"album other", L"titleartist"})
        EXPECT_FALSE(QuickSearch{search}.Matches(*song)) << search;
}

TEST(Playlist, EditsDuringASearchKeepRowsAndPositionsApart)
{
    Playlist list;
    list.Insert(EntriesOf(L"AaBbCc"));
    list.SetSearch(L"1");
    ExpectList(list, L"AaBbCc", L"abc");

    // Row 1 is b, at position 3, so x and Y land before b and after the hidden B.
    list.Insert(EntriesOf(L"xY"), list.AtRow(1));
    list.Insert(EntriesOf(L"Zz"));
    ExpectList(list, L"AaBxYbCcZz", L"axbcz");

    const EntryPtr removed = list.AtRow(2);
    list.SetCurrentEntry(removed);
    list.Remove({list.AtRow(0), removed});
    // The entry to insert before has just been removed, so q goes to the end. The pointer held
    // here keeps that entry alive.
    list.Insert(EntriesOf(L"q"), removed);
    ExpectList(list, L"ABxYCcZzq", L"xczq");
    EXPECT_EQ(list.GetCurrentEntry(), nullptr);
    // Nine entries of 10 seconds each are left.
    EXPECT_EQ(list.GetTotalSeconds(), 90);

    list.SetSearch(L"");
    ExpectList(list, L"ABxYCcZzq", L"ABxYCcZzq");
    list.Clear();
    ExpectList(list, L"", L"");
    EXPECT_EQ(list.GetTotalSeconds(), 0);
}

TEST(Playlist, RowsMoveTogetherAsFarAsTheEndsAllow)
{
    const struct
    {
        // The moved rows keep their spacing, and the hidden X and Y keep positions 1 and 4. Moving
        // rows 2 and 3 by -9 is cut to -2, as row 2 can go up no further; rows 1 and 4 cannot go
        // down at all, as 4 is the last.
        std::vector<int> rows;
        int distance, moved;
        const wchar_t *entries, *shown;
    } cases[] = {
        {{0}, 1, 1, L"bXacYde", L"bacde"},      {{0, 2}, 2, 2, L"bXdaYec", L"bdaec"},
        {{2, 3}, -9, -2, L"cXdaYbe", L"cdabe"}, {{1, 4}, 1, 0, L"aXbcYde", L"abcde"},
        {{1, 4}, -1, -1, L"bXacYed", L"baced"},
    };
    for (const auto& test : cases)
    {
        Playlist list;
        list.Insert(EntriesOf(L"aXbcYde"));
        list.SetSearch(L"1");
        Entries moving;
        for (const int row : test.rows)
            moving.push_back(list.AtRow(row));
        EXPECT_EQ(list.MoveRows(moving, test.distance), test.moved);
        ExpectList(list, test.entries, test.shown);
    }
}

TEST(Playlist, SortsAreNaturalAndStable)
{
    // By file name, track 9 comes before 10 and 10 before 100, and c stays ahead of d, as their
    // names differ only in case. By length, the unknown one comes before 0, and c and a, both 5,
    // keep the order of insertion.
    const std::pair<SortKey, const wchar_t*> cases[] = {
        {SortKey::Title, L"aBcd"}, {SortKey::FileName, L"Bcda"}, {SortKey::Path, L"aBdc"}, {SortKey::Length, L"Bdca"}};
    for (const auto& [key, expected] : cases)
    {
        Playlist list;
        list.Insert({std::make_shared<PlaylistEntry>(L"C:\\disc 10\\track 10.mp3", L"c", 5),
                     std::make_shared<PlaylistEntry>(L"C:\\disc 1\\track 100.mp3", L"a", 5),
                     std::make_shared<PlaylistEntry>(L"C:\\disc 2\\track 9.mp3", L"B", kUnknownLength),
                     std::make_shared<PlaylistEntry>(L"C:\\Disc 2\\Track 10.mp3", L"d", 0)});
        list.Sort(key);
        ExpectList(list, expected, expected);
    }
}

TEST(Playlist, SortingAndMixingDuringASearchKeepRowsAndPositionsApart)
{
    Playlist list;
    list.Insert(EntriesOf(L"dCbBa"));
    list.SetSearch(L"1");
    list.Sort(SortKey::Title);
    ExpectList(list, L"abBCd", L"abd");

    std::mt19937 random;
    list.Mix(random);
    const std::wstring mixed = LettersOf(list.GetEntries());
    std::wstring shown;
    // Upper-case letters have lower codes than L'a', so this picks the entries that the search
    // shows.
    std::ranges::copy_if(mixed, std::back_inserter(shown), [](wchar_t letter) { return letter >= L'a'; });
    ExpectList(list, mixed.c_str(), shown.c_str());
}

TEST(SortKeys, OrderTextsAsTheNaturalComparisonDoes)
{
    const std::wstring pieces[] = {L"", L"a", L"B", L"-", L"\u0416", L"0", L"7", L"353", L"999", L"3000000000"};
    std::vector<std::wstring> texts;
    std::string keys;
    std::vector<std::size_t> bounds{0};
    for (int i = 0; i < 10'000; ++i)
    {
        // The digits of i choose four pieces, which may join into numbers with leading zeros or
        // too long for any integer type. Empty pieces give equal texts, such as "a" for 1 and 10,
        // which must stay in index order.
        texts.push_back(pieces[i % 10] + pieces[i / 10 % 10] + pieces[i / 100 % 10] + pieces[i / 1000]);
        AppendNaturalKey(keys, texts.back());
        bounds.push_back(keys.size());
    }
    std::vector<int> expected(texts.size());
    std::iota(expected.begin(), expected.end(), 0);
    std::ranges::stable_sort(expected, [&](int a, int b) { return NaturalCompare(texts[a], texts[b]) < 0; });
    EXPECT_EQ(OrderOfKeys(keys, bounds), expected);
}

// Long groups are counted rather than compared, down to the last bytes; a key that ends ranks as if it went on in
// zeros.
TEST(SortKeys, ManyKeysThatShareTheirStartsKeepTheOrderOfTheirBytes)
{
    // The length is given because the text starts with a zero byte, where a plain literal would
    // end.
    const std::string starts[] = {"", "the artist", std::string("\0\xff\x01 some title \x80", 16)};
    const char bytes[] = {'\0', '\x01', 'a', '\xff'};
    std::mt19937 random;
    std::string keys;
    std::vector<std::size_t> bounds{0};
    for (int i = 0; i < 20'000; ++i)
    {
        keys += starts[random() % std::size(starts)];
        for (std::size_t length = random() % 7; length > 0; --length)
            keys += bytes[random() % std::size(bytes)];
        bounds.push_back(keys.size());
    }

    const auto byteAt = [&](int key, std::size_t offset) {
        // Unsigned, as \xff would otherwise rank below zero where char is signed. An empty key and
        // one of only zero bytes thus tie, and keep their index order.
        return offset < bounds[key + 1] - bounds[key] ? static_cast<unsigned char>(keys[bounds[key] + offset]) : 0;
    };
    std::vector<int> expected(bounds.size() - 1);
    std::iota(expected.begin(), expected.end(), 0);
    std::ranges::stable_sort(expected, [&](int a, int b) {
        const std::size_t length = std::max(bounds[a + 1] - bounds[a], bounds[b + 1] - bounds[b]);
        for (std::size_t offset = 0; offset < length; ++offset)
        {
            if (byteAt(a, offset) != byteAt(b, offset))
                return byteAt(a, offset) < byteAt(b, offset);
        }
        return false;
    });
    EXPECT_EQ(OrderOfKeys(keys, bounds), expected);
}

TEST(Playlist, MixingKeepsEveryEntry)
{
    const std::wstring alphabet = L"abcdefghijklmnopqrstuvwxyz";
    Playlist list;
    list.Insert(EntriesOf(alphabet));
    std::mt19937 random;
    list.Mix(random);
    const std::wstring mixed = LettersOf(list.GetEntries());
    // The default seed gives the same numbers in every run, so this cannot fail now and then by
    // chance.
    EXPECT_NE(mixed, alphabet);
    EXPECT_TRUE(std::ranges::is_permutation(mixed, alphabet));
    ExpectList(list, mixed.c_str(), mixed.c_str());
}

TEST(Playlist, TheTotalLeavesOutUnknownLengthsAndDoesNotOverflow)
{
    Playlist list;
    list.Insert(EntriesOf(L"abc"));
    list.SetLength(*list.AtRow(0), INT_MAX);
    list.SetLength(*list.AtRow(1), INT_MAX);
    list.SetLength(*list.AtRow(2), kUnknownLength);
    EXPECT_EQ(list.GetTotalSeconds(), std::int64_t{INT_MAX} * 2);
}

// An answer that several callers share must give each its own entries, and a long one that only one holds no copy.
TEST(Playlist, SharedEntriesAreCopiedAndTheRestTakenAsTheyAre)
{
    Entries answer = EntriesOf(L"abc");
    const EntryPtr heldElsewhere = answer[1];
    const PlaylistEntry* const first = answer[0].get();
    Playlist list;
    // Moved in, so that the local vector is not one more holder of the entries. Only b has another
    // holder, so it alone is replaced by a copy.
    const Entries taken = Unshared(std::move(answer));
    list.Insert(taken);
    EXPECT_EQ(taken[0].get(), first);
    EXPECT_NE(taken[1], heldElsewhere);
    EXPECT_EQ(taken[1]->m_path, heldElsewhere->m_path);
    EXPECT_EQ(LettersOf(list.GetEntries()), L"abc");
    EXPECT_FALSE(heldElsewhere->IsListed());
}

TEST(RecentPlaylists, HoldFourDistinctPathsNewestFirst)
{
    RecentPlaylists recent;
    for (const wchar_t* path : {L"a", L"b", L"c", L"d", L"e", L"c"})
        recent.Add(path);
    // e pushes out a, and the second c moves to the front without pushing out b.
    EXPECT_EQ(recent[0] + recent[1] + recent[2] + recent[3], L"cedb");
}

} // namespace
} // namespace ovra::test
