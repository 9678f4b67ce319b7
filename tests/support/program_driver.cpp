/*
 * Starts a built program, or has the shell open a document, and holds the process in a job object
 * that ends it and its children when the job closes. Direct construction creates the process
 * suspended, puts it in the job and only then resumes it. The shell path can only join a process
 * that is already running. WaitForWindow and WaitForExit poll every 20 ms and sample the visible
 * windows through CountWindows, which keeps the largest number seen at once. The destructor ends
 * the job, or the lone process, and waits for it before closing the handle.
 */
#include "program_driver.h"

#include <shellapi.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "dialog_driver.h"
#include "dialog_template.h"
#include "test_text.h"

namespace {

// An empty variable counts as unset; the path is turned into its Windows form for CreateProcessW.
std::string BuiltProgram(const char* variable)
{
    const char* path = std::getenv(variable);
    if (!path || !*path)
        throw std::runtime_error(std::string(variable) + " is not set (run the tests through ctest)");
    return WindowsPath(path);
}

std::wstring Caption(HWND window)
{
    // A caption longer than 255 characters comes back cut, so it never equals a longer expected
    // caption.
    wchar_t caption[256] = {};
    GetWindowTextW(window, caption, 256);
    return caption;
}

}  // namespace

std::string ZeltraExePath()
{
    return BuiltProgram("ZELTRA_EXE");
}

std::string RegistrarExePath()
{
    return BuiltProgram("ZELTRARG_EXE");
}

RunningProgram::RunningProgram(const std::string& exePath, const std::string& arguments)
    : RunningProgram(exePath, Wide(arguments))
{
}

RunningProgram::RunningProgram(const std::string& exePath, const std::wstring& arguments)
{
    std::wstring commandLine = L"\"" + Wide(exePath) + L"\"";
    if (!arguments.empty())
        commandLine += L"  " + arguments;
    // CreateProcessW may write into its command line, so it gets a writable, zero-terminated copy.
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // Suspended until it is in its job, so that nothing it does escapes it.
    // Wine now and then refuses a start with ERROR_INTERNAL_ERROR (seen
    // about once in some hundreds of starts, the next start succeeding):
    // that start is tried once more, any other failure is the test's.
    bool started = false;
    // At most two attempts are made; any error other than ERROR_INTERNAL_ERROR stops at once.
    for (int attempt = 0; attempt < 2 && !started; ++attempt) {
        started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                                 &startup, &info) != 0;
        if (!started && GetLastError() != ERROR_INTERNAL_ERROR)
            break;
    }
    if (!started)
        throw std::runtime_error("cannot start " + exePath + " (error " + std::to_string(GetLastError()) + ")");
    m_process = info.hProcess;
    m_processId = info.dwProcessId;
    // The process joins the job while still suspended, and only then does its thread resume; the
    // thread handle is not needed afterwards.
    JoinJob();
    ResumeThread(info.hThread);
    CloseHandle(info.hThread);
}

// The shell's process is already running, so anything it started before joining stays outside the
// job.
RunningProgram::RunningProgram(HANDLE process) : m_process(process), m_processId(GetProcessId(process))
{
    JoinJob();
}

std::unique_ptr<RunningProgram> RunningProgram::OpenDocument(const std::string& document)
{
    const std::wstring file = Wide(document);
    SHELLEXECUTEINFOW open = {};
    open.cbSize = sizeof open;
    // NOCLOSEPROCESS asks for the process handle, and NO_UI keeps the shell from showing an error
    // box that a test would wait on.
    open.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    open.lpVerb = L"open";
    open.lpFile = file.c_str();
    open.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&open))
        throw std::runtime_error("the shell cannot open " + document + " (error " + std::to_string(GetLastError()) + ")");
    // hProcess stays null when the shell hands back no process, leaving nothing to own; otherwise
    // the handle passes to the new object, whose destructor closes it.
    if (!open.hProcess)
        throw std::runtime_error("the shell opened " + document + " without starting a program");
    return std::unique_ptr<RunningProgram>(new RunningProgram(open.hProcess));
}

