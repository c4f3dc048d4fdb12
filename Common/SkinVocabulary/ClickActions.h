// What happens when an object is clicked: its action options, carried out on the objects that its "modify" text names.
#pragma once

#include "Skin/Objects/GUIAnimation.h"

#include <unordered_map>

namespace ovra {

class PrismGUISystem;

// The skin that a layer names in the value of `keyword`, less any ".psd". Skins are other people's files, so a name
// that leads to a share or a device, or climbs out of its folder, counts as none.
std::optional<std::wstring> GetSkinNameFromLayer(std::wstring_view layerName, std::wstring_view keyword);

class ClickActions
{
public:
    explicit ClickActions(PrismGUISystem& system) : m_system(system) {}

    void Parse(const GUIObject& object);
    void Clear() { m_modifications.clear(); }

    // True when the click has been used.
    bool Run(const GUIObject& object);

private:
    struct Modification
    {
        std::vector<std::wstring> ids;
        std::optional<std::wstring> skinName;
        std::optional<float> fadeTo;
        bool canSwitch = false;
        std::size_t switchPosition = 0;
    };

    bool Run(const GUIObject& object, Modification& modification);
    std::vector<GUIObject*> FindTargets(const Modification& modification) const;
    void SwitchLayers(Modification& modification) const;
    void RequestSkin(const GUIObject& object, std::wstring_view skinName) const;

    PrismGUISystem& m_system;
    std::unordered_map<const GUIObject*, Modification> m_modifications;

    // Changing a frame clicks it, so actions can set each other off without end.
    int m_depth = 0;
    int m_runsInChain = 0;
};

} // namespace ovra
