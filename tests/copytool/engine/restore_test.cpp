// Restore runs of the job runner: a divided file joined again disk by
// disk, the order of the chain's runs, and the ways a join is refused.
#include <gtest/gtest.h>

#include "read_ahead.h"
#include "runner_fixture.h"
#include "work_names.h"

namespace {

const long long kPiece = kFullDiskPiece;

class RestoreTest : public RunnerTest {
protected:
    // A restore run from drive A:\DATA into `dest`, Newer Only checked;
    // its status text.
    std::string Restore(const std::string& dest) { return Run("A:\\DATA", dest, kRestore | kNewerOnly).status; }
    // The piece names the prompts asked for.
    std::vector<std::string> PiecesAskedFor() const
    {
        for (const PromptKind kind : Kinds())
            EXPECT_EQ(PromptKind::NextPieceDisk, kind);
        return PromptTexts();
    }
};

TEST_F(RestoreTest, ThreeDisksAreJoinedByteForByteWithTheDividedFilesTime)
{
    TempFolder source;
    TempFolder target;
    const std::string content = PatternBytes(static_cast<size_t>(2 * kPiece + 777), 3);
    WriteBytes(source / "extra.txt", "other");
    DivideOntoDisks(source, "REPORT.DOC", content, "rs", 3);

    // A wrong disk is refused by the piece's name: the prompt comes again.
    Answer({ true, true, true }, [](int index) {
        const char* disk[] = { "rs3", "rs2", "rs3" };
        EXPECT_TRUE(InsertDisk('a', disk[index]));
    });
    EXPECT_EQ("Copy Finished.", Restore(target.Path()));
    EXPECT_EQ((std::vector<std::string>{ "REPORT.DOC.001", "REPORT.DOC.001", "REPORT.DOC.002" }), PiecesAskedFor());
    EXPECT_TRUE(ReadBytes(target / "REPORT.DOC") == content);
    EXPECT_EQ(kDividedFileTime, LastWriteSeconds(target / "REPORT.DOC"));
    EXPECT_FALSE(PathExists(target / "REPORT.DOC.001"));
    EXPECT_FALSE(PathExists(target / "REPORT.DOC.$I$"));

    // One run per disk, nested: each joins the next piece after copying its
    // disk's other files; the last disk's run ends first, then each run
    // around it ends its job.
    const char* executing = "Executing. Press Right Button to Quit.";
    const std::vector<std::string> steps = {
        executing, "Restoring Files.", "", "Restored.",  // disk 1, joining piece 001
        executing, "Restoring Files.", "", "Restored.",  // disk 2, joining piece 002
        executing, "Copy Finished.",                     // disk 3
        "Copy Finished.", "Copy Finished.",
    };
    EXPECT_EQ(steps, view.statuses);
    // Each disk's own pieces and split-information files are not copied:
    // the search takes them out of the listing.
    EXPECT_EQ((std::vector<std::string>{ "REPORT.DOC.$I$", "REPORT.DOC.$I$", "REPORT.DOC.001", "REPORT.DOC.002" }),
              view.removed);
    EXPECT_EQ((std::vector<std::string>{ "REPORT.DOC.002" }), view.listed) << "the last disk, listed afresh at the end";
}

TEST_F(RestoreTest, AnEmptyLastPieceIsJoined)
{
    TempFolder source;
    TempFolder target;
    const std::string content = PatternBytes(static_cast<size_t>(2 * kPiece), 4);
    DivideOntoDisks(source, "EXACT", content, "re", 3);
    ASSERT_TRUE(InsertDisk('a', "re3"));
    ASSERT_EQ(0u, ReadBytes("A:\\DATA\\EXACT.002").size());
    ASSERT_TRUE(InsertDisk('a', "re1"));
    Answer({ true, true }, [](int index) { EXPECT_TRUE(InsertDisk('a', index == 0 ? "re2" : "re3")); });
    EXPECT_EQ("Copy Finished.", Restore(target.Path()));
    EXPECT_TRUE(ReadBytes(target / "EXACT") == content);
}

// A first piece shorter than its split-information file says (cut off on
// its disk): the joined file does not end where the next piece begins, so
// the join refuses with kind 4, appends nothing, and the destination's
// file of that name stays as it was.
TEST_F(RestoreTest, AJoinedFileOfTheWrongLengthIsRefused)
{
    TempFolder source;
    TempFolder target;
    DivideOntoDisks(source, "DOC", PatternBytes(static_cast<size_t>(kPiece + 100000), 5), "rw", 2);
    WriteBytes("A:\\DATA\\DOC", ReadBytes("A:\\DATA\\DOC").substr(0, 50000));
    WriteBytes(target / "DOC", "an older file of the same name");
    SetLastWriteSeconds(target / "DOC", 1000000000);
    Answer({ true, true }, [](int index) {
        if (index == 0) {
            EXPECT_TRUE(InsertDisk('a', "rw2"));
        }
    });
    EXPECT_EQ("Restoring is Canceled.", Restore(target.Path()));
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::NextPieceDisk, PromptKind::JoinPositionWrong }), Kinds());
    EXPECT_EQ("an older file of the same name", ReadBytes(target / "DOC"));
    EXPECT_EQ("", EntryStartingWith(target.Path(), "ZELTRA."));
}

