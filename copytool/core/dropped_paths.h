// What a drop of files from Explorer puts into a path field: the paths as
// Explorer hands them over, whole ("C:\dir\name", "\\server\share\name").
// Portable.
#pragma once

#include <string>
#include <vector>

// The folder that holds `path`, with a backslash at its end only when it is
// a root ("C:\dir", "C:\", "\\server\share\"); empty for a root itself or
// a name without a folder.
std::wstring FolderOf(const std::wstring& path);

// The source path of a drop: one name itself, a folder or a file; several
// names of one folder, that folder; anything else, nothing (empty).
std::wstring DroppedSource(const std::vector<std::wstring>& names);
