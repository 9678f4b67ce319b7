// Backups as they are run week after week: the same disks reused, files
// that outgrow their disk, several divided files in one job, runs that
// were cut off, and files of the user's whose names look like the
// program's own. What every disk holds afterwards, and what a restore
// gives back.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runner_fixture.h"
#include "work_names.h"

namespace {

const long long kRoom = kFloppy - 2 * kCluster;  // of an empty floppy

long long Length(const std::string& path)
{
    return static_cast<long long>(ReadBytes(path).size());
}

class ReusedDisksTest : public RunnerTest {
protected:
    void Backup(const std::string& source, const std::string& dest, RunOptions options = kNewerOnly)
    {
        status = Run(source, dest, options).status;
    }
    void Restore(const std::string& source, const std::string& dest) { status = Run(source, dest, kRestore).status; }

    std::string status;  // the last run's
};

// Two files of one job each need more than a disk: the second one's first
// piece goes onto the disk of the first one's last piece. The restore from
// the first disk gives both whole, under their own names, in either
// listing order.
TEST_F(ReusedDisksTest, TwoDividedFilesInOneJobAreBothRestored)
{
    TempFolder source;
    const std::string first = PatternBytes(static_cast<size_t>(kFullDiskPiece + 300000), 21);
    const std::string second = PatternBytes(static_cast<size_t>(kFullDiskPiece + 600000), 22);
    WriteBytes(source / "BIG1", first);
    WriteBytes(source / "BIG2", second);
    for (const char* disk : { "two1", "two2", "two3" })
        ASSERT_TRUE(CreateDisk(disk, kFloppy));
    ASSERT_TRUE(InsertDisk('a', "two1"));
    Answer({ true, true, true, true }, [](int index) {
        if (index == 1 || index == 3) {
            EXPECT_TRUE(InsertDisk('a', index == 1 ? "two2" : "two3"));
        }
    });
    Backup(source.Path(), "A:\\DATA", kCopyAll);
    ASSERT_EQ("Copy Finished.", status);
    ASSERT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge, PromptKind::DiskFull, PromptKind::FileTooLarge,
                                        PromptKind::DiskFull }),
              Kinds());

    ASSERT_TRUE(InsertDisk('a', "two1"));
    TempFolder target;
    Answer({ true, true }, [](int index) { EXPECT_TRUE(InsertDisk('a', index == 0 ? "two2" : "two3")); });
    Restore("A:\\DATA", target.Path());
    EXPECT_EQ("Copy Finished.", status);
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::NextPieceDisk, PromptKind::NextPieceDisk }), Kinds());
    EXPECT_TRUE(ReadBytes(target / "BIG1") == first);
    EXPECT_TRUE(ReadBytes(target / "BIG2") == second);
    EXPECT_EQ((std::vector<std::string>{ "BIG1", "BIG2" }), FolderEntries(target.Path())) << "nothing left in work";
}