bool RunningProgram::JoinJob()
{
    m_job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    // KILL_ON_JOB_CLOSE ends every process in the job when its last handle closes.
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (m_job && SetInformationJobObject(m_job, JobObjectExtendedLimitInformation, &limits, sizeof limits) &&
        AssignProcessToJobObject(m_job, m_process))
        return true;
    // On any failed step, the half-made job is closed and m_job is left null, which the destructor
    // reads as ending the process alone.
    if (m_job)
        CloseHandle(m_job);
    m_job = nullptr;
    return false;
}

RunningProgram::~RunningProgram()
{
    if (m_job) {
        // Ends every process in the job, the program's children included.
        TerminateJobObject(m_job, 1);
        CloseHandle(m_job);
    } else if (WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process, 1);
    }
    // Waits up to five seconds, so the process is normally gone before its handle closes.
    WaitForSingleObject(m_process, 5000);
    CloseHandle(m_process);
}

std::vector<HWND> RunningProgram::CountWindows()
{
    std::vector<HWND> visible = VisibleWindows(m_processId);
    // Keeps the largest number of windows visible in one sample, not a running total: two windows
    // shown one after the other count as one.
    if (visible.size() > m_windowsSeen)
        m_windowsSeen = visible.size();
    return visible;
}

HWND RunningProgram::WaitForWindow(const std::wstring& caption, int milliseconds)
{
    // waited counts only the 20 ms sleeps, so the time spent enumerating makes the real wait
    // longer than milliseconds.
    for (int waited = 0; waited < milliseconds; waited += 20) {
        for (const HWND window : CountWindows()) {
            // A run in work puts its progress in front: "37% A.TXT - caption".
            const std::wstring shown = Caption(window);
            const std::wstring progressEnd = L" - " + caption;
            // Example: caption "X" matches "X" and "37% A.TXT - X". The shown text must be longer
            // than " - X", so " - X" alone does not match.
            if (shown == caption || (shown.size() > progressEnd.size() &&
                                     shown.compare(shown.size() - progressEnd.size(), progressEnd.size(), progressEnd) == 0))
                return window;
        }
        Sleep(20);
    }
    return nullptr;
}

bool RunningProgram::WaitForExit(int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 20) {
        // Each round waits up to 20 ms on the process itself, then samples windows, so windows
        // shown just before the exit still count.
        if (WaitForSingleObject(m_process, 20) == WAIT_OBJECT_0)
            return true;
        CountWindows();
    }
    return false;
}

HWND RunningProgram::FocusWindow()
{
    const HWND window = FindProgramWindow(m_processId);
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    // Null when the process has no visible window or its thread's GUI state cannot be read;
    // hwndFocus is itself null when that thread has no focus window.
    if (!window || !GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

std::string ControlText(HWND window, int id)
{
    // GetWindowText does not read a control of another process: ask the
    // control, and give up rather than hang when the program does not answer.
    // Asked in UTF-16, so that a name outside the code page reads exactly.
    wchar_t buffer[2048] = {};
    DWORD_PTR result = 0;
    // The result is ignored: on a timeout or failure, the zeroed buffer gives an empty string. The
    // count of 2048 includes the terminator.
    SendMessageTimeoutW(GetDlgItem(window, id), WM_GETTEXT, sizeof buffer / sizeof buffer[0],
                        reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL, 10000, &result);
    return Utf8Text(buffer);
}

HWND FindProgramWindow(DWORD processId, const wchar_t* caption)
{
    for (const HWND window : VisibleWindows(processId)) {
        // A null or empty caption takes the first window that VisibleWindows returns.
        if (!caption || !*caption || Caption(window) == caption)
            return window;
    }
    return nullptr;
}
