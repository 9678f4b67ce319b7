// The dividing copy: a file larger than the room on the disk is written in
// pieces, each disk filled up to a reserve of two clusters, into which the
// split-information file for the next piece goes.
#include "copy_engine.h"

#include "disk_measures.h"
#include "file.h"
#include "path_split.h"
#include "path_tests.h"
#include "split_info_file.h"
#include "transfer.h"
#include "work_names.h"

namespace {

const int kLastPieceNumber = 999;

CString PiecePath(const char* destPath, int number)
{
    CString path;
    path.Format("%s.%03d", destPath, number);
    return path;
}

// A piece is written under its work name; it takes its own name when it is
// complete (FinishPiece).
bool CreatePiece(CFile& piece, const char* path)
{
    return piece.Open(WorkPathBeside(path).c_str(),
                      CFile::modeWrite | CFile::modeCreate | CFile::shareExclusive | CFile::typeBinary);
}

void FinishPiece(CFile& piece, const char* path, const CFileStatus& sourceStatus)
{
    piece.SetStatus(sourceStatus);
    piece.Flush();
    piece.RenameTo(path);
    piece.Close();
}

}  // namespace

int CopyEngine::DivideCopy(const char* sourcePath, const char* destPath)
{
    long long cluster = GetClusterBytes(destPath);
    CFileStatus sourceStatus;
    CFile::GetStatus(sourcePath, sourceStatus);

    // Room on the first disk.
    while (RoomLeft(GetFreeBytes(destPath), cluster) <= 0) {
        if (!m_operator.AskOperator(PromptKind::DiskFull))
            return -1;
        cluster = GetClusterBytes(destPath);
    }
    // The first disk must not hold another division already.
    const PathParts destParts = SplitPath(destPath);
    CString earlierDivision;
    earlierDivision.Format("%s%s*.$I$", static_cast<const char*>(destParts.drive),
                           static_cast<const char*>(destParts.folder));
    while (IsFile(earlierDivision)) {
        if (!m_operator.AskOperator(PromptKind::SplitInfoExists))
            return -1;
    }
    // A disk put in at the kind-7 prompt is measured afresh.
    for (;;) {
        cluster = GetClusterBytes(destPath);
        if (RoomLeft(GetFreeBytes(destPath), cluster) > 0)
            break;
        if (!m_operator.AskOperator(PromptKind::DiskFull))
            return -1;
    }

    CFile source;
    if (!source.Open(sourcePath, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary)) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return -1;
    }
    MakeDestFolder();
    CString piecePath = destPath;
    CFile piece;
    if (!CreatePiece(piece, piecePath)) {
        source.Close();
        m_operator.AskOperator(PromptKind::FileIoError);
        return -1;
    }

    int nextPiece = 1;
    try {
        const long long length = source.GetLength();
        long long remaining = length;
        for (;;) {
            TransferTarget target = { piece, piecePath, cluster, GetLargestFileBytes(piecePath),
                                      TransferKind::Piece, 0 };
            if (Transfer(source, remaining, target) == TransferEnd::SourceDone) {
                FinishPiece(piece, piecePath, sourceStatus);
                break;
            }
            // The disk is full but for its reserve (or the piece is as large
            // as its volume allows). A division never names a piece it
            // cannot number: it stops before the split-information file.
            if (nextPiece > kLastPieceNumber) {
                FinishPiece(piece, piecePath, sourceStatus);
                source.Close();
                m_operator.AskOperator(PromptKind::FileIoError);
                return -1;
            }
            // The split-information file comes first: a piece that has its
            // name is complete, and the file before it names what follows.
            const bool infoWritten = WriteSplitInfo(destPath, sourcePath, nextPiece, length - remaining) != 0;
            FinishPiece(piece, piecePath, sourceStatus);
            if (!infoWritten) {
                // Without it the pieces cannot be joined again.
                source.Close();
                m_operator.AskOperator(PromptKind::FileIoError);
                return -1;
            }
            piecePath = PiecePath(destPath, nextPiece);
            ++nextPiece;

            // Disk change: the full disk is measured with its own cluster
            // size, the new one with the one it reports.
            for (;;) {
                if (RoomLeft(GetFreeBytes(piecePath), cluster) > 0) {
                    cluster = GetClusterBytes(piecePath);
                    if (RoomLeft(GetFreeBytes(piecePath), cluster) > 0)
                        break;
                }
                if (!m_operator.AskOperator(PromptKind::DiskFull)) {
                    source.Close();
                    m_operator.ShowStatus("Canceled.");
                    return -1;
                }
            }
            MakeDestFolder();
            if (!CreatePiece(piece, piecePath)) {
                source.Close();
                m_operator.AskOperator(PromptKind::FileIoError);
                return -1;
            }
        }
        source.Close();
    } catch (const CFileException&) {
        // The piece in work is incomplete: it is removed through its handle
        // (the disk may have been changed); the finished pieces and their
        // split-information files stay.
        source.Abort();
        piece.AbortAndDelete();
        m_operator.AskOperator(PromptKind::FileIoError);
        return -1;
    }
    return 0;
}
