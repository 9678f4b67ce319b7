// Whole-file copy with the Newer Only test, the disk measures every space
// decision rests on, and the creation of destination folders.
#include <ctype.h>

#include <memory>
#include <string>

#include "copy_dlg.h"
#include "dest_folders.h"
#include "directory_search.h"
#include "file.h"

namespace {

const int kBufferSize = 65536;
const long long kMaxTransfer = 65535;

// The root to query for drive `drive` (0: the current drive, given as null).
// False for a number that names no drive letter.
bool DriveRoot(int drive, char root[4])
{
    if (drive == 0)
        return true;
    if (drive < 1 || drive > 26)
        return false;
    root[0] = static_cast<char>('A' + drive - 1);
    root[1] = ':';
    root[2] = '\\';
    root[3] = '\0';
    return true;
}

// Thrown inside the transfer when the destination disk has no room left
// for the rest of the file.
struct NoRoomLeft {};

// Removes a destination that must not be taken for a good copy later.
void RemoveFile(const char* path)
{
    SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path);
}

}  // namespace

int CCopyDlg::GetDriveNumber(const char* path)
{
    if (path[0] == '\0' || path[1] != ':')
        return 0;
    return toupper(static_cast<unsigned char>(path[0])) - 64;
}

long long CCopyDlg::GetClusterBytes(const char* path)
{
    char root[4];
    if (!DriveRoot(GetDriveNumber(path), root))
        return 0;
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    if (!GetDiskFreeSpaceA(GetDriveNumber(path) ? root : nullptr, &sectorsPerCluster, &bytesPerSector, &freeClusters,
                           &totalClusters))
        return 0;
    return static_cast<long long>(sectorsPerCluster) * bytesPerSector;
}

long long CCopyDlg::GetFreeBytes(const char* path)
{
    char root[4];
    if (!DriveRoot(GetDriveNumber(path), root))
        return 0;
    // The bytes this user may still write (quotas included), in 64 bits.
    ULARGE_INTEGER available, total, totalFree;
    if (!GetDiskFreeSpaceExA(GetDriveNumber(path) ? root : nullptr, &available, &total, &totalFree))
        return 0;
    const unsigned long long bytes = available.QuadPart;
    return bytes > 0x7FFFFFFFFFFFFFFFULL ? 0x7FFFFFFFFFFFFFFFLL : static_cast<long long>(bytes);
}

long long CCopyDlg::GetFreeBytes(const CFile& openFile, const char* path)
{
    const long long bytes = openFile.GetVolumeFreeBytes();
    return bytes >= 0 ? bytes : GetFreeBytes(path);
}

long long CCopyDlg::GetFileLength(const char* path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return 0;
    const long long length = file.GetLength();
    file.Abort();
    return length;
}

void CCopyDlg::CreateDestFolders(const char* folder)
{
    // Failures surface later, when a file cannot be created in the folder.
    for (const std::string& level : DestFolderLevels(folder)) {
        if (!IsFolder(level.c_str()))
            CreateDirectoryA(level.c_str(), nullptr);
    }
}

bool CCopyDlg::IsUpToDate(const char* path, long long lastWriteTime)
{
    DirectorySearch search;
    if (!search.First(path))
        return false;
    search.Close();
    CFileStatus status;
    if (!CFile::GetStatus(path, status))
        return false;
    return status.m_mtime >= lastWriteTime;
}

int CCopyDlg::CopyOneFile(const char* sourcePath, const char* destPath)
{
    CFileStatus status;
    bool haveStatus = CFile::GetStatus(sourcePath, status);
    if (m_bNewerOnly && haveStatus && IsUpToDate(destPath, status.m_mtime))
        return 0;
    // Measured only now: a run over up-to-date files queries no drive.
    const long long cluster = GetClusterBytes(destPath);

    long long room = GetFreeBytes(destPath) - 2 * cluster;
    long long transfer = room - kMaxTransfer > 0 ? kMaxTransfer : room;

    // Exclusive opens: the destination's create fails while the source is
    // held, so a copy of a file onto itself never truncates it.
    CFile source;
    if (!source.Open(sourcePath, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary)) {
        AskOperator(6, "", 0, 0);
        return -1;
    }
    CFile dest;
    if (!dest.Open(destPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary)) {
        source.Abort();
        AskOperator(6, "", 0, 0);
        return -1;
    }

    try {
        if (!haveStatus)
            haveStatus = CFile::GetStatus(sourcePath, status);
        if (!haveStatus)
            throw CFileException(CFileException::generic, GetLastError(), sourcePath);
        const long long length = source.GetLength();
        std::unique_ptr<char[]> buffer(new char[kBufferSize]);
        long long copied = 0;
        for (;;) {
            if (transfer <= 0) {
                // The reserve is reached. The end of the file may still fit
                // into the part of the last cluster already taken.
                if (copied >= length)
                    break;
                const long long slack = cluster > 0 ? (cluster - copied % cluster) % cluster : 0;
                if (length - copied > slack)
                    throw NoRoomLeft();
                transfer = slack;
            }
            const UINT got = source.Read(buffer.get(), static_cast<UINT>(transfer));
            if (got == 0)
                break;
            dest.Write(buffer.get(), got);
            copied += got;
            room = GetFreeBytes(dest, destPath) - 2 * cluster;
            if (room - transfer <= 0)
                transfer = room;
        }
        source.Close();
        dest.Close();
        if (copied != length)
            throw CFileException(CFileException::generic, 0, sourcePath);
        CFile::SetStatus(destPath, status);
    } catch (...) {
        // A partial copy bears a fresh time stamp: left behind, a later
        // Newer Only run would take it for an up-to-date copy.
        source.Abort();
        dest.Abort();
        RemoveFile(destPath);
        AskOperator(6, "", 0, 0);
        return -1;
    }
    return 0;
}
