// Whole-file copy and the disk measures, on real files and on real small
// volumes in drives A: and B:.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "copy_engine.h"
#include "disk_measures.h"
#include "read_ahead.h"
#include "run_options.h"
#include "scripted_view.h"
#include "temp_folder.h"
#include "volumes.h"
#include "wide_text.h"

namespace {

const long long kCluster = 4096;
// How a whole-file copy ended.
enum class WholeCopy { Copied, UpToDate, Failed };
struct CopyOutcome {
    WholeCopy result;
    std::vector<PromptKind> prompts;
    bool OnlyIoErrorShown() const { return prompts == std::vector<PromptKind>{ PromptKind::FileIoError }; }
};

class FileCopyTest : public ::testing::Test {
protected:
    // Copies with every box answered by OK, as the user must to go on.
    // `options`: kCopyAll or kNewerOnly.
    CopyOutcome Copy(const std::string& source, const std::string& dest, RunOptions options = kCopyAll)
    {
        ScriptedView person;
        person.AnswerOk();
        CopyEngine engine(person);
        const std::string destFolder = dest.substr(0, dest.find_last_of("\\:") + 1);
        JobSettings job;
        job.destFolder = destFolder.c_str();
        job.newerOnly = NewerOnly(options);
        engine.StartJob(job);
        // A failure reaches the person as the runner shows it.
        const StepResult result =
            engine.WholeCopy().Copy(source.c_str(), dest.c_str(), job.newerOnly);
        ShowFailure(person, result);
        CopyOutcome outcome;
        outcome.result = result.IsDone() ? WholeCopy::Copied : result.IsSkipped() ? WholeCopy::UpToDate : WholeCopy::Failed;
        outcome.prompts = person.PromptKinds();
        return outcome;
    }

    // A fresh disk of `clusters` 4,096-byte clusters in drive A:.
    void FreshDiskInA(long long clusters)
    {
        ASSERT_TRUE(CreateDisk("copy_a", clusters * kCluster));
        ASSERT_TRUE(InsertDisk('a', "copy_a"));
    }

