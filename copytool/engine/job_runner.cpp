// The job loop and the file loop of a run, with the right-button stop.
// Each file goes to the copy engine; the restore steps are in
// job_runner_restore.cpp.
#include "job_runner.h"

#include "file.h"
#include "job_script_file.h"

JobRunner::JobRunner(RunView& view) : m_view(view), m_engine(view)
{
    m_jobs.resize(kMaxJobs);
}

bool JobRunner::LoadScript(std::string scriptPath)
{
    if (!scriptPath.empty() && scriptPath.back() == '\n')
        scriptPath.pop_back();
    const int lastJob = ReadJobScriptFile(scriptPath.c_str(), m_jobs);
    m_scripted = lastJob != kInvalidJobScript;
    m_lastJob = m_scripted ? lastJob : 0;
    return m_scripted;
}

RunResult JobRunner::Run(const JobEntry& shownJob, SourceListing shownListing)
{
    m_engine.StartRun();
    m_listing = std::move(shownListing);
    // A run without a script runs it; a script without jobs lists its
    // source again at its end.
    m_job = shownJob;
    m_end = RunEnd::Finished;
    try {
        RunChains();
    } catch (const CFileException& error) {
        // A failure the copy steps did not turn into a result of their own
        // still ends the run with a message and a usable window.
        EndRunEarly(StepResult::IoFailure(RunEnd::IoError, FaultOf(error, error.m_strFileName.GetString())));
    }
    // However the run ended, the lists show the source as it is now: a run
    // that ended early may have taken a set's entries out of them, and the
    // next Copy must find what a fresh window would.
    if (m_end != RunEnd::Finished)
        ListSourceAgain();
    m_view.ReportRunEnd(m_end);
    return { m_end, StatusText(m_end) };
}

void JobRunner::RunChains()
{
    std::vector<ChainRun> runs(1);
    while (!runs.empty()) {
        ChainRun& run = runs.back();
        if (run.resumeAfterNestedRun) {
            // The nested run for the next disk has returned, however it ended.
            run.resumeAfterNestedRun = false;
            EndJob();
            ++run.jobIndex;
            continue;
        }
        // The last job is read afresh: a nested run may have changed it.
        if (run.jobIndex > m_lastJob) {
            if (m_engine.Chain().InProgress()) {
                // The chain lost its way (no run found the split-information
                // file that more pieces follow by): the joined file is not
                // whole, and the run does not say so.
                EndRunEarly(StepResult::Ended(RunEnd::RestoreCanceled));
                return;
            }
            ListSourceAgain();
            m_lastJob = 0;
            runs.pop_back();
            continue;
        }
        switch (RunJob(run)) {
        case JobEnd::Finished:
            EndJob();
            ++run.jobIndex;
            break;
        case JobEnd::EndedEarly:
            // The whole chain ends with this run's status text: a restore
            // that did not complete never reads "Copy Finished.", and a
            // script goes on with no later job.
            return;
        case JobEnd::StartNestedRun:
            run.resumeAfterNestedRun = true;
            runs.emplace_back();  // `run` is not used after this
            break;
        }
    }
}

JobRunner::JobEnd JobRunner::RunJob(ChainRun& run)
{
    StartJob(run);
    // A job without a destination (only a script can give one) copies and
    // joins nothing: its files would otherwise land in the current folder.
    if (m_job.dest.empty())
        return JobEnd::Finished;
    if (m_job.restore)
        FindSet();
    if (!CopyListedFiles())
        return JobEnd::EndedEarly;
    if (m_job.restore && m_engine.Chain().JoinFollows())
        return JoinStep();
    return JobEnd::Finished;
}

void JobRunner::StartJob(const ChainRun& run)
{
    // A scripted job lists its source afresh here; a listing the user made
    // earlier may be old by now.
    if (m_scripted) {
        m_job = m_jobs[static_cast<size_t>(run.jobIndex)];
        m_view.ShowJob(m_job);
        ListSourceAgain();
    }
    m_view.ReportStep(RunStep::JobStarted);
    JobSettings settings;
    settings.sourceDir = m_listing.sourceDir.c_str();
    settings.destFolder = m_job.dest.c_str();
    settings.newerOnly = m_job.newerOnly;
    settings.restore = m_job.restore;
    settings.index = run.jobIndex;
    settings.sourceListing = m_scripted ? &m_listing.files : nullptr;
    m_engine.StartJob(settings);
}

void JobRunner::ListSourceAgain()
{
    m_listing = ListSource(m_job.source.c_str());
    m_view.ShowListing(m_listing);
}

bool JobRunner::CopyListedFiles()
{
    // However the loop ends, a failure thrown through it included, the view
    // learns that no file is in work any more.
    struct LoopEnd {
        RunView& view;
        ~LoopEnd() { view.ReportFile(-1, nullptr); }
    } loopEnd{ m_view };
    long long bytes = 0;
    for (const SourceListing::File& file : m_listing.files)
        bytes += file.entry.length;
    m_view.ReportFilesStarted(bytes);
    const int count = static_cast<int>(m_listing.files.size());
    for (int i = 0; i < count; ++i) {
        // A press during a file is seen here, before the next one.
        if (m_view.StopRequested()) {
            EndRunEarly(StepResult::Ended(RunEnd::Stopped));
            return false;
        }
        m_view.ReportFile(i, &m_listing.files[static_cast<size_t>(i)]);
        const StepResult copied = m_engine.CopyFile(m_listing.files[static_cast<size_t>(i)].name.c_str());
        if (copied.EndsRun()) {
            EndRunEarly(copied);
            return false;
        }
    }
    return true;
}

void JobRunner::EndJob()
{
    m_engine.EndJob();
    m_view.ReportStep(RunStep::JobFinished);
}

void JobRunner::EndRunEarly(const StepResult& result)
{
    ShowFailure(m_view, result);
    m_engine.EndJob();
    m_engine.Chain().Abandon();
    m_end = result.End();
}

void JobRunner::TakeOutEntry(int index)
{
    m_listing.files.erase(m_listing.files.begin() + index);
    m_view.RemoveEntry(index);
}
