// The bare name of a path: what follows its last backslash or colon, the
// one way the engine takes a file's name from a path.
#pragma once

#include <string>

std::wstring BareNameOf(const wchar_t* path);
// The same for a path in the code page, split by whole characters (the
// second byte of a double-byte character is never taken for a backslash).
std::string BareNameOf(const char* path);
// A bare name in the code page as the file system compares it (ASCII
// letters upper-cased, by whole characters).
std::string NameKey(const std::string& name);
