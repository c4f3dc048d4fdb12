// An area that shows a cover picture, scaled to its size and with the shape and transparency of its layer. It fades in
// with a picture and out without one.
#pragma once

#include "Base/Handles.h"
#include "Skin/Objects/GUIObject.h"

namespace ovra {

class GUIAlbumArt : public GUIObject
{
public:
    using GUIObject::GUIObject;

    // Shows the cover of an audio file.
    virtual void LoadForFile(std::wstring_view path) = 0;

    void Update(float seconds) override;
    void Draw(const DrawTarget& target) override { DrawPicture(m_picture, target); }

protected:
    // A null bitmap is no cover.
    void SetCover(UniqueBitmap cover, SIZE size);

    void OnResized() override { ScalePicture(); }

private:
    void ScalePicture();

    UniqueBitmap m_cover;
    SIZE m_coverSize{};
    GUIPicture m_picture;
};

} // namespace ovra
