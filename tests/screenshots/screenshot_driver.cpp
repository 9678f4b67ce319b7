// Drives the real programs into the situations the user's guide shows and
// asks the Unix side for a picture of each: the main window with a folder
// listed, each of the seven prompts as a real run raises it, the window after
// a dividing copy, and the registrar's window. Disks are real small volumes
// (drives r: and s:), changed while a prompt waits, as a person would.
//
// Pictures are taken by shot.sh (ImageMagick on the virtual display).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../../copytool/ui/resource.h"
#include "dialog_driver.h"
#include "dialog_template.h"
#include "program_driver.h"
#include "temp_folder.h"
#include "unix_script.h"
#include "volumes.h"

namespace {

const int kWaitMs = 20000;
const long long kSmallDisk = 16 * kCluster;  // a file of 300,000 bytes spans several

[[noreturn]] void Fail(const std::string& why)
{
    std::fprintf(stderr, "screenshot_driver: %s\n", why.c_str());
    std::fflush(stderr);
    std::exit(1);
}

void Require(const ::testing::AssertionResult& result)
{
    if (!result)
        Fail(result.message());
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        Fail(std::string(name) + " is not set");
    return value;
}

// Asks shot.sh for a picture of the screen area `area` and waits until it is
// saved, as `name` with SHOT_SUFFIX after it (the pictures of another
// interface language beside the first ones).
void Shot(const std::string& baseName, RECT area)
{
    const char* suffix = std::getenv("SHOT_SUFFIX");
    const std::string name = baseName + (suffix ? suffix : "");
    char geometry[64];
    std::snprintf(geometry, sizeof geometry, "%ldx%ld+%ld+%ld", area.right - area.left, area.bottom - area.top,
                  area.left, area.top);
    Require(RunUnixScript(Environment("TEST_SOURCE_DIR") + "/screenshots/shot.sh", name + " " + geometry,
                          Environment("SHOT_DIR")));
    std::printf("picture %s (%s)\n", name.c_str(), geometry);
    std::fflush(stdout);
}

std::string Utf8(const std::wstring& text)
{
    char buffer[2048] = {};
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, buffer, sizeof buffer - 1, nullptr, nullptr);
    return buffer;
}

