#include "zeltra_window.h"

#include "program_driver.h"

ZeltraWindow::ZeltraWindow(const std::string& arguments)
    : m_program(new RunningProgram(ZeltraExePath(), arguments))
{
    m_window = m_program->WaitForWindow(L"ZELTRA v.2.7");
    Answer({});  // a box nobody expects is cancelled, never left waiting
}

ZeltraWindow::ZeltraWindow(const std::string& arguments, std::function<int(const SeenBox&, int)> decide)
    : m_program(new RunningProgram(ZeltraExePath(), arguments))
{
    AnswerBy(std::move(decide));
    m_window = m_program->WaitForWindow(L"ZELTRA v.2.7");
}

ZeltraWindow::ZeltraWindow(std::unique_ptr<RunningProgram> program, std::vector<int> answers,
                           std::function<void(int)> beforeAnswer)
    : m_program(std::move(program))
{
    Answer(std::move(answers), std::move(beforeAnswer));
    m_window = m_program->WaitForWindow(L"ZELTRA v.2.7");
}

void ZeltraWindow::Type(int editId, const std::string& text)
{
    const std::wstring wide = Wide(text);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(GetDlgItem(m_window, editId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                        SMTO_NORMAL, 10000, &result);
}

std::string ZeltraWindow::Text(int id)
{
    return ControlText(m_window, id);
}

std::vector<std::string> ZeltraWindow::Entries(int listId)
{
    const HWND list = GetDlgItem(m_window, listId);
    std::vector<std::string> entries;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // Asked for in UTF-16 (Wine hands an ANSI request across processes
        // back in UTF-16 without converting it), which holds every name.
        wchar_t text[1024] = {};
        if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < 1024)
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        entries.push_back(Utf8Text(text));
    }
    return entries;
}

bool ZeltraWindow::DoubleClick(int listId, const std::string& entry)
{
    const std::vector<std::string> entries = Entries(listId);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] != entry)
            continue;
        const HWND list = GetDlgItem(m_window, listId);
        SendMessageW(list, LB_SETCURSEL, i, 0);
        SendMessageW(m_window, WM_COMMAND, MAKEWPARAM(listId, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
        return true;
    }
    return false;
}

bool ZeltraWindow::Checked(int id)
{
    return SendMessageW(GetDlgItem(m_window, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void ZeltraWindow::SetCheck(int id, bool on)
{
    if (Checked(id) != on) {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(GetDlgItem(m_window, id), BM_CLICK, 0, 0, SMTO_NORMAL, 10000, &result);
    }
}

void ZeltraWindow::Answer(std::vector<int> answers, std::function<void(int)> beforeAnswer)
{
    m_answerer.reset();
    m_answerer.reset(new BoxAnswerer(std::move(answers), std::move(beforeAnswer), IDCANCEL, ProcessId()));
}

void ZeltraWindow::AnswerBy(std::function<int(const SeenBox&, int)> decide)
{
    m_answerer.reset();
    m_answerer.reset(new BoxAnswerer(std::move(decide), ProcessId()));
}

void ZeltraWindow::StartCopy()
{
    PostMessageW(GetDlgItem(m_window, kCopyButton), BM_CLICK, 0, 0);
}

void ZeltraWindow::EndAbruptly()
{
    TerminateProcess(m_program->Process(), 9);
    WaitForSingleObject(m_program->Process(), 10000);
}

bool ZeltraWindow::Copy(int milliseconds)
{
    if (!CopyEnabled())
        return false;
    // The program is idle: a sent click is taken at once, and the run then
    // keeps its thread until it ends; returning early only means it still runs.
    DWORD_PTR result = 0;
    SendMessageTimeoutW(GetDlgItem(m_window, kCopyButton), BM_CLICK, 0, 0, SMTO_NORMAL, 300, &result);
    return WaitForIdle(milliseconds);
}

bool ZeltraWindow::IdleNow()
{
    if (FindMessageBox(ProcessId()))
        return false;
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(m_window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result))
        return false;
    const std::string status = Text(kStatusEdit);
    if (status == "Executing. Press Right Button to Quit." || status == "Restoring Files.")
        return false;
    // A run leaves Copy disabled when its source is not on the disk left in
    // the drive (a restore started from a first piece's path ends on the
    // last piece's disk): the list is empty and the status is a final one.
    const bool ended = CopyEnabled() || (Entries(kFileList).empty() && IsFinalStatus(status));
    return ended && !FindMessageBox(ProcessId());
}

bool IsFinalStatus(const std::string& status)
{
    for (const char* final : { "Copy Finished.", "Canceled.", "File I/O Error.", "Dividing Copy Quit.",
                               "Restoring is Canceled.", "Stopped by Right Button Click." })
        if (status == final)
            return true;
    return false;
}

bool ZeltraWindow::WaitForIdle(int milliseconds)
{
    // A run answers sent messages between files (its right-button check)
    // and inside its boxes: only several idle looks in a row count.
    // The limit is counted on the clock: a look at a busy window can take
    // up to its own 2 s time-out.
    int idleLooks = 0;
    for (const DWORD start = GetTickCount(); GetTickCount() - start < static_cast<DWORD>(milliseconds);) {
        idleLooks = IdleNow() ? idleLooks + 1 : 0;
        if (idleLooks == 4)
            return true;
        Sleep(50);
    }
    return false;
}

bool ZeltraWindow::Close()
{
    PostMessageW(m_window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return m_program->WaitForExit(10000);
}
