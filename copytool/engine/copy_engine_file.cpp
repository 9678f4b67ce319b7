// The copy choice for one file and the whole-file copy with the Newer Only
// rule.
#include "copy_engine.h"

#include <cstring>

#include "directory_search.h"
#include "disk_measures.h"
#include "file.h"
#include "path_compose.h"
#include "path_split.h"
#include "path_tests.h"
#include "split_info_format.h"
#include "transfer.h"
#include "wide_text.h"
#include "work_folders.h"

namespace {

// Thrown inside a whole-file copy when the disk has no room left for the
// rest of the file (another program took the space meanwhile).
struct NoRoomLeft {};

// The last component of an exact path.
std::wstring FileNameOf(const wchar_t* path)
{
    const std::wstring text = path;
    const size_t separator = text.find_last_of(L"\\:");
    return separator == std::wstring::npos ? text : text.substr(separator + 1);
}

}  // namespace

void CopyEngine::StartJob(const JobSettings& job)
{
    const char* destFolder = job.destFolder;
    m_sourceDir = job.sourceDir;
    m_destFolder = destFolder;
    m_sourcePrefix = WideFromAnsi(job.sourceDir);
    m_destPrefix = WideFromAnsi(JoinPath(destFolder, ""));
    m_bNewerOnly = job.newerOnly;
    m_bRestore = job.restore;
    m_jobIndex = job.index;
    m_expectedFirstPiece.clear();
    m_clusterBytes = GetClusterBytes(destFolder);
    m_fileSizeLimit = GetLargestFileBytes(destFolder);
    m_view = DiskView();
    m_view.prompts = m_prompts.Count();
    m_view.driveKnown = true;
    m_view.drive = GetDriveNumber(destFolder);
    m_view.clusterBytes = m_clusterBytes;
    m_view.fileSizeLimit = m_fileSizeLimit;
    if (job.sourceListing) {
        for (const SourceListing::File& file : *job.sourceListing)
            m_view.source.Add(file.exactName.c_str(), file.entry);
        m_view.sourceListed = true;
    }
}

void CopyEngine::MakeDestFolder()
{
    if (!IsFolder(m_destFolder.c_str()))
        CreateDestFolders(m_destFolder.c_str());
}

void CopyEngine::EndJob()
{
    DropCopyWorkFolder();
}

void CopyEngine::PrepareDestDisk()
{
    MakeDestFolder();
    // A copy work folder from before the prompt was on the disk then in
    // the drive: still there, it is a leftover now. The joined file's work
    // folder, held, is none.
    m_copyWork.Forget();
    RemoveLeftovers(m_destFolder.c_str());
}

const std::wstring& CopyEngine::CopyWorkFolder()
{
    // From the folder text, never from a file's exact name: the work
    // folder lies in the destination folder whatever the name holds.
    if (!m_copyWork.Made())
        m_copyWork.Make(m_destFolder.c_str(), WorkFolderKind::Copy);
    return m_copyWork.Path();
}

void CopyEngine::DropCopyWorkFolder()
{
    m_copyWork.Remove();
}

