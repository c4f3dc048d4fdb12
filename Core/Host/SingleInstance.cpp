#include "Host/SingleInstance.h"

#include "Base/Path.h"
#include "Base/Text.h"

#include <memory>
#include <shellapi.h>
#include <span>

namespace ovra {
namespace {

constexpr wchar_t kMutexName[] = L"Local\\Ovra-F8C16689-F431-4BE9-ADD8-07B71F1D3638";
constexpr wchar_t kReceiverClass[] = L"#32770";
constexpr wchar_t kReceiverCaption[] = L"Ovra Configuration";

constexpr ULONGLONG kStartUpPatienceMs = 8000;
constexpr DWORD kRetryIntervalMs = 50;
constexpr UINT kForwardTimeoutMs = 15000;

// Shared by every process of this executable, on whatever desktop. Window handles have 32 significant bits.
__attribute__((section(".shr"), shared)) volatile LONG g_publishedWindow = 0;

std::wstring AppendInstanceScope(std::wstring name)
{
    wchar_t desktop[MAX_PATH / 2] = {};
    const bool named =
        GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, desktop, sizeof(desktop), nullptr);
    return name.append(L"-").append(named ? desktop : L"Win9x");
}

// The published handle may be stale or another desktop's, so it only chooses among the windows that are found here.
HWND FindReceiver()
{
    const HWND first = FindWindowW(kReceiverClass, kReceiverCaption);
    for (HWND window = first; window; window = FindWindowExW(nullptr, window, kReceiverClass, kReceiverCaption))
    {
        if (HandleToLong(window) == g_publishedWindow)
            return window;
    }
    return first;
}

// The receiver has no button to minimise it with: it is minimised through its owner, along with all the other windows.
void BringToFront(HWND receiver)
{
    SetForegroundWindow(receiver);
    if (const HWND owner = GetAncestor(receiver, GA_ROOTOWNER); IsIconic(owner))
        PostMessageW(owner, WM_SYSCOMMAND, SC_RESTORE, 0);
}

// Returns when the receiver has dealt with the arguments, or has failed to for some seconds.
void ForwardCommandLine(HWND receiver, const Arguments& arguments)
{
    Bytes text = PackArguments(arguments);
    COPYDATASTRUCT block{arguments.size(), static_cast<DWORD>(text.size()), text.data()};
    SendMessageTimeoutW(receiver, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block), SMTO_NORMAL, kForwardTimeoutMs,
                        nullptr);
}

// Only the process that the user has just started has the right to bring a window forward, so it passes that on.
void YieldForeground(HWND receiver)
{
    DWORD process = 0;
    GetWindowThreadProcessId(receiver, &process);
    AllowSetForegroundWindow(process);
}

} // namespace

Arguments ReadArguments()
{
    int count = 0;
    const std::unique_ptr<wchar_t*, decltype(&LocalFree)> texts{CommandLineToArgvW(GetCommandLineW(), &count),
                                                                &LocalFree};
    if (!texts)
        return {};

    // The working folder is a text that the process keeps: reading it asks no disk.
    std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
    folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));

    Arguments arguments;
    for (const wchar_t* text : std::span{texts.get(), static_cast<std::size_t>(count)}.subspan(1))
        arguments.push_back(MakeArgumentWhole(text, folder));
    return arguments;
}

std::optional<UniqueHandle> CheckSingleInstance(const Arguments& arguments)
{
    // The mutex without a window means an instance that is still starting, or one that is about to leave its place.
    const std::wstring name = AppendInstanceScope(kMutexName);
    for (const ULONGLONG end = GetTickCount64() + kStartUpPatienceMs; GetTickCount64() < end; Sleep(kRetryIntervalMs))
    {
        const HANDLE handle = CreateMutexW(nullptr, FALSE, name.c_str());
        const bool isFirst = GetLastError() != ERROR_ALREADY_EXISTS;
        if (UniqueHandle mutex{handle}; isFirst)
            return mutex;

        if (const HWND receiver = FindReceiver())
        {
            YieldForeground(receiver);
            if (arguments.empty())
                BringToFront(receiver);
            else
                ForwardCommandLine(receiver, arguments);
            break;
        }
    }
    return std::nullopt;
}

void SetInstanceWindow(HWND window)
{
    g_publishedWindow = HandleToLong(window);
}

void WithdrawInstanceWindow(HWND window)
{
    SetWindowTextW(window, L"");
}

} // namespace ovra
