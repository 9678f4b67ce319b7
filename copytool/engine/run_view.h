// The window as a run of the Copy command sees it: everything the engine
// reports (copy_operator.h), and what the job runner reports beside it:
// the jobs of a script, the listings the run works through, the file in
// work, the end of the run. The run reports; the view decides what it
// shows. The main dialog is the view of every real run.
#pragma once

#include "copy_operator.h"
#include "job_script.h"
#include "source_listing.h"

// How a run ended. Every end but Finished ends the whole run early: the
// remaining files and jobs, and the runs of a restore chain, are not done.
enum class RunEnd {
    Finished,         // every job ended (each with "Copy Finished.")
    Stopped,          // a right-button press before a file
    Canceled,         // prompt 1 or 2 answered with Cancel
    IoError,          // a whole-file copy failed, or a failure no step turned into a result
    DividingQuit,     // a dividing copy was cancelled or failed
    RestoreCanceled,  // the join step was cancelled or failed, or the chain lost its way
};

class RunView : public CopyOperator {
public:
    // A scripted job is about to run: its paths and boxes are shown.
    virtual void ShowJob(const JobEntry& job) = 0;
    // The run works through `listing` from now on: the file list shows its
    // files (its first entry selected), the folder list its folders.
    virtual void ShowListing(const SourceListing& listing) = 0;
    // The restore steps took entry `index` out of the listing.
    virtual void RemoveEntry(int index) = 0;
    // The file loop of a job starts on listed files of `bytes` bytes in all.
    virtual void ReportFilesStarted(long long bytes) = 0;
    // Entry `index` of the listing, `file`, is the file in work; index -1
    // (and no file) when the file loop has ended.
    virtual void ReportFile(int index, const SourceListing::File* file) = 0;
    // The run has ended so; nothing more is reported for it.
    virtual void ReportRunEnd(RunEnd end) = 0;

protected:
    ~RunView() = default;
};
