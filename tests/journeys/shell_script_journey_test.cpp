// The .ZLT type registered with ZELTRARg, a job script opened through the
// shell, its jobs (a restore among them) run by the ZELTRA that the shell
// started, and the registration removed again.
#include <gtest/gtest.h>

#include <windows.h>

#include "divided_by_hand.h"
#include "registry_access.h"
#include "temp_folder.h"
#include "volumes.h"
#include "zeltra_window.h"

namespace {

TEST(ShellScriptJourney, RegisteredScriptRunsItsJobsAndTheRegistrationIsRemoved)
{
    const ScriptTypeRemoved removed;  // also when the journey stops half-way
    // A file divided by hand over two disks, as a dividing copy leaves it.
    const std::string log = PatternBytes(90000, 21);
    ASSERT_TRUE(DivideByHand("log", "LOG.BIN", log, 60000, 1450000000));
    WriteBytes("A:\\DATA\\notes.txt", "beside the first piece");

    ASSERT_TRUE(CreateDisk("jobs", 4 * 1024 * 1024));
    ASSERT_TRUE(InsertDisk('r', "jobs"));
    TempFolder root;
    MakeFolder(root / "src1");
    MakeFolder(root / "src2");
    WriteBytes(root / "src1\\one.txt", "job one");
    WriteBytes(root / "src2\\two.bin", PatternBytes(150000, 22));
    const std::string script = root / "nightly jobs.ZLT";
    WriteBytes(script, "/R\r\nA:\\DATA\r\n" + root / "restored" + "\r\n" +
                           "/\r\n" + root / "src1" + "\r\nR:\\ONE\\SUB\r\n" +
                           "/o\r\n" + root / "src2" + "\r\nR:\\TWO\r\n");

    RunningProgram registrar(RegistrarExePath(), "");
    const HWND registrarWindow = registrar.WaitForWindow(L"ZELTRARg\u3000v.1.1");
    ASSERT_NE(nullptr, registrarWindow);
    {
        BoxAnswerer notice({ IDOK }, {}, IDCANCEL, registrar.ProcessId());
        // It offers the ZELTRA.EXE beside it, which is the built one.
        ASSERT_EQ(ZeltraExePath(), ControlText(registrarWindow, 1001));
        PostMessageA(GetDlgItem(registrarWindow, IDOK), BM_CLICK, 0, 0);
        ASSERT_TRUE(PumpUntil([&] { return notice.Count() == 1 && !FindMessageBox(registrar.ProcessId()); }, 10000));
        EXPECT_EQ(L"*.ZLTの関連付けを行ないました。", notice.Seen()[0].text);
    }

    {
        // The restore job asks for the second disk.
        ZeltraWindow zeltra(RunningProgram::OpenDocument(script), { IDOK },
                            [](int) { EXPECT_TRUE(InsertDisk('a', "log2")); });
        ASSERT_NE(nullptr, zeltra.Window()) << "the shell started no ZELTRA window";
        ASSERT_TRUE(PumpUntil([&] { return PathExists("R:\\TWO\\two.bin"); }, 30000));
        ASSERT_TRUE(zeltra.WaitForIdle());
        EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
        const std::vector<SeenBox> boxes = zeltra.Boxes();
        ASSERT_EQ(std::vector<PromptKind>{ PromptKind::NextPieceDisk }, KindsOfBoxes(boxes));
        EXPECT_EQ(L"LOG.BIN.001", PieceNameOf(boxes[0]));

        EXPECT_TRUE(ReadBytes(root / "restored\\LOG.BIN") == log);
        EXPECT_EQ(1450000000, LastWriteSeconds(root / "restored\\LOG.BIN"));
        EXPECT_EQ("beside the first piece", ReadBytes(root / "restored\\notes.txt"));
        for (const char* stray : { "LOG.BIN.001", "LOG.BIN.$I$" })
            EXPECT_FALSE(PathExists(root / "restored\\" + stray)) << stray;
        EXPECT_EQ("job one", ReadBytes("R:\\ONE\\SUB\\one.txt"));
        EXPECT_TRUE(ReadBytes("R:\\TWO\\two.bin") == PatternBytes(150000, 22));
        EXPECT_TRUE(zeltra.CopyEnabled());
        EXPECT_TRUE(zeltra.Close());
    }

    {
        BoxAnswerer question({ IDOK }, {}, IDCANCEL, registrar.ProcessId());
        PostMessageA(GetDlgItem(registrarWindow, 1004), BM_CLICK, 0, 0);
        ASSERT_TRUE(PumpUntil([&] { return question.Count() == 1 && !FindMessageBox(registrar.ProcessId()); }, 10000));
        EXPECT_EQ(L"*.ZLTの関連付け情報を削除します。", question.Seen()[0].text);
    }
    EXPECT_TRUE(PumpUntil([] { return !KeyExists(".ZLT") && !KeyExists("ZLTfile"); }, 5000));
    PostMessageA(registrarWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(registrar.WaitForExit(10000));
}

}  // namespace
