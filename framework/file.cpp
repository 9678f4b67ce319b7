#include "file.h"

namespace {

// 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
const long long kEpochDifference = 116444736000000000LL;
const long long kTicksPerSecond = 10000000LL;

long long SecondsFromFileTime(const FILETIME& time)
{
    const long long ticks = (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    if (ticks == 0)
        return 0;
    return (ticks - kEpochDifference) / kTicksPerSecond;
}

FILETIME FileTimeFromSeconds(long long seconds)
{
    const unsigned long long ticks = static_cast<unsigned long long>(seconds * kTicksPerSecond + kEpochDifference);
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return time;
}

// The volume-size query on an open handle (ntdll), which needs no path
// and no second open of the volume: the copy loops ask it after every block.
struct VolumeFullSize {
    LARGE_INTEGER totalUnits;
    LARGE_INTEGER callerAvailableUnits;
    LARGE_INTEGER actualAvailableUnits;
    ULONG sectorsPerUnit;
    ULONG bytesPerSector;
};
const int kFileFsFullSizeInformation = 7;
typedef LONG(WINAPI* QueryVolumeFunction)(HANDLE, void* ioStatus, void* buffer, ULONG length, int infoClass);

QueryVolumeFunction VolumeQuery()
{
    static const QueryVolumeFunction query = reinterpret_cast<QueryVolumeFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQueryVolumeInformationFile")));
    return query;
}

}  // namespace

long long CFile::GetVolumeFreeBytes() const
{
    const QueryVolumeFunction query = VolumeQuery();
    if (!query || m_hFile == INVALID_HANDLE_VALUE)
        return -1;
    ULONG_PTR ioStatus[2] = {};
    VolumeFullSize size = {};
    if (query(m_hFile, ioStatus, &size, sizeof size, kFileFsFullSizeInformation) < 0)
        return -1;
    return size.callerAvailableUnits.QuadPart * size.sectorsPerUnit * size.bytesPerSector;
}

CFileException::Cause CFileException::CauseFromOsError(DWORD osError)
{
    switch (osError) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return fileNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return accessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return sharingViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    default:
        return generic;
    }
}

CFile::~CFile()
{
    Abort();
}

bool CFile::Open(const char* path, UINT flags, CFileException* error)
{
    Abort();
    m_strFileName = path;

    DWORD access = GENERIC_READ;
    switch (flags & 3) {
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default: break;
    }
    DWORD share = 0;
    switch (flags & 0x70) {
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: break;  // exclusive
    }
    DWORD disposition = OPEN_EXISTING;
    if (flags & modeCreate)
        disposition = (flags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    m_hFile = CreateFileA(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_hFile == INVALID_HANDLE_VALUE) {
        const DWORD osError = GetLastError();
        if (error)
            *error = CFileException(CFileException::CauseFromOsError(osError), osError, path);
        return false;
    }
    return true;
}

UINT CFile::Read(void* buffer, UINT count)
{
    DWORD read = 0;
    if (count == 0)
        return 0;
    if (!ReadFile(m_hFile, buffer, count, &read, nullptr))
        ThrowLastError();
    return read;
}

void CFile::Write(const void* buffer, UINT count)
{
    DWORD written = 0;
    if (count == 0)
        return;
    if (!WriteFile(m_hFile, buffer, count, &written, nullptr))
        ThrowLastError();
    if (written != count)
        throw CFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

long long CFile::SeekToEnd()
{
    LARGE_INTEGER zero = {};
    LARGE_INTEGER position = {};
    if (!SetFilePointerEx(m_hFile, zero, &position, FILE_END))
        ThrowLastError();
    return position.QuadPart;
}

long long CFile::GetLength() const
{
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(m_hFile, &size))
        ThrowLastError();
    return size.QuadPart;
}

void CFile::Close()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    const HANDLE handle = m_hFile;
    m_hFile = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle))
        ThrowLastError();
}

void CFile::Abort()
{
    if (m_hFile != INVALID_HANDLE_VALUE) {
        CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }
}

void CFile::ThrowLastError() const
{
    const DWORD osError = GetLastError();
    throw CFileException(CFileException::CauseFromOsError(osError), osError, m_strFileName);
}

bool CFile::GetStatus(const char* path, CFileStatus& status)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return false;
    status.m_ctime = SecondsFromFileTime(data.ftCreationTime);
    status.m_atime = SecondsFromFileTime(data.ftLastAccessTime);
    status.m_mtime = SecondsFromFileTime(data.ftLastWriteTime);
    status.m_size = (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    status.m_attribute = static_cast<BYTE>(data.dwFileAttributes);
    return true;
}

void CFile::SetStatus(const char* path, const CFileStatus& status)
{
    const DWORD current = GetFileAttributesA(path);
    if (current == INVALID_FILE_ATTRIBUTES)
        throw CFileException(CFileException::fileNotFound, GetLastError(), path);
    // A read-only file takes no new times: lift the flag first, the final
    // attributes are set below.
    if (current & FILE_ATTRIBUTE_READONLY) {
        if (!SetFileAttributesA(path, current & ~FILE_ATTRIBUTE_READONLY))
            throw CFileException(CFileException::accessDenied, GetLastError(), path);
    }
    if (status.m_ctime || status.m_atime || status.m_mtime) {
        const HANDLE handle = CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD osError = GetLastError();
            throw CFileException(CFileException::CauseFromOsError(osError), osError, path);
        }
        const FILETIME created = FileTimeFromSeconds(status.m_ctime);
        const FILETIME accessed = FileTimeFromSeconds(status.m_atime);
        const FILETIME written = FileTimeFromSeconds(status.m_mtime);
        const BOOL ok = SetFileTime(handle, status.m_ctime ? &created : nullptr, status.m_atime ? &accessed : nullptr,
                                    status.m_mtime ? &written : nullptr);
        const DWORD osError = GetLastError();
        CloseHandle(handle);
        if (!ok)
            throw CFileException(CFileException::CauseFromOsError(osError), osError, path);
    }
    DWORD attributes = status.m_attribute & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                             FILE_ATTRIBUTE_ARCHIVE);
    if (attributes == 0)
        attributes = FILE_ATTRIBUTE_NORMAL;
    if (!SetFileAttributesA(path, attributes))
        throw CFileException(CFileException::accessDenied, GetLastError(), path);
}
