// What must hold on the disks and in a restore's destination after every
// step of a session, whatever the program was asked to do. Each failure
// says which disk or folder, which file, and why. With `repair`, what is
// found wrong is also put right (a partial file or a leftover removed), so
// a session that goes on reports each fault once.
#pragma once

#include <string>
#include <vector>

#include "disk_set.h"
#include "source_model.h"


// On one disk: a file under a name the source had, with no split
// information beside it, is exactly some version of that name; a first
// piece is the start of one. With `leftoversCount` (the last run ended by
// itself), the disk holds nothing but the user's items, names the source
// had, their pieces and split-information files.
std::vector<std::string> CheckDiskFiles(const DiskSet& disks, size_t disk, const SourceModel& model,
                                        bool leftoversCount, bool repair);

// A restore's destination: only names the disks hold, no split
// information, no work names; every file under a name the source had is
// exactly some version of it; every file in `joined` is there.
std::vector<std::string> CheckRestoredFolder(const std::wstring& folder, const DiskSet& disks, const SourceModel& model,
                                             const std::vector<std::wstring>& joined);