// Last week's copy of a file that has since outgrown the disk: the first
// piece takes the old copy's place and fills the disk, so the next piece
// asks for the next disk; one piece per disk, and the set restores. A
// user's file named like a work file in the restore's destination stays.
TEST_F(ReusedDisksTest, AFileThatOutgrewItsDiskIsDividedOnePiecePerDisk)
{
    ASSERT_TRUE(CreateDisk("grow1", kFloppy));
    ASSERT_TRUE(CreateDisk("grow2", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "grow1"));
    MakeFolder("A:\\DATA");
    WriteBytes("A:\\DATA\\BIG", PatternBytes(1000000, 30));
    SetLastWriteSeconds("A:\\DATA\\BIG", kDividedFileTime - 7 * 86400);
    TempFolder source;
    const std::string content = PatternBytes(2500000, 31);
    WriteBytes(source / "BIG", content);
    SetLastWriteSeconds(source / "BIG", kDividedFileTime);

    Answer({ true, true, true }, [](int index) {
        if (index == 2) {
            EXPECT_TRUE(InsertDisk('a', "grow2"));
        }
    });
    Backup(source.Path(), "A:\\DATA");
    EXPECT_EQ("Copy Finished.", status);
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge, PromptKind::DiskFull, PromptKind::DiskFull }),
              Kinds())
        << "OK on the same disk is asked again";
    EXPECT_EQ((std::vector<std::string>{ "BIG.001" }), FolderEntries("A:\\DATA"));
    ASSERT_TRUE(InsertDisk('a', "grow1"));
    EXPECT_EQ((std::vector<std::string>{ "BIG", "BIG.$I$" }), FolderEntries("A:\\DATA"));
    EXPECT_EQ(kFullDiskPiece, Length("A:\\DATA\\BIG")) << "the first piece fills the disk";
    EXPECT_EQ("BIG\nBIG.001\n" + std::to_string(kFullDiskPiece) + "\n", FirstThreeLines(ReadBytes("A:\\DATA\\BIG.$I$")));

    TempFolder target;
    WriteBytes(target / "BIG.$W$", "the user's own");
    Answer({ true }, [](int) { EXPECT_TRUE(InsertDisk('a', "grow2")); });
    Restore("A:\\DATA", target.Path());
    EXPECT_EQ("Copy Finished.", status);
    EXPECT_TRUE(ReadBytes(target / "BIG") == content);
    EXPECT_EQ(kDividedFileTime, LastWriteSeconds(target / "BIG"));
    EXPECT_EQ("the user's own", ReadBytes(target / "BIG.$W$"));
    EXPECT_EQ((std::vector<std::string>{ "BIG", "BIG.$W$" }), FolderEntries(target.Path()));
}

// A disk that holds the first piece of an earlier division of a file, with
// its split-information file: the piece bears the file's time but is no
// whole copy of it. Newer Only copies the file whole when it fits now, and
// the split-information file, which would make the whole copy pass for a
// divided set, goes. A copy of a set's disk keeps the set's file.
TEST_F(ReusedDisksTest, AnOldFirstPieceIsNoUpToDateCopy)
{
    TempFolder source;
    TempFolder dest;
    const std::string content = PatternBytes(500000, 37);
    WriteBytes(source / "X.DAT", content);
    SetLastWriteSeconds(source / "X.DAT", kDividedFileTime);
    WriteBytes(dest / "X.DAT", content.substr(0, 300000));
    SetLastWriteSeconds(dest / "X.DAT", kDividedFileTime);
    WriteBytes(dest / "X.DAT.$I$", "X.DAT\nX.DAT.001\n300000\n");
    Backup(source.Path(), dest.Path());
    EXPECT_EQ("Copy Finished.", status);
    EXPECT_TRUE(ReadBytes(dest / "X.DAT") == content);
    EXPECT_EQ((std::vector<std::string>{ "X.DAT" }), FolderEntries(dest.Path()));

    // The first disk of a set, copied as it is onto another disk.
    TempFolder copy;
    WriteBytes(dest / "X.DAT", content.substr(0, 300000));
    WriteBytes(dest / "X.DAT.$I$", "X.DAT\nX.DAT.001\n300000\n");
    WriteBytes(copy / "X.DAT.$I$", "an older set's");
    Backup(dest.Path(), copy.Path(), kCopyAll);
    EXPECT_EQ("Copy Finished.", status);
    EXPECT_EQ("X.DAT\nX.DAT.001\n300000\n", ReadBytes(copy / "X.DAT.$I$"));
    EXPECT_TRUE(ReadBytes(copy / "X.DAT") == content.substr(0, 300000));
}

