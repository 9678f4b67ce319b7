// The folder levels of a destination folder text, in the order they must
// exist: for D:\NEW\SUB, "D:\NEW" and then "D:\NEW\SUB". The text is split
// at whole-character backslashes only: no byte of a multibyte character
// splits it. A drive alone, a root or a
// relative text gives nothing to create. Portable: no windows.h.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> DestFolderLevels(const char* folder);
