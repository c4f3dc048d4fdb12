/*
 * Gives the end-to-end tests their common steps, polling for captions and broadcasts because the
 * program runs in its own process and changes them in its own time.
 */
#include "BareProgram.h"

namespace ovra::test {

std::wstring BareProgram::MakeSong(const std::string& title, double pitch, double seconds) const
{
    const std::filesystem::path song = m_folder / (title + ".flac");
    Ffmpeg({"-i", WriteTone(m_folder / "tone.wav", {.pitch = pitch, .seconds = seconds}), "-metadata", "artist=Band",
            "-metadata", "title=" + title, song});
    return song;
}

void BareProgram::Play(std::wstring_view file) const
{
    m_remote.Tell(msg::kLoadFile, file);
    m_remote.Send(msg::kPlay);
}

HWND BareProgram::AppWindow() const
{
    // The main window owns the configuration window, so it is reached from there.
    return GetWindow(m_app.ConfigWindow(), GW_OWNER);
}

bool BareProgram::CaptionBecomes(std::wstring_view caption) const
{
    return WaitUntil([&] { return TextOf(AppWindow()) == caption; });
}

bool BareProgram::IsBroadcast(Identifier action) const
{
    return WaitUntil([&] { return m_remote.Count(action) > 0; });
}

} // namespace ovra::test
