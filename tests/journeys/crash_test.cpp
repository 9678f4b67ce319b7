// The program ended from outside (as a crash or a power cut ends it) in the
// middle of a file: afterwards no file under a real name is partial, the
// previous good copy survives, and running the same job again, or
// restoring the set, gives the whole file. The files are large enough that
// the copy takes a while; the test waits until the file in work has grown
// part of the way, then ends the program.
#include <gtest/gtest.h>

#include <windows.h>

#include "temp_folder.h"
#include "volumes.h"
#include "work_names.h"
#include "zeltra_window.h"

namespace {

const long long kMiB = 1024 * 1024;

long long FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The program's work folder of that kind in `folder` (a folder text
// without a trailing backslash), or the file `name` in it; "" while the
// folder is not there.
std::string InWorkFolder(const std::string& folder, WorkFolderKind kind, const std::string& name)
{
    const std::string work = EntryStartingWith(folder, WorkFolderName(kind));
    return name.empty() || work.empty() ? work : work + "\\" + name;
}

// The same as a function to poll: the folder is looked for until it is
// found, then only the file is looked at (a search per poll could miss a
// short window on a busy machine).
std::function<std::string()> PollInWorkFolder(const std::string& folder, WorkFolderKind kind, const std::string& name)
{
    return [folder, kind, name, work = std::string()]() mutable {
        if (work.empty())
            work = InWorkFolder(folder, kind, "");
        return work.empty() ? work : work + "\\" + name;
    };
}

// Waits until the file at `path()` holds more than `from` and less than
// `to` bytes, then ends the program at once.
::testing::AssertionResult EndWhileGrowing(ZeltraWindow& zeltra, const std::function<std::string()>& path,
                                           long long from, long long to)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < 60000;) {
        const long long size = FileSize(path());
        if (size > from && size < to) {
            zeltra.EndAbruptly();
            return ::testing::AssertionSuccess() << size;
        }
        if (size >= to)
            return ::testing::AssertionFailure() << path() << " was complete before the program could be ended";
    }
    return ::testing::AssertionFailure() << path() << " did not grow";
}

// Divides S:\SRC\name onto disks `disk`1..n of `diskBytes`
// each in drive A:, as A:\name and its pieces; disk 1 is in the drive after.
void Divide(const std::string& name, const std::string& disk, int disks, long long diskBytes)
{
    for (int d = 1; d <= disks; ++d)
        ASSERT_TRUE(CreateDisk(disk + std::to_string(d), diskBytes));
    ASSERT_TRUE(InsertDisk('a', disk + "1"));
    ZeltraWindow zeltra;
    zeltra.Type(kSourceEdit, "S:\\SRC\\" + name);
    zeltra.Type(kDestEdit, "A:\\");
    zeltra.Answer(std::vector<int>(static_cast<size_t>(disks), IDOK), [disk](int index) {
        if (index > 0) {
            EXPECT_TRUE(InsertDisk('a', disk + std::to_string(index + 1)));
        }
    });
    ASSERT_TRUE(zeltra.Copy());
    ASSERT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_TRUE(zeltra.Close());
    ASSERT_TRUE(InsertDisk('a', disk + "1"));
}

class CrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateDisk("crash_work", 1100 * kMiB));
        ASSERT_TRUE(InsertDisk('s', "crash_work"));
        MakeFolder("S:\\SRC");
    }
};

