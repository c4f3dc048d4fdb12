// A track's album art, fetched from the core and drawn into an owner-drawn control.
#pragma once

#include "Base/Handles.h"
#include "Framework/Messages/HostClient.h"
#include "OvraTags/OvraTagInfo.h"

namespace ovra {

class AlbumArtView
{
public:
    // The picture in the tags, or else one beside the file. True while the folder is still being searched, as one on a
    // share that is asleep keeps it: nothing is shown meanwhile, and the caller loads again a little later.
    bool Load(const HostClient& host, const std::wstring& file, OvraTagInfo& tags);
    void Clear() { m_bitmap.reset(); }

    void Draw(const DRAWITEMSTRUCT& item) const;

private:
    UniqueBitmap m_bitmap;
    SIZE m_size{};
};

} // namespace ovra
