/*
 * Compares the state file's writer and reader with a byte image spelt out by hand. The image is a
 * 12-byte header with magic, version and count, followed by the records, in little-endian order.
 * The parsing cases patch or cut that image and check which records survive: a bad header loses
 * everything, a bad record just itself or, if its id cannot be read, the rest of the file.
 */
#include "SkinFiles/SkinStateFile.h"

#include <gtest/gtest.h>

namespace ovra {
namespace {

using namespace std::string_literals;

// The flags of the two records are opposites, so swapping two neighbouring ones would show.
const SkinStateRecord kPlain{7, true, false, 3, false, true, 0.5f, L""};
const SkinStateRecord kShared{0, false, true, 0, true, false, 0.0f, L"on"};

// The s suffix keeps the embedded zeros; a plain literal would end at the first one.
const std::string kHeader = "OSVC\6\0\0\0\2\0\0\0"s;
const std::string kPlainBytes = "\7\0\0\0\1\0\0\0\3\0\0\0\0\1\0\0\0\0\0\x3F\0\0\0\0"s;
const std::string kSharedBytes = "\0\0\0\0\0\1\0\0\0\0\0\0\1\0\0\0\0\0\0\0\2\0\0\0o\0n\0"s;
// Records start at offsets 12 and 36. The second one's id length is at 56 and counts UTF-16 units,
// so 2 stands for four bytes.
const std::string kFile = kHeader + kPlainBytes + kSharedBytes;

std::string Patched(std::size_t offset, const std::string& bytes)
{
    // Replaces bytes one for one, so later offsets stay valid.
    return std::string{kFile}.replace(offset, bytes.size(), bytes);
}

TEST(SkinStateFile, WritesTheStoredLayout)
{
    EXPECT_EQ(AsText(SkinStateFile::Format({kPlain, kShared})), kFile);
}

TEST(SkinStateFile, KeepsOnlyWhatIsSound)
{
    const struct
    {
        const char* what;
        // A count beyond the file just reads to its end. The over-long id has 0x0105 = 261 units,
        // or 522 bytes; the 600 extra bytes supply them, so it is refused for its length and not
        // for missing data. The last patch turns the opacity at offset 28 into 0x7F800000, which
        // is infinity.
        std::string file;
        SkinState expected;
    } cases[] = {
        {"whole", kFile, {kPlain, kShared}},
        {"later version", Patched(4, "\7"), {kPlain, kShared}},
        {"earlier version", Patched(4, "\5"), {}},
        {"other magic", Patched(2, "XX"), {}},
        {"short header", kFile.substr(0, 10), {}},
        {"count beyond the file", Patched(8, "\xFF\xFF\xFF\xFF"), {kPlain, kShared}},
        {"short id", kFile.substr(0, kFile.size() - 1), {kPlain}},
        {"over-long id", Patched(56, "\5\1") + std::string(600, 'a'), {kPlain}},
        {"negative frame", Patched(20, "\xFF\xFF\xFF\xFF"), {kShared}},
        {"infinite opacity", Patched(30, "\x80\x7F"), {kShared}},
    };
    for (const auto& [what, file, expected] : cases)
        EXPECT_TRUE(SkinStateFile::Parse(AsBytes(file)) == expected) << what;
}

} // namespace
} // namespace ovra