TEST_F(CrashTest, AWholeFileCopyCutOffLeavesThePreviousCopyAndIsCopiedAgain)
{
    const std::string content = PatternBytes(static_cast<size_t>(300 * kMiB), 41);
    WriteBytes("S:\\SRC\\big.bin", content);
    SetLastWriteSeconds("S:\\SRC\\big.bin", 1400000000);
    MakeFolder("S:\\OUT");
    WriteBytes("S:\\OUT\\big.bin", "the previous good copy");
    SetLastWriteSeconds("S:\\OUT\\big.bin", 1300000000);
    {
        ZeltraWindow zeltra;
        zeltra.Type(kSourceEdit, "S:\\SRC");
        zeltra.Type(kDestEdit, "S:\\OUT");
        ASSERT_TRUE(zeltra.Checked(kNewerOnlyBox));
        zeltra.StartCopy();
        ASSERT_TRUE(EndWhileGrowing(
            zeltra, PollInWorkFolder("S:\\OUT", WorkFolderKind::Copy, "big.bin"), 0, 300 * kMiB));
    }
    EXPECT_EQ("the previous good copy", ReadBytes("S:\\OUT\\big.bin"));
    EXPECT_EQ(1300000000, LastWriteSeconds("S:\\OUT\\big.bin"));

    // The same job again, Newer Only on: the file is copied, not skipped.
    ZeltraWindow zeltra;
    zeltra.Type(kSourceEdit, "S:\\SRC");
    zeltra.Type(kDestEdit, "S:\\OUT");
    zeltra.Answer({});
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_TRUE(zeltra.Boxes().empty());
    EXPECT_TRUE(ReadBytes("S:\\OUT\\big.bin") == content);
    EXPECT_EQ(1400000000, LastWriteSeconds("S:\\OUT\\big.bin"));
    EXPECT_EQ(std::vector<std::string>{ "big.bin" }, [&] {
        zeltra.Type(kSourceEdit, "S:\\OUT");
        return zeltra.Entries(kFileList);
    }()) << "the work folder is gone and never listed";
    EXPECT_EQ("", InWorkFolder("S:\\OUT", WorkFolderKind::Copy, ""));
    EXPECT_TRUE(zeltra.Close());
}

// A file divided onto the disk that holds its older whole copy: the older
// copy makes way for the first piece only once the pass that reads the
// whole file for its checksum is over. The program ended during that pass
// (a slow stick read at 2 MiB/s) leaves the older copy as it was.
TEST_F(CrashTest, ADivisionCutOffInItsChecksumPassKeepsTheOlderCopy)
{
    ASSERT_TRUE(CreateSlowDisk("crash_slow", "BIG", 16 * kMiB, 2 * kMiB));
    ASSERT_TRUE(InsertDisk('r', "crash_slow"));
    ASSERT_TRUE(CreateDisk("crash_first", 4 * kMiB));
    ASSERT_TRUE(InsertDisk('a', "crash_first"));
    const std::string older = PatternBytes(static_cast<size_t>(kMiB), 44);
    WriteBytes("A:\\BIG", older);
    SetLastWriteSeconds("A:\\BIG", 1300000000);
    {
        ZeltraWindow zeltra;
        zeltra.Type(kSourceEdit, "R:\\BIG");
        zeltra.Type(kDestEdit, "A:\\");
        zeltra.Answer({ IDOK });  // prompt 1: divide onto this disk
        zeltra.StartCopy();
        // The first piece's file is made in the work folder before the pass.
        const auto piece = PollInWorkFolder("A:", WorkFolderKind::Copy, "BIG");
        for (const DWORD start = GetTickCount(); FileSize(piece()) < 0 && GetTickCount() - start < 30000;)
            Sleep(20);
        ASSERT_EQ(0, FileSize(piece())) << "the division has begun";
        Sleep(1500);
        ASSERT_EQ(0, FileSize(piece())) << "still in the pass over the 16 MiB";
        zeltra.EndAbruptly();
        EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge }), KindsOfBoxes(zeltra.Boxes()));
    }
    ASSERT_TRUE(PathExists("A:\\BIG")) << "the older copy is gone";
    EXPECT_TRUE(ReadBytes("A:\\BIG") == older);
    EXPECT_EQ(1300000000, LastWriteSeconds("A:\\BIG"));
    EXPECT_FALSE(PathExists("A:\\BIG.$I$"));
}

