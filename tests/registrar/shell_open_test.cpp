// From registration to use: after Execute with the path of the built
// ZELTRA.EXE, opening a job script in the shell starts ZELTRA with the
// quoted program path, two blanks and the quoted script path, and ZELTRA
// runs the script.
#include <gtest/gtest.h>

#include <windows.h>

#include <winternl.h>

#include "assoc_dlg.h"
#include "dialog_driver.h"
#include "program_driver.h"
#include "registry_access.h"
#include "temp_folder.h"

namespace {

// The command line another process was started with, read from its
// process parameters.
std::wstring CommandLineOf(HANDLE process)
{
    typedef NTSTATUS(NTAPI * QueryFunction)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<QueryFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic = {};
    if (!query || query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0)
        return L"<no process information>";
    PEB peb = {};
    RTL_USER_PROCESS_PARAMETERS parameters = {};
    if (!ReadProcessMemory(process, basic.PebBaseAddress, &peb, sizeof peb, nullptr) ||
        !ReadProcessMemory(process, peb.ProcessParameters, &parameters, sizeof parameters, nullptr))
        return L"<unreadable>";
    std::wstring text(parameters.CommandLine.Length / sizeof(wchar_t), L'\0');
    if (!text.empty() && !ReadProcessMemory(process, parameters.CommandLine.Buffer, &text[0], parameters.CommandLine.Length, nullptr))
        return L"<unreadable>";
    return text;
}

TEST(ShellOpenTest, OpeningAScriptStartsZeltraWithIt)
{
    const std::string zeltra = ZeltraExePath();
    ASSERT_TRUE(PathExists(zeltra)) << zeltra;
    const ScriptTypeRemoved removed;
    {
        CAssocDlg dialog;
        ASSERT_TRUE(dialog.Create());
        SetDlgItemTextW(dialog.m_hWnd, IDE_EXE_PATH, Wide(zeltra).c_str());
        BoxAnswerer answerer({ IDOK });
        SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog.m_hWnd, IDOK)));
        dialog.DestroyWindow();
    }

    TempFolder root;
    MakeFolder(root / "src");
    WriteBytes(root / "src\\a.txt", "opened from the shell");
    SetLastWriteSeconds(root / "src\\a.txt", 1500000000);
    const std::string dest = root / "out";
    const std::string script = root / "night run.ZLT";
    WriteBytes(script, "/\r\n" + root / "src" + "\r\n" + dest + "\r\n");

    const std::unique_ptr<RunningProgram> program = RunningProgram::OpenDocument(script);
    EXPECT_EQ(Wide(("\"" + zeltra + "\"  \"" + script + "\"").c_str()), CommandLineOf(program->Process()));
    const HWND window = program->WaitForWindow(L"ZELTRA v.2.7");
    ASSERT_NE(nullptr, window);
    // The copy is there long before the run ends (its time stamps come
    // last, and the file stays open until then): wait for the end.
    ASSERT_TRUE(PumpUntil([&] { return ControlText(window, 1007) == "Copy Finished."; }, 20000))
        << "ZELTRA ran the script; status: " << ControlText(window, 1007);
    EXPECT_EQ("opened from the shell", ReadBytes(dest + "\\a.txt"));
    EXPECT_EQ(1500000000, LastWriteSeconds(dest + "\\a.txt"));

    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(program->WaitForExit(10000));
}

}  // namespace
