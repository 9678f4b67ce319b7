// The names under which the program keeps what is not finished yet. A copy,
// a piece or a joined file is written inside a hidden work folder of the
// program in the folder it belongs to, and takes its own name there only
// when it is complete: a process that dies midway leaves nothing that
// passes for a good file, and nothing of the user's is ever overwritten,
// hidden or removed because its name looks like one of ours. The work
// folders' names carry a fixed 128-bit tag, so that a folder of that name
// is the program's own; a user's folder named like the old "ZELTRA.$W$" is
// just a folder. Portable: no windows.h.
#pragma once

#include <string>

enum class WorkFolderKind {
    Copy,    // whole-file copies and pieces in work
    Joined,  // the joined file of a restore, kept across the disks of the chain
};

// The tagged name of the work folder of that kind, as a run of an older
// version named it; a run now adds its instance (see below).
const char* WorkFolderName(WorkFolderKind kind);
// The work folder of that kind of one running instance of the program: the
// tagged name, a point and `instance` in 8 hex digits. Two instances copying
// into one folder work in folders of their own.
std::string WorkFolderName(WorkFolderKind kind, unsigned long instance);
// A pattern that a directory search matches every work folder's name with.
extern const char kWorkFolderPattern[];

// True for the bare name of a work folder, either kind, with or without an
// instance, as the file system compares names (without regard to case).
bool IsWorkFolderName(const char* name);
