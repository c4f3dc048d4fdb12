/*
 * Answers requests for Lightshow's picture and its size, and switches the visualiser when asked.
 * Messages run through a table of routes to one handler each, and the base class gets what
 * Dispatch does not take. The handlers that draw or switch go through GetWindow and do nothing
 * while it is null.
 */
#include "Lightshow/BasicGlance.h"

#include "Framework/Messages/Dispatch.h"
#include "Framework/Messages/PluginMessages.h"
#include "Lightshow/GlanceConfig.h"

#include <bit>

namespace ovra {

namespace Vis = msg::GetVisData;

BasicGlance::BasicGlance(OvraCoreBase* core)
    : BaseComponent(core, {L"lightshow", L"Lightshow", L"Ovra's Lightshow featuring an osciliscope",
                           component_type::kVisualisation})
{}

bool BasicGlance::HandleMessage(ComponentMessage* message)
{
    static constexpr Route<BasicGlance> kRoutes[] = {
        {msg::kGetVisDataSize, &BasicGlance::OnGetVisDataSize},
        {Vis::kAction, &BasicGlance::OnGetVisData},
        {msg::kAlternateVis, &BasicGlance::OnAlternateVis},
    };
    return Dispatch(*this, kRoutes, *message) || BaseComponent::HandleMessage(message);
}

void BasicGlance::CreateWindows()
{
    m_mainWindow = std::make_unique<GlanceWindow>(*this);
    // The options page keeps a reference to the window, so the window has to be made first.
    m_optionsWindow = std::make_unique<GlanceConfig>(*this, *GetWindow());
    m_mainWindow->Init(m_instance);
}

void BasicGlance::AddMenuItems()
{
    m_menuUid = AddMenuItem(L"&Visualisation", GetMenuItemUid(L"E&xit"));
}

void BasicGlance::Shutdown()
{
    BaseComponent::Shutdown();
    DeleteWindows();
}

void BasicGlance::OnGetVisDataSize(const ComponentMessage& message)
{
    int* width = message.FindParameter(Vis::kWidth);
    int* height = message.FindParameter(Vis::kHeight);
    // The size is a constant, so this answers even when there is no window.
    if (!width || !height)
        return;
    *width = GlanceWindow::kPictureWidth;
    *height = GlanceWindow::kPictureHeight;
}

void BasicGlance::OnGetVisData(const ComponentMessage& message)
{
    RGBQUAD* pixels = message.FindParameter(Vis::kPixels);
    bool* wasUpdated = message.FindParameter(Vis::kWasUpdated);
    if (!GetWindow() || !pixels || !wasUpdated)
        return;

    // A missing width or height becomes 0, which Draw refuses, so wasUpdated is then left alone.
    const Frame frame{reinterpret_cast<Pixel*>(pixels), message.GetParameter(Vis::kWidth, 0),
                      message.GetParameter(Vis::kHeight, 0)};
    const RGBQUAD* baseColour = message.FindParameter(Vis::kBaseColor);
    // This is also true when Draw skipped the work because the frame already held the right
    // picture.
    if (GetWindow()->RenderInto(frame, baseColour ? std::bit_cast<Pixel>(*baseColour) : kWhite))
        *wasUpdated = true;
}

void BasicGlance::OnAlternateVis(const ComponentMessage&)
{
    if (GetWindow())
        GetWindow()->CycleVisualiser();
}

} // namespace ovra
