// What the file layer refused, as the person is told it: the file by the
// name it has for them (a piece's real name, never the name it has in a
// work folder), the disk of a set it is on, and the system's error code.
#pragma once

#include <string>

#include "file.h"

struct FileFault {
    std::string path;          // empty when no one file is to blame
    unsigned long osError = 0;  // the system's error code; 0 when it gave none
    int disk = 0;              // the disk of a set the file is on (1 for the first); 0 for no set
};

// The fault `error` reports, told as `path`.
inline FileFault FaultOf(const CFileException& error, std::string path, int disk = 0)
{
    return { std::move(path), static_cast<unsigned long>(error.m_lOsError), disk };
}

// The fault of the call on `path` that has just failed: the system's last error.
inline FileFault LastFault(std::string path, int disk = 0)
{
    return { std::move(path), ::GetLastError(), disk };
}

// The fault of a copy from `sourcePath` to `destPath`: told as the source
// when the source failed, else as the copy's own name (the copy is made
// under a work name).
inline FileFault FaultOfCopy(const CFileException& error, const char* sourcePath, const char* destPath)
{
    return FaultOf(error, error.m_strFileName == sourcePath ? sourcePath : destPath);
}
