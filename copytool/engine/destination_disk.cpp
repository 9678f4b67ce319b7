#include "destination_disk.h"

#include "disk_measures.h"
#include "path_compose.h"
#include "path_tests.h"
#include "transfer_plan.h"

void DestinationDisk::StartJob(const char* folder)
{
    m_listing.Start(folder, JoinPath(folder, "").GetString());
    m_jobClusterBytes = GetClusterBytes(folder);
    m_asked = m_changes.Count();
    m_prepared = false;
    m_measures = { m_jobClusterBytes, GetLargestFileBytes(folder) };
    m_measured = true;
    m_roomKnown = false;
}

void DestinationDisk::Renew()
{
    if (m_asked == m_changes.Count())
        return;
    m_asked = m_changes.Count();
    m_prepared = false;
    m_measured = false;
    m_roomKnown = false;
}

DestinationDisk::Measures DestinationDisk::Measure()
{
    Renew();
    if (!m_measured) {
        m_measures = { GetClusterBytes(Folder().c_str()), GetLargestFileBytes(Folder().c_str()) };
        m_measured = true;
    }
    return m_measures;
}

bool DestinationDisk::SurelyFits(long long length)
{
    Renew();
    if (!m_roomKnown)
        MeasureRoom();
    // A room reckoned down from a measure must leave the plan's margin: the
    // file system's own records may take more than the run's reckoning.
    const long long margin = m_roomReckoned ? TransferPlan::kMarginBytes : 0;
    return FitsWhole(length, m_room - margin, Measure().fileSizeLimit);
}

long long DestinationDisk::MeasureRoom()
{
    Renew();
    m_room = RoomLeft(GetFreeBytes(Folder().c_str()), m_jobClusterBytes);
    m_roomKnown = true;
    m_roomReckoned = false;
    return m_room;
}

void DestinationDisk::TakeRoom(long long length)
{
    Renew();
    // Whole clusters for the data and one more for the folder's entry.
    const long long cluster = m_measured ? m_measures.clusterBytes : 0;
    if (!m_roomKnown || cluster <= 0 || length < 0) {
        m_roomKnown = false;
        return;
    }
    m_room -= (length + cluster - 1) / cluster * cluster + cluster;
    m_roomReckoned = true;
}

void DestinationDisk::PrepareOnce()
{
    Renew();
    if (!m_prepared)
        Prepare();
}

void DestinationDisk::Prepare()
{
    if (!IsFolder(Folder().c_str()))
        CreateDestFolders(Folder().c_str());
    // A work folder from before the question was on the disk then in the
    // drive: still there, it is a leftover now.
    m_work.Forget();
    RemoveLeftovers(Folder().c_str());
    m_prepared = true;
}

bool DestinationDisk::AskForAnother(PromptKind kind, long long number1, long long number2)
{
    // The person may take the disk out now: it keeps no work folder.
    DropWorkFolder();
    if (!m_changes.Ask(kind, "", number1, number2))
        return false;
    Renew();
    Prepare();
    return true;
}

const std::string& DestinationDisk::WorkFolderPath()
{
    // From the folder text, never from a file's exact name: the work folder
    // lies in the destination folder whatever the name holds.
    if (!m_work.Made())
        m_work.Make(Folder().c_str(), WorkFolderKind::Copy);
    return m_work.Path();
}
