/*
 * Checks that files of many formats open, decode, seek and report their tags and errors correctly.
 * Most tests encode a tone with a known loud part, open the file as a decoding channel and measure
 * the floats that come back, so a wrong seek shows in the sound itself and not just in a reported
 * position. Other files are built byte by byte or damaged on purpose. Error codes are read
 * directly after the call they belong to, since a further call may replace them.
 */
#include "AudioFixture.h"

#include "Base/ByteWriter.h"

#include <cmath>
#include <random>

namespace ovra::test {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

// Three seconds of 440 Hz, loud only during the second one, so that a position can be told from the sound.
const std::string kMarkedTone = "'sin(2*PI*440*t)*if(between(t,1,2),0.6,0.1)':d=3";

// When the loud part ends, to within a period.
double EndOfMark(const Sound& sound)
{
    // Searches from the back for the last sample above 0.35, which lies between the quiet 0.1 and
    // the loud 0.6. The distance from there to rend() counts the samples up to and including it:
    // 176400 of them, halved for stereo and divided by 44100, give 2.0 s. Without a loud sample
    // the result is 0.
    const auto last =
        std::find_if(sound.samples.rbegin(), sound.samples.rend(), [](float x) { return std::fabs(x) > 0.35f; });
    return static_cast<double>(sound.samples.rend() - last) / 2 / sound.rate;
}

struct Format
{
    const char* name;
    const char* file;
    Command options;
    unsigned frequency = 44100;
    double slack = 0.0005;   // seconds; more where the format cannot record the encoder's delay and padding
    bool isMusepack = false; // which ffmpeg cannot write
};

class FormatTest : public AudioTest, public testing::WithParamInterface<Format>
{};

TEST_P(FormatTest, DecodesAndSeeksByContentAlone)
{
    const Format& format = GetParam();
    // The final name has a neutral extension and characters outside ASCII, so the format has to be
    // found from the content and the path has to survive as Unicode.
    const auto file = m_folder / L"\u97F3\u697D.bin";
    auto encoded = Encode(format.file, kMarkedTone, format.options);
    if (format.isMusepack)
    {
        // Encode has written a wave file in this case, and mpcenc turns it into the file under
        // test.
        RunTool({"mpcenc", encoded, m_folder / "a.mpc"});
        encoded = m_folder / "a.mpc";
    }
    std::filesystem::rename(encoded, file);
    const ScopedChannel channel{OpenToDecode(file)};
    AudioChannelInfo info{};
    ASSERT_TRUE(BASS_ChannelGetInfo(channel, &info));
    EXPECT_EQ(info.frequency, format.frequency);
    EXPECT_NEAR(LengthOf(channel), 3.0, format.slack);

    // Asking for 5 s of a 3 s file drains the channel, which the check for Ended below relies on.
    const Sound whole = Decode(channel, 5);
    EXPECT_NEAR(whole.Seconds(), 3.0, format.slack);
    EXPECT_NEAR(whole.Slice(1.2, 1.8).Pitch(), 440, 2);
    EXPECT_NEAR(whole.Slice(1.2, 1.8).Level(), 0.6, 0.06);
    EXPECT_NEAR(EndOfMark(whole), 2.0, format.slack + 0.003);
    EXPECT_TRUE(Decode(channel, 1).samples.empty());
    EXPECT_EQ(BASS_ErrorGetCode(), AudioError::Ended);

    // The targets jump backwards and forwards, the first one from the end of the file. From 1.5
    // the mark must end after 0.5 s, from 1.9 after 0.1 s. The comparison is with the mark
    // measured in the whole decode, so a constant delay of the format cancels out.
    for (const double target : {1.5, 0.0, 1.9, 0.1})
    {
        ASSERT_TRUE(SeekTo(channel, target));
        EXPECT_NEAR(EndOfMark(Decode(channel, 2.5)), EndOfMark(whole) - target, 0.003) << "from " << target;
    }
}

// The frequency is what the opened channel must report, so it follows the encoder's options. Rows
// that share a file name do not collide, as each test has a folder of its own.
const Format kFormats[] = {
    {"Wave", "a.wav", {}},
    {"WaveFloat96k", "a.wav", {"-c:a", "pcm_f32le", "-ar", 96000, "-ac", 1}, 96000},
    {"WaveAdpcm", "a.wav", {"-c:a", "adpcm_ms"}, 44100, 0.05},
    {"Aiff8k", "a.aiff", {"-ar", 8000}, 8000},
    {"Mp2", "a.mp2", {}, 44100, 0.04},
    {"Mp3", "a.mp3", {"-b:a", "128k"}},
    {"Mp3Variable", "a.mp3", {"-q:a", 4, "-ar", 22050}, 22050},
    {"Mp3VariableWithoutHeader", "a.mp3", {"-q:a", 4, "-write_xing", 0}, 44100, 0.06},
    {"Vorbis", "a.ogg", {"-c:a", "libvorbis"}},
    {"Flac", "a.flac", {}},
    {"OggFlac", "a.oga", {"-c:a", "flac"}},
    {"Opus", "a.opus", {}, 48000},
    {"Speex", "a.spx", {"-ar", 16000}, 16000, 0.04},
    {"Aac", "a.m4a", {"-c:a", "aac"}},
    {"RawAac", "a.aac", {}, 44100, 0.05},
    {"Alac", "a.m4a", {"-c:a", "alac"}},
    {"Wma", "a.wma", {}, 44100, 0.1},
    {"Musepack", "a.wav", {"-af", "pan=stereo|c0=c0|c1=c0"}, 44100, 0.06, true},
    {"WavPack", "a.wv", {}},
    {"TrueAudio", "a.tta", {}},
};

// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(All, FormatTest, testing::ValuesIn(kFormats), [](const auto& row) { return row.param.name; });

using DecodingTest = AudioTest;

TEST_F(DecodingTest, PlaysTheFormatsThatNoEncoderHereWrites)
{
    // The script puts the files opened below into the folder, so it has to run first.
    RunTool({"python3", SCRIPT_FOLDER "/handmade.py", m_folder.Path()});
    // Checks the length, then seeks to 1.5 s and measures what remains: a module of 7.68 s must
    // still give about 6.18 s.
    const auto expectTone = [](AudioHandle channel, double seconds, double pitch) {
        EXPECT_NEAR(LengthOf(channel), seconds, 0.01);
        EXPECT_TRUE(SeekTo(channel, 1.5));
        const Sound rest = Decode(channel, 10);
        EXPECT_NEAR(rest.Seconds(), seconds - 1.5, 0.15);
        EXPECT_NEAR(rest.Pitch(), pitch, 3);
    };

    for (const char* name : {"tune.it", "tune.s3m", "tune.xm", "tune.umx", "tune.mo3"})
    {
        SCOPED_TRACE(name);
        const ScopedChannel module{BASS_MusicLoad((m_folder / name).c_str(), BASS_STREAM_DECODE)};
        EXPECT_THAT(TagsOf(module, BASS_TAG_MUSIC_NAME), ElementsAre("Tune"));
        expectTone(module, 7.68, 261);
    }
    // The temporary channel lives until the end of the full expression, so it stays open while
    // expectTone uses it.
    expectTone(ScopedChannel{OpenToDecode(m_folder / "tune.mp1")}, 3, 261);
    expectTone(ScopedChannel{OpenToDecode(m_folder / "tune.ape")}, 3, 0);
}

TEST_F(DecodingTest, ACoverDoesNotCountAsSound)
{
    // Adds a picture of 300000 zero bytes in the way each container stores covers. Saving without
    // padding keeps the growth of the file down to the picture and its wrapping.
    constexpr char kAddCover[] = R"(
import base64, mutagen, mutagen.flac, mutagen.id3, sys
f = mutagen.File(sys.argv[1])
picture = mutagen.flac.Picture()
picture.mime, picture.data = 'image/jpeg', bytes(300000)
if f.filename.endswith('mp3'): f.tags.add(mutagen.id3.APIC(mime=picture.mime, data=picture.data))
if f.filename.endswith('ogg'): f['metadata_block_picture'] = base64.b64encode(picture.write()).decode()
if f.filename.endswith('flac'): f.add_picture(picture)
if f.filename.endswith('m4a'): f['covr'] = [picture.data]
f.save(padding=lambda _: 0)
)";
    for (const char* name : {"a.mp3", "a.ogg", "a.flac", "a.m4a"})
    {
        const auto file = Encode(name, kMarkedTone);
        // The size has to be taken before the script rewrites the file in place.
        const auto bare = std::ssize(ReadBytes(file));
        Python(kAddCover, {file});
        ASSERT_GT(std::ssize(ReadBytes(file)), bare + 250000) << name;
        const ScopedChannel channel{OpenToDecode(file)};
        // The stream's end must match the size without the cover, though the file is now at least
        // 250000 bytes longer.
        EXPECT_NEAR(BASS_StreamGetFilePosition(channel, BASS_FILEPOS_END), bare, 10000) << name;
    }
}

