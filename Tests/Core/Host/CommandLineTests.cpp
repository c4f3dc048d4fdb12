#include "Host/CommandLine.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

TEST(OneShotSwitches, CountOnlyAtTheStartOfAnArgument)
{
    for (const wchar_t* line : {L"", L"http://radio.example/install", L"a.mp3 http://x/?/RegExt=.mp3", L"/INSTALL",
                                L"\"C:\\My /install songs\\a.mp3\"", L"/install/music/a.mp3", L"/enqueue a.mp3"})
        EXPECT_FALSE(ParseOneShotSwitches(line).Any()) << std::wstring{line};

    for (const wchar_t* line : {L"/install", L"\"a b\" /install x", L"x\t/install"})
        EXPECT_TRUE(ParseOneShotSwitches(line).install) << std::wstring{line};
}

TEST(OneShotSwitches, TakeTheirValues)
{
    const OneShotSwitches all = ParseOneShotSwitches(L"/RegExt=.mp3,.ogg /install /InstPlugin=\"C:\\My Files\\a.opf\"");
    EXPECT_TRUE(all.install);
    EXPECT_EQ(all.associations.value().extensions, (Arguments{L".mp3", L".ogg"}));
    EXPECT_TRUE(all.associations.value().associate);
    EXPECT_EQ(all.package, L"C:\\My Files\\a.opf");

    const OneShotSwitches both = ParseOneShotSwitches(L"/UnRegExt=.wav /RegExt=.mp3,.ogg");
    EXPECT_EQ(both.associations.value().extensions, Arguments{L".wav"});
    EXPECT_FALSE(both.associations.value().associate);
}

TEST(ArgumentBlock, HoldsEachTextWithOneTerminator)
{
    EXPECT_EQ(PackArguments({L"aЯ", L"b"}), (Bytes{'a', 0, 0x2F, 0x04, 0, 0, 'b', 0, 0, 0}));
}

TEST(ArgumentBlock, IsReadWithinItsCountAndItsSize)
{
    const std::wstring longest(260, L'x');
    const Bytes block = PackArguments({L"a", L"", longest + L'x', longest, L"last"});
    EXPECT_EQ(UnpackArguments(block, 5), (Arguments{L"a", longest, L"last"}));
    EXPECT_EQ(UnpackArguments(block, 1'000'000), (Arguments{L"a", longest, L"last"}));
    EXPECT_EQ(UnpackArguments(block, 2), Arguments{L"a"});
    EXPECT_EQ(UnpackArguments(ByteView{block}.first(block.size() - 1), 5), (Arguments{L"a", longest}));
    EXPECT_EQ(UnpackArguments({}, 5), Arguments{});
}

} // namespace
} // namespace ovra::test