// The first piece of a division copied by itself (the source names the
// file) into a folder that holds the gathered set: the folder's split-
// information file stays, and the set still restores whole from it.
TEST_F(ReusedDisksTest, AFirstPieceCopiedAloneKeepsTheSetsFileBesideIt)
{
    TempFolder source;
    TempFolder gathered;
    TempFolder target;
    const std::string content = PatternBytes(static_cast<size_t>(kFullDiskPiece + 6000), 45);
    ASSERT_NO_FATAL_FAILURE(GatherSet(source, "BIG", content, "alone", gathered));
    ASSERT_TRUE(InsertDisk('a', "alone1"));
    Backup("A:\\DATA\\BIG", gathered.Path(), kCopyAll);
    EXPECT_EQ("Copy Finished.", status);
    EXPECT_EQ((std::vector<std::string>{ "BIG", "BIG.$I$", "BIG.001" }), FolderEntries(gathered.Path()));

    Restore(gathered.Path(), target.Path());
    EXPECT_EQ("Copy Finished.", status);
    EXPECT_TRUE(Kinds().empty());
    EXPECT_TRUE(ReadBytes(target / "BIG") == content);
    EXPECT_EQ((std::vector<std::string>{ "BIG" }), FolderEntries(target.Path()));
}

// Two divisions of one file that met on reused disks, as a random session
// left them. Disk 1 holds the first piece of the newer set beside the last
// piece (.001) of an older one; disk 2 holds the newer set's .001, and the
// first piece of a third, cut-off division of the same file with its own
// split-information file. The restore from disk 1 asks for the disk of
// .001 (the one beside it is not the one named), ends the file with disk
// 2's piece, and does not copy the other set's first piece over it.
TEST_F(ReusedDisksTest, SetsOfOneFileMetOnReusedDisksRestoreTheRightOne)
{
    const std::string content = PatternBytes(500000, 38);
    const std::string head = content.substr(0, 300000);
    ASSERT_TRUE(CreateDisk("met1", kFloppy));
    ASSERT_TRUE(CreateDisk("met2", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "met2"));
    MakeFolder("A:\\DATA");
    WriteBytes("A:\\DATA\\D.BIN.001", content.substr(300000));
    WriteBytes("A:\\DATA\\D.BIN", PatternBytes(400000, 39));
    WriteBytes("A:\\DATA\\D.BIN.$I$", "D.BIN\nD.BIN.001\n400000\n");
    for (const char* file : { "A:\\DATA\\D.BIN.001", "A:\\DATA\\D.BIN" })
        SetLastWriteSeconds(file, kDividedFileTime);
    ASSERT_TRUE(InsertDisk('a', "met1"));
    MakeFolder("A:\\DATA");
    WriteBytes("A:\\DATA\\D.BIN", head);
    WriteBytes("A:\\DATA\\D.BIN.$I$", "D.BIN\nD.BIN.001\n300000\n");
    WriteBytes("A:\\DATA\\D.BIN.001", PatternBytes(200000, 40));
    for (const char* file : { "A:\\DATA\\D.BIN.001", "A:\\DATA\\D.BIN" })
        SetLastWriteSeconds(file, kDividedFileTime);

    TempFolder target;
    Answer({ true, true }, [](int index) { EXPECT_TRUE(InsertDisk('a', index == 0 ? "met1" : "met2")); });
    Restore("A:\\DATA", target.Path());
    EXPECT_EQ("Copy Finished.", status);
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::NextPieceDisk, PromptKind::NextPieceDisk }), Kinds())
        << "OK with the first disk still in asks again";
    EXPECT_TRUE(ReadBytes(target / "D.BIN") == content);
    EXPECT_EQ(kDividedFileTime, LastWriteSeconds(target / "D.BIN"));
}

// Prompt 1 answered with an empty, larger disk, as the prompt invites: the
// destination's folders are made on it, and the file is copied whole.
TEST_F(ReusedDisksTest, ARoomierDiskAtPromptOneGetsTheFolders)
{
    ASSERT_TRUE(CreateDisk("roomier_small", kFloppy));
    ASSERT_TRUE(CreateDisk("roomier_big", 4 * kFloppy));
    ASSERT_TRUE(InsertDisk('a', "roomier_small"));
    TempFolder source;
    WriteBytes(source / "LARGE.BIN", PatternBytes(2000000, 32));
    Answer({ true }, [](int) { EXPECT_TRUE(InsertDisk('a', "roomier_big")); });
    Backup(source.Path(), "A:\\BACKUP\\2026");
    EXPECT_EQ("Copy Finished.", status);
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge }), Kinds());
    EXPECT_TRUE(ReadBytes("A:\\BACKUP\\2026\\LARGE.BIN") == PatternBytes(2000000, 32));
    EXPECT_EQ((std::vector<std::string>{ "LARGE.BIN" }), FolderEntries("A:\\BACKUP\\2026"));
}

