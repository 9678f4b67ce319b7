// ZELTRA.EXE started with a job script, as the shell starts it: the jobs
// run at the first paint, each with its own paths and options, and the
// window stays open.
#include <gtest/gtest.h>

#include "dialog_driver.h"
#include "program_driver.h"
#include "temp_folder.h"

namespace {

TEST(ScriptRunTest, TheJobsOfAScriptRunAtStartAndTheWindowStaysOpen)
{
    TempFolder root;
    MakeFolder(root / "src1");
    MakeFolder(root / "src2");
    WriteBytes(root / "src1\\a.txt", "job one");
    WriteBytes(root / "src2\\b.txt", "job two");
    WriteBytes(root / "src2\\c.txt", PatternBytes(70000));
    const std::string dest1 = root / "out\\one";
    const std::string dest2 = root / "out\\two";
    WriteBytes(root / "night run.ZLT",
               "/\r\n" + root / "src1" + "\r\n" + dest1 + "\r\n" +
                   // A job without a destination copies nothing anywhere.
                   "/\r\n" + root / "src1" + "\r\n\r\n" +
                   "/O\r\n" + root / "src2" + "\r\n" + dest2 + "\r\n");

    RunningProgram program(ZeltraExePath(), "\"" + root / "night run.ZLT" + "\"");
    const HWND window = program.WaitForWindow(L"ZELTRA v.2.7");
    ASSERT_NE(nullptr, window);
    // The last job's file first, then the status: a job shows "Executing"
    // before it copies, so a "Copy Finished." read after the file is there
    // is the last job's, not an earlier one's while c.txt is being written.
    EXPECT_TRUE(PumpUntil([&] { return PathExists(dest2 + "\\c.txt") && ControlText(window, 1007) == "Copy Finished."; },
                          20000));
    EXPECT_EQ("job one", ReadBytes(dest1 + "\\a.txt"));
    EXPECT_EQ("job two", ReadBytes(dest2 + "\\b.txt"));
    EXPECT_EQ(PatternBytes(70000), ReadBytes(dest2 + "\\c.txt"));
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    EXPECT_FALSE(PathExists(Utf8Text(current) + "\\a.txt"));
    EXPECT_FALSE(PathExists("\\a.txt"));
    // The window shows the last job and stays open.
    EXPECT_EQ(root / "src2", ControlText(window, 1000));
    EXPECT_EQ(dest2, ControlText(window, 1003));
    EXPECT_EQ(BST_UNCHECKED, SendMessageA(GetDlgItem(window, 1008), BM_GETCHECK, 0, 0));
    EXPECT_FALSE(program.WaitForExit(500));
    EXPECT_EQ(nullptr, FindMessageBox(program.ProcessId()));

    // The jobs start once per process: later paints, after the window was
    // minimised and restored, do not start them again.
    RemoveTree(dest1);
    ShowWindow(window, SW_MINIMIZE);
    ShowWindow(window, SW_RESTORE);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(1500);
    EXPECT_FALSE(PathExists(dest1 + "\\a.txt"));

    // A later Copy click runs job 0 of the script again.
    PostMessageA(GetDlgItem(window, 1002), BM_CLICK, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return PathExists(dest1 + "\\a.txt") && ControlText(window, 1007) == "Copy Finished."; },
                          20000));
    EXPECT_EQ(root / "src1", ControlText(window, 1000));
    EXPECT_EQ(BST_CHECKED, SendMessageA(GetDlgItem(window, 1008), BM_GETCHECK, 0, 0));

    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(program.WaitForExit(10000));
}

// The script's path comes from the command line as any name does: one the
// code page holds (表) and one it cannot hold (é) are both opened and run.
TEST(ScriptRunTest, AScriptOfAnyNameIsRun)
{
    for (const char* name : { "表 run.ZLT", "café run.ZLT" }) {
        SCOPED_TRACE(name);
        TempFolder root;
        MakeFolder(root / "src");
        WriteBytes(root / "src\\a.txt", "job");
        WriteBytes(root / name, "/\r\n" + root / "src" + "\r\n" + root / "out" + "\r\n");

        RunningProgram program(ZeltraExePath(), "\"" + root / name + "\"");
        const HWND window = program.WaitForWindow(L"ZELTRA v.2.7");
        ASSERT_NE(nullptr, window);
        EXPECT_TRUE(PumpUntil([&] { return ControlText(window, 1007) == "Copy Finished."; }, 10000))
            << "status: " << ControlText(window, 1007);
        EXPECT_EQ(root / "src", ControlText(window, 1000));
        EXPECT_TRUE(PathExists(root / "out\\a.txt") && ReadBytes(root / "out\\a.txt") == "job");
    }
}

}  // namespace
