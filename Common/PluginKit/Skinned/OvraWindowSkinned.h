// The base of a window whose whole face is a skin. It loads skins from documents and packs, feeds them the mouse and
// the player's state, and shows them with per-pixel alpha, a window-wide transparency and a scale.
//
// A derived window creates itself, calls AttachSkin and loads a skin. Then, every kSkinFrameIntervalMs:
//
//     if (!LoadPendingInterface() && !IsLoadingInterface() && IsVisible())
//     {
//         UpdateFrame(kSkinFrameStep);
//         Tick(kSkinFrameStep);
//     }
#pragma once

#include "Framework/Windows/OvraWindow.h"
#include "PluginKit/Skinned/PackFonts.h"
#include "PluginKit/Skinned/PlayerFeed.h"
#include "PluginKit/Skinned/SkinPresenter.h"
#include "PluginKit/Skinned/SkinTooltips.h"
#include "SkinFiles/SkinPack.h"
#include "SkinVocabulary/PrismGUISystem.h"

#include <future>

namespace ovra {

// Skins are timed for this step, however much time really passes between two frames.
inline constexpr UINT kSkinFrameIntervalMs = 30;
inline constexpr float kSkinFrameStep = 0.025f; // seconds

struct InterfaceLoadOptions
{
    bool keepPosition = false; // the window keeps its top-left corner rather than its centre
    bool offerInstall = true;  // a skin outside the skin folder goes to OfferInstall instead of being loaded
    bool evenIfShown = true;   // false: the skin on show, by whatever name, stays as it is, its objects' state too
};

class OvraWindowSkinned : public OvraWindow
{
public:
    // `component` is the hash of the owning component's identifier.
    OvraWindowSkinned(OvraCoreBase* core, Identifier component);

    // Loads "file.psd", "pack.zip?member.psd", "pack.zip?" or the bare name of a document in the current pack. A
    // failure leaves the current skin, or without one loads the fallback. Never call it beneath the skin's own mouse
    // handling: a request is safe anywhere, and replaces one that is still waiting.
    void LoadInterface(const std::wstring& path, InterfaceLoadOptions options);
    void RequestInterfaceLoad(std::wstring path, InterfaceLoadOptions options);

    // Reads the document of a pack that LoadInterface is about to be given, with its fonts, on a thread of its own; the
    // window need not exist yet. At the start that reading goes on while the window is being made.
    void ReadInterfaceAhead(const std::wstring& path);

    // The whole path of the skin on show, with "?" and the member for one from a pack. Empty while there is none.
    const std::wstring& GetInterfaceName() const { return m_interfaceName; }

    // Answers "getlastinterface", "guixfer" and "forcesettingssave". The owning component hands on every message.
    void ForwardMessage(const ComponentMessage& message);

    // Fires the skin's song-change triggers and shows the file's cover.
    void OnNowPlaying(std::wstring_view fileName);

    // 255 is opaque. The window fades towards it.
    int GetTargetAlpha() const { return m_targetAlpha; }
    void SetTargetAlpha(int alpha);
    float GetScale() const { return m_scale; }
    void SetScale(float scale);

    // Shows what has changed since the last time, if anything.
    void Present();

    // Enter and Esc never close a skinned window.
    bool OnOK() override { return false; }
    bool OnCancel() override { return false; }

    bool OnLButtonDown(int x, int y, UINT keys) override;
    bool OnLButtonUp(int x, int y, UINT keys) override;
    bool OnMouseMove(int x, int y, UINT keys) override;
    bool OnNotify(HWND window, NMHDR& header) override;
    bool OnPaint(const PAINTSTRUCT& paint) override;
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Saves the skin's state first.
    bool Close() override;

protected:
    // Whether a document of a pack is one for this window.
    virtual bool AcceptsInterface(const ReadPSD& document) const = 0;

    // Relative to the documents folder.
    virtual std::wstring GetFallbackInterface() const = 0;

    virtual void OfferInstall(const std::wstring& /*path*/) {}

