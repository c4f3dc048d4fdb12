// A grid of skins with their pictures, in an owner-drawn, sorted list box of several columns. The pictures arrive one
// by one from a worker.
#pragma once

#include "Base/Win32.h"
#include "SkinFiles/Previews/SkinPreviewCache.h"
#include "SkinFiles/SkinFolder.h"

namespace ovra {

class SkinListBox
{
public:
    // Posted to the list's parent, which answers by calling ShowNewPictures.
    static constexpr UINT kPictureReadyMessage = WM_APP + 1;

    SkinListBox(HWND list, SkinPreviewCache previews);

    // Selects the entry of that name, if there is one, and scrolls to it.
    void Fill(std::vector<SkinListEntry> entries, std::wstring_view selectedName);

    // The worker has the skins' files open until it is stopped.
    void StopWorker() { m_worker.reset(); }
    void ShowNewPictures();

    // Null without a selection.
    const SkinListEntry* GetSelection() const;
    void SelectAt(POINT screenPoint) const;

    void DrawItem(const DRAWITEMSTRUCT& item) const;

private:
    struct Item
    {
        SkinListEntry entry;
        std::optional<PreviewCell> picture;
    };

    void StartWorker();

    HWND m_list;
    SkinPreviewCache m_previews;
    std::vector<Item> m_items; // in the list's order
    std::optional<PreviewWorker> m_worker;
};

} // namespace ovra
