// Splitting a path into drive, folder, name and extension, as the C
// runtime's path splitting does, by whole characters of the programs' UTF-8
// text. Portable: no windows.h.
#pragma once

#include "cstring.h"

struct PathParts {
    CString drive;   // "C:" when the second byte is a colon, else empty
    CString folder;  // up to and including the last backslash or slash
    CString name;    // the rest up to its last point
    CString ext;     // from that point on, the point included
};

PathParts SplitPath(const char* path);
