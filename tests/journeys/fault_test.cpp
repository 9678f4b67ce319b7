// Faults met by the real program: a disk filled by another program while
// a prompt waits, a source held open by another program, a split-
// information file edited by hand. Each ends with nothing lost and the
// window ready for a run that works.
#include <gtest/gtest.h>

#include "divided_by_hand.h"
#include "temp_folder.h"
#include "volumes.h"
#include "zeltra_window.h"

namespace {

// Another program takes all but five clusters of the disk while the kind-1
// prompt waits; OK then divides the file over what is left and a new disk.
TEST(FaultTest, DiskFilledByAnotherProgramWhileThePromptWaits)
{
    ASSERT_TRUE(CreateDisk("fill1", 512 * 1024));
    ASSERT_TRUE(CreateDisk("fill2", kFloppy));
    ASSERT_TRUE(InsertDisk('s', "fill1"));
    TempFolder source;
    const std::string content = PatternBytes(600000, 31);
    WriteBytes(source / "movie.bin", content);
    std::string filler;

    ZeltraWindow zeltra;
    ASSERT_NE(nullptr, zeltra.Window());
    zeltra.Type(kSourceEdit, source.Path());
    zeltra.Type(kDestEdit, "S:\\OUT");
    zeltra.Answer({ IDOK, IDOK }, [&](int index) {
        if (index == 0) {
            filler = PatternBytes(static_cast<size_t>(FreeBytes("S:\\") - 5 * kCluster), 32);
            WriteBytes("S:\\filler.bin", filler);
            EXPECT_EQ(5 * kCluster, FreeBytes("S:\\"));
        } else {
            EXPECT_TRUE(InsertDisk('s', "fill2"));
        }
    });
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge, PromptKind::DiskFull }), KindsOfBoxes(zeltra.Boxes()));

    const std::string tail = ReadBytes("S:\\OUT\\movie.bin.001");
    ASSERT_TRUE(InsertDisk('s', "fill1"));
    EXPECT_TRUE(ReadBytes("S:\\filler.bin") == filler) << "the other program's file is intact";
    const std::string head = ReadBytes("S:\\OUT\\movie.bin");
    EXPECT_EQ(3 * kCluster, static_cast<long long>(head.size())) << "the first piece fills the disk up to the reserve";
    const std::string info = ReadBytes("S:\\OUT\\movie.bin.$I$");
    EXPECT_EQ("movie.bin\nmovie.bin.001\n" + std::to_string(head.size()) + "\n", info.substr(0, info.find("CRC32C")));
    EXPECT_TRUE(head + tail == content);

    // The two disks join back into the file.
    TempFolder joined;
    zeltra.Type(kSourceEdit, "S:\\OUT");
    zeltra.Type(kDestEdit, joined.Path());
    zeltra.SetCheck(kRestoreBox, true);
    zeltra.Answer({ IDOK }, [](int) { EXPECT_TRUE(InsertDisk('s', "fill2")); });
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_TRUE(ReadBytes(joined / "movie.bin") == content);
    EXPECT_TRUE(zeltra.Close());
}

// The space the program measured is gone while the file is written: the
// folder written to is a smaller disk than the drive's root shows, as when
// another program takes the space during the copy.
TEST(FaultTest, SpaceTakenDuringAWholeFileCopy)
{
    ASSERT_TRUE(CreateDisk("roomy", 4 * 1024 * 1024));
    ASSERT_TRUE(CreateDisk("taken", 64 * 1024));
    ASSERT_TRUE(InsertDisk('r', "roomy"));
    ASSERT_TRUE(NestDisk("taken", 'r', "NEST"));
    TempFolder source;
    const std::string content = PatternBytes(300000, 51);
    WriteBytes(source / "big.bin", content);

    ZeltraWindow zeltra;
    ASSERT_NE(nullptr, zeltra.Window());
    zeltra.Type(kSourceEdit, source.Path());
    zeltra.Type(kDestEdit, "R:\\NEST");
    zeltra.Answer({ IDOK });
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("File I/O Error.", zeltra.Text(kStatusEdit));
    EXPECT_EQ(std::vector<PromptKind>{ PromptKind::FileIoError }, KindsOfBoxes(zeltra.Boxes()));
    EXPECT_FALSE(PathExists("R:\\NEST\\big.bin")) << "no partial copy for a later Newer Only run to skip";
    EXPECT_TRUE(ReadBytes(source / "big.bin") == content);
    EXPECT_TRUE(zeltra.CopyEnabled());

    zeltra.Type(kDestEdit, "R:\\ROOMY");
    zeltra.Answer({});
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_TRUE(zeltra.Boxes().empty());
    EXPECT_TRUE(ReadBytes("R:\\ROOMY\\big.bin") == content);
    EXPECT_TRUE(zeltra.Close());
}

