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
#include "run_options.h"
#include "scripted_view.h"
#include "source_listing.h"
#include "temp_folder.h"
#include "volumes.h"

class RunnerTest : public ::testing::Test {
protected:
    // A run of the job the window shows, with the listing it shows.
    RunResult Run(const std::string& source, const std::string& dest, RunOptions options)
    {
        view.shown.source = source;
        view.shown.dest = dest;
        view.shown.restore = Restores(options);
        view.shown.newerOnly = NewerOnly(options);
        return RunShown();
    }
    // A run of what the window shows, with the listing it shows. The view
    // records this run alone, and the answers given before it are used up
    // by it.
    RunResult RunShown()
    {
        view.StartRun();
        const SourceListing listing = ListSource(view.shown.source.c_str());
        view.ShowListing(listing);
        return runner.Run(view.shown, listing);
    }
    // Loads `text` as the job script and runs it.
    RunResult RunScript(const std::string& text)
    {
        WriteBytes(m_scriptFolder / "jobs.ZLT", text);
        EXPECT_TRUE(runner.LoadScript(m_scriptFolder / "jobs.ZLT"));
        return RunShown();
    }
    // The next run's prompts are answered with `answers` in turn (true is
    // OK), then Cancel.
    void Answer(std::vector<bool> answers, std::function<void(int)> beforeAnswer = {})
    {
        view.Answer(std::move(answers), std::move(beforeAnswer));
    }
    // The last run's prompts: their kinds, and the names they showed.
    std::vector<PromptKind> Kinds() const { return view.PromptKinds(); }
    std::vector<std::string> PromptTexts() const { return view.PromptTexts(); }

    // Disk `full` in drive A:, its folder DATA filled to its last cluster,
    // and a blank disk `roomy` of four times its size to put in at a prompt.
    void FullDiskInABesideARoomyOne(const std::string& full, const std::string& roomy, unsigned fillerSeed)
    {
        ASSERT_TRUE(CreateDisk(full, kFloppy));
        ASSERT_TRUE(CreateDisk(roomy, 4 * kFloppy));
        ASSERT_TRUE(InsertDisk('a', full));
        MakeFolder("A:\\DATA");
        WriteBytes("A:\\DATA\\FILLER", PatternBytes(static_cast<size_t>(kFloppy - kCluster), fillerSeed));
    }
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
        const RunResult result = Run(source / name, "A:\\DATA", kNewerOnly);
        ASSERT_EQ(RunEnd::Finished, result.end);
        ASSERT_EQ(static_cast<size_t>(disks), view.prompts.size());
        ASSERT_TRUE(InsertDisk('a', disk + "1"));
    }
    // Divides `content`, saved as `name` in `source`, onto two disks
    // `disk`1 and 2 (as DivideOntoDisks), and copies the set into
    // `gathered` as a person copies the disks into one folder: the first
    // piece with the divided file's time, its split-information file and
    // the second piece. Disk 2 is in the drive afterwards.
    void GatherSet(const TempFolder& source, const std::string& name, const std::string& content,
                   const std::string& disk, const TempFolder& gathered)
    {
        DivideOntoDisks(source, name, content, disk, 2);
        WriteBytes(gathered / name, ReadBytes("A:\\DATA\\" + name));
        WriteBytes(gathered / (name + ".$I$"), ReadBytes("A:\\DATA\\" + name + ".$I$"));
        SetLastWriteSeconds(gathered / name, kDividedFileTime);
        ASSERT_TRUE(InsertDisk('a', disk + "2"));
        WriteBytes(gathered / (name + ".001"), ReadBytes("A:\\DATA\\" + name + ".001"));
    }

    ScriptedView view;
    JobRunner runner{ view };

private:
    TempFolder m_scriptFolder;
};
