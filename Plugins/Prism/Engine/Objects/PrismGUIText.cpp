#include "Prism/Engine/Objects/PrismGUIText.h"

#include "Prism/Engine/LayerOptions.h"
#include "Prism/PlayerWords.h"

#include <cmath>

namespace ovra::v4 {
namespace {

constexpr const wchar_t* kScrollGap = L"     ";
constexpr float kScrollDelay = 1.0f;  // seconds
constexpr float kScrollSpeed = 25.0f; // pixels a second, rounded up in every update

// In the order in which they are shown.
constexpr std::pair<std::wstring_view, std::wstring TrackInfo::*> kFields[] = {
    {L"title", &TrackInfo::title},     {L"artist", &TrackInfo::artist}, {L"album", &TrackInfo::album},
    {L"year", &TrackInfo::year},       {L"number", &TrackInfo::number}, {L"genre", &TrackInfo::genre},
    {L"comment", &TrackInfo::comment},
};

} // namespace

GUITextStyle ParseTextStyle(std::wstring_view layerName)
{
    const auto holds = [layerName](std::wstring_view option, std::wstring_view word) {
        return ParseTextOption(option, layerName).value_or(L"").find(word) != std::wstring::npos;
    };

    GUITextStyle style;
    for (const auto& [option, text] : {std::pair{L"pp", &style.prefix}, {L"ap", &style.suffix}, {L"fn", &style.face}})
        *text = ParseTextOption(option, layerName).value_or(*text);
    style.size = ParseIntOption(L"fs", layerName).value_or(style.size);
    style.strikeOut = holds(L"fs", L"true"); // the same option as the size
    style.bold = holds(L"fb", L"true");
    style.italic = holds(L"fi", L"true");
    style.underline = holds(L"fu", L"true");
    if (holds(L"fa", L"right"))
        style.alignment = GUITextStyle::Alignment::Right;
    else if (holds(L"fa", L"center"))
        style.alignment = GUITextStyle::Alignment::Centre;
    style.SetSmoothing(ParseIntOption(L"faa", layerName).value_or(0));
    return style;
}

PrismGUIText::PrismGUIText(PrismContext& context, ControlId id, PSDLayerInfo& layer)
    : PrismGUIObject(context, id, layer), m_style(ParseTextStyle(GetName())), m_font(m_style.CreateFont())
{
    if (!GetPicture().IsEmpty() && m_letters.Create(GetRect().Width(), GetRect().Height()))
    {
        m_lettered = GetPicture();
        SetBkMode(m_letters.GetDC(), TRANSPARENT);
        SetTextColor(m_letters.GetDC(), RGB(255, 255, 255));
    }
    if (id == ControlId::Track)
        RebuildTrackText();
}

void PrismGUIText::SetText(std::wstring_view text)
{
    if (std::wstring displayText = text.empty() ? L"" : m_style.Decorate(text); displayText != m_displayText)
        LayOut(std::move(displayText));
}

void PrismGUIText::RebuildTrackText()
{
    std::optional<std::wstring> fields;
    for (const auto& [keyword, field] : kFields)
    {
        if (MatchKeyword(GetName(), keyword))
            fields = (fields ? *fields + L" - " : L"") + m_context.track.*field;
    }
    LayOut(m_style.Decorate(fields.value_or(m_context.track.displayTitle)));
}

void PrismGUIText::LayOut(std::wstring displayText)
{
    m_displayText = std::move(displayText);
    if (!m_letters.IsCreated())
        return;

    const ScopedSelect font{m_letters.GetDC(), m_font.get()};
    const int room = GetRect().Width();
    const int width = MeasureText(m_letters.GetDC(), m_displayText);
    m_left = m_style.alignment == GUITextStyle::Alignment::Centre  ? room / 2 - width / 2
             : m_style.alignment == GUITextStyle::Alignment::Right ? room - width
                                                                   : 0;
    const bool scrolls = GetControlId() == ControlId::Track && width > room;
    m_loopWidth = scrolls ? width + MeasureText(m_letters.GetDC(), kScrollGap) : 0;
    m_scrolled = 0;
    m_scrollDelay = kScrollDelay;
    Refresh();
}

void PrismGUIText::Refresh()
{
    m_stale = true;
    Invalidate();
}

void PrismGUIText::Update(float seconds)
{
    PrismGUIObject::Update(seconds);
    if (m_scrollDelay > 0)
    {
        m_scrollDelay -= seconds;
    }
    else if (m_loopWidth > 0 && IsVisible())
    {
        m_scrolled = (m_scrolled + static_cast<int>(std::ceil(seconds * kScrollSpeed))) % m_loopWidth;
        Refresh();
    }
}

void PrismGUIText::Draw(DIBSurface& surface, const GUIRect& area)
{
    if (m_lettered.IsEmpty() || m_displayText.empty() || area.Intersect(GetRect()).IsEmpty())
        return;
    if (std::exchange(m_stale, false))
        Render();
    DrawPicture(m_lettered, surface, area);
}

void PrismGUIText::Render()
{
    std::ranges::fill(m_letters.GetPixels(), Pixel{});
    const ScopedSelect font{m_letters.GetDC(), m_font.get()};
    const std::wstring text = m_loopWidth > 0 ? m_displayText + kScrollGap + m_displayText : m_displayText;
    RECT box{m_left - m_scrolled, 0, m_letters.GetWidth(), m_letters.GetHeight()};
    DrawTextW(m_letters.GetDC(), text.c_str(), static_cast<int>(text.size()), &box, DT_NOPREFIX | DT_VCENTER);
    GdiFlush();

    std::ranges::transform(
        GetPicture().pixels, m_letters.GetPixels(), m_lettered.pixels.begin(),
        [](Pixel layer, Pixel letter) { return WithAlpha(layer, RedOf(letter) * AlphaOf(layer) / 256); });
}

bool PrismGUIText::OnMouseDown(POINT, UINT)
{
    if (GetControlId() != ControlId::Time)
        return false;
    m_context.host.Send(word::kSetNextTimeMode);
    return true;
}

void PrismGUIText::OnDoubleClick()
{
    if (GetControlId() != ControlId::Track)
        return;
    Text file;
    m_context.host.Send({word::kGetLoadedFileName.word, kToConfig}, word::kFileName(file));
    if (!file.ToString().empty())
        m_context.host.Tell(word::kShowFileInfo, file);
}

} // namespace ovra::v4