// A file divided onto a roomier disk that holds it in one piece (the disk
// in the drive had no room at all): the next file is measured against what
// that piece left, not against the room the roomier disk had before it.
// It does not fit, so the person is asked; it never runs out of room
// halfway through a whole copy.
TEST_F(ReusedDisksTest, AfterADivisionTheNextFileIsMeasuredOnWhatItLeft)
{
    FullDiskInABesideARoomyOne("left_full", "left_roomy", 40);
    TempFolder source;
    const std::string first = PatternBytes(2000000, 41);
    WriteBytes(source / "FIRST", first);
    WriteBytes(source / "SECOND", PatternBytes(4000000, 42));
    // The first prompt 1 is for FIRST, whatever order the folder lists in.
    Answer({ true, true }, [](int index) {
        if (index == 1) {
            EXPECT_TRUE(InsertDisk('a', "left_roomy"));
        }
    });
    view.shown.source = source.Path();
    view.shown.dest = "A:\\DATA";
    view.StartRun();
    SourceListing listing = ListSource(source.Path().c_str());
    std::stable_partition(listing.files.begin(), listing.files.end(),
                          [](const SourceListing::File& file) { return file.name == "FIRST"; });
    view.ShowListing(listing);
    status = runner.Run(view.shown, listing).status;
    EXPECT_EQ("Canceled.", status);
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge, PromptKind::DiskFull, PromptKind::FileTooLarge }),
              Kinds());
    EXPECT_TRUE(ReadBytes("A:\\DATA\\FIRST") == first);
    EXPECT_EQ((std::vector<std::string>{ "FIRST" }), FolderEntries("A:\\DATA"));
}

// A first disk with exactly its reserve free (two clusters) has no room
// for a piece: after prompt 1, prompt 2 asks for another disk before
// anything is written on it, and the file goes whole onto the next one.
TEST_F(ReusedDisksTest, AFirstDiskWithOnlyItsReserveFreeGetsNoPiece)
{
    ASSERT_TRUE(CreateDisk("reserve1", kFloppy));
    ASSERT_TRUE(CreateDisk("reserve2", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "reserve1"));
    MakeFolder("A:\\DATA");
    WriteBytes("A:\\DATA\\FILLER", PatternBytes(static_cast<size_t>(kRoom), 46));
    ASSERT_EQ(2 * kCluster, FreeBytes("A:\\"));
    TempFolder source;
    const std::string content = PatternBytes(500000, 47);
    WriteBytes(source / "BIG", content);
    Answer({ true, true }, [](int index) {
        if (index == 1) {
            EXPECT_TRUE(InsertDisk('a', "reserve2"));
        }
    });
    Backup(source.Path(), "A:\\DATA", kCopyAll);
    EXPECT_EQ("Copy Finished.", status);
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge, PromptKind::DiskFull }), Kinds());
    EXPECT_EQ((std::vector<std::string>{ "BIG" }), FolderEntries("A:\\DATA"));
    EXPECT_TRUE(ReadBytes("A:\\DATA\\BIG") == content);
    ASSERT_TRUE(InsertDisk('a', "reserve1"));
    EXPECT_EQ((std::vector<std::string>{ "FILLER" }), FolderEntries("A:\\DATA")) << "nothing written on it";
    EXPECT_EQ(2 * kCluster, FreeBytes("A:\\"));
}

