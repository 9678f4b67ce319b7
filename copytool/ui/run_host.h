// RunHost: hosts the runs of the Copy command for the main window. It runs
// each on a thread of its own and keeps the window answering meanwhile
// (held input, the right-button stop, Close), and it is the run's view: it
// hands every report and prompt to the window's thread, where the prompts
// are boxes owned by the window, the progress shows in the caption and on
// the taskbar button, and the rest goes to the window (run_window.h). A run
// ends on the window as an early end does, also when a failure escapes it.
// Its operations are spread over:
//   run_host.cpp          the run's thread and the window's messages meanwhile
//   run_host_report.cpp   what the run reports and asks, handed to the window's thread
#pragma once

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>

#include "held_input.h"
#include "progress_display.h"
#include "run_progress.h"
#include "run_view.h"
#include "run_window.h"
#include "steady_rate.h"
#include "window_thread.h"

class RunHost : public RunView {
public:
    explicit RunHost(RunWindow& window) : m_window(window) {}
    RunHost(const RunHost&) = delete;
    RunHost& operator=(const RunHost&) = delete;

    // How a run ended, for the window to finish with.
    struct Ended {
        // Close was asked for during the run: the window closes now.
        bool closeAsked = false;
        // A failure that escaped the run, which the window has shown as the
        // end "File I/O Error." already; null when none did.
        std::exception_ptr failure;
    };
    // On the window's thread: runs `run` (the job runner's Run, with this
    // host as its view) on a thread of its own and handles the window's
    // messages until it has ended.
    Ended Run(const std::function<void()>& run);
    bool Running() const { return m_running; }
    // The taskbar made the window's button afresh (Explorer started anew):
    // it shows again what it showed.
    void TaskbarButtonCreated(HWND window) { m_display.ButtonCreated(window); }
    // Close during a run: the run stops as for the right button, after the
    // file in work, and the run's end says to close. False when no run works.
    bool StopForClose();

private:
    // What the window shows of the run's progress: a copy taken on the
    // run's thread, handed over whole.
    struct Shown {
        RunProgress progress;
        int fileInWork;  // the entry to select, -1 for none
    };

    static DWORD WINAPI RunThreadMain(void* parameter);
    // Handles the window's messages until `thread` has ended.
    void WaitForRun(HANDLE thread);

    // The view of the run, called on the run's thread (run_host_report.cpp).
    bool AskOperator(PromptKind kind, const char* text, long long number1, long long number2) override;
    bool StopRequested() override;
    void ReportStep(RunStep step) override;
    void ReportPieceStarted(PieceWork work, const char* name, long long length) override;
    void ReportPassStarted(long long bytes) override;
    void ReportBytes(long long bytes) override;
    void ShowJob(const JobEntry& job) override;
    void ShowListing(const SourceListing& listing) override;
    void RemoveEntry(int index) override;
    void ReportFilesStarted(long long bytes) override;
    void ReportFile(int index, const SourceListing::File* file) override;
    void ReportRunEnd(RunEnd end) override;
    // On the run's thread: the file in work to select; once the file loop
    // has ended, that entry is selected once more, before anything else the
    // run shows, and then forgotten.
    int TakeFileInWork();
    // On the run's thread: the progress as noted now, with the file in work.
    Shown TakeShown();
    // Hands the progress to the window's thread when it is due.
    void ProgressMoved();
    // On the window's thread.
    void SelectFileInWork(int fileInWork);
    void ShowProgress(const Shown& shown);

    RunWindow& m_window;
    WindowThread m_windowThread;

    // The window's thread's alone.
    bool m_running = false;
    bool m_closeAsked = false;
    HeldInput m_heldInput;
    ProgressDisplay m_display;

    // Asked on the window's thread, looked at on the run's.
    std::atomic<bool> m_stopRequested{ false };

    // The run's thread's alone, once the thread has started (Run sets them
    // up before): what the window is shown of it crosses as a copy (Shown).
    RunProgress m_noted;
    SteadyRate m_progressRate{ std::chrono::milliseconds(250) };
    int m_fileInWork = -1;
    bool m_fileLoopEnded = false;
};
