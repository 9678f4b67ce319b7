/*
 * Implements CFile over a Win32 file handle. Open maps the mode flags onto CreateFileW and reports
 * failure through an optional CFileException; later operations throw one built from GetLastError
 * and the file's name. Files the object creates can be renamed or deleted through the same handle,
 * with no second open by path. Status times are seconds since 1970, with zero meaning no time, and
 * are converted to and from FILETIME here.
 */
#include "file.h"

#include <algorithm>
#include <vector>

#include "create_attributes.h"
#include "wide_text.h"

namespace {

// 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
const long long kEpochDifference = 116444736000000000LL;
const long long kTicksPerSecond = 10000000LL;

FILETIME FileTimeFromSeconds(long long seconds)
{
    // Example: 1 second gives 10,000,000 + 116,444,736,000,000,000 = 116,444,736,010,000,000
    // ticks, which are split into the low and high 32-bit halves.
    const unsigned long long ticks = static_cast<unsigned long long>(seconds * kTicksPerSecond + kEpochDifference);
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return time;
}

// The volume-size query on an open handle (ntdll), which needs no path
// and no second open of the volume: the copy loops ask it after every block.
struct VolumeFullSize {
    // The layout the full-size query fills: counts are in allocation units, and the last two
    // fields give the size of a unit.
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
    // Looked up once; it is null when ntdll does not export the function, and GetVolumeFreeBytes
    // then reports -1.
    static const QueryVolumeFunction query = reinterpret_cast<QueryVolumeFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQueryVolumeInformationFile")));
    return query;
}

// The attributes a copy carries over: read-only, hidden, system, archive.
DWORD KeptAttributes(BYTE attributes)
{
    // CFileStatus keeps only the low byte of the attributes, which holds all four of these bits.
    // With none of them set the result is FILE_ATTRIBUTE_NORMAL, the value that must stand alone.
    const DWORD kept = attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_ARCHIVE);
    return kept ? kept : FILE_ATTRIBUTE_NORMAL;
}

}  // namespace

