// Glance, the version-4 visualisation: an oscilloscope in a window, and the same picture for others on request.
#include "Glance/GlanceConfig.h"
#include "Glance/GlanceWindow.h"
#include "Prism/Framework/HostWords.h"
#include "Prism/Framework/PluginExports.h"

namespace ovra::v4 {

// Requests from other components go through the window's own DrawScope, so they share its
// settings, samples, colour and zoomer with the frames that its timer draws.
class BasicGlance final : public BaseComponent
{
public:
    explicit BasicGlance(OvraCoreBase& host)
        : BaseComponent(host,
                        {"rozuviruv", "Rozuvi Ruv", "visualisation", "Rozuvi visualisation featuring an osciliscope"})
    {}

    bool HandleMessage(ComponentMessage* message) override
    {
        // Both actions use the same two parameters: kGetSize writes the window's picture size
        // through them, while kGet reads from them the size of the sender's own picture.
        int* width = message->FindParameter(word::VisData::kWidth);
        int* height = message->FindParameter(word::VisData::kHeight);
        if (width && height && message->IsAction(word::VisData::kGetSize))
        {
            *width = GlanceWindow::kPictureWidth;
            *height = GlanceWindow::kPictureHeight;
        }
        if (width && height && message->IsAction(word::VisData::kGet))
            DrawPicture(*message, *width, *height);
        return BaseComponent::HandleMessage(message);
    }

    void CreateWindows() override
    {
        m_optionsWindow = std::make_shared<GlanceConfig>(m_host, m_config);
        m_mainWindow = std::make_shared<GlanceWindow>(*this);
        m_mainWindow->Init(m_instance);
    }

    bool AddMenuItems() override
    {
        m_menuUid = AddMenuItem("Show &Visualisation", GetMenuItemUid("E&xit", false), 0);
        return true;
    }

private:
    void DrawPicture(const ComponentMessage& request, int width, int height)
    {
        RGBQUAD* pixels = request.FindParameter(word::VisData::kPixels);
        bool* wasUpdated = request.FindParameter(word::VisData::kWasUpdated);
        // A request that arrives before CreateWindows finds no window. Then, as with a missing
        // buffer or an empty size, the picture and wasUpdated stay untouched.
        if (!m_mainWindow || !pixels || !wasUpdated || width < 1 || height < 1)
            return;
        // The cast holds because CreateWindows puts nothing but a GlanceWindow in m_mainWindow.
        // The sender's buffer must hold width times height pixels.
        static_cast<GlanceWindow&>(*m_mainWindow)
            .DrawScope({reinterpret_cast<Pixel*>(pixels), width, height},
                       request.FindParameter(word::VisData::kBaseColor));
        *wasUpdated = true;
    }
};

} // namespace ovra::v4

OVRA_V4_PLUGIN(ovra::v4::BasicGlance)
