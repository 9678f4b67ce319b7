// The program's work folders on a disk (work_names.h): made where a copy,
// a piece or a joined file is written, removed with their contents when the
// work is done, and found again as leftovers of a run that was cut off.
#pragma once

#include <string>

#include "work_names.h"

// The work folder of that kind inside the destination folder text `folder`
// (as the dialog holds it), in the form the wide functions take even near
// the path-length limit.
std::wstring WorkFolderPath(const char* folder, WorkFolderKind kind);
// `folder` + a backslash + `name`, in that form.
std::wstring PathInFolder(const std::wstring& folder, const std::wstring& name);
// Makes the (hidden) folder; true when it is there now.
bool MakeWorkFolder(const std::wstring& path);
// Removes every file in the work folder but `keep` (a full path; empty for
// none), then the folder itself when nothing is kept.
void RemoveWorkFolder(const std::wstring& path, const std::wstring& keep = std::wstring());
// Removes both work folders inside the destination folder text `folder`,
// with what a run that was cut off left in them; `keep` stays.
void RemoveLeftovers(const char* folder, const std::wstring& keep = std::wstring());
