/*
 * Ties the Shelf component to its main and options windows, from their creation to their end.
 * Single and multiple drops come in through one table of routes and end in the main window's Add;
 * messages that no route takes go to the base.
 */
#include "Shelf/BasicLibrary.h"

#include "Framework/Messages/Dispatch.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Shelf/LibraryConfig.h"
#include "Shelf/LibraryWindow.h"

namespace ovra {

BasicLibrary::BasicLibrary(OvraCoreBase* core)
    : BaseComponent(
          core, {L"shelf", L"Shelf", L"Ovra's Shelf for managing your music and playlists", component_type::kLibrary})
{}

bool BasicLibrary::HandleMessage(ComponentMessage* message)
{
    static constexpr Route<BasicLibrary> kRoutes[] = {
        {msg::DragDrop::kFile, &BasicLibrary::OnDropped},
        {msg::DragDrop::kMultiFiles, &BasicLibrary::OnDropped},
    };
    return Dispatch(*this, kRoutes, *message) || BaseComponent::HandleMessage(message);
}

void BasicLibrary::CreateWindows()
{
    m_optionsWindow = std::make_unique<LibraryConfig>(GetCore(), m_config);
    m_mainWindow = std::make_unique<LibraryWindow>(*this);
    m_mainWindow->Init(m_instance);
}

void BasicLibrary::AddMenuItems()
{
    m_menuUid = AddMenuItem(L"Simple Li&brary", GetMenuItemUid(L"E&xit"));
}

// The workers stop first, so that the library is saved as they leave it.
void BasicLibrary::Shutdown()
{
    if (m_mainWindow)
        static_cast<LibraryWindow&>(*m_mainWindow).StopWorkers();
    BaseComponent::Shutdown();
    // Deleted last, so that the windows are still there throughout the base's shutdown.
    DeleteWindows();
}

void BasicLibrary::OnDropped(const ComponentMessage& message)
{
    const PathText* path = message.FindParameter(msg::DragDrop::kFileName);
    // A drop without a file name, or before the window exists, is ignored. The cast holds because
    // CreateWindows puts a LibraryWindow there.
    if (m_mainWindow && path)
        static_cast<LibraryWindow&>(*m_mainWindow).Add(path->ToString());
}

} // namespace ovra
