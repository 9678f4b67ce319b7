// What a run reports as it goes, seen as the window would show it after
// every report: the caption's percent and name, the taskbar button's state
// at every prompt and at the end.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>

#include "runner_fixture.h"
#include "transfer_plan.h"

namespace {

using Report = SeenProgress::Report;

// The percent never goes back between `from` and `to` (indexes into `seen`).
void ExpectMonotone(const std::vector<SeenProgress>& seen, size_t from, size_t to)
{
    for (size_t i = from + 1; i < to && i < seen.size(); ++i)
        EXPECT_LE(seen[i - 1].percent, seen[i].percent) << "report " << i << ": " << seen[i].caption;
}

// The captions of the reports of one kind, in order.
std::vector<std::string> Captions(const std::vector<SeenProgress>& seen, Report report)
{
    std::vector<std::string> captions;
    for (const SeenProgress& one : seen)
        if (one.report == report)
            captions.push_back(one.caption);
    return captions;
}

// Every report but the last shows a run in work (normal, or paused exactly
// at the prompts); the last is the end: the title alone, and `end` on the
// taskbar button.
void ExpectRunThenEnd(const std::vector<SeenProgress>& seen, TaskbarState end)
{
    ASSERT_FALSE(seen.empty());
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
        const TaskbarState expected = seen[i].report == Report::Prompt ? TaskbarState::Paused : TaskbarState::Normal;
        EXPECT_EQ(expected, seen[i].taskbar) << "report " << i << ": " << seen[i].caption;
    }
    EXPECT_EQ(Report::End, seen.back().report);
    EXPECT_EQ(kTitle, seen.back().caption);
    EXPECT_EQ(end, seen.back().taskbar);
}

std::string Caption(int percent, const std::string& name)
{
    return std::to_string(percent) + "% " + name + " - " + kTitle;
}

std::string PieceCaption(const std::string& piece, int percent)
{
    return piece + " " + std::to_string(percent) + "% - " + kTitle;
}

// For many files the percent is the share of the job's bytes: each file
// starts at the share of the files before it, and the last block ends at 100.
TEST_F(RunnerTest, ACopyOfManyFilesShowsTheShareOfTheJob)
{
    TempFolder source;
    TempFolder target;
    // 10,000,000 bytes: several blocks of a whole-file copy each, but for b.
    WriteBytes(source / "a.bin", PatternBytes(3000000, 1));
    WriteBytes(source / "b.bin", PatternBytes(100, 2));
    WriteBytes(source / "c.bin", PatternBytes(6999900, 3));
    const RunResult result = Run(source / "?.bin", target.Path(), kCopyAll);
    ASSERT_EQ(RunEnd::Finished, result.end);

    const std::vector<SeenProgress>& seen = view.progress;
    ExpectRunThenEnd(seen, TaskbarState::None);
    ASSERT_EQ(Report::Files, seen.front().report);
    EXPECT_EQ(kTitle, seen.front().caption) << "no file in work yet";
    // In the order the listing gives, each at the share of the files before it.
    std::vector<std::string> starts;
    long long before = 0;
    for (const std::string& name : view.listed) {
        starts.push_back(Caption(static_cast<int>(before * 100 / 10000000), name));
        before += static_cast<long long>(ReadBytes(source / name).size());
    }
    EXPECT_EQ(starts, Captions(seen, Report::File));
    ExpectMonotone(seen, 0, seen.size() - 1);
    EXPECT_EQ(Caption(100, view.listed.back()), seen[seen.size() - 2].caption);
    const long long blocks = (3000000 + kLargeBlockBytes - 1) / kLargeBlockBytes + 1 +
                             (6999900 + kLargeBlockBytes - 1) / kLargeBlockBytes;
    EXPECT_EQ(blocks, std::count_if(seen.begin(), seen.end(),
                                    [](const SeenProgress& one) { return one.report == Report::Bytes; }))
        << "every block is reported";
}

// A division names the piece in work, before the percent of the file; the
// run waits paused at every prompt, and the file in work is known there.
// The file is read once for its checksum before its first piece is
// written: that pass is half the file's work, and the percent moves
// through it as through the pieces.
TEST_F(RunnerTest, ADivisionNamesItsPiecesAndPausesAtEveryPrompt)
{
    TempFolder source;
    const long long length = 2 * kFullDiskPiece + 1000;
    DivideOntoDisks(source, "BIG.DAT", PatternBytes(static_cast<size_t>(length), 7), "pd", 3);

    const std::vector<SeenProgress>& seen = view.progress;
    ExpectRunThenEnd(seen, TaskbarState::None);
    ExpectMonotone(seen, 0, seen.size() - 1);
    // The share of the file done once the pass and `written` bytes of pieces are.
    const auto afterPass = [length](long long written) {
        return static_cast<int>((length + written) / 2 * 100 / length);
    };
    const int firstPiece = afterPass(kFullDiskPiece);
    const int twoPieces = afterPass(2 * kFullDiskPiece);
    // The pass: 256 KiB blocks read, each moving the percent, up to half.
    const long long passBlocks = (length + kLargeBlockBytes - 1) / kLargeBlockBytes;
    EXPECT_EQ(passBlocks - 1, std::count_if(seen.begin(), seen.end(), [](const SeenProgress& one) {
                  return one.report == Report::Bytes && one.percent > 0 && one.percent < 50;
              })) << "the percent moves while the file is read for its checksum";
    const std::vector<std::string> bytes = Captions(seen, Report::Bytes);
    EXPECT_NE(bytes.end(), std::find(bytes.begin(), bytes.end(), PieceCaption("BIG.DAT", 50)))
        << "the pass is half the work";
    // Prompt 1 before anything is written, prompt 2 after each full disk.
    EXPECT_EQ((std::vector<std::string>{ Caption(0, "BIG.DAT"), PieceCaption("BIG.DAT", firstPiece),
                                         PieceCaption("BIG.DAT.001", twoPieces) }),
              Captions(seen, Report::Prompt));
    EXPECT_EQ((std::vector<std::string>{ PieceCaption("BIG.DAT", 0), PieceCaption("BIG.DAT.001", firstPiece),
                                         PieceCaption("BIG.DAT.002", twoPieces) }),
              Captions(seen, Report::Piece));
    EXPECT_EQ(PieceCaption("BIG.DAT.002", 100), seen[seen.size() - 2].caption);
}

