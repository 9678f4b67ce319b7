// The rules a restore chain lives by, each shown on the smallest set of
// disks that breaks it: a piece is taken only when proven, a restored file
// is not replaced by an older copy met later, a chain goes on only by its
// own split-information file, a chain that loses its way never reads as
// finished, and a cancelled restore leaves no work folder behind.
#include <gtest/gtest.h>

#include <windows.h>

#include "runner_fixture.h"

namespace {

const long long kPiece = kFullDiskPiece;

using RestoreRulesTest = RunnerTest;

// A folder holds a set's first piece, its split-information file with
// checksums, and an older piece of the next piece's name and exactly the
// length still missing: its length alone does not make it the piece. The
// person is asked for the disk of the piece, and the file restores whole.
TEST_F(RestoreRulesTest, APieceBesideItsSetIsTakenOnlyWhenItsChecksumProvesIt)
{
    TempFolder source;
    TempFolder gathered;
    TempFolder target;
    const std::string content = PatternBytes(static_cast<size_t>(kPiece + 7000), 80);
    ASSERT_NO_FATAL_FAILURE(GatherSet(source, "BIG", content, "gp", gathered));
    const std::string rightPiece = ReadBytes(gathered / "BIG.001");
    ASSERT_EQ(7000u, rightPiece.size());
    WriteBytes(gathered / "BIG.001", PatternBytes(7000, 81));
    // The person brings the right piece when asked.
    Answer({ true }, [&](int) { WriteBytes(gathered / "BIG.001", rightPiece); });
    EXPECT_EQ("Copy Finished.", std::string(Run(gathered.Path(), target.Path(), kRestore).status));
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::NextPieceDisk }), Kinds());
    EXPECT_EQ((std::vector<std::string>{ "BIG.001" }), PromptTexts());
    EXPECT_TRUE(ReadBytes(target / "BIG") == content);
}

// The last disk of a set also holds last month's whole BIG (no
// split-information file beside it): the file the job has just restored is
// not replaced by it, Newer Only cleared or not.
TEST_F(RestoreRulesTest, AFileJustRestoredIsNotReplacedByAnOlderCopyOnALaterDisk)
{
    TempFolder source;
    TempFolder target;
    const std::string content = PatternBytes(static_cast<size_t>(2 * kPiece + 5000), 82);
    DivideOntoDisks(source, "BIG", content, "gl", 3, [](int disk) {
        if (disk == 3) {
            WriteBytes("A:\\DATA\\BIG", "last month's BIG");
            SetLastWriteSeconds("A:\\DATA\\BIG", kDividedFileTime - 30 * 86400);
        }
    });
    ASSERT_EQ("last month's BIG", [] {
        EXPECT_TRUE(InsertDisk('a', "gl3"));
        const std::string old = ReadBytes("A:\\DATA\\BIG");
        EXPECT_TRUE(InsertDisk('a', "gl1"));
        return old;
    }());
    Answer({ true, true }, [](int index) { EXPECT_TRUE(InsertDisk('a', "gl" + std::to_string(index + 2))); });
    EXPECT_EQ("Copy Finished.", std::string(Run("A:\\DATA", target.Path(), kRestore).status));
    EXPECT_EQ((std::vector<std::string>{ "BIG.001", "BIG.002" }), PromptTexts());
    EXPECT_TRUE(ReadBytes(target / "BIG") == content);
    EXPECT_EQ(kDividedFileTime, LastWriteSeconds(target / "BIG"));
}

