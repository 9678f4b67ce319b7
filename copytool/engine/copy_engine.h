// The copy engine: decides for each listed file of a job which copy it
// gets (passed over, copied whole, divided across disks, or taken as the
// first piece of a restore chain) and hands it to the object that does
// that copy. It needs no window: it reaches the person only through the
// CopyOperator, and says how each file ended (step_result.h).
#pragma once

#include "copy_operator.h"
#include "destination_disk.h"
#include "disk_changes.h"
#include "dividing_copy.h"
#include "folder_view.h"
#include "job_settings.h"
#include "restore_chain.h"
#include "restored_files.h"
#include "step_result.h"
#include "whole_file_copy.h"

class CopyEngine {
public:
    explicit CopyEngine(CopyOperator& person);

    // The start of a run of the Copy command (not of its nested runs).
    void StartRun() { m_restored.Clear(); }
    // Takes the settings of a job and measures its destination.
    void StartJob(const JobSettings& job);
    // The end of a job, however it ended: the work folder of its copies and
    // pieces goes. A restore's joined file in work stays for the next disk.
    void EndJob() { m_dest.EndJob(); }

    // Copies the listed file `name` (its exact name) from the job's source
    // folder into its destination folder: whole when it fits into the room
    // on the destination disk, else, after asking for another disk (prompt
    // 1), divided. With Newer Only, a file that the job's listings of both
    // folders show up to date, and that fits, is passed over without a
    // file-system call of its own.
    StepResult CopyFile(const char* name);

    // The restore chain of the job's disks, and the whole-file copy.
    RestoreChain& Chain() { return m_chain; }
    WholeFileCopy& WholeCopy() { return m_whole; }

private:
    // Prepares the destination disk and lists both folders, once since the
    // last question.
    void LookAtFolders();
    // Whether the file at `sourcePath` fits whole into the room measured now:
    // its `length` and the `room` are those measured.
    bool FitsNow(const std::string& sourcePath, long long& length, long long& room);
    StepResult CopyWhole(const std::string& sourcePath, const std::string& destPath, long long length);
    StepResult Divide(const std::string& sourcePath, const std::string& destPath);

    DiskChanges m_changes;
    FolderView m_source;
    DestinationDisk m_dest;
    RestoredFiles m_restored;
    WholeFileCopy m_whole;
    DividingCopy m_division;
    RestoreChain m_chain;
    bool m_newerOnly = false;
    bool m_restore = false;
    int m_jobIndex = 0;
};
