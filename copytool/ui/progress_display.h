// ProgressDisplay: a run's progress on the window, written on the window's
// thread: the percent and the file or piece in work in the caption, the
// state and percent on the taskbar button; each written only when it
// changed.
#pragma once

#include <windows.h>

#include <string>

#include "run_progress.h"
#include "taskbar_button.h"

class ProgressDisplay {
public:
    // A run starts: the caption shown now is the idle window's (every run
    // ends with it shown again).
    void StartRun(HWND window);
    void Show(HWND window, const RunProgress& progress);
    // The taskbar made the window's button afresh.
    void ButtonCreated(HWND window) { m_taskbar.Recreate(window); }

private:
    std::string m_title;
    std::string m_shownCaption;
    TaskbarButton m_taskbar;
};
