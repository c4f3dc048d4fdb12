#include "TagFiles.h"

#include "Base/Handles.h"
#include "Support/Process.h"
#include "Support/SlowShare.h"
#include "Support/Sound.h"
#include "Support/Wait.h"

namespace ovra::test {
namespace {

class TagWriting : public TagFiles
{
protected:
    void SetUp() override
    {
        OvraTagsResetInformation();
        OvraTagsSetTitle(L"Песня");
        OvraTagsSetArtist(L"楽団");
        OvraTagsSetAlbum(L"Désert");
        OvraTagsSetGenre(L"Dub");
        OvraTagsSetComment(L"Ωmega");
        OvraTagsSetYear(1999);
        OvraTagsSetTrack(7);
    }

    // What another program finds: the values of all fields, sorted.
    static std::string Values(const std::filesystem::path& file)
    {
        return Mutagen(file, R"(
values = [v[0] if isinstance(v, list) else getattr(v, 'data', v) for v in (mutagen.File(path).tags or {}).values()]
print(*sorted(str(v) for v in values if not str(v).startswith('Lav')), end='')
)");
    }

    auto FileCount() const { return std::distance(std::filesystem::directory_iterator{m_folder.Path()}, {}); }
};

TEST_F(TagWriting, EachFormatIsWrittenAndEmptiedWithItsSoundUnchanged)
{
    for (const wchar_t* extension : {L".mp3", L".ogg", L".oga", L".spx", L".flac", L".wv", L".tta"})
    {
        SCOPED_TRACE(testing::PrintToString(extension));
        const auto file = Encode(extension);
        const Sound before = DecodeWithFfmpeg(file);

        EXPECT_TRUE(OvraTagsWriteTagInformation(file.c_str()));
        EXPECT_EQ(Values(file), "1999 7 Dub Désert Ωmega Песня 楽団");
        EXPECT_TRUE(DecodeWithFfmpeg(file).samples == before.samples);

        EXPECT_TRUE(OvraTagsRemoveTags(file.c_str()));
        EXPECT_EQ(Values(file), "");
    }
}

TEST_F(TagWriting, WhatWasNotChangedStays)
{
    const auto file = Encode(L".mp3");
    Mutagen(file, R"(
t = ID3()
for frame in [TIT2(text='Old'), TRCK(text='7/12'), TYER(text='1999'), TDAT(text='0305'), TCOM(text='Composer'),
              USLT(text='La la'), APIC(data=b'picture'), RVAD(adjustments=[1, 2, 3, 4]),
              CHAP(element_id='c', sub_frames=[TIT2(text='Intro')])]: t.add(frame)
t.save(path, v2_version=3)
)");
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));

    ASSERT_TRUE(OvraTagsWriteTagInformation(file.c_str()));
    EXPECT_EQ(Mutagen(file, R"(
t = ID3(path, translate=False)
print(t.version[1], *[t.getall(k)[0] for k in ['TIT2', 'TRCK', 'TDAT', 'TCOM', 'USLT']], t.getall('APIC')[0].data,
      t['RVAD'].adjustments, t['CHAP:c'].sub_frames['TIT2'], end='')
)"),
              "3 Песня 7/12 0305 Composer La la b'picture' [1, 2, 3, 4] Intro");
    EXPECT_TRUE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(TagWriting, AnMp3KeepsOneCommentAndGainsNoOtherTag)
{
    // Whether the file has an ID3v1 tag before (mutagen's option), and what another program finds after two edits:
    // the comments of the ID3v2 tag, then that of the ID3v1 tag.
    const std::pair<std::string, std::string> cases[] = {
        {"v1=0", "['Later'] none"},
        {"v1=2", "['Later'] Later"},
    };
    for (const auto& [id3v1, expected] : cases)
    {
        SCOPED_TRACE(id3v1);
        const auto file = Encode(L".mp3");
        Mutagen(file, "t = ID3(path)\nt.add(COMM(lang='eng', desc='', text='Old'))\nt.save(path, " + id3v1 + ")\n");

        ASSERT_TRUE(OvraTagsWriteTagInformation(file.c_str()));
        OvraTagsSetComment(L"Later");
        ASSERT_TRUE(OvraTagsWriteTagInformation(file.c_str()));
        EXPECT_EQ(Mutagen(file, R"(
last = open(path, 'rb').read()[-128:]
v1 = last[97:125].rstrip(b'\0').decode() if last.startswith(b'TAG') else 'none'
print([str(c) for c in ID3(path, load_v1=False).getall('COMM')], v1, end='')
)"),
                  expected);
    }
}

TEST_F(TagWriting, AFailureIsReportedAndLeavesTheFileAsItWas)
{
    const auto readOnly = Encode(L".mp3");
    ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    const auto inUse = Encode(L".flac");
    const UniqueHandle reader{
        CreateFileW(inUse.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)};

    for (const auto& file : {readOnly, inUse, Encode(L".m4a"), m_folder.Write("tune.mod", MakeModule("Tune")),
                             m_folder.Write("broken.ogg", "not a sound"), m_folder / "missing.mp3"})
    {
        const std::string before = ReadBytes(file);
        EXPECT_FALSE(OvraTagsWriteTagInformation(file.c_str())) << file;
        EXPECT_FALSE(OvraTagsRemoveTags(file.c_str())) << file;
        EXPECT_TRUE(ReadBytes(file) == before) << file;
    }
    EXPECT_EQ(FileCount(), 5);
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A write of a long song on a share that the program's end cuts off half way leaves its copy of the song beside it.
// The write is made in a process of its own, which is ended once the share has stopped answering it after the copy
// was begun; the next write of the file removes what is left.
TEST_F(TagWriting, TheCopyThatAWriteCutOffLeavesIsRemovedByTheNextWriteOfTheFile)
{
    SlowShares shares;
    SlowShare share{shares, L"music"};
    const std::filesystem::path song = share.AddSong("Long", {.seconds = 600});
    const auto files = [&] { return std::distance(std::filesystem::directory_iterator{share.Folder()}, {}); };
    Environment environment = shares.ProgramEnvironment();
    environment[L"OVRA_CUT_OFF_WRITE"] = song.wstring();

    // Once its copy is begun, the write waits at its next call on the share, and is ended there. One that was done
    // before the share stopped answering is made again.
    bool cutOff = false;
    for (int attempt = 0; attempt < 10 && !cutOff; ++attempt)
    {
        const Process writer{BuildFolder() / "OvraTagsTests.exe", {L"--gtest_filter=TagWritingCutOff.*"}, environment};
        ASSERT_TRUE(WaitUntil([&] { return files() > 1 || !writer.IsRunning(); }));
        share.Hold();
        const bool writing = writer.IsRunning();
        writer.Kill();
        share.Lift();
        cutOff = writing && files() > 1;
    }
    ASSERT_TRUE(cutOff);
    ASSERT_EQ(files(), 2) << "the song and the copy left behind";

    EXPECT_TRUE(OvraTagsWriteTagInformation(song.c_str()));
    EXPECT_EQ(files(), 1);
    EXPECT_EQ(Values(song), "1999 7 Dub Désert Ωmega Песня 楽団");
}

// Run by the test above in a process of its own, which it ends while the write waits for the share.
TEST(TagWritingCutOff, WritesTheFileThatItIsGiven)
{
    const wchar_t* const file = _wgetenv(L"OVRA_CUT_OFF_WRITE");
    if (!file)
        GTEST_SKIP() << "part of another test";
    OvraTagsWriteTagInformation(file);
}

} // namespace
} // namespace ovra::test
