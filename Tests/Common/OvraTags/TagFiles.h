// Music files for the tag library's tests. ffmpeg encodes them, and mutagen tags and inspects them.
#pragma once

#include "OvraTags/OvraTags.h"
#include "Support/HostTools.h"

#include <gtest/gtest.h>

namespace ovra::test {

class TagFiles : public testing::Test
{
protected:
    static void SetUpTestSuite();

    // A moment of sound without tags, under a name that no single code page holds.
    std::filesystem::path Encode(const std::wstring& extension, Command options = {}) const;

    // Runs Python on a file; the script has it as `path`, the ID3 classes, and `tags`, a sample of each
    // standard field.
    static std::string Mutagen(const std::filesystem::path& file, const std::string& script);

    static std::wstring Text(bool (*getter)(wchar_t*, int));
    static std::string AlbumArt();

    // The library's record as "title|artist|album|genre|comment|year|track".
    static std::wstring Fields();
    static constexpr wchar_t kSampleFields[] = L"Песня|楽団|Désert|Dub|Ωmega|1999|7";

    TempFolder m_folder;
};

// A ProTracker module of one silent pattern.
std::string MakeModule(std::string name);

} // namespace ovra::test