// The destination fills during a join: on floppies, where every block is
// measured, and with pieces of several MiB, where the join moves large
// blocks before it nears the reserve.
TEST_F(RestoreTest, TheDestinationFillingDuringAJoinIsReported)
{
    const long long MiB = 1024 * 1024;
    struct Case {
        const char* disks;
        long long diskBytes;
        long long fileBytes;
        long long destBytes;  // holds the first piece and part of the second
    };
    const Case cases[] = {
        { "rf", kFloppy, kPiece + 400000, kFloppy + 50 * kCluster },
        { "rl", 12 * MiB, 20 * MiB, 16 * MiB },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disks);
        TempFolder source;
        DivideOntoDisks(source, "FILL", PatternBytes(static_cast<size_t>(c.fileBytes), 6), c.disks, 2, {}, c.diskBytes);
        ASSERT_TRUE(CreateDisk(std::string(c.disks) + "_dest", c.destBytes));
        ASSERT_TRUE(InsertDisk('b', std::string(c.disks) + "_dest"));
        SetLastWriteSeconds("A:\\DATA\\FILL", 1250000000);
        const std::string secondDisk = std::string(c.disks) + "2";
        Answer({ true, true }, [secondDisk](int index) {
            if (index == 0) {
                EXPECT_TRUE(InsertDisk('a', secondDisk));
            }
        });
        EXPECT_EQ("Restoring is Canceled.", Restore("B:\\"));
        EXPECT_EQ((std::vector<PromptKind>{ PromptKind::NextPieceDisk, PromptKind::JoinDiskFull }), Kinds());
        // The reason stays on the status line while the box is up.
        EXPECT_EQ("Failed. Not Enough Space in Disk.", view.statuses.back());
        // No file of the joined name looks like the whole file, and the partly
        // joined file (a restore starts again from the first disk) is removed
        // with its work folder: the disk has its room back.
        EXPECT_FALSE(PathExists("B:\\FILL"));
        EXPECT_EQ(c.destBytes, FreeBytes("B:\\"));
    }
}

// A file large enough to be read ahead is divided, and joined from a first
// piece read ahead and a second read in turn: the first piece fills its
// disk to the reserve, and the pieces join byte for byte.
TEST_F(RestoreTest, ALargeFileIsDividedAndJoinedByteForByte)
{
    const long long MiB = 1024 * 1024;
    TempFolder source;
    TempFolder target;
    const std::string content = PatternBytes(static_cast<size_t>(ReadAhead::kFromBytes + 20 * MiB + 12345), 8);
    DivideOntoDisks(source, "LARGE.BIN", content, "rr", 2, {}, ReadAhead::kFromBytes + 8 * MiB);
    EXPECT_EQ(kCluster, FreeBytes("A:\\")) << "two clusters kept, one taken by the split-information file";
    Answer({ true }, [](int) { EXPECT_TRUE(InsertDisk('a', "rr2")); });
    EXPECT_EQ("Copy Finished.", Restore(target.Path()));
    EXPECT_TRUE(ReadBytes(target / "LARGE.BIN") == content);
}

// A restore cancelled at the third disk ends the whole chain with its own
// status and leaves no file of the joined name; run again with the default
// settings (Newer Only on), it copies the first piece afresh and completes.
TEST_F(RestoreTest, ACancelledRestoreNeverLooksCompleteAndARetryCompletes)
{
    TempFolder source;
    TempFolder target;
    const std::string content = PatternBytes(static_cast<size_t>(2 * kPiece + 999), 8);
    DivideOntoDisks(source, "REPORT.DOC", content, "rc", 3);

    Answer({ true, false }, [](int index) {
        if (index == 0) {
            EXPECT_TRUE(InsertDisk('a', "rc2"));
        }
    });
    EXPECT_EQ("Restoring is Canceled.", Restore(target.Path()));
    EXPECT_EQ(2u, view.prompts.size());
    EXPECT_FALSE(PathExists(target / "REPORT.DOC"));

    ASSERT_TRUE(InsertDisk('a', "rc1"));
    Answer({ true, true }, [](int index) { EXPECT_TRUE(InsertDisk('a', index == 0 ? "rc2" : "rc3")); });
    EXPECT_EQ("Copy Finished.", Restore(target.Path()));
    EXPECT_TRUE(ReadBytes(target / "REPORT.DOC") == content);
    EXPECT_EQ(kDividedFileTime, LastWriteSeconds(target / "REPORT.DOC"));
    EXPECT_EQ("", EntryStartingWith(target.Path(), WorkFolderName(WorkFolderKind::Joined)));
}

