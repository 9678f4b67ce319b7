#include "copy_engine.h"

#include "disk_measures.h"
#include "path_compose.h"
#include "set_members.h"
#include "transfer_plan.h"
#include "wide_text.h"

CopyEngine::CopyEngine(CopyOperator& person)
    : m_changes(person),
      m_source(m_changes),
      m_dest(m_changes),
      m_whole(m_dest, m_source, person),
      m_division(m_dest, person),
      m_chain(m_dest, m_changes, m_restored, person)
{
}

void CopyEngine::StartJob(const JobSettings& job)
{
    m_newerOnly = job.newerOnly;
    m_restore = job.restore;
    m_jobIndex = job.index;
    m_source.Start(job.sourceDir, job.sourceDir);
    if (job.sourceListing)
        m_source.Adopt(*job.sourceListing);
    m_dest.StartJob(job.destFolder);
    m_chain.StartJob(job.index);
}

void CopyEngine::LookAtFolders()
{
    m_dest.PrepareOnce();
    m_source.List();
    m_dest.Listing().List();
}

StepResult CopyEngine::CopyFile(const char* name)
{
    // A file a restore chain of this job has just rebuilt is not replaced by
    // a file of that name on a later disk. Nor is a numbered piece of it
    // copied beside it: each disk's run starts again at the first job, and
    // a later one may meet the chain's last disk still in the drive.
    if (!m_restored.Empty()) {
        const std::string text = name;
        const bool pieceOfRestored =
            m_restore && PieceNumberOf(text) >= 0 &&
            m_restored.Has(m_jobIndex, m_dest.PathOf(text.substr(0, text.size() - 4).c_str()));
        if (pieceOfRestored || m_restored.Has(m_jobIndex, m_dest.PathOf(name)))
            return StepResult::Skipped();
    }
    if (m_restore && m_chain.IsFirstPiece(name)) {
        LookAtFolders();
        return m_chain.CopyFirstPiece(m_source.PathOf(name).c_str(), m_dest.PathOf(name).c_str(), m_newerOnly,
                                      m_whole);
    }
    if (m_restore && BelongsToASet(m_source, name))
        return StepResult::Skipped();
    LookAtFolders();
    FolderSnapshot::Entry listed;
    const bool known = m_source.Find(name, &listed) == FolderSnapshot::Lookup::Found && !listed.IsFolder();
    if (known && m_newerOnly && m_whole.ListingShowsUpToDate(name, listed.lastWrite) && m_dest.SurelyFits(listed.length))
        return StepResult::Skipped();

    const std::string sourcePath = m_source.PathOf(name);
    const std::string destPath = m_dest.PathOf(name);
    // Made before the room is measured: on FAT its own cluster counts.
    m_dest.WorkFolderPath();
    long long length = listed.length;
    if (known && m_dest.SurelyFits(length))
        return CopyWhole(sourcePath, destPath, length);
    long long room = 0;
    if (FitsNow(sourcePath, length, room))
        return CopyWhole(sourcePath, destPath, length);
    if (!m_dest.AskForAnother(PromptKind::FileTooLarge, length, room))
        return StepResult::Ended(RunEnd::Canceled);
    // The person may have put in another disk: it is measured afresh.
    m_dest.WorkFolderPath();
    if (FitsNow(sourcePath, length, room))
        return CopyWhole(sourcePath, destPath, length);
    m_dest.DropWorkFolder();
    return Divide(sourcePath, destPath);
}

bool CopyEngine::FitsNow(const std::string& sourcePath, long long& length, long long& room)
{
    length = GetFileLength(sourcePath.c_str());
    room = m_dest.MeasureRoom();
    return FitsWhole(length, room, m_dest.Measure().fileSizeLimit);
}

StepResult CopyEngine::CopyWhole(const std::string& sourcePath, const std::string& destPath, long long length)
{
    const StepResult result = m_whole.Copy(sourcePath.c_str(), destPath.c_str(), m_newerOnly);
    // The name now holds what the listing did not show.
    m_dest.TakeRoom(length);
    m_dest.Listing().ForgetPath(destPath.c_str());
    return result;
}

StepResult CopyEngine::Divide(const std::string& sourcePath, const std::string& destPath)
{
    for (;;) {
        const long long room = m_dest.MeasureRoom() + m_division.RoomOfOlderCopies(destPath);
        if (room >= 0) {
            const StepResult result = m_division.Divide(sourcePath.c_str(), destPath.c_str());
            // Its last piece took room the reckoning does not know of, under
            // a name the listing may show as it was.
            m_dest.ForgetRoom();
            m_dest.Listing().ForgetPath(destPath.c_str());
            return result;
        }
        if (!m_dest.AskForAnother(PromptKind::DiskFull, 0, room))
            return StepResult::Ended(RunEnd::Canceled);
    }
}
