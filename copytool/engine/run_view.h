// The window as a run of the Copy command sees it: the operator's prompts,
// status line and right-button stop, and what the run shows as it goes.
// The main dialog is the view of every real run; it decides nothing.
#pragma once

#include "copy_operator.h"
#include "job_script.h"
#include "source_listing.h"

class RunView : public CopyOperator {
public:
    // A scripted job is about to run: its paths and boxes are shown.
    virtual void ShowJob(const JobEntry& job) = 0;
    // The run works through `listing` from now on: the file list shows its
    // files (its first entry selected), the folder list its folders.
    virtual void ShowListing(const SourceListing& listing) = 0;
    // The restore steps took entry `index` out of the listing.
    virtual void RemoveEntry(int index) = 0;
    // A job starts: the view takes in what it shows (the selected entry
    // included, which it selects again with every later status) and
    // disables Copy.
    virtual void ShowJobStart() = 0;
    // The paths and boxes the view shows: the job of a run without a script.
    virtual JobEntry ShownJob() const = 0;
    // Entry `index` is the file in work, selected now (`paintNow`) or with
    // the view's next paint; -1 when the file loop has ended (the last file
    // in work stays selected).
    virtual void ShowFileInWork(int index, bool paintNow) = 0;
    // A job has ended: `status` is shown and Copy enabled.
    virtual void ShowJobEnd(const char* status) = 0;

protected:
    ~RunView() = default;
};