TEST_F(DecodingTest, MixesSurroundDownToItsOwnSidesWithoutClipping)
{
    // Front left, centre and back left all at full scale.
    const ScopedChannel channel{
        OpenToDecode(Encode("a.wav", "sin(2*PI*440*t)|0|sin(2*PI*440*t)|0|sin(2*PI*440*t)|0:c=5.1:d=1"))};
    AudioChannelInfo info{};
    ASSERT_TRUE(BASS_ChannelGetInfo(channel, &info));
    EXPECT_EQ(info.channels, 6u);
    const Sound sound = Decode(channel, 1);
    // The three sines are in phase. With weights of 1 for the front and 0.707 each for centre and
    // back, scaled by their sum of 2.414, the left reaches 1.0 and the right, which gets just the
    // centre, 0.707 / 2.414 = 0.29.
    EXPECT_NEAR(sound.Channel(0).Peak(), 1.0, 0.01);
    EXPECT_NEAR(sound.Channel(1).Peak(), 0.29, 0.02);
}

TEST_F(DecodingTest, SeeksExactlyBackAndForthInALongMp3)
{
    // Twenty minutes in which the mark returns every `period` seconds.
    const std::string piece =
        ReadBytes(Encode("a.mp3", kMarkedTone, {"-q:a", 6, "-id3v2_version", 0, "-write_xing", 0}));
    // The piece has neither a tag nor an information frame, so its copies join into one plain run
    // of MPEG frames.
    std::string song;
    for (int count = 0; count < 400; ++count)
        song += piece;
    const ScopedChannel channel{OpenToDecode(m_folder.Write("long.mp3", song))};
    // The period is measured, not taken as 3 s, because the encoder's padding lengthens each copy
    // and the error would grow 400-fold.
    const double period = LengthOf(channel) / 400;
    const double mark = EndOfMark(Decode(channel, 2.5));
    for (const int count : {390, 7, 200, 399})
    {
        // Starts half a second into a copy, so the mark must end half a second earlier than it
        // does in the first one. The 2 s decoded afterwards stop before the next copy's mark
        // begins.
        ASSERT_TRUE(SeekTo(channel, count * period + 0.5));
        EXPECT_NEAR(EndOfMark(Decode(channel, 2)), mark - 0.5, 0.003) << count;
    }
}

