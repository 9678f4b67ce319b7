#include "whole_file_copy.h"

#include "directory_search.h"
#include "path_names.h"
#include "set_names.h"
#include "split_info_format.h"
#include "wide_text.h"
#include "work_copy.h"

bool WholeFileCopy::IsUpToDate(const char* path, long long lastWriteTime)
{
    // A name the destination's listing lacks needs no search (under Wine a
    // search for a missing name reads the whole folder). One that the
    // listing shows older is looked at afresh, as it is about to be replaced.
    FolderView& listing = m_dest.Listing();
    if (listing.Listed()) {
        FolderSnapshot::Entry entry;
        switch (listing.FindPath(path, &entry)) {
        case FolderSnapshot::Lookup::Missing:
            return false;
        case FolderSnapshot::Lookup::Found:
            if (entry.IsFolder())
                return false;
            if (entry.lastWrite >= lastWriteTime)
                return !listing.HasSplitInfoBeside(path);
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
    return status.m_mtime >= lastWriteTime && !listing.HasSplitInfoBeside(path);
}

bool WholeFileCopy::ListingShowsUpToDate(const char* name, long long lastWrite)
{
    FolderView& listing = m_dest.Listing();
    FolderSnapshot::Entry dest;
    const std::string info = std::string(name) + kSplitInfoSuffix;
    return listing.Find(name, &dest) == FolderSnapshot::Lookup::Found && !dest.IsFolder() &&
           dest.lastWrite >= lastWrite && listing.Find(info.c_str(), nullptr) == FolderSnapshot::Lookup::Missing;
}

void WholeFileCopy::RemoveStaleSplitInfo(const char* sourcePath, const char* destPath)
{
    // A set of this file stored under its stand-in: its first piece and
    // split-information file go too, as they would under the file's name.
    const std::string stored = StoredPathOf(destPath);
    const bool underItsName = m_dest.Listing().HasSplitInfoBeside(destPath);
    const bool underStandIn = stored != destPath && m_dest.Listing().HasSplitInfoBeside(stored.c_str());
    // A source that holds one too (a copy of a division's disk) has it
    // copied as a file of its own.
    if ((!underItsName && !underStandIn) || m_source.HasSplitInfoBeside(sourcePath))
        return;
    if (underItsName)
        RemoveDestFile(std::string(destPath) + kSplitInfoSuffix);
    if (underStandIn) {
        RemoveDestFile(stored + kSplitInfoSuffix);
        RemoveDestFile(stored);
    }
}

void WholeFileCopy::RemoveDestFile(const std::string& path)
{
    DeleteFileW(WideFromUtf8(path).c_str());
    m_dest.Listing().ForgetPath(path.c_str());
}

StepResult WholeFileCopy::Copy(const char* sourcePath, const char* destPath, bool newerOnly)
{
    CFileStatus status;
    bool haveStatus = CFile::GetStatus(sourcePath, status);
    if (newerOnly && haveStatus && IsUpToDate(destPath, status.m_mtime))
        return StepResult::Skipped();

    // Without its work folder (a read-only disk, a file of that name in the
    // way) the copy cannot be made safely.
    WorkCopy files;
    const std::string& workFolder = m_dest.WorkFolderPath();
    CFileException openError(CFileException::none, 0, "");
    if (!files.Open(sourcePath, workFolder.empty() ? workFolder : m_dest.WorkPathOf(BareNameOf(destPath)), &openError))
        return StepResult::IoFailure(RunEnd::IoError, FaultOfCopy(openError, sourcePath, destPath));
    try {
        if (!haveStatus && !CFile::GetStatus(sourcePath, status))
            throw CFileException(CFileException::generic, GetLastError(), sourcePath);
        const DestinationDisk::Measures disk = m_dest.Measure();
        if (files.MoveBytes(destPath, disk.clusterBytes, disk.fileSizeLimit, TransferKind::WholeFile, nullptr,
                            &m_progress) == TransferEnd::RoomUsedUp)
            return StepResult::IoFailure(RunEnd::IoError, FileFault{ destPath, ERROR_DISK_FULL });
        files.copy.SetStatus(status);
        // Fails over a read-only file, a folder of that name, or the source
        // itself (still held open): the file there stays as it was.
        files.copy.RenameTo(destPath);
        files.Keep();
        files.copy.Close();
        RemoveStaleSplitInfo(sourcePath, destPath);
    } catch (const CFileException& error) {
        return StepResult::IoFailure(RunEnd::IoError, FaultOfCopy(error, sourcePath, destPath));
    } catch (...) {
        return StepResult::IoFailure(RunEnd::IoError, FileFault{ destPath });
    }
    return StepResult::Done();
}
