// Times a program as a person runs it, from the start of its process to the
// end the person sees. Runs under Wine beside the programs it times.
//   run_timer zeltra EXE SCRIPT [SECONDS]
//       starts EXE with the job script as the shell starts it ("EXE"  "SCRIPT")
//       and times it until its status line (edit 1007) reads "Copy Finished.";
//       then closes it. Fails when any other window (a prompt) appears, when
//       the status line shows another end, or after SECONDS (default 600).
//       Prints, besides "seconds S", "window S" (when its main window was
//       first found) and "executing S" (when its status line first began
//       "Executing"), both from the start.
//   run_timer zeltra-disks EXE SCRIPT DRIVE LINK DISKS ANSWER...
//       the same for a run that asks for disks: each prompt is answered in
//       turn, "-" with OK as it stands, a disk name NAME by putting in that
//       disk first (the Unix link LINK, the drive DRIVE, is pointed at
//       DISKS/NAME, and the drive is read until its DISK.ID file says NAME)
//       and then OK. The time from each prompt to its answer is the
//       person's, not the program's: it is left out, and printed apart as
//       "changing S".
//   run_timer run COMMAND-LINE...
//       starts the command line and times it until the process ends; fails
//       when its exit code is not 0.
//   run_timer loop SOURCE DEST
//       copies SOURCE to a new DEST with the bare loop of the system's file
//       calls, 1 MiB at a time (nothing measured, nothing shown), and times
//       it from the opens to the closes: the limit of any copy through a
//       program's own buffer on this machine.
// Prints "seconds S" on success. A program it started never outlives it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int kStatusEdit = 1007;
// Once the window is up, its status line is read every kPollMs: reading it
// at every millisecond (a message to another process, through Wine's
// server) slowed a 256 MiB copy by a fifth. The lag this leaves (up to one
// poll) is the same, on average, in an empty job's run, which is
// subtracted from every figure.
const DWORD kPollMs = 10;
const double kLookSeconds = 0.05;
const char kFinished[] = "Copy Finished.";
// Ends that a run may show instead of the finish: each one is a failure.
const char* const kOtherEnds[] = { "Stopped by Right Button Click.", "Canceled.", "File I/O Error.",
                                   "Dividing Copy Quit.", "Restoring is Canceled." };

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// A started process that is ended when this object goes, however the timing ended.
class Started {
public:
    explicit Started(std::string commandLine)
    {
        commandLine.push_back('\0');
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        m_ok = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &m_info) != FALSE;
        m_error = m_ok ? 0 : GetLastError();
    }
    ~Started()
    {
        if (!m_ok)
            return;
        if (WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(m_info.hProcess, 1);
            WaitForSingleObject(m_info.hProcess, 10000);
        }
        CloseHandle(m_info.hThread);
        CloseHandle(m_info.hProcess);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    bool Ok() const { return m_ok; }
    DWORD Error() const { return m_error; }
    HANDLE Process() const { return m_info.hProcess; }
    DWORD Id() const { return m_info.dwProcessId; }

private:
    PROCESS_INFORMATION m_info = {};
    bool m_ok = false;
    DWORD m_error = 0;
};

struct Windows {
    DWORD processId;
    HWND main;      // the visible window with a status line
    int others;     // other visible top-level windows (prompts)
    HWND other;
    char otherCaption[256];
};

BOOL CALLBACK CountWindow(HWND window, LPARAM lParam)
{
    Windows* seen = reinterpret_cast<Windows*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != seen->processId || !IsWindowVisible(window))
        return TRUE;
    if (GetDlgItem(window, kStatusEdit)) {
        seen->main = window;
    } else {
        ++seen->others;
        seen->other = window;
        GetWindowTextA(window, seen->otherCaption, sizeof seen->otherCaption);
    }
    return TRUE;
}

Windows FindWindows(DWORD processId)
{
    Windows seen = { processId, nullptr, 0, nullptr, "" };
    EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&seen));
    return seen;
}

// The status text, read through the control. The program answers only when
// it looks at its messages (between files, at a steady rate) or waits for
// input, so a read never interrupts a file.
bool StatusText(HWND main, char* text, size_t size)
{
    DWORD_PTR result = 0;
    text[0] = '\0';
    return SendMessageTimeoutA(GetDlgItem(main, kStatusEdit), WM_GETTEXT, size, reinterpret_cast<LPARAM>(text),
                               SMTO_NORMAL, 60000, &result) != 0;
}