TEST_F(DecodingTest, FindsSoundBehindALargeTagAndRubbish)
{
    // The tag's size has seven bits to a byte, so 1, 0, 0, 0 means 1 << 21, the length of the
    // filling. The explicit 10 keeps the nulls in the header. The 0xFF bytes resemble the start of
    // an MPEG frame, so a search that does not skip the tag can be misled.
    const std::string tag = std::string{"ID3\3\0\0\1\0\0\0", 10} + std::string(1 << 21, '\xFF');
    const std::string mp3 = ReadBytes(Encode("a.mp3", kMarkedTone, {"-id3v2_version", 0, "-write_xing", 0}));
    const ScopedChannel channel{OpenToDecode(m_folder.Write("b.mp3", tag + std::string(3000, 'x') + mp3))};
    EXPECT_NEAR(Decode(channel, 5).Seconds(), 3.0, 0.06);
}

TEST_F(DecodingTest, ListsTagsUnderTheContainersOwnNames)
{
    const Command tags{"-metadata", "title=S\u00F8ng", "-metadata", "artist=Band", "-metadata", "track=7"};
    const ScopedChannel ogg{OpenToDecode(Encode("a.ogg", "0:d=0.5", tags))};
    const ScopedChannel mp4{OpenToDecode(Encode("a.m4a", "0:d=0.5", tags))};
    const ScopedChannel wma{OpenToDecode(Encode("a.wma", "0:d=0.5", tags))};
    const ScopedChannel bare{OpenToDecode(Encode("b.m4a", "0:d=0.5"))};
    // The same three values have to appear under the keys each container uses. A superset is
    // enough, since the encoder may add tags of its own.
    EXPECT_THAT(TagsOf(ogg, BASS_TAG_OGG), IsSupersetOf({"TITLE=S\u00F8ng", "ARTIST=Band", "TRACKNUMBER=7"}));
    EXPECT_THAT(TagsOf(mp4, BASS_TAG_MP4), IsSupersetOf({"title=S\u00F8ng", "artist=Band", "track=7"}));
    EXPECT_THAT(TagsOf(wma, BASS_TAG_WMA), IsSupersetOf({"Title=S\u00F8ng", "Author=Band", "WM/TrackNumber=7"}));
    // A kind of tag that the file does not have gives null, not an empty list, and so does an MP4
    // file without metadata.
    EXPECT_EQ(BASS_ChannelGetTags(ogg, BASS_TAG_MP4), nullptr);
    EXPECT_EQ(BASS_ChannelGetTags(bare, BASS_TAG_MP4), nullptr);
}

