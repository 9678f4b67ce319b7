// A restore never costs the user a file: whatever ends it early, the
// destination's file of that name is as it was; each job of a script
// decides on its own files; a division never leaves a piece or a set that
// passes for more than it is; a set gathered into one folder restores.
#include <gtest/gtest.h>

#include <windows.h>

#include "dialog_driver.h"
#include "program_driver.h"
#include "resource.h"
#include "runner_fixture.h"
#include "work_names.h"

namespace {

const long long kPiece = kFullDiskPiece;
const long long kOlderTime = 1200000000;
const char kOlder[] = "last week's BIG, restored over";

class RestoreSafetyTest : public RunnerTest {
protected:
    // A run's status text.
    std::string Status(const std::string& source, const std::string& dest, RunOptions options)
    {
        return Run(source, dest, options).status;
    }
    // A restore from A:\DATA into `target`, Newer Only cleared.
    std::string Restore(const TempFolder& target) { return Status("A:\\DATA", target.Path(), kRestore); }
    // Divides a file of two full pieces and a bit across three disks
    // `disk`1..3, and puts an older BIG into `target`.
    std::string DivideAndPlaceOlder(const TempFolder& source, const TempFolder& target, const std::string& disk)
    {
        const std::string content = PatternBytes(static_cast<size_t>(2 * kPiece + 5000), 61);
        DivideOntoDisks(source, "BIG", content, disk, 3);
        WriteBytes(target / "BIG", kOlder);
        SetLastWriteSeconds(target / "BIG", kOlderTime);
        SetFileAttributesW(Wide(target / "BIG").c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
        return content;
    }
    // The older BIG is in `target` exactly as it was, alone, and no work
    // folder is left.
    void ExpectOlderKept(const TempFolder& target)
    {
        EXPECT_EQ(kOlder, ReadBytes(target / "BIG"));
        EXPECT_EQ(kOlderTime, LastWriteSeconds(target / "BIG"));
        EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN),
                  GetFileAttributesW(Wide(target / "BIG").c_str()));
        EXPECT_EQ("", EntryStartingWith(target.Path(), "ZELTRA."));
        EXPECT_EQ(target / "BIG", EntryStartingWith(target.Path(), "B"));
    }
};

// Every early end of a restore over an older copy: Cancel at either
// prompt 3, a middle disk whose piece is damaged (prompt 8), the joined
// file refusing its name (a read-only older copy, prompt 6), the first
// piece that does not fit beside the older copy (prompt 5).
TEST_F(RestoreSafetyTest, AnEarlyEndLeavesTheOlderCopyAsItWas)
{
    struct Case {
        const char* what;
        std::vector<bool> answers;
        std::vector<PromptKind> kinds;
    };
    const Case cases[] = {
        { "Cancel at the first prompt 3", { false }, { PromptKind::NextPieceDisk } },
        { "Cancel at the second prompt 3", { true, false }, { PromptKind::NextPieceDisk, PromptKind::NextPieceDisk } },
        { "a damaged middle disk",
          { true, true },
          { PromptKind::NextPieceDisk, PromptKind::NextPieceDisk, PromptKind::DataWrong } },
        { "a read-only older copy",
          { true, true },
          { PromptKind::NextPieceDisk, PromptKind::NextPieceDisk, PromptKind::FileIoError } },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder source;
        TempFolder target;
        const std::string disk = "rk" + std::to_string(n++) + "_";
        DivideAndPlaceOlder(source, target, disk);
        if (c.kinds.back() == PromptKind::DataWrong) {
            ASSERT_TRUE(InsertDisk('a', disk + "2"));
            ASSERT_TRUE(SpoilByte(disk + "2", "DATA/BIG.001", 1000));
            ASSERT_TRUE(InsertDisk('a', disk + "1"));
        }
        if (c.kinds.back() == PromptKind::FileIoError)
            SetFileAttributesW(Wide(target / "BIG").c_str(), FILE_ATTRIBUTE_READONLY);
        Answer(c.answers, [disk](int index) {
            if (index < 2) {
                EXPECT_TRUE(InsertDisk('a', disk + std::to_string(index + 2)));
            }
        });
        EXPECT_EQ("Restoring is Canceled.", Restore(target));
        EXPECT_EQ(c.kinds, Kinds());
        if (c.kinds.back() == PromptKind::FileIoError) {
            SetFileAttributesW(Wide(target / "BIG").c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
            EXPECT_EQ(kOlder, ReadBytes(target / "BIG"));
        }
        ExpectOlderKept(target);
    }
}

// A destination without room for both the older copy and the restored
// file: prompt 5, and the older copy stays.
TEST_F(RestoreSafetyTest, NoRoomBesideTheOlderCopyKeepsIt)
{
    TempFolder source;
    const std::string content = PatternBytes(static_cast<size_t>(kPiece + 400000), 62);
    DivideOntoDisks(source, "BIG", content, "rb", 2);
    ASSERT_TRUE(CreateDisk("rb_dest", kFloppy + 50 * kCluster));
    ASSERT_TRUE(InsertDisk('b', "rb_dest"));
    WriteBytes("B:\\BIG", PatternBytes(20000, 63));
    SetLastWriteSeconds("B:\\BIG", kOlderTime);
    const long long freeBefore = FreeBytes("B:\\");
    Answer({ true }, [](int) { EXPECT_TRUE(InsertDisk('a', "rb2")); });
    EXPECT_EQ("Restoring is Canceled.", Status("A:\\DATA", "B:\\", kRestore));
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::NextPieceDisk, PromptKind::JoinDiskFull }), Kinds());
    EXPECT_TRUE(ReadBytes("B:\\BIG") == PatternBytes(20000, 63));
    EXPECT_EQ(kOlderTime, LastWriteSeconds("B:\\BIG"));
    EXPECT_EQ(freeBefore, FreeBytes("B:\\")) << "the partly joined file is gone";
}