// What a run that was cut off left in the work folders takes no room from
// the next run into that folder: the file fits without it, and it is gone.
TEST_F(ReusedDisksTest, LeftoversOfACutOffRunDoNotCountAndAreRemoved)
{
    ASSERT_TRUE(CreateDisk("leftover", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "leftover"));
    MakeFolder("A:\\DATA");
    for (WorkFolderKind kind : { WorkFolderKind::Copy, WorkFolderKind::Joined }) {
        const std::string work = std::string("A:\\DATA\\") + WorkFolderName(kind);
        MakeFolder(work);
        WriteBytes(work + "\\BIG", PatternBytes(600000, 33));
    }
    TempFolder source;
    WriteBytes(source / "BIG", PatternBytes(1000000, 34));
    Backup(source.Path(), "A:\\DATA");
    EXPECT_EQ("Copy Finished.", status);
    EXPECT_EQ(0u, view.prompts.size()) << "no prompt 1: the leftovers took no room";
    EXPECT_TRUE(ReadBytes("A:\\DATA\\BIG") == PatternBytes(1000000, 34));
    EXPECT_EQ((std::vector<std::string>{ "BIG" }), FolderEntries("A:\\DATA"));
}

// The next disk of a division may hold what a cut-off run left there: it
// takes no room from the piece, and is gone once the disk is taken.
TEST_F(ReusedDisksTest, LeftoversOnTheNextDiskOfADivisionDoNotCount)
{
    ASSERT_TRUE(CreateDisk("next1", kFloppy));
    ASSERT_TRUE(CreateDisk("next2", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "next2"));
    MakeFolder("A:\\DATA");
    const std::string work = std::string("A:\\DATA\\") + WorkFolderName(WorkFolderKind::Copy);
    MakeFolder(work);
    WriteBytes(work + "\\BIG", PatternBytes(static_cast<size_t>(kRoom), 35));  // the disk looks full
    ASSERT_TRUE(InsertDisk('a', "next1"));
    TempFolder source;
    const std::string content = PatternBytes(static_cast<size_t>(kFullDiskPiece + 300000), 36);
    WriteBytes(source / "BIG", content);
    Answer({ true, true }, [](int index) {
        if (index == 1) {
            EXPECT_TRUE(InsertDisk('a', "next2"));
        }
    });
    Backup(source.Path(), "A:\\DATA", kCopyAll);
    EXPECT_EQ("Copy Finished.", status);
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge, PromptKind::DiskFull }), Kinds())
        << "disk 2 taken at once";
    EXPECT_EQ((std::vector<std::string>{ "BIG.001" }), FolderEntries("A:\\DATA"));
    EXPECT_EQ(300000, Length("A:\\DATA\\BIG.001"));
}

// Files and folders of the user's named like the program's work names are
// ordinary files: listed, copied, and never emptied or removed.
TEST_F(ReusedDisksTest, NamesLikeWorkNamesAreTheUsers)
{
    TempFolder source;
    TempFolder target;
    WriteBytes(source / "NOTES.$W$", "notes");
    WriteBytes(source / "a.txt", "a");
    MakeFolder(target / "ZELTRA.$W$");
    WriteBytes(target / "ZELTRA.$W$\\keep.txt", "kept");
    WriteBytes(target / "MINE.$W$", "mine");
    EXPECT_EQ(2u, ListSource(source.Path().c_str()).files.size()) << "NOTES.$W$ is listed";
    Backup(source.Path(), target.Path());
    EXPECT_EQ("Copy Finished.", status);
    EXPECT_EQ("notes", ReadBytes(target / "NOTES.$W$"));
    EXPECT_EQ("kept", ReadBytes(target / "ZELTRA.$W$\\keep.txt"));
    EXPECT_EQ("mine", ReadBytes(target / "MINE.$W$"));
    EXPECT_EQ((std::vector<std::string>{ "MINE.$W$", "NOTES.$W$", "ZELTRA.$W$", "a.txt" }), FolderEntries(target.Path()));
}

// A destination whose files' paths come near the path-length limit: the
// work copy's longer path does not stop the copy.
TEST_F(ReusedDisksTest, ADestinationNearThePathLimitIsCopiedInto)
{
    TempFolder source;
    TempFolder target;
    const std::string name = "REPORT-2026.DOC";
    WriteBytes(source / name, "report");
    std::string dest = target.Path();
    while (dest.size() + 41 + 1 + name.size() < MAX_PATH - 4)
        dest += "\\" + std::string(40, 'D');
    ASSERT_GT(dest.size() + 1 + name.size() + 48, static_cast<size_t>(MAX_PATH));
    Backup(source.Path(), dest);
    EXPECT_EQ("Copy Finished.", status);
    EXPECT_EQ("report", ReadBytes(dest + "\\" + name));
    EXPECT_EQ((std::vector<std::string>{ name }), FolderEntries(dest));
}

