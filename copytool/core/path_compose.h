// Composing a path from a folder text and a name. Portable.
#pragma once

#include "cstring.h"

// `folder`, a backslash unless the folder ends in a backslash or a colon
// (as whole characters), then `name`. An empty folder adds no backslash:
// a relative source stays relative instead of turning into the drive's root.
CString JoinPath(const CString& folder, const char* name);
