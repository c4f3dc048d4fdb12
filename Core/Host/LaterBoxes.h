// The boxes that the player's update on the heartbeat has to raise. A box raised from inside the timer would let the
// heartbeat in again through its own loop, so that a second box could stack on the first: one asked for during a beat
// waits until the beat has returned, and one asked for while another is up waits until that one is closed. They are
// shown in the order asked for. Interface thread only.
#pragma once

#include "Base/Win32.h"

#include <deque>
#include <functional>
#include <string>

namespace ovra {

struct LaterBox
{
    std::wstring text;
    std::wstring caption;
    UINT flags = 0;
    HWND owner = nullptr; // if it is still there when the box is shown
    // Told of work that was lost, such as a file not written: still shown when the program ends meanwhile. Any other,
    // such as a song that could not be played, concerns what the user has closed, and is dropped then.
    bool tellsOfLoss = false;
};

class LaterBoxes
{
public:
    using Show = std::function<void(const LaterBox&)>;

    explicit LaterBoxes(Show show = ShowMessageBox) : m_show(std::move(show)) {}

    // While it lives, boxes asked for wait.
    class Beat
    {
    public:
        explicit Beat(LaterBoxes& boxes) : m_boxes(boxes) { ++m_boxes.m_beats; }
        ~Beat() { --m_boxes.m_beats; }
        Beat(const Beat&) = delete;
        Beat& operator=(const Beat&) = delete;

    private:
        LaterBoxes& m_boxes;
    };

    // Shows it now, unless a beat is under way or another box is up.
    void Raise(LaterBox box);

    bool HasWaiting() const { return !m_waiting.empty(); }

    // Shows those that wait, one after another, unless one is up already (which shows them when it is closed). None is
    // shown once the program has been asked to quit: they wait for the end.
    void ShowWaiting();

    // At the program's end, when no beat is to come and the quit message is out of the queue: shows those that wait
    // and tell of a loss, and drops the others.
    void ShowAtTheEnd();

    static void ShowMessageBox(const LaterBox& box);

private:
    Show m_show;
    std::deque<LaterBox> m_waiting;
    int m_beats = 0;
    bool m_showing = false;
};

// The program's own.
LaterBoxes& GetLaterBoxes();

} // namespace ovra
