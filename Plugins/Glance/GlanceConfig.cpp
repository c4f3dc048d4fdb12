/*
 * Copies Glance's options between the dialog's controls and the configuration. Loading and saving
 * walk the same two tables, so an entry added to a table is covered in both directions.
 */
#include "Glance/GlanceConfig.h"

#include "Glance/Resource.h"

#include <commctrl.h>

namespace ovra::v4 {
namespace {

constexpr int kLeastBlur = 20;
constexpr int kMostBlur = 80;

// In kSwitches the word names a setting of its own; in kScopes it is a value of "Scope".
struct Choice
{
    int id;
    const char* word;
};

constexpr Choice kSwitches[] = {{IDC_BLUR, "MotionBlur"}, {IDC_RANDOM, "RandomColor"}, {IDC_ZOOM, "Zoomer"}};
constexpr Choice kScopes[] = {{IDC_LINE, "line"}, {IDC_DOT, "dot"}};

} // namespace

void GlanceConfig::LoadSettings()
{
    for (const auto& [id, name] : kSwitches)
        CheckDlgButton(m_hwnd, id, m_config.IsTrue(name));
    for (const auto& [id, scope] : kScopes)
        CheckDlgButton(m_hwnd, id, m_config.ValueEquals("Scope", scope));
    SendMessageA(GetItem(IDC_BLUR_BAR), TBM_SETRANGE, TRUE, MAKELPARAM(kLeastBlur, kMostBlur));
    // The bar limits a position to its range: a stored 90 shows as 80, and saving then stores 80.
    SendMessageA(GetItem(IDC_BLUR_BAR), TBM_SETPOS, TRUE, m_config.GetInt("BlurAmount"));
    UpdateControls();
}

void GlanceConfig::SaveSettings()
{
    for (const auto& [id, name] : kSwitches)
        m_config.SetBool(name, IsChecked(id));
    for (const auto& [id, scope] : kScopes)
    {
        if (IsChecked(id))
            m_config.SetValue("Scope", scope);
    }
    m_config.SetInt("BlurAmount", static_cast<int>(SendMessageA(GetItem(IDC_BLUR_BAR), TBM_GETPOS, 0, 0)));
}

void GlanceConfig::UpdateControls()
{
    // Zoom is in the list because DrawScope zooms only with motion blur on.
    for (const int id : {IDC_LESS, IDC_MORE, IDC_BLUR_BAR, IDC_ZOOM})
        EnableItem(id, IsChecked(IDC_BLUR));
}

} // namespace ovra::v4
