#include "Host/NowPlaying.h"

#include "Base/File.h"

namespace ovra {
namespace {

constexpr int kStatusHeartbeats = 41;

constexpr wchar_t kMessengerClass[] = L"MsnMsgrUIManager";
constexpr ULONG_PTR kMessengerMusicReport = 0x547;
constexpr UINT kMessengerTimeoutMs = 250;

} // namespace

bool NowPlaying::IsLoadedFile(std::wstring_view path) const
{
    return IsSamePath(path, GetLoadedFile());
}

void NowPlaying::SetLoadedFile(std::wstring path)
{
    m_loadedFile.Set(std::move(path));
    m_asking = {};
}

SharedTags NowPlaying::GetTags(bool& pending) const
{
    Tags known = m_tags.Get();
    pending = known.pending;
    return std::move(known.tags);
}

void NowPlaying::SetTags(OvraTagInfo tags, bool pending)
{
    m_tags.Set({std::make_shared<const OvraTagInfo>(std::move(tags)), pending});
}

std::wstring NowPlaying::GetDisplayTitle() const
{
    if (const SharedTags tags = GetTags(); !tags->formattedTitle.empty())
        return tags->formattedTitle;
    return TitleFromName(GetLoadedFile());
}

void NowPlaying::ShowStatusText(std::wstring text)
{
    m_statusText.Set(std::move(text));
    m_statusHeartbeatsLeft = kStatusHeartbeats;
}

void NowPlaying::AgeStatusText()
{
    if (m_statusHeartbeatsLeft > 0 && --m_statusHeartbeatsLeft == 0)
        m_statusText.Set({});
}

void SendNowPlayingReport(PlayMode mode, const OvraTagInfo& tags)
{
    std::wstring report = FormatNowPlayingReport(mode, tags);
    COPYDATASTRUCT block{kMessengerMusicReport, static_cast<DWORD>((report.size() + 1) * sizeof(wchar_t)),
                         report.data()};
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, kMessengerClass, nullptr)))
    {
        SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                            kMessengerTimeoutMs, nullptr);
    }
}

} // namespace ovra