// With Newer Only, a destination file as new as the divided file (of any
// length, the same as the first piece's included) is never appended to:
// the set is passed over as an up-to-date file is, without asking for its
// other disks, and the first disk's other files are copied.
TEST_F(RestoreSafetyTest, NewerOnlyKeepsANewerFileOfTheSameLength)
{
    TempFolder source;
    TempFolder target;
    DivideOntoDisks(source, "BIG", PatternBytes(static_cast<size_t>(kPiece + 3000), 64), "ro", 2);
    WriteBytes("A:\\DATA\\NOTE.TXT", "a note beside the set");
    const std::string newer = PatternBytes(static_cast<size_t>(kPiece), 65);
    WriteBytes(target / "BIG", newer);
    SetLastWriteSeconds(target / "BIG", kDividedFileTime + 100);
    EXPECT_EQ("Copy Finished.", Status("A:\\DATA", target.Path(), kRestore | kNewerOnly));
    EXPECT_TRUE(Kinds().empty());
    EXPECT_TRUE(ReadBytes(target / "BIG") == newer);
    EXPECT_EQ(kDividedFileTime + 100, LastWriteSeconds(target / "BIG"));
    EXPECT_EQ("a note beside the set", ReadBytes(target / "NOTE.TXT"));
    EXPECT_EQ("", EntryStartingWith(target.Path(), "ZELTRA."));
}

// Restored over the older copy, the file takes its place whole.
TEST_F(RestoreSafetyTest, AWholeRestoreReplacesTheOlderCopy)
{
    TempFolder source;
    TempFolder target;
    const std::string content = DivideAndPlaceOlder(source, target, "rr");
    Answer({ true, true }, [](int index) { EXPECT_TRUE(InsertDisk('a', index == 0 ? "rr2" : "rr3")); });
    EXPECT_EQ("Copy Finished.", Restore(target));
    EXPECT_TRUE(ReadBytes(target / "BIG") == content);
    EXPECT_EQ(kDividedFileTime, LastWriteSeconds(target / "BIG"));
    EXPECT_EQ("", EntryStartingWith(target.Path(), "ZELTRA."));
}

// Job 0 restores BIG into one folder; job 1 copies a newer BIG of another
// folder, into another folder or into the restore's own: what the restore
// remembers holds for its own job only, and job 1 copies the file.
TEST_F(RestoreSafetyTest, ALaterJobCopiesAFileOfARestoredName)
{
    TempFolder source;
    DivideOntoDisks(source, "BIG", PatternBytes(static_cast<size_t>(kPiece + 2000), 66), "rj", 2);
    TempFolder other;
    WriteBytes(other / "BIG", "another folder's BIG");
    SetLastWriteSeconds(other / "BIG", kDividedFileTime + 86400);
    for (const char* laterFolder : { "R2", "R1" }) {
        SCOPED_TRACE(std::string("job 1 copies into ") + laterFolder);
        TempFolder target;
        ASSERT_TRUE(InsertDisk('a', "rj1"));
        Answer({ true }, [](int) { EXPECT_TRUE(InsertDisk('a', "rj2")); });
        const RunResult result = RunScript("/R\r\nA:\\DATA\r\n" + target / "R1" + "\r\n/\r\n" + other.Path() +
                                           "\r\n" + target / laterFolder + "\r\n");
        EXPECT_EQ(RunEnd::Finished, result.end);
        EXPECT_EQ((std::vector<PromptKind>{ PromptKind::NextPieceDisk }), Kinds());
        const std::string copied = ReadBytes(target / laterFolder + "\\BIG");
        EXPECT_TRUE(copied == "another folder's BIG") << "job 1's folder holds a BIG of " << copied.size() << " bytes";
        if (std::string(laterFolder) != "R1") {
            EXPECT_EQ(kPiece + 2000, static_cast<long long>(ReadBytes(target / "R1\\BIG").size()));
        }
    }
}