// A piece cut off on its disk does not take its name: the restore asks for
// it (prompt 3) instead of joining a short piece, whether it was a middle
// piece or the last.
TEST_F(CrashTest, APieceCutOffIsAskedForByTheRestore)
{
    const struct Case {
        const char* what;
        int disks;  // the division is ended while it writes piece .001, on disk 2
    } cases[] = { { "the last piece", 2 }, { "a middle piece", 3 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long diskBytes = 128 * kMiB;
        const long long length = (c.disks - 1) * diskBytes + 20 * kMiB;
        WriteBytes("S:\\SRC\\D", PatternBytes(static_cast<size_t>(length), 42));
        const std::string disk = std::string("crash_p") + std::to_string(c.disks) + "_";
        for (int d = 1; d <= c.disks; ++d)
            ASSERT_TRUE(CreateDisk(disk + std::to_string(d), diskBytes));
        ASSERT_TRUE(InsertDisk('a', disk + "1"));
        {
            ZeltraWindow zeltra;
            zeltra.Type(kSourceEdit, "S:\\SRC\\D");
            zeltra.Type(kDestEdit, "A:\\");
            zeltra.Answer({ IDOK, IDOK }, [disk](int index) {
                if (index == 1) {
                    EXPECT_TRUE(InsertDisk('a', disk + "2"));
                }
            });
            zeltra.StartCopy();
            const auto piece = PollInWorkFolder("A:", WorkFolderKind::Copy, "D.001");
            ASSERT_TRUE(EndWhileGrowing(zeltra, piece, 0, diskBytes - 8 * 4096));
        }
        EXPECT_FALSE(PathExists("A:\\D.001"));

        ASSERT_TRUE(InsertDisk('a', disk + "1"));
        TempFolder target;
        ZeltraWindow zeltra;
        zeltra.Type(kSourceEdit, "A:\\");
        zeltra.Type(kDestEdit, target.Path());
        zeltra.SetCheck(kRestoreBox, true);
        zeltra.Answer({ IDOK, IDCANCEL }, [disk](int index) {
            if (index == 0) {
                EXPECT_TRUE(InsertDisk('a', disk + "2"));
            }
        });
        ASSERT_TRUE(zeltra.Copy());
        EXPECT_EQ("Restoring is Canceled.", zeltra.Text(kStatusEdit));
        EXPECT_EQ((std::vector<PromptKind>{ PromptKind::NextPieceDisk, PromptKind::NextPieceDisk }),
                  KindsOfBoxes(zeltra.Boxes()))
            << "the cut-off piece is no piece";
        EXPECT_FALSE(PathExists(target / "D")) << "the first piece never passes for the file";
        EXPECT_TRUE(zeltra.Close());
    }
}

// A join cut off leaves the destination's older file of the joined name as
// it was; the restore run again with the default settings gives the whole
// file with its time stamps.
TEST_F(CrashTest, AJoinCutOffKeepsTheOlderFileAndIsRestoredAgain)
{
    const long long diskBytes = 128 * kMiB;
    const std::string content = PatternBytes(static_cast<size_t>(diskBytes + 100 * kMiB), 43);
    WriteBytes("S:\\SRC\\J", content);
    SetLastWriteSeconds("S:\\SRC\\J", 1350000000);
    Divide("J", "crash_j", 2, diskBytes);
    MakeFolder("S:\\RESTORED");
    WriteBytes("S:\\RESTORED\\J", "last month's J");
    SetLastWriteSeconds("S:\\RESTORED\\J", 1340000000);
    const long long firstPiece = FileSize("A:\\J");
    {
        ZeltraWindow zeltra;
        zeltra.Type(kSourceEdit, "A:\\");
        zeltra.Type(kDestEdit, "S:\\RESTORED");
        zeltra.SetCheck(kRestoreBox, true);
        zeltra.Answer({ IDOK }, [](int) { EXPECT_TRUE(InsertDisk('a', "crash_j2")); });
        zeltra.StartCopy();
        const auto joined = PollInWorkFolder("S:\\RESTORED", WorkFolderKind::Joined, "J");
        ASSERT_TRUE(EndWhileGrowing(zeltra, joined, firstPiece, static_cast<long long>(content.size())));
    }
    EXPECT_EQ("last month's J", ReadBytes("S:\\RESTORED\\J"));
    EXPECT_EQ(1340000000, LastWriteSeconds("S:\\RESTORED\\J"));

    ASSERT_TRUE(InsertDisk('a', "crash_j1"));
    ZeltraWindow zeltra;
    zeltra.Type(kSourceEdit, "A:\\");
    zeltra.Type(kDestEdit, "S:\\RESTORED");
    zeltra.SetCheck(kRestoreBox, true);
    ASSERT_TRUE(zeltra.Checked(kNewerOnlyBox));
    zeltra.Answer({ IDOK }, [](int) { EXPECT_TRUE(InsertDisk('a', "crash_j2")); });
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_TRUE(ReadBytes("S:\\RESTORED\\J") == content);
    EXPECT_EQ(1350000000, LastWriteSeconds("S:\\RESTORED\\J"));
    EXPECT_EQ("", InWorkFolder("S:\\RESTORED", WorkFolderKind::Joined, ""));
    EXPECT_TRUE(zeltra.Close());
}

}  // namespace
