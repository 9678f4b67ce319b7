// The job runner: one run of the Copy command, without a window. It takes
// the jobs (the job script's, or the one job the window shows, by value)
// and the source listing, and runs the job loop and the file loop: each
// file goes to the copy engine, a restore job's set and join step to its
// restore chain, and each disk of a chain gets a nested run of its own.
// It reaches the person only through its view, shows a step's failure
// there (the one place that does), and returns how the run ended, with the
// status text that says so.
#pragma once

#include <string>
#include <vector>

#include "copy_engine.h"
#include "job_script.h"
#include "run_status.h"
#include "run_view.h"
#include "source_listing.h"

struct RunResult {
    RunEnd end;
    const char* status;  // the status line's text for this end
};

class JobRunner {
public:
    enum { kMaxJobs = 128 };

    explicit JobRunner(RunView& view);

    // Loads the job script at `scriptPath` (a line end after it is dropped):
    // from now on every run works through its jobs. False, and runs take the
    // job the view shows, when it is no valid script.
    bool LoadScript(std::string scriptPath);
    bool Scripted() const { return m_scripted; }
    // The job table of the loaded script, and the index of the last job the
    // next run runs (see m_lastJob).
    const JobTable& Jobs() const { return m_jobs; }
    int LastJob() const { return m_lastJob; }

    // One run of the Copy command. `shownJob` and `shownListing` are what
    // the view shows now: a run without a script copies the listing's files
    // with that job's settings. The run owns the listing from now on; its
    // view shows what becomes of it. The run's end is reported to the view
    // before it returns.
    RunResult Run(const JobEntry& shownJob, SourceListing shownListing);
    // The listing the last run ended with (what its view shows now), taken
    // over by the caller.
    SourceListing TakeListing() { return std::move(m_listing); }

private:
    // The working values of one run of a restore chain: a chain runs once
    // per disk, on an explicit stack, so a chain of a thousand pieces needs
    // no deep recursion.
    struct ChainRun {
        int jobIndex = 0;
        bool resumeAfterNestedRun = false;
    };
    enum class JobEnd { Finished, EndedEarly, StartNestedRun };

    // The job loop over the chain's runs; an early end leaves m_end set.
    void RunChains();
    JobEnd RunJob(ChainRun& run);
    // Takes the job's settings (and, for a scripted job, a fresh listing)
    // and starts the engine's job.
    void StartJob(const ChainRun& run);
    // The restore search: the set the disk goes on with, its entries taken
    // out of the listing.
    void FindSet();
    // Copies every listed file; false when the run ended early.
    bool CopyListedFiles();
    // The join step: appends the next piece and lists the disk it is on.
    JobEnd JoinStep();
    void EndJob();
    // Ends the run early as `result` says: its failure is shown (the one
    // place a failure reaches the person), the engine's job and restore
    // chain end.
    void EndRunEarly(const StepResult& result);
    void TakeOutEntry(int index);
    void ListSourceAgain();

    RunView& m_view;
    CopyEngine m_engine;
    JobTable m_jobs;
    bool m_scripted = false;
    // The index of the last job to run (not a count): 0 without a script,
    // the script's last job after it was loaded, -1 for a script without
    // jobs. A run that ends normally leaves 0, so the next run of a
    // scripted window runs the first job only; an early end leaves it.
    int m_lastJob = 0;

    // The job in work and what it copies.
    JobEntry m_job;
    SourceListing m_listing;
    RunEnd m_end = RunEnd::Finished;
};

