// The job runner in this process, with a scripted person and window: jobs
// given as the window would show them or as a job script, prompts answered
// from a list, and every prompt kind and status recorded.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "copy_command_fixture.h"
#include "job_runner.h"
#include "scripted_view.h"
#include "source_listing.h"
#include "temp_folder.h"
#include "volumes.h"

class RunnerTest : public ::testing::Test {
protected:
    // A run of the job the window shows, with the listing it shows.
    RunResult Run(const std::string& source, const std::string& dest, bool restore, bool newerOnly)
    {
        view.shown.source = source;
        view.shown.dest = dest;
        view.shown.restore = restore;
        view.shown.newerOnly = newerOnly;
        return RunShown();
    }
    // A run of what the window shows, with the listing it shows.
    RunResult RunShown()
    {
        const SourceListing listing = ListSource(view.shown.source.c_str());
        view.ShowListing(listing);
        view.StartRun();
        return runner.Run(view.shown, listing);
    }
    // Loads `text` as the job script and runs it.
    RunResult RunScript(const std::string& text)
    {
        WriteBytes(m_scriptFolder / "jobs.ZLT", text);
        EXPECT_TRUE(runner.LoadScript(m_scriptFolder / "jobs.ZLT"));
        return RunShown();
    }
    // Prompts are answered with `answers` in turn (true is OK), then Cancel.
    void Answer(std::vector<bool> answers, std::function<void(int)> beforeAnswer = {})
    {
        view.Answer(std::move(answers), std::move(beforeAnswer));
    }
    std::vector<PromptKind> Kinds() const { return view.PromptKinds(); }

    // Divides `content`, saved as `name` in `source`, across disks `disk`1..n
    // (created here) into A:\DATA, changing the disk at every prompt; disk 1
    // is in the drive afterwards. `lastWeek(d)`, when given, runs with disk d
    // in the drive and A:\DATA made, before the division: what a reused disk
    // held already. The disks hold `diskBytes` each.
    void DivideOntoDisks(const TempFolder& source, const std::string& name, const std::string& content,
                         const std::string& disk, int disks, const std::function<void(int)>& lastWeek = {},
                         long long diskBytes = kFloppy)
    {
        WriteBytes(source / name, content);
        SetLastWriteSeconds(source / name, kDividedFileTime);
        for (int d = 1; d <= disks; ++d) {
            ASSERT_TRUE(CreateDisk(disk + std::to_string(d), diskBytes));
            if (lastWeek) {
                ASSERT_TRUE(InsertDisk('a', disk + std::to_string(d)));
                MakeFolder("A:\\DATA");
                lastWeek(d);
            }
        }
        ASSERT_TRUE(InsertDisk('a', disk + "1"));
        MakeFolder("A:\\DATA");
        Answer(std::vector<bool>(static_cast<size_t>(disks), true), [disk](int index) {
            if (index > 0) {
                EXPECT_TRUE(InsertDisk('a', disk + std::to_string(index + 1)));
            }
        });
        const RunResult result = Run(source / name, "A:\\DATA", false, true);
        ASSERT_EQ(RunEnd::Finished, result.end);
        ASSERT_EQ(static_cast<size_t>(disks), view.prompts.size());
        ASSERT_TRUE(InsertDisk('a', disk + "1"));
        Answer({});
    }

    ScriptedView view;
    JobRunner runner{ view };

private:
    TempFolder m_scriptFolder;
};
