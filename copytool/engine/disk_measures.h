// The disk measures every space decision of the copy engine rests on, and
// the creation of destination folders. A path without a drive letter is
// measured on the current drive. Byte counts are 64-bit. A drive that
// cannot be queried (no disk, no such letter) measures 0, so that the
// Copy command asks for another disk.
#pragma once

#include "file.h"

// 1 for A to 26 for Z when the path's second character is a colon, else 0.
int GetDriveNumber(const char* path);
long long GetClusterBytes(const char* path);
// The bytes this user may still write on the drive (quotas included).
long long GetFreeBytes(const char* path);
// The same figure asked through an open file's handle (cheaper, for the
// measure after every block); by `path` when the handle cannot tell.
long long GetFreeBytes(const CFile& openFile, const char* path);
// The length of the file, opened shared for reading; 0 when it cannot be opened.
long long GetFileLength(const char* path);
// The largest file the drive's volume holds, from its file-system name.
long long GetLargestFileBytes(const char* path);
// Every missing folder level of a destination folder text, created in
// order; failures surface later, when a file cannot be created there.
void CreateDestFolders(const char* folder);
