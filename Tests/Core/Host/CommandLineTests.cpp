/*
 * Checks the texts and bytes that pass through the command line: the switches that ask for a
 * single task, the arguments completed with a folder, and the block in which arguments are packed
 * and unpacked. The functions get everything they need as parameters, so no test depends on the
 * current folder or on files that exist. Most cases are tables of an input and its expected
 * result.
 */
#include "Host/CommandLine.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

// "install", "+" or "-" with the extensions to register or unregister, and "plugin=" with the package to install.
std::wstring Describe(const OneShotSwitches& switches)
{
    // Puts the parts in a fixed order, whatever their order on the line, so that one string can be
    // compared for each case.
    std::wstring text;
    const auto add = [&](std::wstring_view part) { text.append(text.empty() ? L"" : L" ").append(part); };
    if (switches.install)
        add(L"install");
    if (const auto& associations = switches.associations)
    {
        std::wstring part = associations->associate ? L"+" : L"-";
        // The sign is the first character, so a size above 1 means that an extension is already
        // there and a comma is due.
        for (const std::wstring& extension : associations->extensions)
            part.append(part.size() > 1 ? L"," : L"").append(extension);
        add(part);
    }
    if (switches.package)
        add(L"plugin=" + *switches.package);
    return text;
}

TEST(OneShotSwitches, CountOnlyAtTheStartOfAnArgument)
{
    // A switch does not count inside an address, a path or a longer word, in capitals, or in the
    // middle of a quoted argument.
    for (const wchar_t* line : {L"", L"http://radio.example/install", L"a.mp3 http://x/?/RegExt=.mp3", L"/INSTALL",
                                L"\"C:\\My /install songs\\a.mp3\"", L"/install/music/a.mp3", L"/enqueue a.mp3",
                                L"\"a.mp3 /RegExt=.mp3\"", L"\"/installer\""})
        EXPECT_FALSE(ParseOneShotSwitches(line).Any()) << std::wstring{line};

    // A tab separates arguments as a space does, and a quote before the switch may stay unclosed.
    for (const wchar_t* line :
         {L"/install", L"\"a b\" /install x", L"x\t/install", L"\"/install\"", L"a.mp3 \"/install"})
        EXPECT_TRUE(ParseOneShotSwitches(line).install) << std::wstring{line};
}

TEST(OneShotSwitches, TakeTheirValues)
{
    // Without quotes, the package's path runs on across its spaces. When both /UnRegExt and
    // /RegExt are given, as in the second case, one of them is taken.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"/RegExt=.mp3,.ogg /install /InstPlugin=\"C:\\My Files\\a.opf\"",
         L"install +.mp3,.ogg plugin=C:\\My Files\\a.opf"},
        {L"/UnRegExt=.wav /RegExt=.mp3,.ogg", L"-.wav"},
        {L"/InstPlugin=C:\\My Files\\p.opf", L"plugin=C:\\My Files\\p.opf"},
        // Quoted whole, the value ends at the closing quote.
        {L"\"/InstPlugin=C:\\My Files\\p.opf\"", L"plugin=C:\\My Files\\p.opf"},
        {L"\"/RegExt=.mp3\"", L"+.mp3"},
        {L"a.mp3 \"/UnRegExt=.wav,.ogg\" b.mp3", L"-.wav,.ogg"},
        {L"\"/RegExt=.mp3\" \"/install\" \"/InstPlugin=C:\\p.opf\" x", L"install +.mp3 plugin=C:\\p.opf"},
        {L"\"/InstPlugin=C:\\p.opf", L"plugin=C:\\p.opf"},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(Describe(ParseOneShotSwitches(line)), expected) << line;
}

TEST(Arguments, AreMadeWholeFromTheirTextsAlone)
{
    // Relative paths start from D:\Music\Rock. Going up stops at the root of the drive or share,
    // so four steps up end at D:\. A path relative to drive D continues in that folder, while one
    // for drive E starts at its root.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"song.mp3", L"D:\\Music\\Rock\\song.mp3"},
        {L".\\Live\\..\\song.mp3", L"D:\\Music\\Rock\\song.mp3"},
        {L"../Jazz/", L"D:\\Music\\Jazz\\"},
        {L"..\\..\\..\\..", L"D:\\"},
        {L"\\Other\\a.mp3", L"D:\\Other\\a.mp3"},
        {L"D:Live\\a.mp3", L"D:\\Music\\Rock\\Live\\a.mp3"},
        {L"E:a.mp3", L"E:\\a.mp3"},
        {L"C:\\Music\\.\\Old\\..\\a.mp3", L"C:\\Music\\a.mp3"},
        {L"C:/Music//a.mp3", L"C:\\Music\\a.mp3"},
        {L"\\\\server\\share\\..\\a.mp3", L"\\\\server\\share\\a.mp3"},
        // As they are.
        {L"/enqueue", L"/enqueue"},
        {L"UNINSTALL", L"UNINSTALL"},
        {L"E:", L"E:"},
        {L"E:\"", L"E:\""},
        {L"http://radio.example/../live", L"http://radio.example/../live"},
        {L"radio.example:8000", L"radio.example:8000"},
        {L"\\\\?\\C:\\a\\..\\b.mp3", L"\\\\?\\C:\\a\\..\\b.mp3"},
    };
    for (const auto& [argument, whole] : cases)
        EXPECT_EQ(MakeArgumentWhole(argument, L"D:\\Music\\Rock"), whole) << argument;

    EXPECT_EQ(MakeArgumentWhole(L"..\\b.mp3", L"\\\\server\\share\\a"), L"\\\\server\\share\\b.mp3");
    // A leading backslash means the root of the share here, and the folder may end in a backslash.
    EXPECT_EQ(MakeArgumentWhole(L"\\b.mp3", L"\\\\server\\share\\a\\"), L"\\\\server\\share\\b.mp3");
}

TEST(ArgumentBlock, HoldsEachTextWithOneTerminator)
{
    // UTF-16 with the low byte first: Я is U+042F and becomes 2F 04. Each text ends with two zero
    // bytes.
    EXPECT_EQ(PackArguments({L"aЯ", L"b"}), (Bytes{'a', 0, 0x2F, 0x04, 0, 0, 'b', 0, 0, 0}));
}

TEST(ArgumentBlock, IsReadWithinItsCountAndItsSize)
{
    const std::wstring longest(260, L'x');
    // The empty text and the one of 261 characters are dropped on reading; 260 is the longest that
    // is kept.
    const Bytes block = PackArguments({L"a", L"", longest + L'x', longest, L"last"});
    EXPECT_EQ(UnpackArguments(block, 5), (Arguments{L"a", longest, L"last"}));
    EXPECT_EQ(UnpackArguments(block, 1'000'000), (Arguments{L"a", longest, L"last"}));
    // Dropped texts use up the count too: the first two are "a" and the empty one, so "a" alone
    // remains.
    EXPECT_EQ(UnpackArguments(block, 2), Arguments{L"a"});
    // One byte less damages the terminator of "last", and a text without its terminator is not
    // taken.
    EXPECT_EQ(UnpackArguments(ByteView{block}.first(block.size() - 1), 5), (Arguments{L"a", longest}));
    EXPECT_EQ(UnpackArguments({}, 5), Arguments{});
}

} // namespace
} // namespace ovra::test