CopyEngine::FileOutcome CopyEngine::CopyOrDivide(const wchar_t* name)
{
    // A file a restore chain of this job has just rebuilt is not replaced by
    // a file of that name on a later disk.
    if (!m_restored.empty() && RestoredInThisJob(AnsiFromWide(name).c_str()))
        return FileOutcome::UpToDate;
    if (m_bRestore && !m_expectedFirstPiece.empty() && NameKey(AnsiFromWide(name).c_str()) == m_expectedFirstPiece)
        return CopyFirstPiece(name);
    if (m_bRestore && IsOtherSetsFile(name))
        return FileOutcome::UpToDate;
    RenewViewAfterPrompt();
    if (!m_view.destPrepared) {
        PrepareDestDisk();
        m_view.destPrepared = true;
    }
    ListFolders();
    FolderSnapshot::Entry listed;
    const bool known = m_view.source.Find(name, &listed) == FolderSnapshot::Lookup::Found && !listed.IsFolder();
    if (known && m_bNewerOnly && DestListingShowsUpToDate(name, listed.lastWrite) && SurelyFits(listed.length))
        return FileOutcome::UpToDate;

    const std::wstring sourcePath = m_sourcePrefix + name;
    const std::wstring destPath = m_destPrefix + name;
    // The destination as the code page shows it: the drive letter is all
    // the disk measures look at.
    const std::string destAnsi = AnsiFromWide(destPath.c_str());
    // Made before the room is measured: on FAT its own cluster counts.
    CopyWorkFolder();
    long long length = listed.length;
    bool fits = known && SurelyFits(length);
    if (!fits) {
        // Near the limit, and before any prompt, the figures are fresh.
        length = GetFileLength(sourcePath.c_str());
        const long long room = RoomLeft(GetFreeBytes(destAnsi.c_str()), m_clusterBytes);
        NoteRoom(room);
        fits = FitsWhole(length, room, m_fileSizeLimit);
        if (!fits) {
            // The user may take the disk out now: it keeps no work folder.
            DropCopyWorkFolder();
            if (!AskForDestDisk(PromptKind::FileTooLarge, length, room))
                return FileOutcome::Canceled;
            // The user may have put in another disk: it is measured afresh
            // (its cluster size excepted).
            RenewViewAfterPrompt();
            m_view.destPrepared = true;
            CopyWorkFolder();
            m_fileSizeLimit = GetLargestFileBytes(destAnsi.c_str());
            length = GetFileLength(sourcePath.c_str());
            fits = FitsWhole(length, RoomLeft(GetFreeBytes(destAnsi.c_str()), m_clusterBytes), m_fileSizeLimit);
        }
    }
    if (fits) {
        const WholeCopy result = CopyOneFile(sourcePath.c_str(), destPath.c_str());
        // The name now holds what the listing did not show.
        TakeRoom(length);
        m_view.dest.Forget(name);
        switch (result) {
        case WholeCopy::Copied:
            return FileOutcome::Copied;
        case WholeCopy::UpToDate:
            return FileOutcome::UpToDate;
        case WholeCopy::Failed:
            break;
        }
        return FileOutcome::IoError;
    }
    DropCopyWorkFolder();
    if (!AnsiHoldsExactly(sourcePath) || !AnsiHoldsExactly(destPath)) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return FileOutcome::NameNotDivisible;
    }
    // Both names are exact in the code page now.
    const std::string source = AnsiFromWide(sourcePath.c_str());
    for (;;) {
        const long long room = RoomLeft(GetFreeBytes(destAnsi.c_str()), m_clusterBytes);
        if (room >= 0)
            return DivideCopy(source.c_str(), destAnsi.c_str()) == Division::Done ? FileOutcome::Copied
                                                                                  : FileOutcome::DividingQuit;
        if (!AskForDestDisk(PromptKind::DiskFull, 0, room))
            return FileOutcome::Canceled;
    }
}

bool CopyEngine::AskForDestDisk(PromptKind kind, long long number1, long long number2)
{
    if (!m_operator.AskOperator(kind, "", number1, number2))
        return false;
    // Another disk may be in the drive now: what a cut-off run left on it
    // must not count against its room.
    PrepareDestDisk();
    return true;
}

bool CopyEngine::IsUpToDate(const wchar_t* path, long long lastWriteTime)
{
    // A name in the job's destination folder, listed since the last prompt:
    // a name the listing lacks needs no search (under Wine a search for a
    // missing name reads the whole folder). One that the listing shows older
    // is looked at afresh, as it is about to be replaced.
    RenewViewAfterPrompt();
    const size_t prefix = m_destPrefix.size();
    if (m_view.destListed && m_destPrefix.compare(0, prefix, path, 0, prefix) == 0 && std::wcslen(path) > prefix) {
        FolderSnapshot::Entry entry;
        switch (m_view.dest.Find(path + prefix, &entry)) {
        case FolderSnapshot::Lookup::Missing:
            return false;
        case FolderSnapshot::Lookup::Found:
            if (entry.IsFolder())
                return false;
            if (entry.lastWrite >= lastWriteTime)
                return !HasSplitInfoBeside(m_view.dest, m_destPrefix, path);
            break;
        case FolderSnapshot::Lookup::Unknown:
            break;
        }
    }
    DirectorySearch search;
    if (!search.First(path) || search.IsFolder())
        return false;
    search.Close();
    CFileStatus status;
    if (!CFile::GetStatus(path, status))
        return false;
    return status.m_mtime >= lastWriteTime && !HasSplitInfoBeside(m_view.dest, m_destPrefix, path);
}