// One pattern of 64 rows of 0.12 s. A looped sine of 32 samples sounds at 259 Hz, and an octave higher from row 32.
std::string MakeModule(std::string_view secondSample)
{
    ByteWriter mod{ByteOrder::BigEndian};
    // Writes the 30 bytes that describe one sample. Lengths count words of two bytes, so 32 bytes
    // are stored as 16, and a sample has to stay below 131072 bytes to fit the field.
    const auto describeSample = [&](std::size_t size, bool looped) {
        mod.Zeros(22);
        mod.U16(static_cast<std::uint16_t>(size / 2));
        mod.U16(64); // tuning and volume
        mod.U16(0);
        mod.U16(static_cast<std::uint16_t>(looped ? size / 2 : 1));
    };
    // With the 9 zeros the title fills its 20 bytes.
    mod.Text("Little Tune");
    mod.Zeros(9);
    describeSample(32, true);
    describeSample(secondSample.size(), false);
    // The format has 31 sample descriptions of 30 bytes, and two are already written.
    mod.Zeros(29 * 30);
    mod.U8(1); // the song has one position, with pattern 0
    mod.Zeros(129);
    mod.Text("M.K.");
    // Halving the period doubles the pitch, which gives the octave. Each pass writes one note that
    // starts sample 1, then fills up its 32 rows of four 4-byte cells with zeros.
    for (const std::uint32_t period : {428, 214})
    {
        mod.U32(period << 16 | 0x1000);
        mod.Zeros(32 * 16 - 4);
    }
    // One full sine over 32 signed bytes. The conversion to unsigned keeps the bit pattern of the
    // negative half.
    for (int i = 0; i < 32; ++i)
        mod.U8(static_cast<std::uint8_t>(std::lround(100 * std::sin(i * std::acos(-1.0) / 16))));
    // The second sample's bytes end up in the file, but no note plays it.
    mod.Text(secondSample);
    return std::string{AsText(mod.GetBytes())};
}

