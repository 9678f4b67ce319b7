// The copy choice for one file and the whole-file copy with the Newer Only
// rule.
#include "copy_engine.h"

#include "directory_search.h"
#include "disk_measures.h"
#include "file.h"
#include "path_tests.h"
#include "transfer.h"

namespace {

// Thrown inside a whole-file copy when the disk has no room left for the
// rest of the file (another program took the space meanwhile).
struct NoRoomLeft {};

// Removes a destination that must not be taken for a good copy later.
void RemoveFile(const char* path)
{
    SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path);
}

}  // namespace

void CopyEngine::StartJob(const char* destFolder, bool newerOnly)
{
    m_destFolder = destFolder;
    m_bNewerOnly = newerOnly;
    m_clusterBytes = GetClusterBytes(destFolder);
    m_fileSizeLimit = GetLargestFileBytes(destFolder);
}

void CopyEngine::MakeDestFolder()
{
    if (!IsFolder(m_destFolder.c_str()))
        CreateDestFolders(m_destFolder.c_str());
}

CopyEngine::FileOutcome CopyEngine::CopyOrDivide(const char* sourcePath, const char* destPath)
{
    long long length = GetFileLength(sourcePath);
    long long room = RoomLeft(GetFreeBytes(destPath), m_clusterBytes);
    bool fits = FitsWhole(length, room, m_fileSizeLimit);
    if (!fits) {
        if (!m_operator.AskOperator(PromptKind::FileTooLarge, "", length, room))
            return FileOutcome::Canceled;
        // The user may have put in another disk: measure it afresh (its
        // cluster size excepted).
        m_fileSizeLimit = GetLargestFileBytes(destPath);
        length = GetFileLength(sourcePath);
        fits = FitsWhole(length, RoomLeft(GetFreeBytes(destPath), m_clusterBytes), m_fileSizeLimit);
    }
    if (fits)
        return CopyOneFile(sourcePath, destPath) == 0 ? FileOutcome::Copied : FileOutcome::IoError;
    for (;;) {
        room = RoomLeft(GetFreeBytes(destPath), m_clusterBytes);
        if (room >= 0)
            return DivideCopy(sourcePath, destPath) == 0 ? FileOutcome::Copied : FileOutcome::DividingQuit;
        if (!m_operator.AskOperator(PromptKind::DiskFull, "", 0, room))
            return FileOutcome::Canceled;
    }
}

bool CopyEngine::IsUpToDate(const char* path, long long lastWriteTime)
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

int CopyEngine::CopyOneFile(const char* sourcePath, const char* destPath)
{
    CFileStatus status;
    bool haveStatus = CFile::GetStatus(sourcePath, status);
    if (m_bNewerOnly && haveStatus && IsUpToDate(destPath, status.m_mtime))
        return 0;

    // Exclusive opens: the destination's create fails while the source is
    // held, so a copy of a file onto itself never truncates it.
    CFile source;
    if (!source.Open(sourcePath, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary)) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return -1;
    }
    CFile dest;
    if (!dest.Open(destPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary)) {
        source.Abort();
        m_operator.AskOperator(PromptKind::FileIoError);
        return -1;
    }

    try {
        if (!haveStatus)
            haveStatus = CFile::GetStatus(sourcePath, status);
        if (!haveStatus)
            throw CFileException(CFileException::generic, GetLastError(), sourcePath);
        long long remaining = source.GetLength();
        TransferTarget target = { dest, destPath, GetClusterBytes(destPath), GetLargestFileBytes(destPath),
                                  TransferKind::WholeFile, 0 };
        if (Transfer(source, remaining, target) == TransferEnd::RoomUsedUp)
            throw NoRoomLeft();
        source.Close();
        dest.Close();
        CFile::SetStatus(destPath, status);
    } catch (...) {
        // A partial copy bears a fresh time stamp: left behind, a later
        // Newer Only run would take it for an up-to-date copy.
        source.Abort();
        dest.Abort();
        RemoveFile(destPath);
        m_operator.AskOperator(PromptKind::FileIoError);
        return -1;
    }
    return 0;
}