void CopyEngine::RemoveStaleSplitInfo(const wchar_t* sourcePath, const wchar_t* destPath)
{
    // A source that holds one too (a copy of a division's disk) has it
    // copied as a file of its own.
    if (!HasSplitInfoBeside(m_view.dest, m_destPrefix, destPath) ||
        HasSplitInfoBeside(m_view.source, m_sourcePrefix, sourcePath))
        return;
    const std::wstring info = std::wstring(destPath) + kSplitInfoSuffixW;
    DeleteFileW(info.c_str());
    const size_t prefix = m_destPrefix.size();
    if (info.compare(0, prefix, m_destPrefix) == 0)
        m_view.dest.Forget(info.c_str() + prefix);
}

CopyEngine::WholeCopy CopyEngine::CopyOneFile(const char* sourcePath, const char* destPath)
{
    return CopyOneFile(WideFromAnsi(sourcePath).c_str(), WideFromAnsi(destPath).c_str());
}

CopyEngine::WholeCopy CopyEngine::CopyOneFile(const wchar_t* sourcePath, const wchar_t* destPath)
{
    CFileStatus status;
    bool haveStatus = CFile::GetStatus(sourcePath, status);
    if (m_bNewerOnly && haveStatus && IsUpToDate(destPath, status.m_mtime))
        return WholeCopy::UpToDate;

    // Exclusive opens: the destination's create fails while the source is
    // held, so a copy of a file onto itself never truncates it.
    CFile source;
    if (!source.Open(sourcePath, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary)) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return WholeCopy::Failed;
    }
    // Without its work folder (a read-only disk, a file of that name in the
    // way) the copy cannot be made safely.
    const std::wstring& workFolder = CopyWorkFolder();
    const UINT createFlags = CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary;
    CFile dest;
    if (workFolder.empty() || !dest.Open(m_copyWork.PathOf(FileNameOf(destPath)).c_str(), createFlags)) {
        source.Abort();
        m_operator.AskOperator(PromptKind::FileIoError);
        return WholeCopy::Failed;
    }

    bool renamed = false;
    try {
        if (!haveStatus)
            haveStatus = CFile::GetStatus(sourcePath, status);
        if (!haveStatus)
            throw CFileException(CFileException::generic, GetLastError(), "");
        long long remaining = source.GetLength();
        const std::string destAnsi = AnsiFromWide(destPath);
        long long clusterBytes = 0, fileSizeLimit = 0;
        MeasureDestDisk(destAnsi.c_str(), &clusterBytes, &fileSizeLimit);
        TransferTarget target = { dest, destAnsi.c_str(), clusterBytes, fileSizeLimit, TransferKind::WholeFile, 0 };
        target.progress = &m_operator;
        if (Transfer(source, remaining, target) == TransferEnd::RoomUsedUp)
            throw NoRoomLeft();
        dest.SetStatus(status);
        dest.Flush();
        // Fails over a read-only file, a folder of that name, or the source
        // itself (still held open): the file there stays as it was.
        dest.RenameTo(destPath);
        renamed = true;
        dest.Close();
        source.Close();
        RemoveStaleSplitInfo(sourcePath, destPath);
    } catch (...) {
        // Through the handle: if the disk was changed meanwhile, the path
        // names a file on the new disk.
        source.Abort();
        if (renamed)
            dest.Abort();
        else
            dest.AbortAndDelete();
        m_operator.AskOperator(PromptKind::FileIoError);
        return WholeCopy::Failed;
    }
    return WholeCopy::Copied;
}
