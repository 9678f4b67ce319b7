// Short fixed cases that replay what random sessions found
// (session_test.cpp): each builds the disks and the source the way the
// session left them, runs ZELTRA.EXE once or twice, and checks the one
// thing that went wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exact_files.h"
#include "temp_folder.h"
#include "volumes.h"
#include "zeltra_window.h"

namespace {

const long long kKiB = 1024;
const long long kOldTime = 1600000000;
const long long kNewTime = 1600100000;
const char kDest[] = "A:\\BACKUP\\2026";

class SessionCase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateDisk("case_src", 16 * 1024 * 1024));
        ASSERT_TRUE(InsertDisk('s', "case_src"));
        MakeFolder("S:\\SRC");
    }

    // A new disk in drive A:, with the backup folder when `backupFolder`.
    static void NewDisk(const std::string& name, long long bytes, bool backupFolder)
    {
        ASSERT_TRUE(CreateDisk(name, bytes));
        ASSERT_TRUE(InsertDisk('a', name));
        if (backupFolder) {
            MakeFolder("A:\\BACKUP");
            MakeFolder(kDest);
        }
    }

    static std::string Source(const std::string& name, long long length, long long time)
    {
        const std::string bytes = PatternBytes(static_cast<size_t>(length), static_cast<unsigned>(time));
        WriteBytes("S:\\SRC\\" + name, bytes);
        SetLastWriteSeconds("S:\\SRC\\" + name, time);
        return bytes;
    }

    static void FillBackup(ZeltraWindow& zeltra)
    {
        zeltra.Type(kSourceEdit, "S:\\SRC");
        zeltra.Type(kDestEdit, kDest);
    }

    // The last two cases, for one file name each (and their own disks).
    static void WholeCopyOverASet(const std::wstring& name, const std::string& tag)
    {
        SCOPED_TRACE(Utf8(name));
        const std::wstring source = L"S:\\SRC\\" + name;
        const std::string first = "case_" + tag + "1";
        const std::string second = "case_" + tag + "2";
        NewDisk(second, kFloppy, false);
        NewDisk(first, kFloppy, true);
        WriteBytes("A:\\BACKUP\\2026\\OLD.BIN", PatternBytes(static_cast<size_t>(200 * kKiB), 13));
        WriteExactFile(source, PatternBytes(static_cast<size_t>(2000 * kKiB), 11), kOldTime);

        ZeltraWindow zeltra;
        FillBackup(zeltra);
        zeltra.Answer({ IDOK, IDOK }, [second](int index) {
            if (index == 1) {
                EXPECT_TRUE(InsertDisk('a', second));
            }
        });
        ASSERT_TRUE(zeltra.Copy(20000));
        EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
        ASSERT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge, PromptKind::DiskFull }),
                  KindsOfBoxes(zeltra.Boxes()));
        ASSERT_TRUE(InsertDisk('a', first));
        DeleteExact(L"A:\\BACKUP\\2026\\OLD.BIN");

        const std::string small = PatternBytes(static_cast<size_t>(50 * kKiB), 12);
        WriteExactFile(source, small, kNewTime);
        FillBackup(zeltra);
        zeltra.Answer({});
        ASSERT_TRUE(zeltra.Copy(20000));
        ASSERT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
        EXPECT_EQ(small, ReadExactFile(L"A:\\BACKUP\\2026\\" + name));

        const std::string out = "S:\\OUT_" + tag;
        MakeFolder(out);
        zeltra.Type(kSourceEdit, kDest);
        zeltra.Type(kDestEdit, out);
        zeltra.SetCheck(kRestoreBox, true);
        zeltra.SetCheck(kNewerOnlyBox, false);
        // Asked for the older set's next disk, the person puts it in.
        zeltra.Answer({ IDOK }, [second](int) { EXPECT_TRUE(InsertDisk('a', second)); });
        ASSERT_TRUE(zeltra.Copy(20000));
        EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
        EXPECT_TRUE(zeltra.Boxes().empty()) << "a restore of the disk asked for a disk of the older set";
        EntryFacts restored;
        const std::wstring restoredPath = WideFromUtf8(out) + L"\\" + name;
        ASSERT_TRUE(Facts(restoredPath, &restored));
        EXPECT_EQ(kNewTime, restored.time);
        EXPECT_TRUE(ReadExactFile(restoredPath) == small) << "the restore gave the older divided version";
        EXPECT_TRUE(zeltra.Close());
        DeleteExact(source);
    }

    static void DivisionThatFitsOnOneDisk(const std::wstring& name, const std::string& tag)
    {
        SCOPED_TRACE(Utf8(name));
        const std::wstring source = L"S:\\SRC\\" + name;
        const std::string roomy = "case_" + tag + "r";
        NewDisk(roomy, 4 * 1024 * 1024, false);
        NewDisk("case_" + tag + "f", kFloppy, true);
        WriteBytes("A:\\FILLER.BIN", std::string(static_cast<size_t>(FreeBytes("A:\\") - kCluster), 'F'));
        const std::string bytes = PatternBytes(static_cast<size_t>(1600 * kKiB), 21);
        WriteExactFile(source, bytes, kNewTime);

        ZeltraWindow zeltra;
        FillBackup(zeltra);
        zeltra.Answer({ IDOK, IDOK }, [roomy](int index) {
            if (index == 1) {
                EXPECT_TRUE(InsertDisk('a', roomy));
            }
        });
        ASSERT_TRUE(zeltra.Copy(20000));
        EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
        EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge, PromptKind::DiskFull }),
                  KindsOfBoxes(zeltra.Boxes()));
        std::string onDisk;
        for (const EntryFacts& entry : ListEntries(L"A:\\BACKUP\\2026"))
            onDisk += " \"" + Utf8(entry.name) + "\"";
        EntryFacts facts;
        EXPECT_TRUE(Facts(L"A:\\BACKUP\\2026\\" + name, &facts) && ReadExactFile(L"A:\\BACKUP\\2026\\" + name) == bytes)
            << "the roomy disk holds" << onDisk;

        const std::string out = "S:\\OUT_" + tag;
        MakeFolder(out);
        zeltra.Type(kSourceEdit, kDest);
        zeltra.Type(kDestEdit, out);
        zeltra.SetCheck(kRestoreBox, true);
        zeltra.Answer({});
        ASSERT_TRUE(zeltra.Copy(20000));
        EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
        const std::wstring restored = WideFromUtf8(out) + L"\\" + name;
        EXPECT_TRUE(Facts(restored, &facts) && facts.time == kNewTime && ReadExactFile(restored) == bytes)
            << "a restore of the roomy disk does not give the file back";
        EXPECT_TRUE(zeltra.Close());
        DeleteExact(source);
    }
};

