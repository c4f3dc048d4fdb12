// The skin system of the player's windows. It builds controls from the keywords of layer names, gives them their
// options and actions, and shows in them what the window feeds it about the player.
#pragma once

#include "Skin/GUISystem.h"
#include "SkinVocabulary/BorderResize.h"
#include "SkinVocabulary/ControlId.h"
#include "SkinVocabulary/OptionFlag.h"
#include "SkinVocabulary/PlayerTexts.h"
#include "SkinVocabulary/PrismObjectHandler.h"
#include "SkinVocabulary/SkinBuilder.h"

#include <functional>

namespace ovra {

// The component whose close and minimise buttons act on the whole program; those of any other hide its own window.
inline constexpr Identifier kMainInterfaceComponent{L"frontpanel"};

class PrismGUISystem : public GUISystem
{
public:
    // What the owning window does for its skin. Each may be left empty.
    struct Hooks
    {
        // A button that the vocabulary has no action for has fired. True when it was handled.
        std::function<bool(GUIObject&)> buttonCommand;

        // The user has dragged a slider.
        std::function<void(GUISlider&)> sliderChanged;

        // A message for the window's own component: the "openinterface" of the load-interface action.
        std::function<void(ComponentMessage&)> componentMessage;
    };

    // Without a host, as for a preview or a trial load, the skin sends nothing.
    explicit PrismGUISystem(OvraCoreBase* host = nullptr, Identifier component = kMainInterfaceComponent);

    Identifier GetComponent() const { return m_component; }
    const Hooks& GetHooks() const { return m_hooks; }
    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    void Clear() override;

    // The per-user folder, below which the objects marked "save_state" are kept. Without one nothing is kept.
    void SetStateFolder(std::wstring folder) { m_stateFolder = std::move(folder); }
    void SaveState() override;

    // Advances the objects, and asks the core for the times that the skin shows.
    void Update(float seconds) override;

    // These may be called on every tick: only a change redraws anything.
    const IndicatorStates& GetIndicatorStates() const { return m_indicators; }
    void SetIndicatorStates(const IndicatorStates& states) { m_indicators = states; }
    void SetFrequency(unsigned hertz) { m_texts.SetFrequency(hertz); }
    void SetBitrate(unsigned kilobits) { m_texts.SetBitrate(kilobits); }
    void SetWindowTitle(std::wstring_view title) { m_texts.SetWindowTitle(title); }
    void UpdateTimeTexts(const TimeTexts& times) { m_texts.SetTimes(times); }

    // True when the display text has changed.
    bool SetTrackInfo(const TrackInfo& track) { return m_texts.SetTrack(track); }

    // Shows the cover of an audio file in every album-art area.
    void SetAlbumArtFile(std::wstring_view path);

    // Triggers the objects that ask for it when the song changes.
    void TriggerSongChange();

    bool IsStopButtonAt(int x, int y) const { return IsButtonAt(ControlId::Stop, x, y); }
    bool IsRepeatButtonAt(int x, int y) const { return IsButtonAt(ControlId::Repeat, x, y); }

    // The hidden layer named "preview", which stands for the skin in the chooser; null without one.
    GUIObject* GetPreviewObject() const { return m_controls.preview; }

    bool IsResizing() const override { return m_borderResize.IsActive(); }

    // Where the window would be if the resize ended now, on the screen.
    const RECT& GetResizeOutline() const { return m_borderResize.GetOutline(); }

protected:
    GUIObjects BuildObjects(const ReadPSD& document) override;
    std::optional<GUIRect> ComputeCustomBounds() const override;
    void ResetView() override;
    void LoadState() override;
    bool CanDragWindowFrom(const GUIObject& object) const override;
    void OnCaptureLost() override;

private:
    void ParseObjectOptions(GUIObject& object) override { m_handler.ParseOptions(object); }
    void OnObjectUpdate(GUIObject& object) override { m_handler.OnObjectUpdate(object); }
    bool IsObjectInteractive(const GUIObject& object) const override { return m_handler.IsInteractive(object); }
    bool MayShowObject(const GUIObject& object) const override { return m_handler.MayShowObject(object); }
    bool OnObjectClick(GUIObject& object) override { return m_handler.RunActions(object); }
    bool OnObjectMouseDown(GUIObject& object) override;
    bool OnObjectMouseUp(GUIObject& object) override;
    bool OnObjectMouseMove(GUIObject& object) override { return m_borderResize.Track(object); }

    bool IsButtonAt(ControlId controlId, int x, int y) const;

    Identifier m_component;
    Hooks m_hooks;
    std::wstring m_stateFolder;
    IndicatorStates m_indicators;
    SkinControls m_controls;
    PlayerTexts m_texts{m_controls.texts};
    PrismObjectHandler m_handler{*this};
    BorderResize m_borderResize{*this};
    bool m_triggeringSongChange = false; // a button that is triggered may itself change the song
};

} // namespace ovra