// A script of two restore jobs: the first job's chain crosses two middle
// disks that also hold another set's split-information file, one written
// before the chain's own and one after (so that either comes first in a
// listing, whatever order the file system lists in); the second job
// restores a set gathered into one folder. Mid-chain only the chain's own
// split-information file counts: both files end whole, with no prompt but
// those for the chain's pieces.
TEST_F(RestoreRulesTest, MidChainOnlyTheChainsOwnSplitInformationFileCountsInAScript)
{
    TempFolder source;
    TempFolder gathered;
    TempFolder target;
    // The second job's set: divided onto two disks, then gathered into one
    // folder, where its checksums prove its piece.
    const std::string small = PatternBytes(static_cast<size_t>(kPiece + 3000), 86);
    ASSERT_NO_FATAL_FAILURE(GatherSet(source, "SMALL", small, "gt", gathered));

    const std::string chain = PatternBytes(static_cast<size_t>(3 * kPiece + 300), 83);
    const char kOtherSet[] = "OTHER\nOTHER.001\n25\n";
    DivideOntoDisks(source, "ZED", chain, "gs", 4, [&](int disk) {
        if (disk == 2)
            WriteBytes("A:\\DATA\\OTHER.$I$", kOtherSet);
    });
    ASSERT_TRUE(InsertDisk('a', "gs3"));
    WriteBytes("A:\\DATA\\OTHER.$I$", kOtherSet);
    ASSERT_TRUE(InsertDisk('a', "gs1"));
    Answer({ true, true, true }, [](int index) {
        if (index < 3) {
            EXPECT_TRUE(InsertDisk('a', "gs" + std::to_string(index + 2)));
        }
    });
    const RunResult result = RunScript("/R\r\nA:\\DATA\r\n" + target / "OUT1" + "\r\n/R\r\n" + gathered.Path() + "\r\n" +
                                       target / "OUT2" + "\r\n");
    EXPECT_EQ("Copy Finished.", std::string(result.status));
    for (PromptKind kind : Kinds())
        EXPECT_EQ(PromptKind::NextPieceDisk, kind);
    EXPECT_TRUE(ReadBytes(target / "OUT1\\ZED") == chain);
    EXPECT_FALSE(PathExists(target / "OUT1\\OTHER"));
    EXPECT_TRUE(ReadBytes(target / "OUT2\\SMALL") == small);
}

// The next disk's split-information file disappears while the piece on it
// is joined: the chain cannot go on, the joined file is not whole, and the
// run says so; the destination keeps its file as it was.
TEST_F(RestoreRulesTest, AChainThatLosesItsNextPieceNeverEndsFinished)
{
    TempFolder source;
    TempFolder target;
    DivideOntoDisks(source, "BIG", PatternBytes(static_cast<size_t>(2 * kPiece + 5000), 84), "gx", 3);
    WriteBytes(target / "BIG", "the file as it was");
    Answer({ true, true }, [](int index) { EXPECT_TRUE(InsertDisk('a', "gx" + std::to_string(index + 2))); });
    view.afterStep = [](RunStep step) {
        if (step == RunStep::PieceJoined)
            DeleteFileW(L"A:\\DATA\\BIG.$I$");
    };
    EXPECT_EQ("Restoring is Canceled.", std::string(Run("A:\\DATA", target.Path(), kRestore).status));
    view.afterStep = nullptr;
    EXPECT_EQ("the file as it was", ReadBytes(target / "BIG"));
    EXPECT_EQ("", EntryStartingWith(target.Path(), "ZELTRA."));
}

// A script that copies into one folder and restores into another, the
// restore cancelled at its second disk prompt: the run for the next disk
// runs the copy job again before the restore goes on, and neither folder
// keeps a work folder of the run.
TEST_F(RestoreRulesTest, ACancelledScriptedRestoreLeavesNoWorkFolder)
{
    TempFolder source;
    TempFolder copied;
    TempFolder target;
    DivideOntoDisks(source, "BIG", PatternBytes(static_cast<size_t>(2 * kPiece + 5000), 85), "gw", 3);
    // The first disk also holds a file of its own, copied by the restore job.
    WriteBytes("A:\\DATA\\NOTE.TXT", "a note");
    WriteBytes(copied / "PLAIN.TXT", "a plain file");
    Answer({ true, false }, [](int index) {
        if (index == 0) {
            EXPECT_TRUE(InsertDisk('a', "gw2"));
        }
    });
    const RunResult result = RunScript("/\r\n" + copied.Path() + "\r\n" + target / "OUT2" + "\r\n/R\r\nA:\\DATA\r\n" +
                                       target / "OUT1" + "\r\n");
    EXPECT_EQ("Restoring is Canceled.", std::string(result.status));
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::NextPieceDisk, PromptKind::NextPieceDisk }), Kinds());
    EXPECT_EQ("a note", ReadBytes(target / "OUT1\\NOTE.TXT"));
    EXPECT_EQ("", EntryStartingWith(target / "OUT1", "ZELTRA."));
    EXPECT_EQ("", EntryStartingWith(target / "OUT2", "ZELTRA."));
}

}  // namespace
