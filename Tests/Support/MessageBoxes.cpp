/*
 * A polling thread looks for visible top-level dialogs built like message boxes and posts each a
 * button command. Tests enter their expectations in a shared list; the thread takes the oldest one
 * whose words occur in the box's text, copies text and caption into it and sets its flag, which
 * the test polls. A box that matches none gets its most cautious answer and fails the test.
 */
#include "Support/MessageBoxes.h"

#include "Base/Encoding.h"
#include "Support/Desktop.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <algorithm>

namespace ovra::test {
namespace {

// The system's class for dialogs in general, so IsMessageBox has to tell message boxes from the
// rest.
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr int kIconControl = stc1;
constexpr int kTextControl = 0xFFFF;
constexpr auto kWatchInterval = 50ms;

std::mutex watchLock; // held for each round
std::mutex expectationsLock;
std::vector<ExpectedMessageBox*> expectations; // those still open, oldest first

bool IsMessageBox(HWND dialog)
{
    const auto isPlain = [](HWND control) { return ClassOf(control) == L"Static" || ClassOf(control) == L"Button"; };
    return IsWindowVisible(dialog) && GetDlgItem(dialog, kIconControl) && GetDlgItem(dialog, kTextControl) &&
           std::ranges::all_of(ChildWindows(dialog), isPlain);
}

int MostCautiousAnswer(HWND box)
{
    // The first button present wins: Yes/No/Cancel gives Cancel, Yes/No gives No, and a box with
    // OK alone falls through to IDOK.
    for (const int button : {IDCANCEL, IDNO, IDABORT})
    {
        if (IsWindowVisible(GetDlgItem(box, button)))
            return button;
    }
    return IDOK;
}

// Returns once the box is gone, so that it is not met twice.
void Dismiss(HWND box, int answer)
{
    PostMessageW(box, WM_COMMAND, answer, 0);
    EXPECT_TRUE(WaitUntil([box] { return !IsWindowVisible(box); })) << "A message box would not close.";
}

} // namespace

ExpectedMessageBox::ExpectedMessageBox(std::wstring words, int answer, Comes comes)
    : m_words{std::move(words)}, m_answer{answer}, m_comes{comes}
{
    const std::scoped_lock lock{expectationsLock};
    expectations.push_back(this);
}

ExpectedMessageBox::~ExpectedMessageBox()
{
    // Wait comes before the lock is taken, because Answer needs that lock to set m_seen.
    EXPECT_TRUE(testing::Test::HasFailure() || m_comes == Comes::Maybe || Wait())
        << "No message box said: " << WideToUtf8(m_words);
    const std::scoped_lock lock{expectationsLock};
    std::erase(expectations, this);
}

bool ExpectedMessageBox::Wait() const
{
    return WaitUntil([this] { return m_seen.load(); });
}

MessageBoxWatchdog::MessageBoxWatchdog()
{
    if (IsOnTestDesktop())
        m_thread = std::jthread{Watch};
}

std::unique_lock<std::mutex> MessageBoxWatchdog::Pause()
{
    return std::unique_lock{watchLock};
}

void MessageBoxWatchdog::Watch(std::stop_token stop)
{
    for (; !stop.stop_requested(); std::this_thread::sleep_for(kWatchInterval))
    {
        const std::scoped_lock lock{watchLock};
        for (HWND dialog = nullptr; (dialog = FindWindowExW(nullptr, dialog, kDialogClass, nullptr));)
        {
            if (IsMessageBox(dialog))
                Answer(dialog);
        }
    }
}

void MessageBoxWatchdog::Answer(HWND box)
{
    const std::wstring text = TextOf(GetDlgItem(box, kTextControl));
    const std::wstring caption = TextOf(box);
    // A box whose thread is too busy to tell its text is met again on the next round.
    if (text.empty() && caption.empty())
        return;

    // Held until the fields are filled, so that the expectation's destructor cannot finish
    // meanwhile.
    std::unique_lock lock{expectationsLock};
    const auto match = std::ranges::find_if(
        expectations, [&](const ExpectedMessageBox* each) { return text.find(each->m_words) != text.npos; });
    int answer = MostCautiousAnswer(box);
    if (match == expectations.end())
    {
        ADD_FAILURE() << "Unexpected message box \"" << WideToUtf8(caption) << "\": " << WideToUtf8(text);
    }
    else
    {
        ExpectedMessageBox& expected = **match;
        // Each expectation serves one box; a second box with the same text needs another.
        expectations.erase(match);
        answer = expected.m_answer;
        expected.m_text = text;
        expected.m_caption = caption;
        // Set last, since Text and Caption read the strings without a lock once they see it.
        expected.m_seen = true;
    }
    lock.unlock();
    Dismiss(box, answer);
}

} // namespace ovra::test