long long SecondsFromFileTime(const FILETIME& time)
{
    const long long ticks = (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    // A zero FILETIME stands for no time and gives 0 rather than a date before 1970, matching the
    // zero that SetStatus treats as "leave unchanged".
    if (ticks == 0)
        return 0;
    return (ticks - kEpochDifference) / kTicksPerSecond;
}

long long CFile::GetVolumeFreeBytes() const
{
    const QueryVolumeFunction query = VolumeQuery();
    // -1 means unknown: there is no query function, no open handle, or the query fails.
    if (!query || m_hFile == INVALID_HANDLE_VALUE)
        return -1;
    ULONG_PTR ioStatus[2] = {};
    VolumeFullSize size = {};
    // A negative NTSTATUS is a failure; ioStatus receives the call's I/O status block.
    if (query(m_hFile, ioStatus, &size, sizeof size, kFileFsFullSizeInformation) < 0)
        return -1;
    // Example: 1,000 free units of 8 sectors of 512 bytes each give 4,096,000 bytes.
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
    // Closes without throwing, so an error from closing is lost; a caller who needs that error
    // calls Close first.
    Abort();
}

bool CFile::Open(const char* path, UINT flags, CFileException* error)
{
    // Reopening releases the previous handle first.
    Abort();
    m_strFileName = path;
    const std::wstring wide = WideFromUtf8(path);

    DWORD access = GENERIC_READ;
    // The low two bits choose the access; any other value of these bits gives read access.
    switch (flags & 3) {
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default: break;
    }
    DWORD share = 0;
    // Bits 0x70 choose the sharing; a value that no case names opens the file exclusively.
    switch (flags & 0x70) {
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: break;  // exclusive
    }
    DWORD disposition = OPEN_EXISTING;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (flags & modeCreate) {
        // modeNoTruncate keeps an existing file's content; without it the file is replaced.
        disposition = (flags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
        // A file this object creates can be renamed and removed through its handle.
        access |= DELETE;
        // Only a replacing create needs the existing file's hidden and system bits; OPEN_ALWAYS
        // keeps the file and its attributes.
        if (disposition == CREATE_ALWAYS)
            attributes = CreateAttributesOver(GetFileAttributesW(wide.c_str()));
    }

    m_hFile = CreateFileW(wide.c_str(), access, share, nullptr, disposition, attributes, nullptr);
    if (m_hFile == INVALID_HANDLE_VALUE) {
        const DWORD osError = GetLastError();
        // Open reports failure through *error when it is given and never throws.
        if (error)
            *error = CFileException(CFileException::CauseFromOsError(osError), osError, m_strFileName);
        return false;
    }
    return true;
}

UINT CFile::Read(void* buffer, UINT count)
{
    DWORD read = 0;
    // A zero count returns 0 without a system call; otherwise a result of 0 means the end of the
    // file.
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
    // A write that succeeds but writes fewer bytes than asked is reported as a full disk.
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

void CFile::SeekToBegin()
{
    Seek(0);
}

void CFile::Seek(long long position)
{
    LARGE_INTEGER to = {};
    to.QuadPart = position;
    if (!SetFilePointerEx(m_hFile, to, nullptr, FILE_BEGIN))
        ThrowLastError();
}

long long CFile::GetPosition() const
{
    LARGE_INTEGER zero = {};
    LARGE_INTEGER position = {};
    if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT))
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
    // Cleared before closing, so even a failing close leaves the object closed and the destructor
    // does not close the handle again.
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

void CFile::SetStatus(const CFileStatus& status)
{
    FILE_BASIC_INFO info = {};
    const auto ticks = [](long long seconds) {
        const FILETIME time = FileTimeFromSeconds(seconds);
        LARGE_INTEGER value;
        value.LowPart = time.dwLowDateTime;
        value.HighPart = static_cast<LONG>(time.dwHighDateTime);
        return value;
    };
    // Zero leaves a time as it is.
    if (status.m_ctime)
        info.CreationTime = ticks(status.m_ctime);
    if (status.m_atime)
        info.LastAccessTime = ticks(status.m_atime);
    if (status.m_mtime)
        info.LastWriteTime = ticks(status.m_mtime);
    // The attributes are always set, since KeptAttributes never returns zero, and a zero here
    // would leave them unchanged.
    info.FileAttributes = KeptAttributes(status.m_attribute);
    if (!SetFileInformationByHandle(m_hFile, FileBasicInfo, &info, sizeof info))
        ThrowLastError();
}

void CFile::Flush()
{
    if (!FlushFileBuffers(m_hFile))
        ThrowLastError();
}

void CFile::RenameTo(const char* path)
{
    const std::wstring wide = WideFromUtf8(path);
    const wchar_t* name = wide.c_str();
    // FILE_RENAME_INFO with no root folder needs the full path of the new name.
    std::vector<wchar_t> full(MAX_PATH);
    // When the buffer is too small, GetFullPathNameW returns the size needed, terminator included;
    // when it fits, it returns the length without the terminator. One retry with the size needed
    // follows.
    DWORD length = GetFullPathNameW(name, static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length >= full.size()) {
        full.resize(length + 1);
        length = GetFullPathNameW(name, static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    if (length == 0 || length >= full.size())
        ThrowLastError();
    // A new name is taken in one step: each look for a name that is not
    // there reads the whole folder under Wine.
    if (RenameHandle(full.data(), length, false))
        return;
    // Only an existing target leads on to replacing; every other refusal is thrown.
    const DWORD refusal = GetLastError();
    if (refusal != ERROR_ALREADY_EXISTS && refusal != ERROR_FILE_EXISTS)
        ThrowLastError();
    // Windows refuses to replace a read-only file; Wine, renaming on a Unix
    // file system, would replace it.
    const DWORD existing = GetFileAttributesW(full.data());
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        ThrowLastError();
    }
    if (!RenameHandle(full.data(), length, true))
        ThrowLastError();
}

bool CFile::RenameHandle(const wchar_t* fullPath, DWORD length, bool replace)
{
    // The structure's own one-character FileName plus length characters: because the vector is
    // zeroed, a terminating zero follows the copied name.
    std::vector<BYTE> buffer(sizeof(FILE_RENAME_INFO) + length * sizeof(wchar_t));
    FILE_RENAME_INFO* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = replace;
    info->RootDirectory = nullptr;
    // FileNameLength counts bytes, not characters, and leaves out the terminator.
    info->FileNameLength = length * sizeof(wchar_t);
    std::copy(fullPath, fullPath + length, info->FileName);
    return SetFileInformationByHandle(m_hFile, FileRenameInfo, info, static_cast<DWORD>(buffer.size())) != FALSE;
}

void CFile::AbortAndDelete()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    // A read-only file cannot be removed: lift the flag first.
    FILE_BASIC_INFO basic = {};
    basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    // The results of both calls are ignored: deletion goes as far as the handle allows, and the
    // close below happens in any case.
    SetFileInformationByHandle(m_hFile, FileBasicInfo, &basic, sizeof basic);
    // Marks the file to be removed when its last handle closes; this needs the DELETE access that
    // Open adds for files it creates.
    FILE_DISPOSITION_INFO disposition = { TRUE };
    SetFileInformationByHandle(m_hFile, FileDispositionInfo, &disposition, sizeof disposition);
    Abort();
}

void CFile::ThrowLastError() const
{
    const DWORD osError = GetLastError();
    throw CFileException(CFileException::CauseFromOsError(osError), osError, m_strFileName);
}

bool CFile::GetStatus(const char* path, CFileStatus& status)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    // Returns false on any failure, without throwing.
    if (!GetFileAttributesExW(WideFromUtf8(path).c_str(), GetFileExInfoStandard, &data))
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
    const std::wstring wide = WideFromUtf8(path);
    const DWORD current = GetFileAttributesW(wide.c_str());
    if (current == INVALID_FILE_ATTRIBUTES)
        throw CFileException(CFileException::fileNotFound, GetLastError(), path);
    // A read-only file takes no new times: lift the flag first, the final
    // attributes are set below.
    if (current & FILE_ATTRIBUTE_READONLY) {
        if (!SetFileAttributesW(wide.c_str(), current & ~FILE_ATTRIBUTE_READONLY))
            throw CFileException(CFileException::accessDenied, GetLastError(), path);
    }
    // With all three times zero no handle is opened, and only the attributes change.
    if (status.m_ctime || status.m_atime || status.m_mtime) {
        // FILE_FLAG_BACKUP_SEMANTICS lets the handle be opened on a folder as well as on a file.
        const HANDLE handle = CreateFileW(wide.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD osError = GetLastError();
            throw CFileException(CFileException::CauseFromOsError(osError), osError, path);
        }
        const FILETIME created = FileTimeFromSeconds(status.m_ctime);
        const FILETIME accessed = FileTimeFromSeconds(status.m_atime);
        const FILETIME written = FileTimeFromSeconds(status.m_mtime);
        // A null time pointer leaves that time unchanged.
        const BOOL ok = SetFileTime(handle, status.m_ctime ? &created : nullptr, status.m_atime ? &accessed : nullptr,
                                    status.m_mtime ? &written : nullptr);
        // Read before CloseHandle, which may overwrite the last error.
        const DWORD osError = GetLastError();
        CloseHandle(handle);
        if (!ok)
            throw CFileException(CFileException::CauseFromOsError(osError), osError, path);
    }
    // Set last: this also puts back the read-only flag lifted above when the status keeps it.
    if (!SetFileAttributesW(wide.c_str(), KeptAttributes(status.m_attribute)))
        throw CFileException(CFileException::accessDenied, GetLastError(), path);
}