// The user's own folder that happens to carry the work folder's name: a
// backup into its parent must leave it and its file alone.
TEST_F(SessionCase, AUsersFolderNamedLikeTheWorkFolderKeepsItsFile)
{
    NewDisk("case_w1", kFloppy, true);
    MakeFolder("A:\\BACKUP\\2026\\ZELTRA.$W$");
    WriteBytes("A:\\BACKUP\\2026\\ZELTRA.$W$\\KEEP.TXT", "the user's own file");
    const std::string report = Source("REPORT.DOC", 10 * kKiB, kNewTime);

    ZeltraWindow zeltra;
    FillBackup(zeltra);
    zeltra.Answer({});
    ASSERT_TRUE(zeltra.Copy(20000));
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_TRUE(ReadBytes("A:\\BACKUP\\2026\\REPORT.DOC") == report);
    EXPECT_TRUE(PathExists("A:\\BACKUP\\2026\\ZELTRA.$W$\\KEEP.TXT")) << "the user's file in the folder was removed";
    EXPECT_TRUE(zeltra.Close());
}

// Prompt 1 answered by putting in a roomier, freshly formatted disk: the
// file fits there whole, and the destination folders are made on it.
TEST_F(SessionCase, ARoomierDiskWithoutTheFoldersTakesTheFileWhole)
{
    NewDisk("case_r2", 4 * 1024 * 1024, false);
    NewDisk("case_r1", kFloppy, true);
    const std::string big = Source("BIG.BIN", 2048 * kKiB, kNewTime);

    ZeltraWindow zeltra;
    FillBackup(zeltra);
    zeltra.Answer({ IDOK }, [](int) { EXPECT_TRUE(InsertDisk('a', "case_r2")); });
    ASSERT_TRUE(zeltra.Copy(20000));
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_EQ(std::vector<PromptKind>{ PromptKind::FileTooLarge }, KindsOfBoxes(zeltra.Boxes()));
    EXPECT_TRUE(PathExists("A:\\BACKUP\\2026\\BIG.BIN") && ReadBytes("A:\\BACKUP\\2026\\BIG.BIN") == big);
    EXPECT_TRUE(zeltra.Close());
}

