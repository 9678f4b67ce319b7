// What must hold on the disks and in a restore's destination after every
// step of a session, whatever the program was asked to do. Each failure
// says which disk or folder, which file, and why. With `repair`, what is
// found wrong is also put right (a partial file or a leftover removed), so
// a session that goes on reports each fault once.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "disk_set.h"
#include "exact_files.h"
#include "source_model.h"


// On one disk: a file under a name the source had, with no split
// information beside it, is exactly some version of that name; a first
// piece is the start of one. With `leftoversCount` (the last run ended by
// itself), the disk holds nothing but the user's items, names the source
// had, their pieces and split-information files.
std::vector<std::string> CheckDiskFiles(const DiskSet& disks, size_t disk, const SourceModel& model,
                                        bool leftoversCount, bool repair);

// An entry of a restore's destination as it was before a run.
struct EntryState {
    EntryFacts facts;
    std::string bytes;  // of a file
};
using FolderState = std::map<std::wstring, EntryState>;
FolderState StateOf(const std::wstring& folder);
// True when `name` is in `folder` exactly as in `before` (bytes, times,
// attributes), or absent from both.
bool AsBefore(const FolderState& before, const std::wstring& folder, const std::wstring& name);

// How a restore into a folder ended, and what it must have left there.
struct RestoreEnd {
    bool endedByItself = true;  // else its work folder may stay until the next run
    bool newerOnly = false;
    std::vector<std::wstring> joined;        // whole under their names
    std::vector<std::wstring> keptAsBefore;  // joins that ended early
};

// A restore's destination: no file of it gone, no split information; every file the run
// wrote under a name the source had is exactly some version of it, any
// other a file of the disks (what it left alone may be the user's own);
// the files in `joined` are there, those in `keptAsBefore` exactly as
// before or still absent; with Newer Only a file newer than every version
// of its name is kept; a run that ended by itself and wrote there left no
// work folder.
std::vector<std::string> CheckRestoredFolder(const std::wstring& folder, const FolderState& before,
                                             const DiskSet& disks, const SourceModel& model, const RestoreEnd& end);
