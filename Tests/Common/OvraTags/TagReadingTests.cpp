/*
 * Checks what the tag library reads from files that other programs wrote, and how it takes files
 * that are untagged, cut short or built to mislead it. A test makes its file with ffmpeg, mutagen
 * or plain bytes, hands the path to the read call and then looks at the record through the
 * getters. Reading must come first, because the getters have no path of their own and report "(not
 * valid)" after a failed read. The last tests turn to the limits of the callers' buffers and to
 * fields that were set and not read.
 */
#include "TagFiles.h"

namespace ovra::test {
namespace {

using TagReading = TagFiles;

// The empty lyrics and the empty picture stand before the full ones, so a reader that stops at the
// first frame of a kind finds nothing. Their descriptions differ because mutagen keys these frames
// by description, and with equal ones the second would replace the first.
constexpr char kId3v2[] = R"(
t = ID3()
for frame, text in zip([TIT2, TPE1, TALB, TCON, COMM, TDRC, TRCK], tags): t.add(frame(encoding=1, text=text))
t.add(USLT(encoding=1, desc='a', text=''))
t.add(USLT(encoding=1, desc='b', text='Ля ля'))
t.add(APIC(mime='image/png', desc='a', data=b''))
t.add(APIC(mime='image/png', desc='b', data=b'picture'))
t.save(path)
)";

// For the formats whose tags are a dictionary.
std::string Keyed(const std::string& keys)
{
    // zip pairs the keys with the values by position and stops at the shorter list, so seven keys
    // leave the lyrics out and an eighth takes them.
    return "f = mutagen.File(path)\nf.update(zip('" + keys + "'.split(), tags + ['Ля ля']))\nf.save()\n";
}

TEST_F(TagReading, EachFormatGivesWhatAnotherProgramWrote)
{
    const std::string xiph = Keyed("title artist album genre comment date tracknumber lyrics");
    // MP4 stores the track as a pair of number and total, so the seventh sample becomes (7, 12),
    // of which the library must give the 7.
    const std::string mp4 = "tags[6] = [(7, 12)]\n" + Keyed("©nam ©ART ©alb ©gen ©cmt ©day trkn");
    // A case that leaves out lyrics or art expects an empty result. The FLAC file gets Vorbis
    // comments first and then an ID3 tag as well, and its picture comes from the ID3 tag alone.
    const struct
    {
        std::wstring extension;
        std::string script;
        std::wstring lyrics;
        std::string art;
        Command options;
    } cases[] = {
        {L".MP3", kId3v2, L"Ля ля", "picture"},
        {L".tta", kId3v2, L"Ля ля", "picture"},
        {L".ogg", xiph, L"Ля ля"},
        {L".oga", xiph, L"Ля ля", "", {"-c:a", "flac"}},
        {L".spx", xiph, L"Ля ля"},
        {L".flac", xiph + kId3v2, L"Ля ля", "picture"},
        {L".wv", Keyed("Title Artist Album Genre Comment Year Track Lyrics"), L"Ля ля"},
        {L".m4a", mp4},
        {L".opus", xiph}, // this and the next come from the audio library's lists
        {L".wma", Keyed("Title Author WM/AlbumTitle WM/Genre Description WM/Year WM/TrackNumber")},
    };
    for (const auto& format : cases)
    {
        SCOPED_TRACE(testing::PrintToString(format.extension));
        const auto file = Encode(format.extension, format.options);
        Mutagen(file, format.script);
        EXPECT_TRUE(OvraTagsReadTagInformation(file.c_str()));
        EXPECT_EQ(Fields(), kSampleFields);
        EXPECT_EQ(Text(OvraTagsGetLyrics), format.lyrics);
        EXPECT_EQ(AlbumArt(), format.art);
    }
}

TEST_F(TagReading, EightBitTextIsUtf8WhereItCanBe)
{
    const auto file = Encode(L".mp3");
    // An ID3v1 tag is the last 128 bytes of a file: three for the mark, thirty for the title, so
    // the artist starts at 33. The title is valid UTF-8, but the E9 that ends the artist is not
    // and has to be read as a single-byte character.
    std::string tag = "TAG\xD0\xAF";
    tag.resize(33);
    tag += "Caf\xE9";
    tag.resize(128);
    WriteBytes(file, ReadBytes(file) + tag);

    ASSERT_TRUE(OvraTagsReadTagInformation(file.c_str()));
    EXPECT_EQ(Text(OvraTagsGetTitle), L"Я");
    EXPECT_EQ(Text(OvraTagsGetArtist), L"Café");
}

TEST_F(TagReading, ModulesAndMp4FilesWithoutANameAreCalledByTheirPath)
{
    ASSERT_TRUE(OvraTagsReadTagInformation(m_folder.Write(L"名.mod", MakeModule("Space Tune")).c_str()));
    EXPECT_EQ(Text(OvraTagsGetTitle), L"Space Tune");

    // Without a name the title is the whole path, not just the file's name.
    for (const auto& file : {m_folder.Write(L"nameless.MOD", MakeModule("")), Encode(L".m4a")})
    {
        ASSERT_TRUE(OvraTagsReadTagInformation(file.c_str()));
        EXPECT_EQ(Text(OvraTagsGetTitle), file.wstring());
    }
}

TEST_F(TagReading, FilesWithoutTagsLeaveNoRecord)
{
    const auto video = m_folder / "video.mp4";
    Ffmpeg({"-f", "lavfi", "-i", "color=d=0.1", "-c:v", "mpeg4", "-metadata", "title=Film", video});
    // This file does have a tag, but with none of the fields that make a record.
    const auto encoderOnly = Encode(L".mp3", {"-metadata", "encoded_by=Someone"});

    for (const auto& file : {video, encoderOnly, Encode(L".wav"), m_folder / "missing.mp3", std::filesystem::path{}})
    {
        EXPECT_FALSE(OvraTagsReadTagInformation(file.c_str())) << file;
        EXPECT_EQ(Text(OvraTagsGetTitle), L"(not valid)");
    }
}

TEST_F(TagReading, BrokenFilesAreSurvived)
{
    for (const wchar_t* extension : {L".mp3", L".ogg", L".flac", L".wv", L".m4a"})
    {
        const auto file = Encode(extension, {"-metadata", "title=Song"});
        const std::string whole = ReadBytes(file);
        // Steps by 7 bytes through the first and last 200 or so and by 211 between them: 0, 7, ...
        // 196, 203, 414. The dense parts are where headers and trailing tags lie; offset 0 gives
        // an empty file.
        for (std::size_t at = 0; at < whole.size(); at += at < 200 || at + 200 > whole.size() ? 7 : 211)
        {
            WriteBytes(file, whole.substr(0, at));
            OvraTagsReadTagInformation(file.c_str());
            // 7F FF FF FF is the largest signed 32-bit number in big-endian order, a huge length
            // wherever it hits a size field. With fewer than four bytes left, replace takes those
            // and the file grows a little. The results are not compared, since a damaged file may
            // still be readable; the calls only have to return.
            WriteBytes(file, std::string{whole}.replace(at, 4, "\x7F\xFF\xFF\xFF"));
            OvraTagsReadTagInformation(file.c_str());
        }
    }
}

TEST_F(TagReading, EndlessNestingDoesNotExhaustTheStack)
{
    const auto atoms = m_folder / "atoms.m4a";
    // An atom's size counts its own 8-byte header and its content, so 8 * n makes each atom
    // contain all that follow: the first claims 800000 bytes, the whole file.
    Mutagen(atoms, "open(path, 'wb').write(b''.join((8 * n).to_bytes(4, 'big') + b'moov' "
                   "for n in range(100000, 0, -1)))");
    EXPECT_FALSE(OvraTagsReadTagInformation(atoms.c_str()));

    const auto chapters = m_folder / "chapters.mp3";
    // Each chapter frame adds 28 bytes: a 10-byte header, the id "c" with its zero, and 16 bytes
    // of times and offsets. The size field leaves out the header, hence 28 * n - 10, which nests
    // every later frame in the one before. The tag's own size is written with 7 bits to a byte, as
    // ID3 requires.
    Mutagen(chapters, R"(
frames = b''.join(b'CHAP' + (28 * n - 10).to_bytes(4, 'big') + b'\0\0c\0' + bytes(16) for n in range(30000, 0, -1))
open(path, 'wb').write(b'ID3\3\0\0' + bytes(len(frames) >> s & 127 for s in (21, 14, 7, 0)) + frames)
)");
    EXPECT_FALSE(OvraTagsReadTagInformation(chapters.c_str()));
}

TEST_F(TagReading, GettersKeepToTheirBuffers)
{
    const auto file = Encode(L".mp3");
    Mutagen(file, kId3v2);
    ASSERT_TRUE(OvraTagsReadTagInformation(file.c_str()));

    const auto genreIn = [](int chars) {
        std::wstring buffer = L"######";
        EXPECT_TRUE(OvraTagsGetGenre(buffer.data(), chars));
        return buffer;
    };
    using namespace std::string_literals;
    // With no room nothing is written, not even a terminator. With room for 3, "Dub" is cut to
    // "Du" and its terminator, and with 5 the rest is filled with zeros. The s suffix keeps the
    // zeros inside the literals in the comparison.
    EXPECT_EQ(genreIn(0), L"######");
    EXPECT_EQ(genreIn(3), L"Du\0###"s);
    EXPECT_EQ(genreIn(5), L"Dub\0\0#"s);

    std::string art = "######";
    // The picture has 7 bytes, one too many, and is refused as a whole where text would be cut.
    EXPECT_EQ(OvraTagsGetAlbumArt(art.data(), 6), -1);
    EXPECT_EQ(art, "######");
}

TEST_F(TagReading, FieldsThatWereOnlySetAreFormattedButNotHandedBack)
{
    OvraTagsResetInformation();
    OvraTagsSetTitle(L"Song");
    OvraTagsSetYear(1999);
    EXPECT_EQ(OvraTagsGetYear(), 0);

    // "1999 Song" and its terminator fill the ten characters exactly, so the rest of the format is
    // cut off.
    wchar_t title[10];
    OvraTagsCreateUserFormattedString(L"%YEAR %TITL and more", title, std::size(title));
    EXPECT_STREQ(title, L"1999 Song");
}

} // namespace
} // namespace ovra::test
