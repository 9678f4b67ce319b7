/*
 * Answers the copy engine's space questions about a path's drive through the Windows volume calls,
 * and creates missing destination folder levels. DriveRoot turns the path's drive number into a
 * root text such as "D:\" or into a null query. Each measure passes that query to one volume call
 * and gives 0 (kNoFileSizeLimit for the largest file) when the drive cannot be named or the call
 * fails.
 */
#include "disk_measures.h"

#include <ctype.h>

#include <string>

#include "dest_folders.h"
#include "path_tests.h"
#include "transfer_plan.h"
#include "wide_text.h"

namespace {

// The root to query for `path`'s drive: null for the current drive. False
// for a number that names no drive letter.
bool DriveRoot(const char* path, char root[4], const char** query)
{
    const int drive = GetDriveNumber(path);
    *query = nullptr;
    // No drive letter: the volume calls get a null root and measure the current drive.
    if (drive == 0)
        return true;
    // A colon after a non-letter gives a number outside 1 to 26; for example "1:" gives 49 - 64 =
    // -15, and the measure reports failure.
    if (drive < 1 || drive > 26)
        return false;
    root[0] = static_cast<char>('A' + drive - 1);
    root[1] = ':';
    root[2] = '\\';
    root[3] = '\0';
    *query = root;
    return true;
}

}  // namespace

int GetDriveNumber(const char* path)
{
    // Testing path[0] first keeps an empty path from reading past its terminator.
    if (path[0] == '\0' || path[1] != ':')
        return 0;
    return toupper(static_cast<unsigned char>(path[0])) - 64;
}

long long GetClusterBytes(const char* path)
{
    char root[4];
    const char* query;
    if (!DriveRoot(path, root, &query))
        return 0;
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    if (!GetDiskFreeSpaceW(query ? WideFromUtf8(query).c_str() : nullptr, &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters))
        return 0;
    // For example 8 sectors of 512 bytes make a 4096-byte cluster.
    return static_cast<long long>(sectorsPerCluster) * bytesPerSector;
}

long long GetFreeBytes(const char* path)
{
    char root[4];
    const char* query;
    if (!DriveRoot(path, root, &query))
        return 0;
    ULARGE_INTEGER available, total, totalFree;
    if (!GetDiskFreeSpaceExW(query ? WideFromUtf8(query).c_str() : nullptr, &available, &total, &totalFree))
        return 0;
    const unsigned long long bytes = available.QuadPart;
    // The unsigned count is capped at the largest long long so that it never turns negative.
    return bytes > 0x7FFFFFFFFFFFFFFFULL ? 0x7FFFFFFFFFFFFFFFLL : static_cast<long long>(bytes);
}

long long GetFreeBytes(const CFile& openFile, const char* path)
{
    const long long bytes = openFile.GetVolumeFreeBytes();
    // A negative figure means the handle could not tell.
    return bytes >= 0 ? bytes : GetFreeBytes(path);
}

long long GetFileLength(const char* path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return 0;
    const long long length = file.GetLength();
    file.Abort();
    return length;
}

long long GetLargestFileBytes(const char* path)
{
    char root[4];
    const char* query;
    if (!DriveRoot(path, root, &query))
        return kNoFileSizeLimit;
    wchar_t fileSystem[MAX_PATH + 1] = L"";
    if (!GetVolumeInformationW(query ? WideFromUtf8(query).c_str() : nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                               fileSystem, MAX_PATH + 1))
        return kNoFileSizeLimit;
    return LargestFileBytes(Utf8FromWide(fileSystem).c_str());
}

void CreateDestFolders(const char* folder)
{
    for (const std::string& level : DestFolderLevels(folder)) {
        // The result of CreateDirectoryW is not checked here.
        if (!IsFolder(level.c_str()))
            CreateDirectoryW(WideFromUtf8(level).c_str(), nullptr);
    }
}