// A division whose split-information file cannot be written (a folder of
// that name in the way) leaves nothing under the file's name.
TEST_F(RestoreSafetyTest, APieceWithoutItsSplitInformationFileIsRemoved)
{
    ASSERT_TRUE(CreateDisk("rp1", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "rp1"));
    MakeFolder("A:\\DATA");
    MakeFolder("A:\\DATA\\BIG.$I$");
    TempFolder source;
    WriteBytes(source / "BIG", PatternBytes(static_cast<size_t>(kPiece + 1000), 67));
    Answer({ true });
    EXPECT_EQ("Dividing Copy Quit.", Status(source / "BIG", "A:\\DATA", kNewerOnly));
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge, PromptKind::FileIoError }), Kinds());
    EXPECT_FALSE(PathExists("A:\\DATA\\BIG"));
    EXPECT_EQ("", EntryStartingWith("A:\\DATA", "ZELTRA."));
}

// The source changes under a division between the pass that takes its
// checksum and the pieces (a failing disk, a writer that ignores sharing):
// the set would never restore, and the division says so.
TEST_F(RestoreSafetyTest, ADivisionThatWroteOtherDataThanItsChecksumFails)
{
    ASSERT_TRUE(CreateDisk("rc_src", 4 * kFloppy));
    ASSERT_TRUE(InsertDisk('s', "rc_src"));
    MakeFolder("S:\\SRC");
    const long long length = 2 * kPiece + 4000;
    WriteBytes("S:\\SRC\\BIG", PatternBytes(static_cast<size_t>(length), 68));
    ASSERT_TRUE(CreateDisk("rc1", kFloppy));
    ASSERT_TRUE(CreateDisk("rc2", kFloppy));
    ASSERT_TRUE(CreateDisk("rc3", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "rc1"));
    Answer({ true, true, true }, [length](int index) {
        if (index == 0 || index > 2)
            return;
        if (index == 1) {
            EXPECT_TRUE(SpoilByte("rc_src", "SRC/BIG", length - 10));
        }
        EXPECT_TRUE(InsertDisk('a', "rc" + std::to_string(index + 1)));
    });
    EXPECT_EQ("Dividing Copy Quit.", Status("S:\\SRC\\BIG", "A:\\", kNewerOnly));
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge, PromptKind::DiskFull, PromptKind::DiskFull,
                                        PromptKind::FileIoError }),
              Kinds());
    EXPECT_FALSE(PathExists("A:\\BIG.002")) << "the last piece does not take its name";
}

// A restore from a pattern source meets another set's split-information
// file, found first, on the chain's middle disk: the chain goes on by its
// own, and the other set is not joined.
TEST_F(RestoreSafetyTest, AChainFromAPatternSourceGoesOnByItsOwnSet)
{
    TempFolder source;
    TempFolder target;
    const std::string content = PatternBytes(static_cast<size_t>(2 * kPiece + 300), 69);
    DivideOntoDisks(source, "Z.DOC", content, "rq", 3);
    ASSERT_TRUE(InsertDisk('a', "rq2"));
    // The disk has room left for one small file: another set's
    // split-information file (its first piece lies on another disk).
    WriteBytes("A:\\DATA\\A.DOC.$I$", "A.DOC\nA.DOC.001\n25\n");
    ASSERT_TRUE(InsertDisk('a', "rq1"));
    Answer({ true, true }, [](int index) { EXPECT_TRUE(InsertDisk('a', index == 0 ? "rq2" : "rq3")); });
    EXPECT_EQ("Copy Finished.", Status("A:\\DATA\\*.DOC", target.Path(), kRestore));
    EXPECT_EQ((std::vector<std::string>{ "Z.DOC.001", "Z.DOC.002" }), PromptTexts());
    EXPECT_TRUE(ReadBytes(target / "Z.DOC") == content);
    EXPECT_FALSE(PathExists(target / "A.DOC"));
}

