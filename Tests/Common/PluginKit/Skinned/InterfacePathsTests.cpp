/*
 * Runs skin names through CompleteInterfacePath and then ResolveInterfacePath and compares the
 * resulting path text. The disk is played by a set of strings, so the answers depend on nothing
 * but the table.
 */
#include "PluginKit/Skinned/InterfacePaths.h"

#include <gtest/gtest.h>

#include <set>

namespace ovra {
namespace {

const std::wstring kDocuments = L"D:\\";

TEST(InterfacePaths, NamesLeadToTheFileThatIsMeant)
{
    const std::set<std::wstring> files{L"D:\\Interfaces\\Pack.zip", L"D:\\Interfaces\\Blue.psd", L"E:\\Away.psd"};
    // The question mark parts the pack's file from the document inside it.
    const std::wstring inPack = L"D:\\Interfaces\\Pack.zip?main.psd";
    const struct
    {
        // An empty current means that no skin is on show; "(none)" stands for an empty result.
        std::wstring name, current, expected;
    } cases[] = {
        {L"E:\\Away.psd", L"", L"E:\\Away.psd"},
        {L"Interfaces\\Pack.zip?sub\\a?.psd", L"", L"D:\\Interfaces\\Pack.zip?sub\\a?.psd"},
        {L"Interfaces\\Pack.zip", L"", L"D:\\Interfaces\\Pack.zip?"},
        {L"F:\\Moved\\Blue.psd", L"", L"D:\\Interfaces\\Blue.psd"},
        {L"F:\\Moved\\Pack.zip?a.psd", L"", L"D:\\Interfaces\\Pack.zip?a.psd"},
        {L"Blue", L"E:\\Away.psd", L"D:\\Interfaces\\Blue.psd"},
        {L"Blue", inPack, L"D:\\Interfaces\\Pack.zip?Blue.psd"},
        {L"Blue", L"E:\\Gone.zip?main.psd", L"D:\\Interfaces\\Blue.psd"},
        {L"Green", L"", L"(none)"},
        {L"Green.psd", inPack, L"(none)"},
    };
    for (const auto& [name, current, expected] : cases)
    {
        // The set knows files, not documents inside packs, so "Blue" becomes Pack.zip?Blue.psd
        // although nothing lists that document. Once the current pack is gone, the same name leads
        // to the folder's Blue.psd.
        const std::optional<SkinPath> found =
            ResolveInterfacePath(CompleteInterfacePath(name, kDocuments), kDocuments, SkinPath::Parse(current),
                                 [&](const std::wstring& file) { return files.contains(file); });
        EXPECT_EQ(found ? found->ToString() : L"(none)", expected);
    }
}

TEST(InterfacePaths, OnlyAWholePathElsewhereIsOutsideTheSkinFolder)
{
    // Interfaces2 begins with the skin folder's name, so comparing bare prefixes would give the
    // wrong answer.
    EXPECT_TRUE(IsOutsideSkinFolder(L"D:\\Interfaces2\\a.psd", kDocuments));
    EXPECT_FALSE(IsOutsideSkinFolder(L"d:\\INTERFACES\\a.zip?b.psd", kDocuments));
    EXPECT_FALSE(IsOutsideSkinFolder(L"compact", kDocuments));
}

} // namespace
} // namespace ovra
