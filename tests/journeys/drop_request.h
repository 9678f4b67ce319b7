// How a test hands the drop hook (drop_hook.cpp) a drop: it writes the
// request into a file mapping named for the process that takes the drop,
// then sends that process's window the registered message below.
#pragma once

#include <windows.h>

#include <cwchar>

const wchar_t kDropRequestMessage[] = L"ZELTRA tests: drop request";

// The point of the drop on the screen, then `namesBytes` bytes of names in UTF-16, each ended by a zero and the
// list by another.
struct DropRequest {
    POINT point;
    DWORD namesBytes;
};

inline void DropRequestMapping(DWORD processId, wchar_t (&name)[64])
{
    std::swprintf(name, 64, L"ZeltraDropRequest%lu", static_cast<unsigned long>(processId));
}
