// The restore steps of a run: the set a disk goes on with, found before
// the file loop, and the join step after it. The restore chain decides
// both; the run shows what becomes of its listing.
#include "job_runner.h"

void JobRunner::FindSet()
{
    for (int entry : m_engine.Chain().FindSet(m_listing, m_job.source))
        TakeOutEntry(entry);
}

JobRunner::JobEnd JobRunner::JoinStep()
{
    m_view.ReportStep(RunStep::JoinStarted);
    const StepResult joined = m_engine.Chain().JoinNextPiece(m_listing.sourceDir);
    if (joined.EndsRun()) {
        EndRunEarly(joined);
        return JobEnd::EndedEarly;
    }
    // The next run of the chain copies the disk that holds the piece just joined.
    ListSourceAgain();
    return JobEnd::StartNestedRun;
}
