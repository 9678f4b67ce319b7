// The window's taskbar button as a progress bar (ITaskbarList3): normal
// while a run copies, paused while a prompt waits, red after a run that
// failed, none when idle; and a flash when a prompt appears while the
// window is not in front. Where the system has no such interface (Windows
// before 7, Wine), it shows nothing and nothing else changes. When Explorer
// starts again, it makes every button afresh and tells each window so with
// the message kButtonCreatedMessage: the button then shows again what it
// showed before.
#pragma once

#include <windows.h>

#include "run_progress.h"

struct ITaskbarList3;

class TaskbarButton {
public:
    TaskbarButton() = default;
    ~TaskbarButton();
    TaskbarButton(const TaskbarButton&) = delete;
    TaskbarButton& operator=(const TaskbarButton&) = delete;

    // Shows `state` and, while a run works, `percent` on the button of `window`.
    void Show(HWND window, TaskbarState state, int percent);
    // Flashes the button until the window comes to the front, when it is not there now.
    static void FlashUnlessInFront(HWND window);

    // "TaskbarButtonCreated", the message the taskbar sends a window when it
    // has made the window's button, at the window's start and again after
    // Explorer started anew.
    static const UINT kButtonCreatedMessage;
    // Lets the taskbar's message reach `window` when it runs elevated (an
    // Explorer of lower integrity may send it then).
    static void AllowButtonCreatedMessage(HWND window);
    // The button of `window` was made afresh: the interface is asked for
    // again (the old one belonged to the taskbar that ended) and shows what
    // the old one showed last. Before the first run there is nothing to show.
    void Recreate(HWND window);

private:
    // The interface, asked for once on the window's thread; null where there is none.
    ITaskbarList3* List();
    // A new interface, or null where the system has none.
    static ITaskbarList3* CreateList();
    // Tells the taskbar `state` and `percent`; `all` tells both whatever
    // was shown before.
    void Apply(HWND window, TaskbarState state, int percent, bool all);

    ITaskbarList3* m_list = nullptr;
    bool m_asked = false;
    bool m_comStarted = false;
    TaskbarState m_shownState = TaskbarState::None;
    int m_shownPercent = -1;
};
