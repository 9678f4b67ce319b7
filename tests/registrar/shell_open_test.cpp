// From registration to use: after Execute with the path of the built
// ZELTRA.EXE, opening a job script in the shell starts ZELTRA with the
// quoted program path, two blanks and the quoted script path, and ZELTRA
// runs the script.
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>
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
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(zeltra.c_str())) << zeltra;
    {
        CAssocDlg dialog;
        ASSERT_TRUE(dialog.Create());
        SetDlgItemTextA(dialog.m_hWnd, IDE_EXE_PATH, zeltra.c_str());
        BoxAnswerer answerer({ IDOK });
        SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog.m_hWnd, IDOK)));
        dialog.DestroyWindow();
    }

    TempFolder root;
    MakeFolder(root / "src");
    WriteBytes(root / "src\\a.txt", "opened from the shell");
    const std::string dest = root / "out";
    const std::string script = root / "night run.ZLT";
    WriteBytes(script, "/\r\n" + root / "src" + "\r\n" + dest + "\r\n");

    SHELLEXECUTEINFOA open = {};
    open.cbSize = sizeof open;
    open.fMask = SEE_MASK_NOCLOSEPROCESS;
    open.lpVerb = "open";
    open.lpFile = script.c_str();
    open.nShow = SW_SHOWNORMAL;
    ASSERT_TRUE(ShellExecuteExA(&open));
    ASSERT_NE(nullptr, open.hProcess);

    EXPECT_EQ(Wide(("\"" + zeltra + "\"  \"" + script + "\"").c_str()), CommandLineOf(open.hProcess));
    EXPECT_TRUE(PumpUntil([&] { return PathExists(dest + "\\a.txt"); }, 20000)) << "ZELTRA ran the script";
    EXPECT_EQ("opened from the shell", ReadBytes(dest + "\\a.txt"));

    if (const HWND window = FindProgramWindow(GetProcessId(open.hProcess)))
        PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (WaitForSingleObject(open.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(open.hProcess, 1);
    CloseHandle(open.hProcess);
    DeleteTree("ZLTfile");
    DeleteTree(".ZLT");
}

}  // namespace
