// The path tests of the source browser and the copy engine: does a text
// name a folder, does it (or a pattern) name a file.
#pragma once

#include <string>

// True for a drive alone ("A:" or "A:\") or an existing folder (one
// trailing backslash ignored). Texts of 256 bytes or more name nothing.
bool IsFolder(const char* path);
// True when the path or pattern has a first match that is not a folder.
bool IsFile(const char* path);
// The name of the first match of `pattern` when it is a file; empty when
// there is none or it is a folder.
std::string FirstFileName(const char* pattern);
