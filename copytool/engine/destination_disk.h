// The destination disk of a job as the copy engine sees it: the
// destination folder's listing, the disk's measures and the room on it
// (kept by TransferPlan's rule), and the work folder that copies and pieces
// are written in. What it knows holds until the next question, at which
// the person may put in another disk; such a disk is prepared before
// anything on it is measured.
#pragma once

#include <string>

#include "disk_changes.h"
#include "folder_view.h"
#include "work_folders.h"

class DestinationDisk {
public:
    explicit DestinationDisk(DiskChanges& changes) : m_changes(changes), m_listing(changes) {}

    // A job starts with the destination folder text `folder`: the cluster
    // size of its disk is taken for the job's room (kept across questions).
    void StartJob(const char* folder);
    // The job's end: the work folder goes.
    void EndJob() { DropWorkFolder(); }
    const std::string& Folder() const { return m_listing.Folder(); }
    // The destination folder's listing.
    FolderView& Listing() { return m_listing; }
    // The exact path of the file `name` in the destination folder.
    std::string PathOf(const char* name) const { return m_listing.PathOf(name); }

    // The measures of the disk in the drive, taken once since the last question.
    struct Measures {
        long long clusterBytes;
        long long fileSizeLimit;
    };
    Measures Measure();
    // The cluster size taken when the job started.
    long long JobClusterBytes() const { return m_jobClusterBytes; }

    // True when the room (measured now if not known) surely holds `length`
    // bytes whole; false may be wrong, and is then measured afresh.
    bool SurelyFits(long long length);
    // The room measured now, with the job's cluster size, and kept.
    long long MeasureRoom();
    // A copy of `length` bytes was written: the room is reckoned down by it.
    void TakeRoom(long long length);
    // The run writes beside the reckoning: the room is measured afresh.
    void ForgetRoom() { m_roomKnown = false; }

    // Makes the destination folder and removes what a run that was cut off
    // left there, once since the last question.
    void PrepareOnce();
    // Asks for another disk (prompt 1, 2 or 7); when the person answers
    // OK, the disk now in the drive is prepared. False when they cancel.
    bool AskForAnother(PromptKind kind, long long number1 = 0, long long number2 = 0);

    // The work folder of copies and pieces on the disk in the drive, made
    // when first needed (empty when it cannot be), and the path of a file in it.
    const std::string& WorkFolderPath();
    std::string WorkPathOf(const std::string& name) { return m_work.PathOf(name); }
    WorkFolder& Work() { return m_work; }
    // Removes the work folder with its contents (before a disk may be taken out).
    void DropWorkFolder() { m_work.Remove(); }

private:
    // Drops what was known when a question came since it was gathered.
    void Renew();
    void Prepare();

    DiskChanges& m_changes;
    FolderView m_listing;
    WorkFolder m_work;
    long long m_jobClusterBytes = 0;
    unsigned m_asked = 0;  // the count of questions what follows was gathered at
    bool m_prepared = false;
    bool m_measured = false;
    Measures m_measures = { 0, 0 };
    bool m_roomKnown = false;
    bool m_roomReckoned = false;  // measured, then reduced by the run's copies
    long long m_room = 0;
};