TEST_F(DecodingTest, PlaysAModuleEvenIfItsSamplesLookLikeMp3)
{
    const std::string mp3 = ReadBytes(Encode("a.mp3", kMarkedTone, {"-id3v2_version", 0}));
    const auto file = m_folder.Write("a.mod", MakeModule(mp3));
    // Each loader must refuse the other's kind: the stream loader a module with MP3 data inside,
    // the music loader a real MP3 file.
    EXPECT_EQ(OpenToDecode(file), 0u);
    EXPECT_EQ(BASS_MusicLoad((m_folder / "a.mp3").c_str(), BASS_STREAM_DECODE), 0u);

    // The name has to be available even when the samples are not loaded.
    const ScopedChannel name{BASS_MusicLoad(file.c_str(), BASS_UNICODE | BASS_MUSIC_NOSAMPLE)};
    EXPECT_THAT(TagsOf(name, BASS_TAG_MUSIC_NAME), ElementsAre("Little Tune"));

    const ScopedChannel channel{BASS_MusicLoad(file.c_str(), BASS_UNICODE | BASS_STREAM_DECODE | BASS_MUSIC_PRESCAN)};
    EXPECT_NEAR(LengthOf(channel), 7.68, 0.01);
    ASSERT_TRUE(SeekTo(channel, 3.5));
    const Sound rest = Decode(channel, 10);
    EXPECT_NEAR(rest.Seconds(), 7.68 - 3.5, 0.15);
    // Row 32 begins at 32 * 0.12 = 3.84 s, which is 0.34 s after the seek target. The two slices
    // lie on either side of that change.
    EXPECT_NEAR(rest.Slice(0.05, 0.33).Pitch(), 259, 4);
    EXPECT_NEAR(rest.Slice(0.35, 0.6).Pitch(), 518, 8);
}

TEST_F(DecodingTest, RefusesWhatIsNotSoundAndNeverFollowsAFilesContent)
{
    const std::string tone = HostPath(WriteTone(m_folder / "tone.wav"));
    // The list and the concat script both name the tone that really exists, so a decoder that
    // followed them would open and fail the test. The strings with nulls inside need their
    // explicit lengths.
    const std::pair<const char*, std::string> kFiles[] = {
        {"empty.mp3", ""},
        {"zeros.mp3", std::string(200000, '\0')},
        {"header.wav", ReadBytes(m_folder / "tone.wav").substr(0, 20)},
        {"song.mid", std::string{"MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xFF\x2F\0", 26}},
        {"list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\n" + tone + "\n#EXT-X-ENDLIST\n"},
        {"joined.wav", "ffconcat version 1.0\nfile tone.wav\n"},
    };
    for (const auto& [name, content] : kFiles)
    {
        const auto file = m_folder.Write(name, content);
        EXPECT_EQ(OpenToDecode(file), 0u) << name;
        EXPECT_EQ(BASS_ErrorGetCode(), AudioError::UnknownFormat) << name;
        EXPECT_EQ(BASS_MusicLoad(file.c_str(), BASS_STREAM_DECODE), 0u) << name;
    }
    // These fail before there is content to judge, so the error must be CannotOpen and not
    // UnknownFormat.
    for (const std::filesystem::path& path :
         {m_folder / "missing.mp3", m_folder.Path(), {L"NUL"}, {L"Q:\\Track01.cda"}})
    {
        EXPECT_EQ(OpenToDecode(path), 0u) << path;
        EXPECT_EQ(BASS_ErrorGetCode(), AudioError::CannotOpen) << path;
    }
}

