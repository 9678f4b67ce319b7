// Which files of a restore job's source belong to a divided set rather
// than stand alone: copied as files, they would pass for whole files.
#pragma once

#include <string>

#include "folder_view.h"

// The number of the numbered piece `name` ("X.003" gives 3; the set's file
// is then "X", and the piece lies on the set's fourth disk); -1 for a name
// without a piece's three-digit number.
int PieceNumberOf(const std::string& name);

// True for a split-information file, the first piece of a set ("X" beside
// "X.$I$") and a numbered piece beside its set's file ("X.001" beside
// "X.$I$"), `name` being a bare name in the folder `source` shows.
bool BelongsToASet(FolderView& source, const char* name);
