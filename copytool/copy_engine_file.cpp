// The copy choice for one file and the whole-file copy with the Newer Only
// rule.
#include "copy_engine.h"

#include <cstring>

#include "directory_search.h"
#include "disk_measures.h"
#include "file.h"
#include "path_compose.h"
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

void CopyEngine::StartJob(const char* sourceDir, const char* destFolder, bool newerOnly,
                          const std::vector<ListedFile>* sourceListing)
{
    m_sourceDir = sourceDir;
    m_destFolder = destFolder;
    m_destPrefix = JoinPath(destFolder, "").str();
    m_bNewerOnly = newerOnly;
    m_clusterBytes = GetClusterBytes(destFolder);
    m_fileSizeLimit = GetLargestFileBytes(destFolder);
    m_view = DiskView();
    m_view.prompts = m_prompts.Count();
    m_view.driveKnown = true;
    m_view.drive = GetDriveNumber(destFolder);
    m_view.clusterBytes = m_clusterBytes;
    m_view.fileSizeLimit = m_fileSizeLimit;
    if (sourceListing) {
        for (const ListedFile& file : *sourceListing)
            m_view.source.Add(file.name.c_str(), file.entry);
        m_view.sourceListed = true;
    }
}

void CopyEngine::MakeDestFolder()
{
    if (!IsFolder(m_destFolder.c_str()))
        CreateDestFolders(m_destFolder.c_str());
}

CopyEngine::FileOutcome CopyEngine::CopyOrDivide(const char* name)
{
    RenewViewAfterPrompt();
    if (!m_view.destFolderMade) {
        MakeDestFolder();
        m_view.destFolderMade = true;
    }
    ListFolders();
    FolderSnapshot::Entry listed;
    const bool known = m_view.source.Find(name, &listed) == FolderSnapshot::Lookup::Found && !listed.IsFolder();
    if (known && m_bNewerOnly && DestListingShowsUpToDate(name, listed.lastWrite) && SurelyFits(listed.length))
        return FileOutcome::Copied;

    const CString sourcePath = CString(m_sourceDir.c_str()) + name;
    const CString destPath = JoinPath(m_destFolder.c_str(), name);
    long long length = listed.length;
    bool fits = known && SurelyFits(length);
    if (!fits) {
        // Near the limit, and before any prompt, the figures are fresh.
        length = GetFileLength(sourcePath);
        const long long room = RoomLeft(GetFreeBytes(destPath), m_clusterBytes);
        NoteRoom(room);
        fits = FitsWhole(length, room, m_fileSizeLimit);
        if (!fits) {
            if (!m_operator.AskOperator(PromptKind::FileTooLarge, "", length, room))
                return FileOutcome::Canceled;
            // The user may have put in another disk: measure it afresh (its
            // cluster size excepted).
            m_fileSizeLimit = GetLargestFileBytes(destPath);
            length = GetFileLength(sourcePath);
            fits = FitsWhole(length, RoomLeft(GetFreeBytes(destPath), m_clusterBytes), m_fileSizeLimit);
        }
    }
    if (fits) {
        const int result = CopyOneFile(sourcePath, destPath);
        // The name now holds what the listing did not show.
        TakeRoom(length);
        m_view.dest.Forget(name);
        return result == 0 ? FileOutcome::Copied : FileOutcome::IoError;
    }
    for (;;) {
        const long long room = RoomLeft(GetFreeBytes(destPath), m_clusterBytes);
        if (room >= 0)
            return DivideCopy(sourcePath, destPath) == 0 ? FileOutcome::Copied : FileOutcome::DividingQuit;
        if (!m_operator.AskOperator(PromptKind::DiskFull, "", 0, room))
            return FileOutcome::Canceled;
    }
}

bool CopyEngine::IsUpToDate(const char* path, long long lastWriteTime)
{
    // A name in the job's destination folder, listed since the last prompt:
    // a name the listing lacks needs no search (under Wine a search for a
    // missing name reads the whole folder). One that the listing shows older
    // is looked at afresh, as it is about to be replaced.
    RenewViewAfterPrompt();
    const size_t prefix = m_destPrefix.size();
    if (m_view.destListed && m_destPrefix.compare(0, prefix, path, 0, prefix) == 0 && std::strlen(path) > prefix) {
        FolderSnapshot::Entry entry;
        switch (m_view.dest.Find(path + prefix, &entry)) {
        case FolderSnapshot::Lookup::Missing:
            return false;
        case FolderSnapshot::Lookup::Found:
            if (entry.lastWrite >= lastWriteTime)
                return true;
            break;
        case FolderSnapshot::Lookup::Unknown:
            break;
        }
    }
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
        long long clusterBytes = 0, fileSizeLimit = 0;
        MeasureDestDisk(destPath, &clusterBytes, &fileSizeLimit);
        TransferTarget target = { dest, destPath, clusterBytes, fileSizeLimit, TransferKind::WholeFile, 0 };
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