// A file that grew past the disk that holds its older copy: dividing it
// puts the first piece in the old copy's place, so it fills the disk; the
// next piece goes to the next disk, after prompt 2, never beside the first.
TEST_F(SessionCase, AFileThatOutgrewItsOldCopyGetsItsSecondPieceOnTheNextDisk)
{
    NewDisk("case_g2", kFloppy, false);
    NewDisk("case_g1", kFloppy, true);
    WriteBytes("A:\\BACKUP\\2026\\DATA.BIN", PatternBytes(static_cast<size_t>(1000 * kKiB), 5));
    SetLastWriteSeconds("A:\\BACKUP\\2026\\DATA.BIN", kOldTime);
    Source("DATA.BIN", 2500 * kKiB, kNewTime);

    ZeltraWindow zeltra;
    FillBackup(zeltra);
    zeltra.Answer({ IDOK, IDOK }, [](int index) {
        if (index == 1) {
            EXPECT_TRUE(InsertDisk('a', "case_g2"));
        }
    });
    ASSERT_TRUE(zeltra.Copy(20000));
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge, PromptKind::DiskFull }), KindsOfBoxes(zeltra.Boxes()));
    ASSERT_TRUE(InsertDisk('a', "case_g1"));
    EXPECT_FALSE(PathExists("A:\\BACKUP\\2026\\DATA.BIN.001")) << "the second piece lies on the first disk";
    EXPECT_TRUE(zeltra.Close());
}

// A disk that holds a first piece, its split-information file and the
// piece it names (as the case above leaves it): a restore from it ends.
TEST_F(SessionCase, ARestoreFromADiskHoldingTwoPiecesOfAFileEnds)
{
    NewDisk("case_l1", kFloppy, true);
    const std::string content = PatternBytes(static_cast<size_t>(500 * kKiB), 7);
    const size_t head = 300 * kKiB;
    WriteBytes("A:\\BACKUP\\2026\\DATA.BIN", content.substr(0, head));
    WriteBytes("A:\\BACKUP\\2026\\DATA.BIN.$I$", "DATA.BIN\nDATA.BIN.001\n" + std::to_string(head) + "\n");
    WriteBytes("A:\\BACKUP\\2026\\DATA.BIN.001", content.substr(head));
    for (const char* piece : { "A:\\BACKUP\\2026\\DATA.BIN", "A:\\BACKUP\\2026\\DATA.BIN.001" })
        SetLastWriteSeconds(piece, kNewTime);
    MakeFolder("S:\\OUT");

    ZeltraWindow zeltra;
    zeltra.Type(kSourceEdit, kDest);
    zeltra.Type(kDestEdit, "S:\\OUT");
    zeltra.SetCheck(kRestoreBox, true);
    zeltra.Answer({});
    ASSERT_TRUE(zeltra.Copy(20000)) << "the restore goes on for ever";
    const std::string status = zeltra.Text(kStatusEdit);
    EXPECT_TRUE(status == "Copy Finished." || status == "Restoring is Canceled.") << status;
    if (status == "Copy Finished.") {
        EXPECT_TRUE(ReadBytes("S:\\OUT\\DATA.BIN") == content);
    }
}

// A file divided onto two disks; then the user clears a file of their own
// from the first disk, and the file, shrunk, is copied whole onto it. Its
// whole copy there is what that disk holds of it now: a restore from the
// disk gives the whole copy back and asks for no disk of the older set.
// For a name the code page holds, the whole copy takes the first piece's
// place and its split-information file goes; a name the code page cannot
// hold must fare the same, though its set was stored under a stand-in.
TEST_F(SessionCase, AWholeCopyOverAnOlderSetIsWhatTheDiskRestoresUnderAnyName)
{
    WholeCopyOverASet(L"DATA.BIN", "h");
    WholeCopyOverASet(L"\uD55C.bin", "u");  // 한.bin, stored as "_~XXXXXXXX.bin"
}

// Prompt 1 answered "divide here" on a full disk: the division asks for
// another disk at once (prompt 2), and the person puts in a roomy one, on
// which the whole file fits. The one piece written is then the whole file:
// it must end under the file's own name, as it does for a name the code
// page holds; under a stand-in without a split-information file no restore
// maps it back to the file.
TEST_F(SessionCase, ADivisionThatFitsOnOneDiskLeavesTheFileUnderItsOwnName)
{
    DivisionThatFitsOnOneDisk(L"DATA.BIN", "h");
    DivisionThatFitsOnOneDisk(L"caf\u00E9.txt", "u");  // café.txt, stored as "caf_~E253810D.txt" when divided
}

}  // namespace
