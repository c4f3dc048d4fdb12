// The fonts that a skin pack carries, installed for this process alone.
#pragma once

#include "SkinFiles/SkinPack.h"

namespace ovra {

class PackFonts
{
public:
    // The fonts stay until a pack brings different ones, since Wine never frees a font that is removed.
    void Replace(SkinPack& pack)
    {
        std::vector<Bytes> files;
        std::vector<std::size_t> hashes;
        pack.VisitFonts([&](Bytes& file) {
            hashes.push_back(std::hash<std::string_view>{}(AsText(file)));
            files.push_back(std::move(file));
        });
        if (files.empty() || hashes == m_hashes)
            return;

        Clear();
        m_hashes = std::move(hashes);
        for (Bytes& file : files)
        {
            DWORD faces = 0;
            m_fonts.emplace_back(AddFontMemResourceEx(file.data(), static_cast<DWORD>(file.size()), nullptr, &faces));
        }
    }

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
