// The window's taskbar button as a progress bar (ITaskbarList3): normal
// while a run copies, paused while a prompt waits, red after a run that
// failed, none when idle; and a flash when a prompt appears while the
// window is not in front. Where the system has no such interface (Windows
// before 7, Wine), it shows nothing and nothing else changes.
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

private:
    // The interface, asked for once on the window's thread; null where there is none.
    ITaskbarList3* List();

    ITaskbarList3* m_list = nullptr;
    bool m_asked = false;
    bool m_comStarted = false;
    TaskbarState m_shownState = TaskbarState::None;
    int m_shownPercent = -1;
};