TEST(FaultTest, SourceHeldOpenByAnotherProgram)
{
    ASSERT_TRUE(CreateDisk("held", 2 * 1024 * 1024));
    ASSERT_TRUE(InsertDisk('r', "held"));
    TempFolder source;
    WriteBytes(source / "one.txt", "one");
    WriteBytes(source / "held.txt", "held by another program");
    WriteBytes(source / "two.txt", "two");
    const HANDLE holder = CreateFileW(Wide(source / "held.txt").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);

    ZeltraWindow zeltra;
    ASSERT_NE(nullptr, zeltra.Window());
    zeltra.Type(kSourceEdit, source.Path());
    zeltra.Type(kDestEdit, "R:\\HELD");
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("File I/O Error.", zeltra.Text(kStatusEdit));
    const std::vector<SeenBox> boxes = zeltra.Boxes();
    ASSERT_EQ(std::vector<PromptKind>{ PromptKind::FileIoError }, KindsOfBoxes(boxes));
    ASSERT_EQ(1u, boxes[0].buttons.size());
    EXPECT_EQ(IDOK, boxes[0].buttons[0].id);
    EXPECT_FALSE(PathExists("R:\\HELD\\held.txt")) << "no partial copy for a later Newer Only run to skip";
    EXPECT_TRUE(zeltra.CopyEnabled());

    // Released by the other program, the next run copies everything.
    CloseHandle(holder);
    zeltra.Answer({});
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_TRUE(zeltra.Boxes().empty());
    EXPECT_EQ("one", ReadBytes("R:\\HELD\\one.txt"));
    EXPECT_EQ("held by another program", ReadBytes("R:\\HELD\\held.txt"));
    EXPECT_EQ("two", ReadBytes("R:\\HELD\\two.txt"));
    EXPECT_TRUE(zeltra.Close());
}

// A split-information file spoiled by hand stops the restore after the
// first piece with the right prompt; put right, the same disks restore.
TEST(FaultTest, SplitInformationFileEditedByHand)
{
    const std::string content = PatternBytes(70000, 41);
    ASSERT_TRUE(DivideByHand("hand", "REPORT.DOC", content, 50000, 1420000000));
    const std::string good = "REPORT.DOC\nREPORT.DOC.001\n50000\n";
    const PromptKind next = PromptKind::NextPieceDisk;
    const PromptKind wrongPosition = PromptKind::JoinPositionWrong;

    const struct Case {
        const char* what;
        std::string info;
        // The second disk is put in at each NextPieceDisk, Cancel at the third.
        std::vector<PromptKind> kinds;
    } cases[] = {
        { "a wrong number on line 3", "REPORT.DOC\nREPORT.DOC.001\n50001\n", { next, wrongPosition } },
        { "re-saved with CR LF and a wrong number", "REPORT.DOC\r\nREPORT.DOC.001\r\n5000\r\n",
          { next, wrongPosition } },
        { "line 3 missing", "REPORT.DOC\nREPORT.DOC.001\n", { next, wrongPosition } },
        { "cut inside line 2: a piece no disk holds", "REPORT.DOC\nREP", { next, next, next } },
        { "only line 1", "REPORT.DOC\n", { PromptKind::FileIoError } },
        { "empty", "", { PromptKind::FileIoError } },
    };
    ZeltraWindow zeltra;
    ASSERT_NE(nullptr, zeltra.Window());
    for (const Case& spoiled : cases) {
        SCOPED_TRACE(spoiled.what);
        TempFolder target;
        ASSERT_TRUE(InsertDisk('a', "hand1"));
        WriteBytes("A:\\DATA\\REPORT.DOC.$I$", spoiled.info);
        zeltra.Type(kSourceEdit, "");
        zeltra.Type(kSourceEdit, "A:\\DATA");
        zeltra.Type(kDestEdit, target.Path());
        zeltra.SetCheck(kRestoreBox, true);
        zeltra.Answer({ IDOK, IDOK }, [](int) { EXPECT_TRUE(InsertDisk('a', "hand2")); });
        ASSERT_TRUE(zeltra.Copy());
        EXPECT_EQ("Restoring is Canceled.", zeltra.Text(kStatusEdit));
        EXPECT_EQ(spoiled.kinds, KindsOfBoxes(zeltra.Boxes()));
        EXPECT_FALSE(PathExists(target / "REPORT.DOC")) << "the first piece never passes for the file";
        EXPECT_TRUE(zeltra.CopyEnabled());

        // Put right, the same disks restore into the same folder.
        ASSERT_TRUE(InsertDisk('a', "hand1"));
        WriteBytes("A:\\DATA\\REPORT.DOC.$I$", good);
        zeltra.Answer({ IDOK }, [](int) { EXPECT_TRUE(InsertDisk('a', "hand2")); });
        zeltra.Type(kSourceEdit, "");  // the failed run left its list as it was
        zeltra.Type(kSourceEdit, "A:\\DATA");
        ASSERT_TRUE(zeltra.Copy());
        EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
        EXPECT_TRUE(ReadBytes(target / "REPORT.DOC") == content);
        EXPECT_EQ(1420000000, LastWriteSeconds(target / "REPORT.DOC"));
    }
    EXPECT_TRUE(zeltra.Close());
}

}  // namespace
