// The rules a restore chain lives by, each shown on the smallest set of
// disks that breaks it: a piece is taken only when proven, a restored file
// is not replaced by an older copy met later, a chain goes on only by its
// own split-information file, a chain that loses its way never reads as
// finished, and a cancelled restore leaves no work folder behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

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

// A script of two restore jobs: one job's chain crosses two middle disks
// that also hold another set's split-information file, one written before
// the chain's own and one after (so that either comes first in a listing,
// whatever order the file system lists in); the other job restores a set
// gathered into one folder. The run for each next disk starts again at the
// first job, so with the chain second that run first lists the gathered
// folder, with its set's split-information file, mid-chain. Mid-chain only
// the chain's own split-information file counts, in either order: both
// files end whole, with one prompt for each of the chain's further disks.
TEST_F(RestoreRulesTest, MidChainOnlyTheChainsOwnSplitInformationFileCountsInAScript)
{
    TempFolder source;
    TempFolder gathered;
    // The gathered job's set: divided onto two disks, then gathered into
    // one folder, where its checksums prove its piece.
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

    for (const bool chainFirst : { true, false }) {
        SCOPED_TRACE(chainFirst ? "the chain's job first" : "the chain's job second");
        TempFolder target;
        const std::string chainJob = "/R\r\nA:\\DATA\r\n" + target / "OUT1" + "\r\n";
        const std::string gatheredJob = "/R\r\n" + gathered.Path() + "\r\n" + target / "OUT2" + "\r\n";
        ASSERT_TRUE(InsertDisk('a', "gs1"));
        Answer({ true, true, true }, [](int index) {
            if (index < 3) {
                EXPECT_TRUE(InsertDisk('a', "gs" + std::to_string(index + 2)));
            }
        });
        const RunResult result = RunScript(chainFirst ? chainJob + gatheredJob : gatheredJob + chainJob);
        EXPECT_EQ("Copy Finished.", std::string(result.status));
        EXPECT_EQ((std::vector<PromptKind>(3, PromptKind::NextPieceDisk)), Kinds());
        EXPECT_EQ((std::vector<std::string>{ "ZED.001", "ZED.002", "ZED.003" }), PromptTexts());
        EXPECT_TRUE(ReadBytes(target / "OUT1\\ZED") == chain);
        // The chain's last disk, still in the drive when a later disk's run
        // copies the first job again, gives no stray piece either.
        EXPECT_EQ((std::vector<std::string>{ "ZED" }), FolderEntries(target / "OUT1"));
        EXPECT_TRUE(ReadBytes(target / "OUT2\\SMALL") == small);
        EXPECT_EQ((std::vector<std::string>{ "SMALL" }), FolderEntries(target / "OUT2"));
    }
}

// A restore job copies the other files of the first disk as any job does:
// a file listed after the set's first piece is measured against the room
// that piece left on the destination, and one that no longer fits is
// offered for division (prompt 1), never begun and failed for want of room.
TEST_F(RestoreRulesTest, AFileListedAfterTheFirstPieceIsMeasuredOnTheRoomItLeft)
{
    TempFolder disk;
    WriteBytes(disk / "A.TXT", "listed before the set");
    WriteBytes(disk / "BIG", PatternBytes(3000000, 87));
    WriteBytes(disk / "BIG.$I$", "BIG\nBIG.001\n3000000\n");
    const long long otherLength = 3500000;  // fits the empty disk, not beside the first piece
    WriteBytes(disk / "OTHER", PatternBytes(static_cast<size_t>(otherLength), 88));
    ASSERT_TRUE(CreateDisk("gm_dest", 4 * kFloppy));
    ASSERT_TRUE(InsertDisk('b', "gm_dest"));

    view.shown = JobEntry();
    view.shown.source = disk.Path();
    view.shown.dest = "B:\\OUT";
    view.shown.restore = true;
    view.shown.newerOnly = false;
    Answer({ false });
    view.StartRun();
    SourceListing listing = ListSource(disk.Path().c_str());
    std::sort(listing.files.begin(), listing.files.end(),
              [](const SourceListing::File& a, const SourceListing::File& b) { return a.name < b.name; });
    view.ShowListing(listing);
    EXPECT_EQ("Canceled.", std::string(runner.Run(view.shown, listing).status));
    ASSERT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge }), Kinds());
    EXPECT_EQ(otherLength, view.prompts[0].number1);
    EXPECT_LT(view.prompts[0].number2, otherLength);
    EXPECT_EQ((std::vector<std::string>{ "A.TXT" }), FolderEntries("B:\\OUT"));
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
