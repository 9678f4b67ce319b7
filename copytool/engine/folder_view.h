// One folder of a job as the job has seen it since the last question: its
// listing, taken once and asked before the file system, and the prefix of
// the exact paths of its files. What was listed before the person could
// change a disk is dropped.
#pragma once

#include <string>
#include <vector>

#include "disk_changes.h"
#include "folder_snapshot.h"
#include "source_listing.h"

class FolderView {
public:
    explicit FolderView(const DiskChanges& changes) : m_changes(changes) {}

    // A job starts on the folder text `folder`, whose files' exact paths
    // start with `prefix` (empty, or ending in a separator): nothing is
    // listed yet.
    void Start(const std::string& folder, const std::string& prefix);
    // The file list's own listing of the folder stands for a listing of it.
    void Adopt(const std::vector<SourceListing::File>& files);
    // Lists the folder when it was not listed since the last question.
    void List();
    bool Listed();

    const std::string& Folder() const { return m_folder; }
    // The exact path of the file `name` in the folder.
    std::string PathOf(const char* name) const { return m_prefix + name; }
    // Asked of the listing: Unknown when it was not listed or cannot tell.
    FolderSnapshot::Lookup Find(const char* name, FolderSnapshot::Entry* entry);
    // Asked of an exact path: Unknown too when the path is not in the folder.
    FolderSnapshot::Lookup FindPath(const char* path, FolderSnapshot::Entry* entry);
    // True when `path`.$I$ is there: asked of the listing where it can tell.
    bool HasSplitInfoBeside(const char* path);
    // The file at `path` may have been written: asked of the file system from now on.
    void ForgetPath(const char* path);

private:
    // Drops the listing when a question came since it was taken.
    void Renew();
    // The bare name of `path` when it lies in this folder, else null.
    const char* NameIn(const char* path) const;

    const DiskChanges& m_changes;
    unsigned m_asked = 0;  // the count of questions the listing was taken at
    bool m_listed = false;
    std::string m_folder;
    std::string m_prefix;  // the folder text with its separator
    FolderSnapshot m_snapshot;
};
