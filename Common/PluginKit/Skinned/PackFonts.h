// The fonts that a skin pack carries, installed for this process alone.
#pragma once

#include "SkinFiles/SkinPack.h"

namespace ovra {

// A pack's font files as they were read, which any thread may do.
struct PackFontFiles
{
    std::vector<Bytes> files;
    std::vector<std::size_t> hashes; // of each file
};

class PackFonts
{
public:
    static PackFontFiles Read(SkinPack& pack)
    {
        PackFontFiles fonts;
        pack.VisitFonts([&](Bytes& file) {
            fonts.hashes.push_back(std::hash<std::string_view>{}(AsText(file)));
            fonts.files.push_back(std::move(file));
        });
        return fonts;
    }

    // The fonts stay until a pack brings different ones, since Wine never frees a font that is removed.
    void Replace(PackFontFiles fonts)
    {
        if (fonts.files.empty() || fonts.hashes == m_hashes)
            return;

        Clear();
        m_hashes = std::move(fonts.hashes);
        for (Bytes& file : fonts.files)
        {
            DWORD faces = 0;
            m_fonts.emplace_back(AddFontMemResourceEx(file.data(), static_cast<DWORD>(file.size()), nullptr, &faces));
        }
    }

    void Replace(SkinPack& pack) { Replace(Read(pack)); }

    void Clear()
    {
        m_fonts.clear();
        m_hashes.clear();
    }

private:
    static void Remove(HANDLE font) { RemoveFontMemResourceEx(font); }

    std::vector<Unique<HANDLE, Remove>> m_fonts;
    std::vector<std::size_t> m_hashes; // of their files
};

} // namespace ovra
