// The dividing copy: a file larger than the room on the disk is written in
// pieces, each disk filled up to a reserve of two clusters, into which the
// split-information file for the next piece goes.
#include <algorithm>
#include <vector>

#include "copy_dlg.h"
#include "file.h"
#include "path_split.h"

namespace {

const long long kMaxBlock = 65535;
const int kLastPieceNumber = 999;

CString PiecePath(const char* destPath, int number)
{
    CString path;
    path.Format("%s.%03d", destPath, number);
    return path;
}

}  // namespace

int CCopyDlg::DivideCopy(const char* sourcePath, const char* destPath)
{
    long long cluster = GetClusterBytes(destPath);
    CFileStatus sourceStatus;
    CFile::GetStatus(sourcePath, sourceStatus);

    // Room on the first disk.
    while (GetFreeBytes(destPath) - 2 * cluster <= 0) {
        if (AskOperator(2, "", 0, 0) != 0)
            return -1;
        cluster = GetClusterBytes(destPath);
    }
    // The first disk must not hold another division already.
    const PathParts destParts = SplitPath(destPath);
    CString earlierDivision;
    earlierDivision.Format("%s%s*.$I$", static_cast<const char*>(destParts.drive),
                           static_cast<const char*>(destParts.folder));
    while (IsFile(earlierDivision)) {
        if (AskOperator(7, "", 0, 0) != 0)
            return -1;
    }
    // A disk put in at the kind-7 prompt may have no room: a block is never
    // asked for with a size of zero or less.
    for (;;) {
        cluster = GetClusterBytes(destPath);
        if (GetFreeBytes(destPath) - 2 * cluster > 0)
            break;
        if (AskOperator(2, "", 0, 0) != 0)
            return -1;
    }
    long long block = std::min(kMaxBlock, GetFreeBytes(destPath) - 2 * cluster);

    CFile source;
    if (!source.Open(sourcePath, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary)) {
        AskOperator(6, "", 0, 0);
        return -1;
    }
    if (!IsFolder(m_strDest))
        CreateDestFolders(m_strDest);
    CString piecePath = destPath;
    CFile piece;
    if (!piece.Open(piecePath, CFile::modeWrite | CFile::modeCreate | CFile::shareExclusive | CFile::typeBinary)) {
        source.Close();
        AskOperator(6, "", 0, 0);
        return -1;
    }

    std::vector<char> buffer(65536);
    long long bytesWritten = 0;
    int nextPiece = 1;
    try {
        for (;;) {
            const UINT read = source.Read(buffer.data(), static_cast<UINT>(block));
            if (read == 0)
                break;
            piece.Write(buffer.data(), read);
            const long long room = GetFreeBytes(piece, piecePath) - 2 * cluster;
            if (room <= block)
                block = room;
            bytesWritten += read;
            if (room > 0)
                continue;

            // The disk is full but for its reserve.
            piece.Close();
            CFile::SetStatus(piecePath, sourceStatus);
            if (WriteSplitInfo(destPath, sourcePath, nextPiece, bytesWritten) == 0) {
                // Without it the pieces cannot be joined again.
                source.Close();
                AskOperator(6, "", 0, 0);
                return -1;
            }
            if (nextPiece > kLastPieceNumber) {
                source.Close();
                return -1;
            }
            piecePath = PiecePath(destPath, nextPiece);
            ++nextPiece;

            // Disk change: the full disk is measured with its own cluster
            // size, the new one with the one it reports.
            for (;;) {
                if (GetFreeBytes(piecePath) - 2 * cluster > 0) {
                    cluster = GetClusterBytes(piecePath);
                    if (GetFreeBytes(piecePath) - 2 * cluster > 0)
                        break;
                }
                if (AskOperator(2, "", 0, 0) != 0) {
                    source.Close();
                    ShowStatus("Canceled.");
                    return -1;
                }
            }
            if (!IsFolder(m_strDest))
                CreateDestFolders(m_strDest);
            if (!piece.Open(piecePath, CFile::modeWrite | CFile::modeCreate | CFile::shareExclusive | CFile::typeBinary)) {
                source.Close();
                AskOperator(6, "", 0, 0);
                return -1;
            }
            block = std::min(kMaxBlock, GetFreeBytes(piecePath) - 2 * cluster);
        }
        source.Close();
        piece.Close();
        CFile::SetStatus(piecePath, sourceStatus);
    } catch (const CFileException&) {
        // The piece in work is incomplete and bears a fresh time: a later
        // Newer Only run would take it for an up-to-date copy. Remove it;
        // the finished pieces and their split-information files stay.
        source.Abort();
        if (piece.IsOpen()) {
            piece.Abort();
            ::DeleteFileA(piecePath);
        }
        AskOperator(6, "", 0, 0);
        return -1;
    }
    return 0;
}
