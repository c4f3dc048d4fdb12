#include "Prism/Engine/Objects/PrismGUIObject.h"

#include "Base/Numbers.h"
#include "Prism/Engine/ClickActions.h"
#include "Prism/Engine/LayerOptions.h"
#include "Skin/Raster/Blend.h"

#include <cmath>

namespace ovra::v4 {
namespace {

constexpr float kEpsilon = 0.00001f;
constexpr float kFadePerSecond = 4.0f;

constexpr std::pair<OptionFlag, bool IndicatorStates::*> kIndicators[] = {
    {OptionFlag::IndiStop, &IndicatorStates::stopped},  {OptionFlag::IndiPlay, &IndicatorStates::playing},
    {OptionFlag::IndiPause, &IndicatorStates::paused},  {OptionFlag::IndiRandom, &IndicatorStates::random},
    {OptionFlag::IndiRepeat, &IndicatorStates::repeat}, {OptionFlag::IndiStereo, &IndicatorStates::stereo},
    {OptionFlag::IndiMono, &IndicatorStates::mono},     {OptionFlag::IndiMute, &IndicatorStates::mute},
    {OptionFlag::IndiWeb, &IndicatorStates::webStream}, {OptionFlag::IndiLocal, &IndicatorStates::localFile},
    {OptionFlag::IndiCd, &IndicatorStates::cd},         {OptionFlag::IndiEqualizer, &IndicatorStates::equalizer},
};

} // namespace

PrismGUIObject::PrismGUIObject(PrismContext& context, ControlId id, PSDLayerInfo& layer, Role role)
    : m_context(context), m_controlId(id), m_name(layer.name), m_id(ParseTextOption(L"id", m_name)),
      m_flags(OptionFlags::Parse(m_name, role == Role::Whole)), m_rect(layer.rect),
      m_visiblePart(layer.rect), m_picture{m_rect.Width(), m_rect.Height(), std::exchange(layer.pixels, {})},
      m_layerOpacity(layer.opacity), m_shown(layer.visible), m_opacity(m_shown ? 1.0f : 0.0f),
      m_targetOpacity(m_opacity)
{}

bool PrismGUIObject::IsTransparent() const
{
    return m_opacity <= kEpsilon;
}

bool PrismGUIObject::IsSettled() const
{
    return std::abs(m_opacity - m_targetOpacity) <= kEpsilon;
}

bool PrismGUIObject::IsFadedOut() const
{
    return FloatEquals(m_targetOpacity, 0);
}

bool PrismGUIObject::IsInteractive() const
{
    return PrismGUIObject::IsVisible() && !m_disabled && !HasFlag(OptionFlag::PassThrough) &&
           !HasFlag(OptionFlag::SnapRectangle);
}

void PrismGUIObject::SetOpacity(float opacity, Fade fade)
{
    const bool changes =
        !FloatEquals(opacity, m_targetOpacity) || (fade == Fade::AtOnce && !FloatEquals(opacity, m_opacity));
    m_targetOpacity = opacity;
    if (fade == Fade::AtOnce)
        m_opacity = opacity;
    if (changes)
        Invalidate();
}

void PrismGUIObject::SetShown(bool shown)
{
    if (std::exchange(m_shown, shown) != shown)
        Invalidate();
}

void PrismGUIObject::Appear(Fade fade)
{
    SetOpacity(1, fade);
    SetShown(true);
}

void PrismGUIObject::Disappear()
{
    SetOpacity(0, Fade::Gradually);
    SetDisabled(true);
}

void PrismGUIObject::ShowAtOnce(bool show)
{
    SetOpacity(show ? 1.0f : 0.0f, Fade::AtOnce);
    SetShown(show);
    SetDisabled(!show);
}

void PrismGUIObject::Show(bool show)
{
    if (show)
        Appear(Fade::Gradually);
    else
        SetOpacity(0, Fade::Gradually);
}

void PrismGUIObject::Update(float seconds)
{
    if (m_shown)
        StepFade(seconds);
    if (m_shown && IsSettled())
        UpdateIndicators();
    if (m_controlId >= ControlId::TransLeft && m_controlId <= ControlId::TransNetBuffer && !m_disabled)
        FollowPlayerValue(*ValueShownBy(m_controlId));
}

void PrismGUIObject::StepFade(float seconds)
{
    if (!IsSettled())
    {
        const float step = kFadePerSecond * seconds;
        m_opacity = std::clamp(m_targetOpacity, m_opacity - step, m_opacity + step);
        m_context.animating = true;
        Invalidate();
    }
    if (m_disabled && IsTransparent())
        SetShown(false);
    if (IsSettled())
    {
        m_opacity = m_targetOpacity;
        SetDisabled(false);
    }
}

std::optional<bool> PrismGUIObject::GetIndicatedState() const
{
    std::optional<bool> on;
    for (const auto& [flag, state] : kIndicators)
    {
        if (HasFlag(flag))
            on = on.value_or(false) || m_context.indicators.*state;
    }
    return on;
}

// The window's state overrules the player's.
void PrismGUIObject::UpdateIndicators()
{
    const bool active = m_context.windowActive;
    if (HasFlag(active ? OptionFlag::IndiInactive : OptionFlag::IndiActive))
        Show(false);
    else if (HasFlag(active ? OptionFlag::IndiActive : OptionFlag::IndiInactive))
        Show(true);
    else if (const std::optional<bool> on = GetIndicatedState())
        Show(*on);
}

bool PrismGUIObject::MayShow() const
{
    if ((m_disabled && !IsTransparent()) || (HasFlag(OptionFlag::IndiActive) && !m_context.windowActive))
        return false;
    return GetIndicatedState().value_or(true);
}

void PrismGUIObject::FollowPlayerValue(PlayerValue value)
{
    const float level = std::abs(ReadPlayerValue(m_context.host, value));
    SetOpacity(std::isnan(level) ? 0 : std::min(level, 1.0f), Fade::AtOnce);
}

void PrismGUIObject::DrawPicture(const GUIPicture& picture, DIBSurface& surface, const GUIRect& area) const
{
    const auto& [left, top, right, bottom] = m_visiblePart;
    const GUIRect drawn = area.Intersect(m_rect).Intersect({left, top, right + 1, bottom + 1});
    if (!PrismGUIObject::IsVisible() || picture.IsEmpty() || drawn.IsEmpty())
        return;

    const auto opacity = static_cast<unsigned>(static_cast<float>(m_layerOpacity) * m_opacity);
    for (int y = drawn.top; y < drawn.bottom; ++y)
    {
        BlendRow(&surface.GetPixels()[static_cast<std::size_t>(y) * surface.GetWidth() + drawn.left], opacity,
                 picture.Row(y - m_rect.top).subspan(drawn.left - m_rect.left, drawn.Width()));
    }
}

void PrismGUIObject::SetVisiblePart(const GUIRect& part)
{
    if (std::exchange(m_visiblePart, part) != part)
        Invalidate();
}

void PrismGUIObject::MoveBy(int dx, int dy)
{
    m_context.dirty.Add(m_rect);
    m_visiblePart = m_rect = m_rect.Offset(dx, dy);
    m_context.dirty.Add(m_rect);
}

PrismGUIObject* PrismGUIObject::HitTest(POINT point, bool alphaTest)
{
    const auto [x, y] = point;
    if (!IsInteractive() || x < m_rect.left || x >= m_rect.right || y < m_rect.top || y >= m_rect.bottom)
        return nullptr;
    const bool hit =
        !alphaTest || (!m_picture.IsEmpty() && AlphaOf(m_picture.At(x - m_rect.left, y - m_rect.top)) != 0);
    return hit ? this : nullptr;
}

bool PrismGUIObject::OnClick()
{
    return RunClickActions(*this);
}

} // namespace ovra::v4
