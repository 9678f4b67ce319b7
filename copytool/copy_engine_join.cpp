// Joining: appending one piece of a divided file to the joined file, after
// checking that the joined file has the length the split-information file
// expects; and the join step of a restore run around it.
#include "copy_engine.h"

#include "disk_measures.h"
#include "file.h"
#include "path_compose.h"
#include "path_tests.h"
#include "split_info_file.h"
#include "split_info_format.h"
#include "transfer.h"

int CopyEngine::RestoreFile(const char* joinedPath, const char* piecePath, long long expectedLength)
{
    m_operator.ShowStatus("");
    CFileStatus savedStatus;
    const bool haveStatus = CFile::GetStatus(joinedPath, savedStatus);
    const long long cluster = GetClusterBytes(joinedPath);

    CFile joined;
    if (!haveStatus || !joined.Open(joinedPath, CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary)) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return -1;
    }
    CFile piece;
    TransferEnd end = TransferEnd::SourceDone;
    try {
        const long long joinedLength = joined.SeekToEnd();
        if (joinedLength != expectedLength) {
            joined.Close();
            m_operator.AskOperator(PromptKind::JoinPositionWrong);
            return -1;
        }
        if (!piece.Open(piecePath, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary)) {
            joined.Close();
            m_operator.AskOperator(PromptKind::FileIoError);
            return -1;
        }
        long long remaining = piece.GetLength();
        TransferTarget target = { joined, joinedPath, cluster, GetLargestFileBytes(joinedPath), TransferKind::Join,
                                  joinedLength };
        end = Transfer(piece, remaining, target);
        piece.Close();
        joined.Close();
    } catch (const CFileException&) {
        piece.Abort();
        joined.Abort();
        try {
            CFile::SetStatus(joinedPath, savedStatus);
        } catch (const CFileException&) {
        }
        m_operator.AskOperator(PromptKind::FileIoError);
        return -1;
    }

    if (end == TransferEnd::RoomUsedUp) {
        m_operator.ShowStatus("Failed. Not Enough Space in Disk.");
        CFile::SetStatus(joinedPath, savedStatus);
        m_operator.AskOperator(PromptKind::JoinDiskFull);
        return -1;
    }
    m_operator.ShowStatus("Restored.");
    CFile::SetStatus(joinedPath, savedStatus);
    return 0;
}

bool CopyEngine::JoinNextPiece(const char* infoPath, const char* sourceDir, std::string& pieceName)
{
    char nameLine[1024];
    char pieceLine[1024];
    const long long joinedLength = ReadSplitInfo(infoPath, nameLine, pieceLine);
    // The file comes from a removable disk: its names must be bare file
    // names, so that the join stays inside the destination folder and reads
    // pieces only from the source folder.
    if (!IsBareFileName(nameLine) || !IsBareFileName(pieceLine)) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return false;
    }
    const CString targetPath = JoinPath(m_destFolder.c_str(), nameLine);
    const CString piecePath = JoinPath(sourceDir, pieceLine);

    while (!IsFile(piecePath)) {
        if (!m_operator.AskOperator(PromptKind::NextPieceDisk, pieceLine))
            return false;
    }
    if (RestoreFile(targetPath, piecePath, joinedLength) != 0)
        return false;
    pieceName = pieceLine;
    return true;
}
