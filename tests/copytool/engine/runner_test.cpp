// The job runner's own rules, through a scripted person and window: the
// order of scripted jobs and nested restore runs, and which jobs the next
// run runs after a run ended normally or early.
#include <gtest/gtest.h>

#include "runner_fixture.h"

namespace {

// A restore in the first job of a script: its nested run for the next disk
// is a whole run of the script, so the later job runs there, once; the
// outer run then ends its first job and stops, as the nested run left only
// the first job to run.
TEST_F(RunnerTest, ANestedRestoreRunRunsTheLaterJobsOnce)
{
    TempFolder source;
    TempFolder target;
    TempFolder other;
    const std::string content = PatternBytes(static_cast<size_t>(kFullDiskPiece + 5000), 21);
    DivideOntoDisks(source, "SET.BIN", content, "rn", 2);
    WriteBytes(other / "later.txt", "the later job");

    Answer({ true }, [](int) { EXPECT_TRUE(InsertDisk('a', "rn2")); });
    const RunResult result = RunScript("/R\r\nA:\\DATA\r\n" + target / "restored" + "\r\n/\r\n" + other.Path() +
                                       "\r\n" + target / "later" + "\r\n");
    EXPECT_EQ(RunEnd::Finished, result.end);
    EXPECT_EQ("Copy Finished.", std::string(result.status));
    EXPECT_EQ((std::vector<std::string>{ "A:\\DATA", "A:\\DATA", other.Path() }), view.jobsShown);
    EXPECT_EQ(3, view.jobEnds);
    EXPECT_EQ(0, runner.LastJob());
    EXPECT_TRUE(ReadBytes(target / "restored\\SET.BIN") == content);
    EXPECT_EQ("the later job", ReadBytes(target / "later\\later.txt"));
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::NextPieceDisk }), Kinds());
}

// After an early end the next run runs every job of the script again;
// after a normal end, only the first.
TEST_F(RunnerTest, WhichJobsTheNextRunRuns)
{
    TempFolder one;
    TempFolder two;
    TempFolder target;
    WriteBytes(one / "1.txt", "one");
    WriteBytes(two / "2.txt", "two");
    const std::string script = "/O\r\n" + one.Path() + "\r\n" + target / "1" + "\r\n/O\r\n" + two.Path() + "\r\n" +
                               target / "2" + "\r\n";

    view.stopBeforeLook = 0;  // the right button, before the first file
    RunResult result = RunScript(script);
    EXPECT_EQ(RunEnd::Stopped, result.end);
    EXPECT_EQ("Stopped by Right Button Click.", std::string(result.status));
    EXPECT_FALSE(PathExists(target / "1\\1.txt"));
    EXPECT_EQ(1, runner.LastJob());

    view.stopBeforeLook = -1;
    result = RunShown();
    EXPECT_EQ(RunEnd::Finished, result.end);
    EXPECT_EQ((std::vector<std::string>{ one.Path(), two.Path() }), view.jobsShown);
    EXPECT_EQ("two", ReadBytes(target / "2\\2.txt"));
    EXPECT_EQ(0, runner.LastJob());

    RunShown();
    EXPECT_EQ((std::vector<std::string>{ one.Path() }), view.jobsShown);
}

// A script without jobs runs none: the run lists the window's source again
// and leaves the first job to run next.
TEST_F(RunnerTest, AScriptWithoutJobsRunsNone)
{
    TempFolder source;
    WriteBytes(source / "shown.txt", "x");
    view.shown.source = source.Path();
    const RunResult result = RunScript("");
    EXPECT_EQ(RunEnd::Finished, result.end);
    EXPECT_EQ(0, view.jobStarts);
    EXPECT_EQ((std::vector<std::string>{ "shown.txt" }), view.listed);
    EXPECT_EQ(0, runner.LastJob());
}

}  // namespace