    TempFolder folder;
};

TEST_F(FileCopyTest, DriveNumberComesFromALeadingLetterAndColon)
{
    struct Case {
        const char* path;
        int drive;
    };
    const Case cases[] = {
        { "A:\\X", 1 }, { "c:\\x", 3 }, { "Z:", 26 }, { "b:rel", 2 },
        { "\\\\server\\share\\x", 0 }, { "\\x", 0 }, { "rel\\x", 0 }, { "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.drive, GetDriveNumber(c.path));
    }
}

TEST_F(FileCopyTest, DriveFiguresAreExactAndSixtyFourBit)
{
    FreshDiskInA(360);  // 1,474,560 bytes
    EXPECT_EQ(4096, GetClusterBytes("A:\\X"));
    EXPECT_EQ(1474560, GetFreeBytes("A:\\X"));
    WriteBytes("A:\\F", PatternBytes(5000));
    EXPECT_EQ(1474560 - 2 * kCluster, GetFreeBytes("a:\\ANY\\PATH"));
    EXPECT_EQ(5000, GetFileLength("A:\\F"));
    EXPECT_EQ(0, GetFileLength("A:\\MISSING"));

    // No drive letter: the current drive is measured.
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(L"A:\\"));
    const long long freeBackslash = GetFreeBytes("\\X");
    const long long freeNetwork = GetFreeBytes("\\\\server\\share\\x");
    const long long clusterRelative = GetClusterBytes("rel");
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(1474560 - 2 * kCluster, freeBackslash);
    EXPECT_EQ(1474560 - 2 * kCluster, freeNetwork);
    EXPECT_EQ(4096, clusterRelative);

    // A drive that cannot be queried measures as full.
    EXPECT_EQ(0, GetFreeBytes("Q:\\X"));
    EXPECT_EQ(0, GetClusterBytes("Q:\\X"));
    EXPECT_EQ(0, GetFreeBytes("1:\\X"));

    // Past 4 GiB free and long: neither wraps. (tmpfs holds no data for
    // a sparse file, so this costs nothing.)
    ASSERT_TRUE(CreateDisk("copy_big", 8LL << 30));
    ASSERT_TRUE(InsertDisk('b', "copy_big"));
    EXPECT_EQ(8LL << 30, GetFreeBytes("B:\\"));
    const HANDLE big = CreateFileW(L"B:\\DVD.ISO", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, big);
    LARGE_INTEGER length;
    length.QuadPart = 4700000000LL;
    EXPECT_TRUE(SetFilePointerEx(big, length, nullptr, FILE_BEGIN));
    EXPECT_TRUE(SetEndOfFile(big));
    CloseHandle(big);
    EXPECT_EQ(4700000000LL, GetFileLength("B:\\DVD.ISO"));
    EXPECT_TRUE(EjectDisk('b'));
}

TEST_F(FileCopyTest, CopiesContentTimesAndAttributes)
{
    FreshDiskInA(360);
    struct Case {
        const char* name;
        size_t length;
        DWORD attributes;
    };
    const Case cases[] = {
        { "EMPTY", 0, FILE_ATTRIBUTE_ARCHIVE },
        { "ONEBLOCK", 65535, FILE_ATTRIBUTE_ARCHIVE },
        { "TWOBLOCKS", 65536, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE },
        { "MANY", 300007, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = folder / c.name;
        const std::string dest = std::string("A:\\") + c.name;
        const std::string content = PatternBytes(c.length, static_cast<unsigned>(c.length));
        WriteBytes(source, content);
        SetLastWriteSeconds(source, 1000000000);
        ASSERT_TRUE(SetFileAttributesW(WideFromUtf8(source).c_str(), c.attributes));

        const CopyOutcome outcome = Copy(source, dest);
        EXPECT_EQ(WholeCopy::Copied, outcome.result);
        EXPECT_TRUE(outcome.prompts.empty());
        EXPECT_TRUE(ReadBytes(dest) == content);
        EXPECT_EQ(1000000000, LastWriteSeconds(dest));
        EXPECT_EQ(c.attributes, GetFileAttributesW(WideFromUtf8(dest).c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
        EXPECT_EQ(content, ReadBytes(source));
    }
}

TEST_F(FileCopyTest, NewerOnlyComparesLastWriteSeconds)
{
    const long long sourceTime = 1200000000;
    enum Dest { None, File };
    struct Case {
        const char* what;
        RunOptions options;
        Dest dest;
        long long destTime;
        bool copied;
    };
    const Case cases[] = {
        { "same second", kNewerOnly, File, sourceTime, false },
        { "destination one second older", kNewerOnly, File, sourceTime - 1, true },
        { "destination newer", kNewerOnly, File, sourceTime + 3600, false },
        { "no destination", kNewerOnly, None, 0, true },
        { "destination newer, Newer Only off", kCopyAll, File, sourceTime + 3600, true },
        { "same second, Newer Only off", kCopyAll, File, sourceTime, true },
    };
    const std::string source = folder / "SOURCE.TXT";
    WriteBytes(source, "new content");
    SetLastWriteSeconds(source, sourceTime);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder destFolder;
        const std::string dest = destFolder / "SOURCE.TXT";
        if (c.dest == File) {
            WriteBytes(dest, "old");
            SetLastWriteSeconds(dest, c.destTime);
        }
        const CopyOutcome outcome = Copy(source, dest, c.options);
        EXPECT_EQ(c.copied ? WholeCopy::Copied : WholeCopy::UpToDate, outcome.result);
        EXPECT_TRUE(outcome.prompts.empty());
        if (c.copied) {
            EXPECT_EQ("new content", ReadBytes(dest));
            EXPECT_EQ(sourceTime, LastWriteSeconds(dest));
        } else if (c.dest == File) {
            EXPECT_EQ("old", ReadBytes(dest));
            EXPECT_EQ(c.destTime, LastWriteSeconds(dest));
        }
    }
}

// A folder of the file's name is no copy of it, however new: it is in the
// way, the copy fails with the I/O-error prompt, and the folder stays.
TEST_F(FileCopyTest, AFolderOfTheNameIsInTheWayNotUpToDate)
{
    const std::string source = folder / "SOURCE.TXT";
    WriteBytes(source, "new content");
    SetLastWriteSeconds(source, 1200000000);
    for (RunOptions options : { kNewerOnly, kCopyAll }) {
        SCOPED_TRACE(options == kNewerOnly ? "Newer Only" : "every file");
        TempFolder destFolder;
        const std::string dest = destFolder / "SOURCE.TXT";
        MakeFolder(dest);
        SetLastWriteSeconds(dest, 1200000000 + 3600);
        const CopyOutcome outcome = Copy(source, dest, options);
        EXPECT_EQ(WholeCopy::Failed, outcome.result);
        EXPECT_TRUE(outcome.OnlyIoErrorShown());
        EXPECT_TRUE(FolderExists(dest)) << "the folder stays";
    }
}

// The transfer never eats into the two clusters kept free: a file that fits
// the room exactly is copied, one byte more fails cleanly, leaving nothing.
TEST_F(FileCopyTest, CopyStopsAtTheReserveOfTwoClusters)
{
    struct Case {
        const char* what;
        long long diskClusters;
        long long length;
        bool fits;
    };
    const Case cases[] = {
        // Less than 65,535 + two clusters free: the first read is cut to the room.
        { "room of 8 clusters, file fills it", 10, 8 * kCluster, true },
        { "room of 8 clusters, one byte more", 10, 8 * kCluster + 1, false },
        { "room far below one block, 1 byte", 3, 1, true },
        { "no room at all", 2, 1, false },
        // Room of 65,536: one block of 65,535, then the last byte fits the
        // part of the last cluster already taken.
        { "room of 65,536, file of 65,536", 18, 65536, true },
        { "room of 65,536, file of 65,537", 18, 65537, false },
        { "room of 20 blocks, many blocks", 2 + 20 * 16, 20 * 65536 - 100, true },
        { "room of 20 blocks, slightly too long", 2 + 20 * 16, 20 * 65536 + 1, false },
        // Far from the reserve the copy moves 1 MiB blocks without measuring
        // the room after each; near it, the same as above.
        { "room of 5 MiB, file fills it", 2 + 1280, 5 * 1024 * 1024, true },
        { "room of 5 MiB, one byte more", 2 + 1280, 5 * 1024 * 1024 + 1, false },
        { "room of 5 MiB, file a cluster and an odd tail short", 2 + 1280, 5 * 1024 * 1024 - 4096 - 1234, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshDiskInA(c.diskClusters);
        const std::string source = folder / "DATA.BIN";
        const std::string content = PatternBytes(static_cast<size_t>(c.length));
        WriteBytes(source, content);
        const CopyOutcome outcome = Copy(source, "A:\\DATA.BIN");
        if (c.fits) {
            EXPECT_EQ(WholeCopy::Copied, outcome.result);
            EXPECT_TRUE(outcome.prompts.empty());
            EXPECT_TRUE(ReadBytes("A:\\DATA.BIN") == content);
            EXPECT_GE(GetFreeBytes("A:\\"), 2 * kCluster);
        } else {
            EXPECT_EQ(WholeCopy::Failed, outcome.result);
            EXPECT_TRUE(outcome.OnlyIoErrorShown());
            EXPECT_FALSE(PathExists("A:\\DATA.BIN"));
            EXPECT_EQ(c.diskClusters * kCluster, GetFreeBytes("A:\\"));
        }
        EXPECT_EQ(content, ReadBytes(source));
    }
}

// A write that fails during the transfer (here a smaller disk inside the
// drive fills up, which the drive's free space does not show) ends the
// copy with the I/O error, and no partial copy is left for a later Newer
// Only run to take for an up-to-date one: a small file read block by block,
// and a large one read ahead (the write fails while blocks wait unread).
TEST_F(FileCopyTest, WriteFailureDuringTheTransferLeavesNoPartialCopy)
{
    struct Case {
        const char* what;
        long long driveClusters;
        long long smallClusters;
        size_t length;
    };
    const Case cases[] = {
        { "200,000 bytes", 360, 8, 200000 },
        { "large enough to be read ahead", (ReadAhead::kFromBytes + (16 << 20)) / kCluster, 512,
          static_cast<size_t>(ReadAhead::kFromBytes + (1 << 20)) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshDiskInA(c.driveClusters);
        ASSERT_TRUE(CreateDisk("copy_small", c.smallClusters * kCluster));
        ASSERT_TRUE(NestDisk("copy_small", 'a', "SMALL"));
        const std::string source = folder / "DATA.BIN";
        const std::string content = PatternBytes(c.length);
        WriteBytes(source, content);
        SetLastWriteSeconds(source, 1100000000);

        for (RunOptions options : { kCopyAll, kNewerOnly }) {
            SCOPED_TRACE(options == kNewerOnly ? "Newer Only" : "every file");
            const CopyOutcome outcome = Copy(source, "A:\\SMALL\\DATA.BIN", options);
            EXPECT_EQ(WholeCopy::Failed, outcome.result);
            EXPECT_TRUE(outcome.OnlyIoErrorShown());
            EXPECT_FALSE(PathExists("A:\\SMALL\\DATA.BIN"));
        }
        EXPECT_EQ(content, ReadBytes(source));
        EXPECT_TRUE(EjectDisk('a'));
    }
}

TEST_F(FileCopyTest, OpenFailuresShowTheIoErrorAndTouchNothing)
{
    const std::string source = folder / "SOURCE.TXT";
    const std::string dest = folder / "DEST.TXT";
    WriteBytes(source, "source");

    struct Case {
        const char* what;
        std::string source, dest;
    };
    const std::string unixFolder = std::string(std::getenv("VOLUME_ROOT")) + "/drives/a";
    std::string sameByOtherPath = "Z:" + unixFolder + "/SELF.TXT";
    for (char& c : sameByOtherPath)
        if (c == '/')
            c = '\\';
    FreshDiskInA(360);
    WriteBytes("A:\\SELF.TXT", "self");
    const Case cases[] = {
        { "missing source", folder / "MISSING", dest },
        { "missing destination folder", source, folder / "NO\\DEST.TXT" },
        { "folder in the way", source, folder / "SUBFOLDER" },
        { "onto itself", "A:\\SELF.TXT", "A:\\SELF.TXT" },
        { "onto itself by another path", "A:\\SELF.TXT", sameByOtherPath },
    };
    MakeFolder(folder / "SUBFOLDER");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(dest, "keep");
        const CopyOutcome outcome = Copy(c.source, c.dest);
        EXPECT_EQ(WholeCopy::Failed, outcome.result);
        EXPECT_TRUE(outcome.OnlyIoErrorShown());
        EXPECT_EQ("keep", ReadBytes(dest));
        EXPECT_EQ("self", ReadBytes("A:\\SELF.TXT"));
        EXPECT_EQ("source", ReadBytes(source));
    }

    // The source held open by another program cannot be opened.
    const HANDLE held = CreateFileW(WideFromUtf8(source).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    const CopyOutcome outcome = Copy(source, dest);
    CloseHandle(held);
    EXPECT_EQ(WholeCopy::Failed, outcome.result);
    EXPECT_TRUE(outcome.OnlyIoErrorShown());
    EXPECT_EQ("keep", ReadBytes(dest));
}

// Root writes over read-only files under Wine; the ctest entry
// copytool_readonly_as_user runs this test again as an ordinary user.
TEST_F(FileCopyTest, ReadOnlySourceGivesAReadOnlyCopyThatALaterCopyCannotReplace)
{
    if (!std::getenv("ZELTRA_ORDINARY_USER"))
        GTEST_SKIP() << "runs as an ordinary user (ctest: copytool_readonly_as_user)";
    const std::string source = folder / "FIXED.TXT";
    const std::string dest = folder / "COPY.TXT";
    WriteBytes(source, "first");
    ASSERT_TRUE(SetFileAttributesW(WideFromUtf8(source).c_str(), FILE_ATTRIBUTE_READONLY));

    CopyOutcome outcome = Copy(source, dest);
    EXPECT_EQ(WholeCopy::Copied, outcome.result);
    EXPECT_TRUE(outcome.prompts.empty());
    EXPECT_EQ("first", ReadBytes(dest));
    EXPECT_NE(0u, GetFileAttributesW(WideFromUtf8(dest).c_str()) & FILE_ATTRIBUTE_READONLY);

    // A newer source cannot replace the read-only copy: the create fails.
    ASSERT_TRUE(SetFileAttributesW(WideFromUtf8(source).c_str(), FILE_ATTRIBUTE_NORMAL));
    WriteBytes(source, "second");
    outcome = Copy(source, dest);
    EXPECT_EQ(WholeCopy::Failed, outcome.result);
    EXPECT_TRUE(outcome.OnlyIoErrorShown());
    EXPECT_EQ("first", ReadBytes(dest));
    EXPECT_NE(0u, GetFileAttributesW(WideFromUtf8(dest).c_str()) & FILE_ATTRIBUTE_READONLY);
}

}  // namespace
