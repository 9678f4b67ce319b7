// The names under which the program writes what is not finished yet: a
// copy, a piece or a joined file becomes visible under its own name only
// when it is complete, so a process that dies midway leaves nothing that
// passes for a good file. These names are never listed as files to copy.
// Portable: no windows.h.
#pragma once

#include <string>

// A piece or a joined file in work lies beside its final name, with this suffix.
extern const char kWorkSuffix[];
// Whole-file copies are written in this folder inside the destination
// folder and renamed out of it: a new name is then made only once in the
// (possibly large) destination folder.
extern const char kWorkFolderName[];

// True for a name the program writes unfinished output under.
bool IsWorkName(const char* name);
// `path` with the work suffix.
std::string WorkPathBeside(const char* path);