enum class RunState { Going, Finished, Failed };

// Reads the status line; notes when the job's execution is first shown.
RunState ReadStatus(HWND main, char* status, size_t size, double start, double changing, double* executingAt)
{
    if (!StatusText(main, status, size))
        return RunState::Going;
    if (*executingAt < 0 && std::strncmp(status, "Executing", 9) == 0)
        *executingAt = Now() - start - changing;
    if (std::strcmp(status, kFinished) == 0)
        return RunState::Finished;
    for (const char* end : kOtherEnds) {
        if (std::strcmp(status, end) == 0) {
            std::fprintf(stderr, "the run ended with \"%s\"\n", status);
            return RunState::Failed;
        }
    }
    return RunState::Going;
}

// What the person does at the prompts of a run: put in disks, press OK.
struct DiskChanges {
    std::string drive;  // "N:"
    std::string link;   // the Unix link that is the drive
    std::string disks;  // the Unix folder that holds the disks
    std::vector<std::string> answers;
};

std::string DiskInDrive(const std::string& drive)
{
    char text[256] = {};
    const HANDLE file = CreateFileA((drive + "\\DISK.ID").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    DWORD got = 0;
    ReadFile(file, text, sizeof text - 1, &got, nullptr);
    CloseHandle(file);
    std::string name(text, got);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
        name.pop_back();
    return name;
}

// Puts disk `name` into the drive: a Unix program started from Wine runs
// on its own, so its effect is waited for. False after 10 s.
bool PutIn(const DiskChanges& changes, const std::string& name)
{
    Started ln("Z:\\bin\\ln -sfn " + changes.disks + "/" + name + " " + changes.link);
    if (!ln.Ok())
        return false;
    const double start = Now();
    while (DiskInDrive(changes.drive) != name) {
        if (Now() - start > 10)
            return false;
        Sleep(1);
    }
    return true;
}

int TimeZeltra(const char* exe, const char* script, double limit, const DiskChanges* changes = nullptr)
{
    const std::string commandLine = std::string("\"") + exe + "\"  \"" + script + "\"";
    const double start = Now();
    Started program(commandLine);
    if (!program.Ok()) {
        std::fprintf(stderr, "cannot start %s (error %lu)\n", commandLine.c_str(),
                     static_cast<unsigned long>(program.Error()));
        return 1;
    }
    HWND main = nullptr;
    char status[512];
    size_t answered = 0;
    double changing = 0;
    double windowAt = -1, executingAt = -1, lastLook = 0;
    for (;;) {
        if (Now() - start > limit) {
            std::fprintf(stderr, "no finish within %.0f s (status \"%s\")\n", limit, main ? status : "");
            return 1;
        }
        if (WaitForSingleObject(program.Process(), 0) == WAIT_OBJECT_0) {
            std::fprintf(stderr, "the program ended before its run finished\n");
            return 1;
        }
        // Looking costs the machine that runs the copy: the windows are
        // enumerated at every poll only until the main window is found or
        // while prompts are answered, else every kLookSeconds.
        if (main && !changes && Now() - lastLook < kLookSeconds) {
            const RunState state = ReadStatus(main, status, sizeof status, start, changing, &executingAt);
            if (state == RunState::Failed)
                return 1;
            if (state == RunState::Finished)
                break;
            Sleep(kPollMs);
            continue;
        }
        lastLook = Now();
        const Windows seen = FindWindows(program.Id());
        if (seen.others > 0 && changes && answered < changes->answers.size()) {
            const double asked = Now();
            const std::string& answer = changes->answers[answered++];
            if (answer != "-" && !PutIn(*changes, answer)) {
                std::fprintf(stderr, "cannot put in disk %s\n", answer.c_str());
                return 1;
            }
            PostMessageA(seen.other, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            while (FindWindows(program.Id()).others > 0 && Now() - asked < 10)
                Sleep(1);
            changing += Now() - asked;
            continue;
        }
        if (seen.others > 0) {
            std::fprintf(stderr, "a window \"%s\" appeared during the run\n", seen.otherCaption);
            return 1;
        }
        main = seen.main;
        if (main && windowAt < 0)
            windowAt = Now() - start;
        const RunState state =
            main ? ReadStatus(main, status, sizeof status, start, changing, &executingAt) : RunState::Going;
        if (state == RunState::Failed)
            return 1;
        if (state == RunState::Finished)
            break;
        Sleep(main ? kPollMs : 1);
    }
    const double seconds = Now() - start - changing;
    if (changes && answered != changes->answers.size()) {
        std::fprintf(stderr, "%zu prompts came, %zu were expected\n", answered, changes->answers.size());
        return 1;
    }
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    if (WaitForSingleObject(program.Process(), 10000) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "the program did not close\n");
        return 1;
    }
    std::printf("seconds %.6f\nwindow %.6f\nexecuting %.6f\n", seconds, windowAt, executingAt);
    if (changes)
        std::printf("changing %.6f\n", changing);
    return 0;
}

int TimeCommand(int argc, char** argv)
{
    std::string commandLine;
    for (int i = 0; i < argc; ++i) {
        if (i)
            commandLine += ' ';
        const bool quote = std::strchr(argv[i], ' ') != nullptr;
        commandLine += quote ? std::string("\"") + argv[i] + "\"" : std::string(argv[i]);
    }
    const double start = Now();
    Started program(commandLine);
    if (!program.Ok()) {
        std::fprintf(stderr, "cannot start %s (error %lu)\n", commandLine.c_str(),
                     static_cast<unsigned long>(program.Error()));
        return 1;
    }
    WaitForSingleObject(program.Process(), INFINITE);
    const double seconds = Now() - start;
    DWORD code = 1;
    GetExitCodeProcess(program.Process(), &code);
    if (code != 0) {
        std::fprintf(stderr, "%s ended with %lu\n", commandLine.c_str(), static_cast<unsigned long>(code));
        return 1;
    }
    std::printf("seconds %.6f\n", seconds);
    return 0;
}

int TimeLoop(const char* sourcePath, const char* destPath)
{
    const DWORD kBlock = 1024 * 1024;
    char* buffer = static_cast<char*>(VirtualAlloc(nullptr, kBlock, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!buffer)
        return 1;
    const double start = Now();
    const HANDLE source = CreateFileA(sourcePath, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const HANDLE dest = CreateFileA(destPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool ok = source != INVALID_HANDLE_VALUE && dest != INVALID_HANDLE_VALUE;
    for (DWORD got = 0, written = 0; ok;) {
        ok = ReadFile(source, buffer, kBlock, &got, nullptr) != FALSE;
        if (!ok || got == 0)
            break;
        ok = WriteFile(dest, buffer, got, &written, nullptr) != FALSE && written == got;
    }
    if (source != INVALID_HANDLE_VALUE)
        CloseHandle(source);
    if (dest != INVALID_HANDLE_VALUE)
        CloseHandle(dest);
    const double seconds = Now() - start;
    VirtualFree(buffer, 0, MEM_RELEASE);
    if (!ok) {
        std::fprintf(stderr, "the loop could not copy %s to %s\n", sourcePath, destPath);
        return 1;
    }
    std::printf("seconds %.6f\n", seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "zeltra") == 0)
        return TimeZeltra(argv[2], argv[3], argc >= 5 ? std::atof(argv[4]) : 600.0);
    if (argc >= 7 && std::strcmp(argv[1], "zeltra-disks") == 0) {
        DiskChanges changes = { argv[4], argv[5], argv[6], std::vector<std::string>(argv + 7, argv + argc) };
        return TimeZeltra(argv[2], argv[3], 600.0, &changes);
    }
    if (argc >= 3 && std::strcmp(argv[1], "run") == 0)
        return TimeCommand(argc - 2, argv + 2);
    if (argc == 4 && std::strcmp(argv[1], "loop") == 0)
        return TimeLoop(argv[2], argv[3]);
    std::fprintf(stderr, "usage: run_timer zeltra EXE SCRIPT [SECONDS] | zeltra-disks EXE SCRIPT DRIVE LINK DISKS "
                         "ANSWER... | run COMMAND-LINE... | loop SOURCE DEST\n");
    return 2;
}
