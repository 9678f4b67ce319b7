// Which files of a restore job's source belong to a divided set rather
// than stand alone: copied as files, they would pass for whole files.
#pragma once

#include "folder_view.h"

// True for a split-information file, the first piece of a set ("X" beside
// "X.$I$") and a numbered piece beside its set's file ("X.001" beside
// "X.$I$"), `name` being a bare name in the folder `source` shows.
bool BelongsToASet(FolderView& source, const char* name);
