// RunWindow: the main window as a run of the Copy command shows in it: the
// status line, the job's paths and boxes, the lists, the selected entry and
// the Copy button. The run's host (run_host.h) calls it on the window's
// thread only; the main dialog implements it.
#pragma once

#include <windows.h>

#include "job_script.h"
#include "source_listing.h"

class RunWindow {
public:
    // The window: the owner of the prompts, whose caption and taskbar
    // button show the run's progress.
    virtual HWND RunWindowHandle() const = 0;
    // A job starts: the paths, boxes and selected entry shown now are the
    // job's; every later status selects that entry again.
    virtual void TakeShownJob() = 0;
    // A scripted job's paths and boxes, shown.
    virtual void ShowJob(const JobEntry& job) = 0;
    // The file list shows the listing's files (the first one selected), the
    // folder list its folders.
    virtual void ShowListing(const SourceListing& listing) = 0;
    // Entry `index` of the file list is taken out.
    virtual void RemoveEntry(int index) = 0;
    // Entry `index` of the file list (the file in work) is selected, unless
    // it is already.
    virtual void SelectEntry(int index) = 0;
    // The status line shows `status`; the paths, boxes and the job's
    // selected entry are written again with it.
    virtual void ShowStatus(const char* status) = 0;
    // The same at a job's end, with the file list left unpainted: the lists
    // are refilled next, by the next job or the run's end.
    virtual void ShowJobEndStatus(const char* status) = 0;
    // Copy is enabled again after a run: `always` after an early end, else
    // when files are listed and a destination is set.
    virtual void EnableCopy(bool always) = 0;

protected:
    ~RunWindow() = default;
};