    // The steps of a load that succeeds: the old skin's objects are about to be deleted; the new skin is in place and
    // the window has been placed for it; and last of all, when the skin also has its name and its cover.
    virtual void OnInterfaceLeaving() {}
    virtual void Redraw();
    virtual void ApplyTransparency();

    // The frame is about to go to the screen. At a scale of 1 this is the skin's own back buffer.
    virtual void OnPresent(HDC /*frame*/) {}

    // In every frame, before it is drawn.
    virtual void OnPlayerPolled(const NowPlaying& /*nowPlaying*/) {}

    // Once the window exists: makes it layered, lets it take dropped files, and gives it to the skin.
    void AttachSkin();
    void CreateTooltips();

    // Carries out a request unless the skin is in use. True when it has.
    bool LoadPendingInterface();

    // A message box about a skin may be open, beneath which timers keep ticking.
    bool IsLoadingInterface() const { return m_loading; }

    // Requests of the window's own. The first is false for a button other than "loadinterface", the second for a file
    // that is no skin.
    bool OnLoadInterfaceButton(const GUIObject& button);
    bool RequestDroppedInterface(const std::wstring& path);
    void RequestInterfaceReload();

    // Advances the skin, tells it about the cursor and the player, and presents it.
    void UpdateFrame(float seconds);

    // Steps the window's fade, and measures the skin anew once a second or when that was requested.
    void Tick(float seconds);
    void RequestRefresh() { m_sinceRefresh = kRefreshInterval; }

    POINT ToCanvas(POINT client) const;

    PrismGUISystem m_skin;
    bool m_placeOnLoad = true; // the window takes the size of each skin that it loads

private:
    struct PendingInterfaceLoad
    {
        std::wstring path;
        InterfaceLoadOptions options;
    };

    // What is read of a pack for one load, in the order in which the load uses it.
    struct PackReading
    {
        std::optional<PackDocument> found;
        std::optional<PSDNotice> notice;
        PackFontFiles fonts;
    };

    struct ReadAhead
    {
        std::wstring path; // as SkinPath::ToString gives it
        std::future<PackReading> reading;
    };

    enum class LoadResult
    {
        Loaded,
        NoCanvas,
        Failed
    };

    static constexpr float kRefreshInterval = 1.0f; // seconds

    void LoadOrFallBack(const std::wstring& path, const std::wstring& documentsFolder, bool keepPosition);
    bool IsShown(const SkinPath& path);
    LoadResult LoadDocument(const SkinPath& path, bool keepPosition);
    LoadResult LoadFromFile(const SkinPath& path, bool keepPosition);
    LoadResult LoadFromPack(const SkinPath& path, bool keepPosition);
    PackReading ReadPack(const SkinPath& path) const; // on any thread
    PackReading TakeReading(const SkinPath& path);
    LoadResult Adopt(const ReadPSD& document, const SkinPath& path, bool keepPosition);
    std::optional<PackDocument> FindInterfaceInArchive(SkinPack& pack, std::wstring_view preferred);
    void PlaceForSkin(bool keepPosition);

    void RefreshGeometry();
    void UpdateWindowShape();
    void TrackCursor();
    POINT CursorOnCanvas() const;

    SkinPresenter m_presenter;
    SkinTooltips m_tooltips;
    PlayerFeed m_feed;
    PackFonts m_fonts;

    std::wstring m_interfaceName;
    std::optional<std::uint64_t> m_shownWriteTime; // of its file, which may since have been replaced
    std::optional<PendingInterfaceLoad> m_pendingLoad;
    std::optional<ReadAhead> m_readAhead;
    bool m_loading = false;
    bool m_cursorInside = false;
    unsigned m_framesSinceMove = 0;

    int m_alpha = 0;
    int m_targetAlpha = 255;
    float m_scale = 1.0f;
    float m_sinceRefresh = kRefreshInterval;
    RECT m_scaledBounds{}; // the opaque bounds that the window is cut to
};

} // namespace ovra
