// Gives the options of layer names their effect: when an object is shown, whether it takes the mouse, how strongly it
// is drawn and what a click on it does.
#pragma once

#include "SkinVocabulary/ClickActions.h"

namespace ovra {

class PrismObjectHandler
{
public:
    explicit PrismObjectHandler(PrismGUISystem& system) : m_system(system), m_actions(system) {}

    void ParseOptions(GUIObject& object);
    void Clear() { m_actions.Clear(); }

    void OnObjectUpdate(GUIObject& object) const;
    static bool IsInteractive(const GUIObject& object);
    bool MayShowObject(const GUIObject& object) const;
    bool RunActions(const GUIObject& object) { return m_actions.Run(object); }

private:
    // What the object's indicator options say now; nothing when it has none.
    std::optional<bool> IsIndicated(const GUIObject& object) const;

    void UpdateIndicatorVisibility(GUIObject& object) const;
    void UpdateLevelOpacity(GUIObject& object) const;

    const PrismGUISystem& m_system;
    ClickActions m_actions;
};

} // namespace ovra