TEST_F(DecodingTest, SurvivesTruncatedAndCorruptFiles)
{
    // A fixed seed repeats the same damage in each run, so a failure can be reproduced from the
    // name and round in its message.
    std::mt19937 random{1};
    for (const char* name : {"a.mp3", "a.ogg", "a.flac", "a.m4a", "a.wma", "a.wv", "a.wav"})
    {
        const std::string good = ReadBytes(Encode(name, kMarkedTone));
        int opened = 0;
        for (int round = 0; round < 20; ++round)
        {
            // Even rounds cut the file to a random length of at least one byte, odd rounds keep it
            // whole. Round n then damages n bytes, so round 0 tests a mere cut.
            std::string bad = round % 2 ? good : good.substr(0, 1 + random() % good.size());
            // Every fourth fault lands in the first 300 bytes, where it is likely to hit a header.
            for (int fault = 0; fault < round; ++fault)
                bad[random() % (fault % 4 == 3 ? std::min<std::size_t>(bad.size(), 300) : bad.size())] ^= 0x55;
            const ScopedChannel channel{OpenToDecode(m_folder.Write("bad", bad))};
            opened += channel != 0;
            // These calls also run when the file was refused and the handle is 0.
            Decode(channel, 0.5);
            SeekTo(channel, 2);
            EXPECT_TRUE(std::isfinite(Decode(channel, 2).Peak())) << name << round;
        }
        // If no damaged copy opened at all, the rounds would have tested nothing beyond the
        // refusal.
        EXPECT_GT(opened, 0) << name;
    }
}

TEST_F(DecodingTest, HandlesAreNeverReusedAndStaleOnesFail)
{
    const auto file = WriteTone(m_folder / "a.wav");
    // Without BASS_DECODE-style flags the stream needs an output, and this test has not called
    // BASS_Init.
    EXPECT_EQ(BASS_StreamCreateFile(file.c_str(), 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), AudioError::NotInitialised);

    const AudioHandle stale = OpenToDecode(file);
    const AudioHandle effect = BASS_ChannelSetFX(stale, BASS_FX_BFX_COMPRESSOR2, 0);
    ASSERT_TRUE(BASS_StreamFree(stale));
    const ScopedChannel fresh{OpenToDecode(file)};
    EXPECT_NE(fresh, stale);
    EXPECT_FALSE(BASS_StreamFree(stale));
    // The effect's handle has to die with the channel that carried it.
    EXPECT_FALSE(BASS_FXSetParameters(effect, &kPlayerCompressor));
    EXPECT_EQ(BASS_ChannelGetLength(stale), -1);
    EXPECT_EQ(BASS_ErrorGetCode(), AudioError::BadHandle);
}

TEST_F(DecodingTest, AddOnsLoadOnceAndOnlyByFullPath)
{
    // The fixture has loaded this add-on already, so the call returns a handle that exists, and
    // the spelling of the path in capitals must lead to the same one.
    const AudioHandle cd = BASS_PluginLoad(AddOnPath(L"bass-cdaudio.dll").c_str());
    EXPECT_EQ(BASS_PluginLoad(AddOnPath(L"BASS-CDAUDIO.DLL").c_str()), cd);
    const AudioAddOnInfo* info = BASS_PluginGetInfo(cd);
    ASSERT_TRUE(info && info->formatCount == 1);
    EXPECT_STREQ(info->formats[0].extensions, "*.cda");

    EXPECT_EQ(BASS_PluginLoad(L"bass-cdaudio.dll"), 0u);
    // This path climbs out of the add-on folder to the audio library itself, which must not pass
    // as an add-on.
    EXPECT_EQ(BASS_PluginLoad(AddOnPath(L"..\\..\\OvraAudio.dll").c_str()), 0u);
    EXPECT_EQ(BASS_PluginLoad(m_folder.Write("bass-text.dll", "no program").c_str()), 0u);
}

} // namespace
} // namespace ovra::test