RECT Bounds(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

RECT Union(RECT a, RECT b)
{
    RECT both = {};
    UnionRect(&both, &a, &b);
    return both;
}

// The main window of ZELTRA, driven through its controls from outside.
class MainWindow {
public:
    explicit MainWindow(HWND dialog, DWORD processId) : m_dialog(dialog), m_processId(processId) {}

    // Typing into an edit raises its change notification, as a keystroke does.
    void Type(int id, const std::string& text)
    {
        SendMessageA(GetDlgItem(m_dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // The lists show the disk that was in the drive when the path was typed:
    // after a disk change the path is typed again, as a person would.
    void Retype(int id, const std::string& text)
    {
        Type(id, "");
        Type(id, text);
    }
    void SetCheck(int id, bool on)
    {
        SendMessageA(GetDlgItem(m_dialog, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // Posted: the run goes on inside the program while its prompts are answered here.
    void ClickCopy()
    {
        PostMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(IDB_COPY, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(m_dialog, IDB_COPY)));
    }
    // Waits for the program's next message box; it must be the prompt of
    // kind `expected` (naming `piece`, when given).
    HWND WaitForBox(PromptKind expected, const std::wstring& piece = L"")
    {
        for (int waited = 0; waited < kWaitMs; waited += 50) {
            if (const HWND box = FindMessageBox(m_processId)) {
                Sleep(400);  // let it paint
                const SeenBox seen = ReadMessageBox(box);
                if (KindOfBox(seen) != expected || (!piece.empty() && PieceNameOf(seen) != piece))
                    Fail("an unexpected prompt was shown: " + Utf8(seen.text));
                return box;
            }
            Sleep(50);
        }
        Fail("no prompt within " + std::to_string(kWaitMs / 1000) + " s");
    }
    // Takes a picture of the prompt over the main window, then presses `button`.
    void ShootAndAnswer(HWND box, const std::string& name, int button)
    {
        Shot(name, Union(Bounds(m_dialog), Bounds(box)));
        Answer(box, button);
    }
    void Answer(HWND box, int button)
    {
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
        for (int waited = 0; IsWindow(box) && waited < kWaitMs; waited += 20)
            Sleep(20);
    }
    void WaitForStatus(const std::string& status)
    {
        for (int waited = 0; waited < kWaitMs; waited += 50) {
            if (ControlText(m_dialog, IDE_STATUS) == status && !FindMessageBox(m_processId))
                return;
            Sleep(50);
        }
        Fail("status is \"" + ControlText(m_dialog, IDE_STATUS) + "\", not \"" + status + "\"");
    }
    // Waits until the caption ends with `ending` and shows at least `percent`.
    void WaitForCaption(const std::string& ending, int percent)
    {
        for (int waited = 0; waited < kWaitMs; waited += 20) {
            char caption[256] = {};
            GetWindowTextA(m_dialog, caption, sizeof caption);
            const std::string text = caption;
            if (text.size() > ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0 &&
                std::atoi(caption) >= percent)
                return;
            Sleep(20);
        }
        Fail("the caption never showed the run's progress");
    }
    void ShootWindow(const std::string& name)
    {
        Sleep(400);
        Shot(name, Bounds(m_dialog));
    }

private:
    HWND m_dialog;
    DWORD m_processId;
};

void ShootZeltra(const std::string& root)
{
    // A folder to list, and the files the runs copy.
    const std::string documents = root + "\\Documents";
    MakeFolder(documents);
    MakeFolder(documents + "\\ARCHIVE");
    MakeFolder(documents + "\\LETTERS");
    WriteBytes(documents + "\\BUDGET.XLS", PatternBytes(48000));
    WriteBytes(documents + "\\MINUTES.TXT", "Minutes of the meeting\r\n");
    WriteBytes(documents + "\\PHOTO.JPG", PatternBytes(120000, 2));
    WriteBytes(documents + "\\REPORT.DOC", PatternBytes(300000, 3));
    SetLastWriteSeconds(documents + "\\REPORT.DOC", 1300000000);
    const std::string report = documents + "\\REPORT.DOC";

    Require(CreateDisk("disk1", kSmallDisk));
    Require(CreateDisk("disk2", kFloppy));
    Require(CreateDisk("small", 20 * kCluster));
    Require(CreateDisk("used", kSmallDisk));
    Require(InsertDisk('r', "disk1"));

    RunningProgram program(ZeltraExePath(), "");
    const HWND dialog = program.WaitForWindow(L"ZELTRA v.2.7");
    if (!dialog)
        Fail("the main window of ZELTRA did not appear");
    MainWindow window(dialog, program.ProcessId());

    window.Type(IDE_SOURCE, documents);
    window.Type(IDE_DEST, "R:\\BACKUP");
    window.SetCheck(IDX_NEWER_ONLY, true);
    window.ShootWindow("main-window");

    // A run in work: a large file from a slow stick, its percent in the caption.
    Require(CreateSlowDisk("stick", "ARCHIVE.ZIP", 12 * 1024 * 1024, 2 * 1024 * 1024));
    Require(InsertDisk('s', "stick"));
    window.Type(IDE_SOURCE, "S:\\");
    window.Type(IDE_DEST, root + "\\Backup");
    window.ClickCopy();
    window.WaitForCaption("% ARCHIVE.ZIP - ZELTRA v.2.7", 25);
    window.ShootWindow("run-in-progress");
    window.WaitForStatus("Copy Finished.");
    window.Type(IDE_SOURCE, documents);
    window.Type(IDE_DEST, "R:\\BACKUP");

    // Kinds 1 and 2: a file larger than the small disk, divided onto two disks.
    window.SetCheck(IDX_NEWER_ONLY, false);
    window.Type(IDE_SOURCE, report);
    window.Type(IDE_DEST, "R:\\DATA");
    window.ClickCopy();
    window.ShootAndAnswer(window.WaitForBox(PromptKind::FileTooLarge), "prompt-1", IDOK);
    const HWND full = window.WaitForBox(PromptKind::DiskFull);
    Shot("prompt-2", Union(Bounds(dialog), Bounds(full)));
    Require(InsertDisk('r', "disk2"));
    window.Answer(full, IDOK);
    window.WaitForStatus("Copy Finished.");
    window.ShootWindow("copy-finished");

    // Kind 3: restoring the divided file asks for the disk of piece 001.
    Require(InsertDisk('r', "disk1"));
    window.Type(IDE_SOURCE, "R:\\DATA");
    window.Type(IDE_DEST, root + "\\Joined");
    window.SetCheck(IDX_RESTORE, true);
    window.ClickCopy();
    const HWND nextPiece = window.WaitForBox(PromptKind::NextPieceDisk, L"REPORT.DOC.001");
    Shot("prompt-3", Union(Bounds(dialog), Bounds(nextPiece)));
    Require(InsertDisk('r', "disk2"));
    window.Answer(nextPiece, IDOK);
    window.WaitForStatus("Copy Finished.");
    if (ReadBytes(root + "\\Joined\\REPORT.DOC") != PatternBytes(300000, 3))
        Fail("the restored REPORT.DOC differs from the divided one");

    // Kind 4: a copy of the first disk whose first piece was cut short; the join refuses.
    Require(InsertDisk('r', "disk1"));
    const std::string firstPiece = ReadBytes("R:\\DATA\\REPORT.DOC");
    const std::string splitInfo = ReadBytes("R:\\DATA\\REPORT.DOC.$I$");
    Require(CreateDisk("cut", kSmallDisk));
    Require(InsertDisk('r', "cut"));
    MakeFolder("R:\\DATA");
    WriteBytes("R:\\DATA\\REPORT.DOC", firstPiece.substr(0, firstPiece.size() / 2));
    WriteBytes("R:\\DATA\\REPORT.DOC.$I$", splitInfo);
    window.Retype(IDE_SOURCE, "R:\\DATA");
    window.SetCheck(IDX_NEWER_ONLY, false);
    window.ClickCopy();
    HWND box = window.WaitForBox(PromptKind::NextPieceDisk);
    Require(InsertDisk('r', "disk2"));
    window.Answer(box, IDOK);
    window.ShootAndAnswer(window.WaitForBox(PromptKind::JoinPositionWrong), "prompt-4", IDOK);
    window.WaitForStatus("Restoring is Canceled.");

    // Kind 5: the join fills a destination disk too small for the whole file.
    Require(InsertDisk('s', "small"));
    Require(InsertDisk('r', "disk1"));
    window.Retype(IDE_SOURCE, "R:\\DATA");
    window.SetCheck(IDX_NEWER_ONLY, false);
    window.Type(IDE_DEST, "S:\\");
    window.ClickCopy();
    box = window.WaitForBox(PromptKind::NextPieceDisk);
    Require(InsertDisk('r', "disk2"));
    window.Answer(box, IDOK);
    window.ShootAndAnswer(window.WaitForBox(PromptKind::JoinDiskFull), "prompt-5", IDOK);
    window.WaitForStatus("Restoring is Canceled.");

    // Kind 6: a source that another program holds open cannot be read.
    window.SetCheck(IDX_RESTORE, false);
    window.Type(IDE_SOURCE, documents + "\\BUDGET.XLS");
    window.Type(IDE_DEST, root + "\\Out");
    const HANDLE held = CreateFileA((documents + "\\BUDGET.XLS").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                    nullptr);
    if (held == INVALID_HANDLE_VALUE)
        Fail("cannot hold BUDGET.XLS open");
    window.ClickCopy();
    window.ShootAndAnswer(window.WaitForBox(PromptKind::FileIoError), "prompt-6", IDOK);
    CloseHandle(held);

    // Kind 7: a disk that already holds a split-information file is refused for a new division.
    Require(InsertDisk('r', "used"));
    WriteBytes("R:\\OLD.$I$", "OLD\nOLD.001\n1\n");
    window.Type(IDE_SOURCE, report);
    window.Type(IDE_DEST, "R:\\");
    window.ClickCopy();
    window.Answer(window.WaitForBox(PromptKind::FileTooLarge), IDOK);
    window.ShootAndAnswer(window.WaitForBox(PromptKind::SplitInfoExists), "prompt-7", IDCANCEL);
    window.WaitForStatus("Dividing Copy Quit.");

    PostMessageA(dialog, WM_CLOSE, 0, 0);
    program.WaitForExit(5000);
}

// Run from a folder a user would install into, so that its path field
// (ZELTRA.EXE beside the registrar) shows a path of that kind.
void ShootRegistrar(const std::string& root)
{
    const std::string folder = root + "\\ZELTRA";
    MakeFolder(folder);
    if (!CopyFileA(RegistrarExePath().c_str(), (folder + "\\ZELTRARg.EXE").c_str(), FALSE) ||
        !CopyFileA(ZeltraExePath().c_str(), (folder + "\\ZELTRA.EXE").c_str(), FALSE))
        Fail("cannot copy the programs into " + folder);
    RunningProgram program(folder + "\\ZELTRARg.EXE", "");
    const HWND dialog = program.WaitForWindow(L"ZELTRARg\u3000v.1.1");
    if (!dialog)
        Fail("the window of ZELTRARg did not appear");
    Sleep(400);
    Shot("registrar", Bounds(dialog));
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    program.WaitForExit(5000);
}

}  // namespace

int main()
{
    const std::string root = "C:\\shots";
    RemoveTree(root);
    MakeFolder(root);
    ShootZeltra(root);
    ShootRegistrar(root);
    std::printf("all pictures taken\n");
    return 0;
}