// The disks of a set copied into one folder restore from it: the piece
// beside the split-information file that names it is proven by the
// checksums. A three-line set cannot prove it, and asks for its disk.
TEST_F(RestoreSafetyTest, ASetGatheredIntoOneFolderRestores)
{
    TempFolder source;
    TempFolder gathered;
    TempFolder target;
    const std::string content = PatternBytes(static_cast<size_t>(kPiece + 7000), 70);
    ASSERT_NO_FATAL_FAILURE(GatherSet(source, "BIG", content, "rg", gathered));
    const std::string info = ReadBytes(gathered / "BIG.$I$");
    EXPECT_EQ("Copy Finished.", Status(gathered.Path(), target / "out", kRestore | kNewerOnly));
    EXPECT_TRUE(Kinds().empty());
    EXPECT_TRUE(ReadBytes(target / "out\\BIG") == content);
    EXPECT_EQ(kDividedFileTime, LastWriteSeconds(target / "out\\BIG"));
    EXPECT_EQ(target / "out\\BIG", EntryStartingWith(target / "out", "BIG")) << "nothing but the file";

    // The same with the three lines of an older version: nothing proves the piece.
    WriteBytes(gathered / "BIG.$I$", info.substr(0, info.find("CRC32C")));
    Answer({ false });
    EXPECT_EQ("Restoring is Canceled.", Status(gathered.Path(), target / "old", kRestore | kNewerOnly));
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::NextPieceDisk }), Kinds());
    EXPECT_FALSE(PathExists(target / "old\\BIG"));
}

// A second ZELTRA copying into the folder of a restore while the restore
// waits for its next disk (this test's runner is the first instance): it
// leaves the restore's work alone, and both end whole.
TEST_F(RestoreSafetyTest, AnotherInstanceCopyingIntoTheFolderLeavesTheRestoreAlone)
{
    TempFolder source;
    TempFolder target;
    TempFolder other;
    const std::string content = PatternBytes(static_cast<size_t>(kPiece + 9000), 71);
    DivideOntoDisks(source, "BIG", content, "ri", 2);
    WriteBytes(other / "OTHER.TXT", "the other window's file");
    WriteBytes(other / "copy.ZLT", "/O\r\n" + other.Path() + "\\*.TXT\r\n" + target.Path() + "\r\n");
    Answer({ true }, [&](int) {
        RunningProgram second(ZeltraExePath(), "\"" + other / "copy.ZLT" + "\"");
        const HWND window = second.WaitForWindow(L"ZELTRA v.2.7");
        ASSERT_NE(nullptr, window);
        EXPECT_TRUE(PumpUntil(
            [&] { return PathExists(target / "OTHER.TXT") && ControlText(window, IDE_STATUS) == "Copy Finished."; },
            20000));
        EXPECT_TRUE(InsertDisk('a', "ri2"));
    });
    EXPECT_EQ("Copy Finished.", Restore(target));
    EXPECT_TRUE(ReadBytes(target / "BIG") == content);
    EXPECT_EQ("the other window's file", ReadBytes(target / "OTHER.TXT"));
}

// A work folder that nobody holds any more (its program was ended) is a
// leftover, whichever instance's it was; one that is held is not.
TEST_F(RestoreSafetyTest, OnlyAWorkFolderNobodyHoldsIsALeftover)
{
    TempFolder target;
    TempFolder source;
    WriteBytes(source / "F", "a file");
    const std::string theirs = target / (std::string(WorkFolderName(WorkFolderKind::Joined)) + ".7FFF0001");
    MakeFolder(theirs);
    WriteBytes(theirs + "\\BIG", "their joined file in work");
    // Held as a running instance holds its work folder: open, sharing no delete.
    const HANDLE hold = CreateFileW(Wide(theirs).c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hold);
    EXPECT_EQ("Copy Finished.", Status(source.Path(), target.Path(), kCopyAll));
    EXPECT_EQ("their joined file in work", ReadBytes(theirs + "\\BIG"));
    CloseHandle(hold);
    EXPECT_EQ("Copy Finished.", Status(source.Path(), target.Path(), kCopyAll));
    EXPECT_FALSE(PathExists(theirs));
    EXPECT_EQ("a file", ReadBytes(target / "F"));
}

}  // namespace