// In a script, a restore cancelled at its third disk (in the nested run of
// the second) ends the run: the following job does not run.
TEST_F(RestoreTest, ACancelledRestoreEndsAScriptedRun)
{
    TempFolder source;
    TempFolder target;
    DivideOntoDisks(source, "LOG", PatternBytes(static_cast<size_t>(2 * kPiece + 10), 10), "rx", 3);
    TempFolder other;
    WriteBytes(other / "later.txt", "the next job");
    Answer({ true, false }, [](int index) {
        if (index == 0) {
            EXPECT_TRUE(InsertDisk('a', "rx2"));
        }
    });
    const RunResult result = RunScript("/R\r\nA:\\DATA\r\n" + target / "restored" + "\r\n/\r\n" + other.Path() +
                                       "\r\n" + target / "later" + "\r\n");
    EXPECT_EQ(RunEnd::RestoreCanceled, result.end);
    EXPECT_EQ("Restoring is Canceled.", std::string(result.status));
    EXPECT_EQ(2u, view.prompts.size());
    EXPECT_EQ((std::vector<std::string>{ "A:\\DATA", "A:\\DATA" }), view.jobsShown) << "no later job";
    EXPECT_FALSE(PathExists(target / "later\\later.txt"));
}

// A Japanese name the code page holds, whose code-page bytes hold 0x7C
// (ポ is 83 7C) and 0x5C (表 is 95 5C) as second bytes, no "|" and no
// backslash: it is divided and restored like any other, the set under its
// own name.
TEST_F(RestoreTest, AJapaneseNameIsDividedAndRestored)
{
    const std::string poster = "ポスター表.DAT";
    TempFolder source;
    TempFolder target;
    const std::string content = PatternBytes(static_cast<size_t>(kPiece + 1234), 9);
    DivideOntoDisks(source, poster, content, "rj", 2);
    Answer({ true }, [](int) { EXPECT_TRUE(InsertDisk('a', "rj2")); });
    EXPECT_EQ("Copy Finished.", Restore(target.Path()));
    EXPECT_EQ(std::vector<std::string>{ poster + ".001" }, PromptTexts());
    EXPECT_TRUE(ReadBytes(target / poster) == content);
}


// folder part are refused before anything is joined.
TEST_F(RestoreTest, ACraftedSplitInformationFileCannotLeaveTheFolders)
{
    struct Case {
        const char* info;
    };
    const Case cases[] = {
        { "..\\x\nP.001\n1\n" },
        { "P\n..\\P.001\n1\n" },
        { "C:\\x\nP.001\n1\n" },
        { "P\n/tmp/P.001\n1\n" },
        { "..\nP.001\n1\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        TempFolder root;
        MakeFolder(root / "src");
        MakeFolder(root / "dst");
        WriteBytes(root / "src\\P", "p");
        WriteBytes(root / "src\\P.$I$", c.info);
        WriteBytes(root / "P.001", "outside");
        Answer({ true });
        EXPECT_EQ("Restoring is Canceled.", std::string(Run(root / "src", root / "dst", kRestore | kNewerOnly).status));
        EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileIoError }), Kinds());
        EXPECT_FALSE(PathExists(root / "dst\\P")) << "the first piece never passes for the file";
        EXPECT_FALSE(PathExists(root / "x"));
        EXPECT_EQ("outside", ReadBytes(root / "P.001"));
    }
}

// A chain of a thousand pieces (one byte each) is carried without
// exhausting the stack. The "disks" here are the content of one folder,
// replaced at every prompt as a person changes disks.
TEST_F(RestoreTest, AChainOfAThousandPiecesCompletes)
{
    TempFolder disk;
    TempFolder target;
    auto insertPiece = [&disk](int number) {
        RemoveTree(disk.Path());
        MakeFolder(disk.Path());
        char name[16];
        std::snprintf(name, sizeof name, number == 0 ? "D" : "D.%03d", number);
        WriteBytes(disk / name, std::string(1, static_cast<char>('A' + number % 26)));
        if (number < 999) {
            char info[64];
            std::snprintf(info, sizeof info, "D\nD.%03d\n%d\n", number + 1, number + 1);
            WriteBytes(disk / "D.$I$", info);
        }
    };
    insertPiece(0);
    std::string expected;
    for (int i = 0; i < 1000; ++i)
        expected += static_cast<char>('A' + i % 26);

    Answer(std::vector<bool>(999, true), [&insertPiece](int index) { insertPiece(index + 1); });
    EXPECT_EQ("Copy Finished.", std::string(Run(disk.Path(), target.Path(), kRestore).status));
    EXPECT_EQ(999u, view.prompts.size());
    EXPECT_EQ(expected, ReadBytes(target / "D"));
}

}  // namespace