// A restore names the piece being joined, with its own percent. The last
// piece's work includes the proof of the joined file, read back whole
// after it: the percent moves through that pass up to 100.
TEST_F(RunnerTest, ARestoreShowsThePieceBeingJoined)
{
    TempFolder source;
    TempFolder target;
    const long long whole = kFullDiskPiece + 300000;
    DivideOntoDisks(source, "SET.BIN", PatternBytes(static_cast<size_t>(whole), 8), "pr", 2);
    Answer({ true }, [](int) { EXPECT_TRUE(InsertDisk('a', "pr2")); });
    ASSERT_EQ(RunEnd::Finished, Run("A:\\DATA", target.Path(), kRestore | kNewerOnly).end);

    const std::vector<SeenProgress>& seen = view.progress;
    ExpectRunThenEnd(seen, TaskbarState::None);
    EXPECT_EQ((std::vector<std::string>{ PieceCaption("SET.BIN.001", 0) }), Captions(seen, Report::Piece));
    const auto joinStart = std::find_if(seen.begin(), seen.end(), [](const SeenProgress& one) { return one.report == Report::Piece; });
    ASSERT_NE(seen.end(), joinStart);
    const size_t from = static_cast<size_t>(joinStart - seen.begin());
    // The piece's bytes, up to the whole piece, before the next disk's run lists its files.
    size_t to = from + 1;
    while (to < seen.size() && seen[to].report == Report::Bytes)
        ++to;
    ExpectMonotone(seen, from, to);
    EXPECT_EQ(PieceCaption("SET.BIN.001", 100), seen[to - 1].caption);
    // The piece's own bytes are its share of the work; the proof the rest.
    const int pieceShare = static_cast<int>(300000 * 100 / (300000 + whole));
    const std::vector<std::string> bytes = Captions(seen, Report::Bytes);
    EXPECT_NE(bytes.end(), std::find(bytes.begin(), bytes.end(), PieceCaption("SET.BIN.001", pieceShare)));
    EXPECT_GT(to - from, 3u) << "the proof is reported block by block";
    // Prompt 3 came before the piece, while the run on the first disk waited.
    EXPECT_EQ(1u, Captions(seen, Report::Prompt).size());
}

// How a run ended shows on the taskbar button: red only after a failure.
TEST_F(RunnerTest, TheEndOfARunShowsOnTheTaskbarButton)
{
    TempFolder source;
    TempFolder target;
    WriteBytes(source / "one.txt", "one");
    ASSERT_TRUE(CreateDisk("pe_small", kFloppy));
    ASSERT_TRUE(InsertDisk('b', "pe_small"));
    TempFolder large;
    WriteBytes(large / "large.bin", PatternBytes(static_cast<size_t>(kFloppy), 9));

    struct Case {
        const char* name;
        std::function<RunResult()> run;
        RunEnd end;
        TaskbarState taskbar;
    };
    HANDLE held = INVALID_HANDLE_VALUE;
    const Case cases[] = {
        { "stopped by the right button",
          [&] {
              view.stopBeforeLook = 0;  // the run's first look
              const RunResult result = Run(source.Path(), target.Path(), kCopyAll);
              view.stopBeforeLook = -1;
              return result;
          },
          RunEnd::Stopped, TaskbarState::None },
        { "finished", [&] { return Run(source.Path(), target.Path(), kCopyAll); }, RunEnd::Finished,
          TaskbarState::None },
        { "prompt 1 cancelled", [&] { return Run(large.Path(), "B:\\", kCopyAll); }, RunEnd::Canceled,
          TaskbarState::None },
        { "a source held by another program",
          [&] {
              held = CreateFileW(Wide(source / "one.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
              const RunResult result = Run(source.Path(), target.Path(), kCopyAll);
              CloseHandle(held);
              return result;
          },
          RunEnd::IoError, TaskbarState::Error },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.end, c.run().end);
        ExpectRunThenEnd(view.progress, c.taskbar);
    }
}

}  // namespace
