// What a run reports and asks, handed from the run's thread to the
// window's, which alone writes the status line, the caption, the taskbar
// button and the lists. Progress (a file started, bytes moved) is only
// noted on the run's thread and handed over as a copy at most four times a
// second; steps, listings, prompts and the end go at once. A failure of
// the window's part comes back to the run's thread and ends the run there.
#include <string>

#include "prompt_box.h"
#include "run_host.h"
#include "run_status.h"

bool RunHost::AskOperator(PromptKind kind, const char* text, long long number1, long long number2)
{
    // The prompt refers to the file in work; the taskbar button shows that
    // the run waits for the person, who may be working in another window.
    m_noted.SetPromptWaiting(true);
    const Shown waiting = TakeShown();
    m_noted.SetPromptWaiting(false);
    const Shown answered = TakeShown();
    const std::string shownText = text ? text : "";
    bool answer = true;
    m_windowThread.Call([&] {
        const HWND window = m_window.RunWindowHandle();
        ShowProgress(waiting);
        TaskbarButton::FlashUnlessInFront(window);
        answer = ShowPromptBox(window, kind, shownText.c_str(), number1, number2);
        // Painted at once, before the run goes on with what the answer asked for.
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ShowProgress(answered);
    });
    m_progressRate.Restart();
    return answer;
}

bool RunHost::StopRequested()
{
    return m_stopRequested;
}

void RunHost::ReportStep(RunStep step)
{
    const int fileInWork = TakeFileInWork();
    m_windowThread.Call([&] {
        SelectFileInWork(fileInWork);
        switch (step) {
        case RunStep::JobStarted:
            m_window.TakeShownJob();
            m_window.ShowStatus(StatusText(step));
            break;
        case RunStep::JobFinished:
            m_window.ShowJobEndStatus(StatusText(step));
            break;
        default:
            m_window.ShowStatus(StatusText(step));
            break;
        }
    });
}

void RunHost::ReportPieceStarted(PieceWork work, const char* name, long long length)
{
    m_noted.StartPiece(name, length, work == PieceWork::Joined);
    const Shown shown = TakeShown();
    m_windowThread.Call([&] {
        if (work == PieceWork::Joined)
            m_window.ShowStatus(kJoiningStatus);
        ShowProgress(shown);
    });
    m_progressRate.Restart();
}

void RunHost::ReportPassStarted(long long bytes)
{
    m_noted.StartPass(bytes);
}

void RunHost::ReportBytes(long long bytes)
{
    m_noted.AddBytes(bytes);
    ProgressMoved();
}

void RunHost::ShowJob(const JobEntry& job)
{
    m_windowThread.Call([&] { m_window.ShowJob(job); });
}

void RunHost::ShowListing(const SourceListing& listing)
{
    m_fileInWork = -1;
    m_fileLoopEnded = false;
    m_windowThread.Call([&] { m_window.ShowListing(listing); });
}

void RunHost::RemoveEntry(int index)
{
    m_windowThread.Call([&] { m_window.RemoveEntry(index); });
}

void RunHost::ReportFilesStarted(long long bytes)
{
    m_noted.StartFiles(bytes);
}

void RunHost::ReportFile(int index, const SourceListing::File* file)
{
    // The end of the loop is reported while a failure unwinds it too: it
    // only notes, and throws nothing.
    if (index < 0) {
        m_fileLoopEnded = true;
        return;
    }
    m_fileInWork = index;
    m_noted.StartFile(file->name, file->entry.length);
    ProgressMoved();
}

void RunHost::ReportRunEnd(RunEnd end)
{
    m_noted.EndRun(IsErrorEnd(end));
    const Shown shown = TakeShown();
    m_windowThread.Call([&] {
        SelectFileInWork(shown.fileInWork);
        m_running = false;
        if (end == RunEnd::Finished) {
            // Each job showed its end; the lists show the source again.
            m_window.EnableCopy(false);
        } else {
            m_window.ShowStatus(StatusText(end));
            m_window.EnableCopy(true);
        }
        m_display.Show(m_window.RunWindowHandle(), shown.progress);
    });
}

void RunHost::ProgressMoved()
{
    if (!m_progressRate.Due())
        return;
    const Shown shown = TakeShown();
    m_windowThread.Call([&] { ShowProgress(shown); });
}

int RunHost::TakeFileInWork()
{
    const int fileInWork = m_fileInWork;
    if (m_fileLoopEnded) {
        m_fileInWork = -1;
        m_fileLoopEnded = false;
    }
    return fileInWork;
}

RunHost::Shown RunHost::TakeShown()
{
    return { m_noted, TakeFileInWork() };
}

void RunHost::SelectFileInWork(int fileInWork)
{
    if (fileInWork >= 0)
        m_window.SelectEntry(fileInWork);
}

void RunHost::ShowProgress(const Shown& shown)
{
    SelectFileInWork(shown.fileInWork);
    m_display.Show(m_window.RunWindowHandle(), shown.progress);
}
