// The bare name of a path, and a name as the file system compares it: the
// one way the engine takes a file's name from a path and compares names.
#pragma once

#include <string>

// What follows the path's last backslash or colon.
std::string BareNameOf(const char* path);
// A bare name as the file system compares it (the system's upper-case
// table, not ASCII alone).
std::string NameKey(const std::string& name);
