// The fonts that a skin pack carries, installed for this process alone and for as long as the skin needs them.
#pragma once

#include "SkinFiles/SkinPack.h"

namespace ovra {

class PackFonts
{
public:
    void Replace(SkinPack& pack)
    {
        Clear();
        pack.VisitFonts([this](Bytes& font) {
            DWORD faces = 0;
            m_fonts.emplace_back(AddFontMemResourceEx(font.data(), static_cast<DWORD>(font.size()), nullptr, &faces));
        });
    }

    void Clear() { m_fonts.clear(); }

private:
    static void Remove(HANDLE font) { RemoveFontMemResourceEx(font); }

    std::vector<Unique<HANDLE, Remove>> m_fonts;
};

} // namespace ovra
