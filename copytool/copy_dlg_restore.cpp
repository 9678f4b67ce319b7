// Joining: appending one piece of a divided file to the joined file, after
// checking that the joined file has the length the split-information file
// expects.
#include <algorithm>
#include <vector>

#include "copy_dlg.h"
#include "file.h"

namespace {
const long long kMaxBlock = 65535;
}

int CCopyDlg::RestoreFile(const char* joinedPath, const char* piecePath, long long expectedLength)
{
    ShowStatus("");
    CFileStatus savedStatus;
    const bool haveStatus = CFile::GetStatus(joinedPath, savedStatus);
    const long long cluster = GetClusterBytes(joinedPath);

    CFile joined;
    if (!haveStatus || !joined.Open(joinedPath, CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary)) {
        AskOperator(6, "", 0, 0);
        return -1;
    }
    CFile piece;
    bool spaceFailure = false;
    try {
        if (joined.SeekToEnd() != expectedLength) {
            joined.Close();
            AskOperator(4, "", 0, 0);
            return -1;
        }
        if (!piece.Open(piecePath, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary)) {
            joined.Close();
            AskOperator(6, "", 0, 0);
            return -1;
        }
        long long unread = piece.GetLength();
        std::vector<char> buffer(65536);
        for (;;) {
            const long long room = GetFreeBytes(joined, joinedPath) - 2 * cluster;
            if (room <= 0) {
                // Never a read of zero bytes: without room the join ends
                // here, and fails when the piece still holds data.
                spaceFailure = unread > 0;
                break;
            }
            const UINT read = piece.Read(buffer.data(), static_cast<UINT>(std::min(kMaxBlock, room)));
            if (read == 0)
                break;
            joined.Write(buffer.data(), read);
            unread -= read;
        }
        piece.Close();
        joined.Close();
    } catch (const CFileException&) {
        piece.Abort();
        joined.Abort();
        try {
            CFile::SetStatus(joinedPath, savedStatus);
        } catch (const CFileException&) {
        }
        AskOperator(6, "", 0, 0);
        return -1;
    }

    if (spaceFailure) {
        ShowStatus("Failed. Not Enough Space in Disk.");
        CFile::SetStatus(joinedPath, savedStatus);
        AskOperator(5, "", 0, 0);
        return -1;
    }
    ShowStatus("Restored.");
    CFile::SetStatus(joinedPath, savedStatus);
    return 0;
}
