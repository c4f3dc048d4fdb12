/*
 * Makes sample files with ffmpeg, runs Python with mutagen on them and turns the tag library's
 * answers into strings that a test can compare. A test can encode a file, have a script tag it,
 * let the library read it and then ask for the joined fields. The getters take no path, so they
 * answer for the record of the calling thread.
 */
#include "TagFiles.h"

#include "Audio/OvraAudio.h"
#include "Base/File.h"
#include "Base/Path.h"

namespace ovra::test {

void TagFiles::SetUpTestSuite()
{
    const std::wstring codecs = std::wstring{FolderOf(ModulePath())} + L"Plugins\\BASS\\bass-codecs.dll";
    ASSERT_TRUE(BASS_PluginLoad(codecs.c_str()));
}

std::filesystem::path TagFiles::Encode(const std::wstring& extension, Command options) const
{
    const std::filesystem::path file = m_folder / (L"Трек 曲" + extension);
    // Put in front, these leave the caller's options between the input and the output path, where
    // ffmpeg applies them to the output.
    options.insert(options.begin(), {"-f", "lavfi", "-i", "sine=440:d=0.3", "-fflags", "+bitexact"});
    options.push_back(file);
    Ffmpeg(options);
    return file;
}

std::string TagFiles::Mutagen(const std::filesystem::path& file, const std::string& script)
{
    return Python("import sys, mutagen, mutagen.id3\n"
                  "globals().update(mutagen.id3.Frames, ID3=mutagen.id3.ID3)\n"
                  "path = sys.argv[1]\n"
                  "tags = ['Песня', '楽団', 'Désert', 'Dub', 'Ωmega', '1999', '7']\n" +
                      script,
                  {file});
}

std::wstring TagFiles::Text(bool (*getter)(wchar_t*, int))
{
    wchar_t buffer[1024];
    return getter(buffer, std::size(buffer)) ? buffer : L"(not valid)";
}

std::string TagFiles::AlbumArt()
{
    std::string art(OvraTagsGetAlbumArt(nullptr, 0), '\0');
    OvraTagsGetAlbumArt(art.data(), static_cast<int>(art.size()));
    return art;
}

std::wstring TagFiles::Fields()
{
    std::wstring fields;
    for (auto getter : {OvraTagsGetTitle, OvraTagsGetArtist, OvraTagsGetAlbum, OvraTagsGetGenre, OvraTagsGetComment})
        fields += Text(getter) + L'|';
    return fields + std::to_wstring(OvraTagsGetYear()) + L'|' + std::to_wstring(OvraTagsGetTrack());
}

std::string MakeModule(std::string name)
{
    // 20 + 31 * 30 is 950, so the position count lands at offset 950, the mark at 1080, and the
    // module has 1080 + 4 + 1024 = 2108 bytes.
    name.resize(20 + 31 * 30); // the name, and 31 empty samples
    name += '\1';              // one position
    name.resize(1080);
    return name + "M.K." + std::string(1024, '\0');
}

} // namespace ovra::test
