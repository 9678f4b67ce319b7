// CFile: a binary file over a Win32 handle, with the open and share modes
// the programs use. Read and write failures throw CFileException; a write
// that stores fewer bytes than asked (a full disk) is a failure too.
#pragma once

#include <windows.h>

#include "cstring.h"

class CFileException {
public:
    enum Cause { none, generic, fileNotFound, accessDenied, sharingViolation, diskFull, endOfFile };
    CFileException(Cause cause, DWORD osError, const char* fileName)
        : m_cause(cause), m_lOsError(static_cast<LONG>(osError)), m_strFileName(fileName) {}
    static Cause CauseFromOsError(DWORD osError);

    Cause m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

// Times are whole seconds since 1970-01-01 UTC; 0 means "not known / leave alone".
long long SecondsFromFileTime(const FILETIME& time);

struct CFileStatus {
    long long m_ctime = 0;
    long long m_atime = 0;
    long long m_mtime = 0;
    long long m_size = 0;
    BYTE m_attribute = 0;
};

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum Attribute : BYTE { normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04, directory = 0x10, archive = 0x20 };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // False when the file cannot be opened; `error`, when given, tells why.
    // Paths here are UTF-8, as all the programs' text.
    bool Open(const char* path, UINT flags, CFileException* error = nullptr);
    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    // Reads up to `count` bytes; 0 at the end of the file.
    UINT Read(void* buffer, UINT count);
    // Writes all `count` bytes or throws.
    void Write(const void* buffer, UINT count);
    // Bytes this user may still write on the file's volume (quotas
    // honoured), asked through the open handle; -1 when it cannot be asked.
    long long GetVolumeFreeBytes() const;
    long long SeekToEnd();
    void SeekToBegin();
    // To `position` bytes from the start.
    void Seek(long long position);
    long long GetPosition() const;
    long long GetLength() const;
    // Close throws when the system reports a failure (data not written);
    // Abort closes without throwing, for clean-up paths.
    virtual void Close();
    virtual void Abort();

    // For a file this object created (modeCreate), through its handle, so
    // that a disk changed meanwhile is never touched by path:
    // the status's times (those that are nonzero) and attributes; throws on failure.
    void SetStatus(const CFileStatus& status);
    // Writes the system's buffers of the file to the disk; throws on failure.
    void Flush();
    // Gives the file the name `path`, replacing a file of that name (not a
    // read-only one); throws on failure.
    void RenameTo(const char* path);
    // Removes the file and closes it, without throwing: the clean-up of a
    // file that must not be taken for a complete one.
    void AbortAndDelete();

    // Times and attributes of a path (file or folder); false when it cannot be read.
    static bool GetStatus(const char* path, CFileStatus& status);
    // Gives the path the status's times (those that are nonzero) and attributes; throws on failure.
    static void SetStatus(const char* path, const CFileStatus& status);

protected:
    [[noreturn]] void ThrowLastError() const;
    // One rename through the handle; false with the system's error set.
    bool RenameHandle(const wchar_t* fullPath, DWORD length, bool replace);

    HANDLE m_hFile = INVALID_HANDLE_VALUE;
    CString m_strFileName;
};