// A division that fails on a later disk (the piece's name is taken by a
// read-only file there) leaves nothing of the unfinished piece behind.
TEST_F(ReusedDisksTest, AFailedDivisionLeavesNoUnfinishedPiece)
{
    ASSERT_TRUE(CreateDisk("fail1", kFloppy));
    ASSERT_TRUE(CreateDisk("fail2", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "fail2"));
    MakeFolder("A:\\DATA");
    WriteBytes("A:\\DATA\\BIG.001", "an old read-only piece");
    SetFileAttributesW(L"A:\\DATA\\BIG.001", FILE_ATTRIBUTE_READONLY);
    const long long freeBefore = FreeBytes("A:\\");
    ASSERT_TRUE(InsertDisk('a', "fail1"));
    TempFolder source;
    WriteBytes(source / "BIG", PatternBytes(static_cast<size_t>(kFullDiskPiece + 100000), 35));
    Answer({ true, true, true }, [](int index) {
        if (index == 1) {
            EXPECT_TRUE(InsertDisk('a', "fail2"));
        }
    });
    Backup(source.Path(), "A:\\DATA");
    EXPECT_EQ("Dividing Copy Quit.", status);
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge, PromptKind::DiskFull, PromptKind::FileIoError }),
              Kinds());
    EXPECT_EQ((std::vector<std::string>{ "BIG.001" }), FolderEntries("A:\\DATA"));
    EXPECT_EQ("an old read-only piece", ReadBytes("A:\\DATA\\BIG.001"));
    EXPECT_EQ(freeBefore, FreeBytes("A:\\"));
}

// A read-only file divided gives read-only pieces, and so a read-only copy
// of its first piece: the restore still joins it, and the file comes back
// whole and read-only. (Root writes over read-only files under Wine: this
// is shown by the ordinary-user run, copytool_readonly_as_user.) The disks
// are two folders, changed at the prompt by renaming them.
TEST_F(ReusedDisksTest, ReadOnlyFileIsRestoredWholeAndReadOnly)
{
    TempFolder disks;
    TempFolder target;
    const std::string content = PatternBytes(300000, 36);
    MakeFolder(disks / "DISK");
    MakeFolder(disks / "DISK2");
    WriteBytes(disks / "DISK\\RO.DAT", content.substr(0, 200000));
    WriteBytes(disks / "DISK\\RO.DAT.$I$", "RO.DAT\nRO.DAT.001\n200000\n");
    WriteBytes(disks / "DISK2\\RO.DAT.001", content.substr(200000));
    for (const char* piece : { "DISK\\RO.DAT", "DISK2\\RO.DAT.001" }) {
        SetLastWriteSeconds(disks / piece, kDividedFileTime);
        SetFileAttributesW(Wide(disks / piece).c_str(), FILE_ATTRIBUTE_READONLY);
    }
    const std::string drive = disks / "DISK";
    Answer({ true }, [&disks, &drive](int) {
        EXPECT_TRUE(MoveFileW(Wide(drive).c_str(), Wide(disks / "DISK1").c_str()));
        EXPECT_TRUE(MoveFileW(Wide(disks / "DISK2").c_str(), Wide(drive).c_str()));
    });
    Restore(drive, target.Path());
    EXPECT_EQ("Copy Finished.", status);
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::NextPieceDisk }), Kinds());
    EXPECT_TRUE(ReadBytes(target / "RO.DAT") == content);
    EXPECT_EQ(kDividedFileTime, LastWriteSeconds(target / "RO.DAT"));
    EXPECT_NE(0u, GetFileAttributesW(Wide(target / "RO.DAT").c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ((std::vector<std::string>{ "RO.DAT" }), FolderEntries(target.Path()));
}

}  // namespace
