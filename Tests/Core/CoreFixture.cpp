/*
 * Starts and stops a core inside the test's own thread, and gives tests their song and their
 * waiting. Start ends a running core first but keeps the folder, so a second Start finds what the
 * first run saved.
 */
#include "CoreFixture.h"

#include "Support/Desktop.h"

namespace ovra::test {

void CoreFixture::Start(const Settings& settings, OvraCore::Run run)
{
    Stop();
    const std::wstring folder = m_folder.Path().wstring() + L'\\';
    m_core.emplace(GetModuleHandleW(nullptr), UserFolders{folder + L"program\\", folder + L"documents\\", folder});
    m_host = HostClient{&*m_core};
    m_core->LoadSettingsFile();
    // Set after loading, so they win over saved values, and before the components are created,
    // which start with them.
    for (const auto& [name, value] : settings)
        CoreConfig{*m_core}.SetValue(name, value);
    m_core->CreateComponents(run);
}

void CoreFixture::Stop()
{
    m_core.reset();
    MSG quit;
    // Empties the thread's queue, so that nothing left by the old core, such as WM_QUIT, reaches
    // the next.
    while (PeekMessageW(&quit, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&quit);
}

std::wstring CoreFixture::Caption() const
{
    return TextOf(m_core->GetMainWindow());
}

bool CoreFixture::BeatUntil(const std::function<bool()>& condition) const
{
    return WaitUntil([&] {
        m_host.Send(msg::kPlayerUpdate);
        return condition();
    });
}

std::wstring CoreFixture::MakeSong(const char* name) const
{
    Ffmpeg({"-f", "lavfi", "-i", "sine=440:d=30", "-metadata", "title=Song", "-metadata", "artist=Band", "-metadata",
            "album=Album", "-metadata", "genre=Rock", "-metadata", "date=1999", "-metadata", "track=7",
            m_folder / name});
    return m_folder / name;
}

} // namespace ovra::test
