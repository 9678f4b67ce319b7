// What a job knows of its two folders and its destination disk without
// asking again: one listing of each folder, the room, the cluster size and
// the largest file, each gathered once and dropped at the next prompt. Only
// the run writes between two prompts, so the room is measured once and then
// reckoned down by what the run writes; it is measured afresh whenever the
// reckoning comes near the file in hand.
#include "copy_engine.h"

#include "disk_measures.h"
#include "split_info_format.h"
#include "transfer_plan.h"

void CopyEngine::RenewViewAfterPrompt()
{
    if (m_view.prompts == m_prompts.Count())
        return;
    m_view = DiskView();
    m_view.prompts = m_prompts.Count();
}

void CopyEngine::ListFolders()
{
    if (!m_view.sourceListed) {
        m_view.source.Take(m_sourceDir.c_str());
        m_view.sourceListed = true;
    }
    // Newer Only asks what the destination holds, and every copy asks
    // whether a split-information file lies beside its name.
    if (!m_view.destListed) {
        m_view.dest.Take(m_destFolder.c_str());
        m_view.destListed = true;
    }
}

bool CopyEngine::DestListingShowsUpToDate(const wchar_t* name, long long lastWrite) const
{
    FolderSnapshot::Entry dest;
    const std::wstring info = std::wstring(name) + kSplitInfoSuffixW;
    return m_view.dest.Find(name, &dest) == FolderSnapshot::Lookup::Found && !dest.IsFolder() &&
           dest.lastWrite >= lastWrite && m_view.dest.Find(info.c_str(), nullptr) == FolderSnapshot::Lookup::Missing;
}

bool CopyEngine::HasSplitInfoBeside(const FolderSnapshot& listing, const std::wstring& prefix, const wchar_t* path)
{
    const std::wstring info = std::wstring(path) + kSplitInfoSuffixW;
    if (info.compare(0, prefix.size(), prefix) == 0 && info.size() > prefix.size()) {
        switch (listing.Find(info.c_str() + prefix.size(), nullptr)) {
        case FolderSnapshot::Lookup::Found:
            return true;
        case FolderSnapshot::Lookup::Missing:
            return false;
        case FolderSnapshot::Lookup::Unknown:
            break;
        }
    }
    const DWORD attributes = GetFileAttributesW(info.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CopyEngine::SurelyFits(long long length)
{
    if (!m_view.roomKnown)
        NoteRoom(RoomLeft(GetFreeBytes(m_destFolder.c_str()), m_clusterBytes));
    // A room reckoned down from a measure must leave a margin: the file
    // system's own records may take more than the run's reckoning.
    const long long margin = m_view.roomReckoned ? kReckoningMargin : 0;
    return FitsWhole(length, m_view.room - margin, m_fileSizeLimit);
}

void CopyEngine::NoteRoom(long long room)
{
    m_view.room = room;
    m_view.roomKnown = true;
    m_view.roomReckoned = false;
}

void CopyEngine::TakeRoom(long long length)
{
    // Whole clusters for the data and one more for the folder's entry.
    const long long cluster = m_view.clusterBytes;
    if (!m_view.roomKnown || cluster <= 0 || length < 0) {
        m_view.roomKnown = false;
        return;
    }
    m_view.room -= (length + cluster - 1) / cluster * cluster + cluster;
    m_view.roomReckoned = true;
}

void CopyEngine::MeasureDestDisk(const char* path, long long* clusterBytes, long long* fileSizeLimit)
{
    RenewViewAfterPrompt();
    const int drive = GetDriveNumber(path);
    if (!m_view.driveKnown || m_view.drive != drive) {
        m_view.drive = drive;
        m_view.clusterBytes = GetClusterBytes(path);
        m_view.fileSizeLimit = GetLargestFileBytes(path);
        m_view.driveKnown = true;
    }
    *clusterBytes = m_view.clusterBytes;
    *fileSizeLimit = m_view.fileSizeLimit;
}
