// A good set stays restorable on disks that hold more than the set: an
// older set or a whole copy of the same file on a middle disk, an older
// set's split-information file on the last disk, a disk answered without a
// change, and what a cut-off restore left in the destination. Each case
// fails when the rule that keeps the set restorable is taken out.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runner_fixture.h"

namespace {

const long long kPiece = kFullDiskPiece;

// Copies the files of `from` into a new folder `to` with their attributes.
void CopyFolder(const std::string& from, const std::string& to)
{
    MakeFolder(to);
    for (const std::string& name : FolderEntries(from))
        ASSERT_TRUE(CopyFileW(Wide(from + "\\" + name).c_str(), Wide(to + "\\" + name).c_str(), FALSE)) << name;
    SetFileAttributesW(Wide(to).c_str(), GetFileAttributesW(Wide(from).c_str()));
}

bool IsFolderPath(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

class RestorableSetTest : public RunnerTest {
protected:
    // Restores from disk `disk`1 (A:\DATA) into `target`, putting in disks
    // 2, 3, ... at the prompts; its status text.
    std::string RestoreFrom(const std::string& disk, const std::string& target, int disks)
    {
        EXPECT_TRUE(InsertDisk('a', disk + "1"));
        Answer(std::vector<bool>(static_cast<size_t>(disks - 1), true), [disk](int index) {
            EXPECT_TRUE(InsertDisk('a', disk + std::to_string(index + 2)));
        });
        return Run("A:\\DATA", target, kRestore | kNewerOnly).status;
    }
};

// A middle disk also holds the first disk of an older set of another file
// (A.BIN, listed before the chain's own Z.BIN.$I$). The chain goes on by
// the split-information file of the piece it just joined; A.BIN's set waits
// for a restore of its own (its first piece alone would pass for the file).
TEST_F(RestorableSetTest, AGoodSetStillRestoresBesideAnOlderSetListedFirstOnAMiddleDisk)
{
    TempFolder source;
    TempFolder target;
    const std::string content = PatternBytes(static_cast<size_t>(2 * kPiece + 50000), 41);
    const std::string other = PatternBytes(20000, 42);
    DivideOntoDisks(source, "Z.BIN", content, "own", 3, [&other](int disk) {
        if (disk == 2) {
            WriteBytes("A:\\DATA\\A.BIN", other);
            WriteBytes("A:\\DATA\\A.BIN.$I$", "A.BIN\nA.BIN.001\n20000\n");
        }
    });
    ASSERT_TRUE(InsertDisk('a', "own2"));
    std::vector<std::string> listed;
    for (const SourceListing::File& file : ListSource("A:\\DATA").files)
        listed.push_back(file.name);
    const auto at = [&listed](const char* name) { return std::find(listed.begin(), listed.end(), name) - listed.begin(); };
    ASSERT_LT(at("A.BIN.$I$"), at("Z.BIN.$I$")) << "the other set must list first, or this case shows nothing";

    EXPECT_EQ("Copy Finished.", RestoreFrom("own", target.Path(), 3));
    EXPECT_EQ((std::vector<std::string>{ "Z.BIN.001", "Z.BIN.002" }), PromptTexts());
    EXPECT_TRUE(ReadBytes(target / "Z.BIN") == content);
    EXPECT_FALSE(PathExists(target / "A.BIN"));
}

// The last disk of a set also holds an older set's split-information file
// of the same name, naming X.BIN.002 after another length. Only the chain's
// own next piece (named after the length joined now) continues it: the set
// ends with this disk's piece.
TEST_F(RestorableSetTest, AGoodSetStillRestoresBesideAnOlderSetsSplitInformationOnItsLastDisk)
{
    TempFolder source;
    TempFolder target;
    const std::string content = PatternBytes(static_cast<size_t>(kPiece + 300000), 43);
    DivideOntoDisks(source, "X.BIN", content, "last", 2);
    ASSERT_TRUE(InsertDisk('a', "last2"));
    WriteBytes("A:\\DATA\\X.BIN.$I$", "X.BIN\nX.BIN.002\n2400000\n");

    EXPECT_EQ("Copy Finished.", RestoreFrom("last", target.Path(), 2));
    EXPECT_EQ((std::vector<std::string>{ "X.BIN.001" }), PromptTexts()) << "no disk asked for past the last piece";
    EXPECT_TRUE(ReadBytes(target / "X.BIN") == content);
    EXPECT_EQ(kDividedFileTime, LastWriteSeconds(target / "X.BIN"));
}

// A middle disk still holds last week's whole copy of Z.BIN, when it fitted
// on one disk: the run on that disk copies it while the join is in work,
// and the joined file then takes its place.
TEST_F(RestorableSetTest, AGoodSetStillRestoresOverAWholeCopyOfItsNameOnAMiddleDisk)
{
    TempFolder source;
    TempFolder target;
    const std::string content = PatternBytes(static_cast<size_t>(2 * kPiece + 100000), 44);
    DivideOntoDisks(source, "Z.BIN", content, "whole", 3, [](int disk) {
        if (disk == 2) {
            WriteBytes("A:\\DATA\\Z.BIN", PatternBytes(200000, 45));
            SetLastWriteSeconds("A:\\DATA\\Z.BIN", kDividedFileTime - 7 * 86400);
        }
    });

    EXPECT_EQ("Copy Finished.", RestoreFrom("whole", target.Path(), 3));
    EXPECT_EQ((std::vector<std::string>{ "Z.BIN.001", "Z.BIN.002" }), PromptTexts());
    EXPECT_TRUE(ReadBytes(target / "Z.BIN") == content);
    EXPECT_EQ(kDividedFileTime, LastWriteSeconds(target / "Z.BIN"));
    EXPECT_EQ((std::vector<std::string>{ "Z.BIN" }), FolderEntries(target.Path()));
}

// The middle piece takes the place of last week's smaller .001 on a reused
// disk, so it ends with room left there. OK at the disk-change prompt
// without changing the disk must not put the next piece on the same disk:
// the prompt comes again, and the set restores.
TEST_F(RestorableSetTest, ADiskAnsweredUnchangedGetsNoSecondPieceAndTheSetRestores)
{
    TempFolder source;
    const std::string content = PatternBytes(static_cast<size_t>(2 * kPiece + 100000), 46);
    WriteBytes(source / "BIG", content);
    for (const char* disk : { "room1", "room2", "room3" })
        ASSERT_TRUE(CreateDisk(disk, kFloppy));
    ASSERT_TRUE(InsertDisk('a', "room2"));
    MakeFolder("A:\\DATA");
    WriteBytes("A:\\DATA\\BIG.001", PatternBytes(300000, 47));
    ASSERT_TRUE(InsertDisk('a', "room1"));
    MakeFolder("A:\\DATA");

    // Prompt 1: divide; prompt 2: disk 2 put in; prompt 2: OK with disk 2
    // still in; prompt 2 again: disk 3 put in.
    long long roomWhenUnchanged = 0;
    Answer({ true, true, true, true }, [&roomWhenUnchanged](int index) {
        if (index == 1) {
            EXPECT_TRUE(InsertDisk('a', "room2"));
        }
        if (index == 2)
            roomWhenUnchanged = FreeBytes("A:\\") - 2 * kCluster;
        if (index == 3) {
            EXPECT_TRUE(InsertDisk('a', "room3"));
        }
    });
    CopyEngine engine(view);
    engine.StartRun();
    const std::string sourceDir = source.Path() + "\\";
    JobSettings job;
    job.sourceDir = sourceDir.c_str();
    job.destFolder = "A:\\DATA";
    engine.StartJob(job);
    EXPECT_TRUE(engine.CopyFile("BIG").IsDone());
    engine.EndJob();
    const std::vector<PromptKind> kinds = { PromptKind::FileTooLarge, PromptKind::DiskFull, PromptKind::DiskFull,
                                            PromptKind::DiskFull };
    EXPECT_EQ(kinds, Kinds());
    EXPECT_GT(roomWhenUnchanged, 0) << "the piece must end with room left on its disk, or this case shows nothing";
    EXPECT_EQ((std::vector<std::string>{ "BIG.002" }), FolderEntries("A:\\DATA"));
    ASSERT_TRUE(InsertDisk('a', "room2"));
    EXPECT_EQ((std::vector<std::string>{ "BIG.$I$", "BIG.001" }), FolderEntries("A:\\DATA"));

    TempFolder target;
    EXPECT_EQ("Copy Finished.", RestoreFrom("room", target.Path(), 3));
    EXPECT_EQ((std::vector<std::string>{ "BIG.001", "BIG.002" }), PromptTexts());
    EXPECT_TRUE(ReadBytes(target / "BIG") == content);
}

// A restore cut off while it waited for the third disk left its work in the
// destination. The next restore there clears what that run left, each time
// it prepares the destination (also on the middle disk, whose other file it
// copies while its own join is in work), and spares its own joined file.
TEST_F(RestorableSetTest, AGoodSetStillRestoresIntoAFolderWhereACutOffRestoreLeftItsWork)
{
    TempFolder source;
    TempFolder target;
    TempFolder held;
    const std::string content = PatternBytes(static_cast<size_t>(2 * kPiece + 70000), 48);
    DivideOntoDisks(source, "REPORT.DOC", content, "cut", 3, [](int disk) {
        if (disk == 2)
            WriteBytes("A:\\DATA\\NOTES.TXT", "the middle disk's own file");
    });

    // What the destination holds while the third disk is asked for is kept,
    // as a run cut off at that moment would leave it.
    std::vector<std::string> work;
    Answer({ true, false }, [&](int index) {
        if (index == 0) {
            EXPECT_TRUE(InsertDisk('a', "cut2"));
            return;
        }
        for (const std::string& name : FolderEntries(target.Path())) {
            if (IsFolderPath(target / name)) {
                CopyFolder(target / name, held / name);
                work.push_back(name);
            }
        }
    });
    EXPECT_EQ("Restoring is Canceled.", std::string(Run("A:\\DATA", target.Path(), kRestore | kNewerOnly).status));
    ASSERT_FALSE(work.empty()) << "the joined file was in work in the destination while the next disk was asked for";
    for (const std::string& name : work)
        CopyFolder(held / name, target / name);

    EXPECT_EQ("Copy Finished.", RestoreFrom("cut", target.Path(), 3));
    EXPECT_EQ((std::vector<std::string>{ "REPORT.DOC.001", "REPORT.DOC.002" }), PromptTexts());
    EXPECT_TRUE(ReadBytes(target / "REPORT.DOC") == content);
    EXPECT_EQ((std::vector<std::string>{ "NOTES.TXT", "REPORT.DOC" }), FolderEntries(target.Path()))
        << "the cut-off run's work is cleared, and this run's is gone";
}

}  // namespace
