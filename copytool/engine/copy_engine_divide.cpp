// The dividing copy: a file larger than the room on the disk is written in
// pieces, each disk filled up to a reserve of two clusters, into which the
// split-information file for the next piece goes.
#include "copy_engine.h"

#include <string>

#include "disk_measures.h"
#include "file.h"
#include "path_split.h"
#include "path_tests.h"
#include "split_info_file.h"
#include "split_info_format.h"
#include "transfer.h"
#include "wide_text.h"
#include "work_folders.h"

namespace {

const int kLastPieceNumber = 999;

CString PiecePath(const char* destPath, int number)
{
    CString path;
    path.Format("%s.%03d", destPath, number);
    return path;
}

// True when the disk in the drive holds the split-information file
// `infoPath` with exactly the bytes just written there: the user answered
// the disk-change prompt without changing the disk.
bool DiskHoldsFinishedPiece(const char* infoPath, const std::string& written)
{
    std::string found;
    const bool there = ReadSplitInfoBytes(infoPath, found);
    return HoldsFinishedPiece(written, there ? &found : nullptr);
}

// The files of one dividing copy: the source, and the piece in work. The
// piece in work is incomplete until it is finished; whatever ends the
// division early removes it, through its handle (the disk may have been
// changed), with the work folder: nothing of it takes the file's name.
class DivisionFiles {
public:
    explicit DivisionFiles(WorkFolder& workFolder) : m_workFolder(workFolder) {}
    ~DivisionFiles()
    {
        source.Abort();
        if (piece.IsOpen()) {
            piece.AbortAndDelete();
            m_workFolder.Remove();
        }
    }
    DivisionFiles(const DivisionFiles&) = delete;
    DivisionFiles& operator=(const DivisionFiles&) = delete;

    CFile source;
    CFile piece;

private:
    WorkFolder& m_workFolder;  // the one the piece in work lies in
};

}  // namespace

CopyEngine::Division CopyEngine::DivideCopy(const char* sourcePath, const char* destPath)
{
    long long cluster = GetClusterBytes(destPath);
    CFileStatus sourceStatus;
    CFile::GetStatus(sourcePath, sourceStatus);

    // Room on the first disk.
    while (RoomLeft(GetFreeBytes(destPath), cluster) <= 0) {
        if (!AskForDestDisk(PromptKind::DiskFull))
            return Division::Quit;
        cluster = GetClusterBytes(destPath);
    }
    // The first disk must not hold another division already.
    const PathParts destParts = SplitPath(destPath);
    CString earlierDivision;
    earlierDivision.Format("%s%s*.$I$", static_cast<const char*>(destParts.drive),
                           static_cast<const char*>(destParts.folder));
    while (IsFile(earlierDivision)) {
        if (!AskForDestDisk(PromptKind::SplitInfoExists))
            return Division::Quit;
    }
    // A disk put in at the kind-7 prompt is measured afresh.
    for (;;) {
        cluster = GetClusterBytes(destPath);
        if (RoomLeft(GetFreeBytes(destPath), cluster) > 0)
            break;
        if (!AskForDestDisk(PromptKind::DiskFull))
            return Division::Quit;
    }

    DivisionFiles files(m_copyWork);
    CFile& source = files.source;
    CFile& piece = files.piece;
    if (!source.Open(sourcePath, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary)) {
        m_operator.AskOperator(PromptKind::FileIoError);
        return Division::Quit;
    }
    CString piecePath = destPath;
    if (!MakeWayForFirstPiece(destPath) || !StartPiece(piece, piecePath)) {
        DropCopyWorkFolder();
        m_operator.AskOperator(PromptKind::FileIoError);
        return Division::Quit;
    }

    int nextPiece = 1;
    try {
        const long long length = source.GetLength();
        // Every split-information file carries the whole file's checksum,
        // so the file is read once before its first piece is written.
        SplitChecksums checksums;
        Crc32c whole;
        AddToChecksum(source, whole);
        source.SeekToBegin();
        checksums.whole = whole.Value();
        checksums.wholeLength = length;
        Crc32c soFar;
        long long remaining = length;
        for (;;) {
            TransferTarget target = { piece, piecePath, cluster, GetLargestFileBytes(piecePath),
                                      TransferKind::Piece, 0, &soFar };
            target.progress = &m_operator;
            if (Transfer(source, remaining, target) == TransferEnd::SourceDone) {
                // What the pieces hold must be what the split-information
                // files promise: a source that changed while it was read
                // twice gives a set no restore would accept.
                if (soFar.Value() != checksums.whole || length - remaining != checksums.wholeLength) {
                    m_operator.AskOperator(PromptKind::FileIoError);
                    return Division::Quit;
                }
                FinishPiece(piece, piecePath, sourceStatus);
                break;
            }
            // The disk is full but for its reserve (or the piece is as large
            // as its volume allows). A division never names a piece it
            // cannot number: it stops before the split-information file,
            // and this piece, which nothing could follow, goes.
            if (nextPiece > kLastPieceNumber) {
                m_operator.AskOperator(PromptKind::FileIoError);
                return Division::Quit;
            }
            // The split-information file comes first: a piece takes its name
            // only together with the file that names what follows it.
            checksums.soFar = soFar.Value();
            const std::string info =
                FormatSplitInfo(sourcePath, destPath, nextPiece, length - remaining, checksums);
            if (!WriteSplitInfo(destPath, info)) {
                m_operator.AskOperator(PromptKind::FileIoError);
                return Division::Quit;
            }
            FinishPiece(piece, piecePath, sourceStatus);
            piecePath = PiecePath(destPath, nextPiece);
            ++nextPiece;

            // Disk change: asked for after every full piece, also when the
            // piece ended with room left on its disk (at the volume's file
            // size limit, or where an older copy made room when the piece
            // took its place); the full disk is measured with its own
            // cluster size, the new one with the one it reports.
            const CString infoPath = CString(destPath) + kSplitInfoSuffix;
            for (int answers = 0;; ++answers) {
                if (answers > 0) {
                    const long long newCluster = GetClusterBytes(piecePath);
                    const NextDiskState disk = { answers, RoomLeft(GetFreeBytes(piecePath), cluster),
                                                 RoomLeft(GetFreeBytes(piecePath), newCluster),
                                                 DiskHoldsFinishedPiece(infoPath, info) };
                    if (TakesNextPiece(disk)) {
                        cluster = newCluster;
                        break;
                    }
                }
                if (!AskForDestDisk(PromptKind::DiskFull))
                    return Division::Quit;
            }
            if (!StartPiece(piece, piecePath)) {
                DropCopyWorkFolder();
                m_operator.AskOperator(PromptKind::FileIoError);
                return Division::Quit;
            }
        }
    } catch (const CFileException&) {
        // The finished pieces and their split-information files stay.
        m_operator.AskOperator(PromptKind::FileIoError);
        return Division::Quit;
    }
    return Division::Done;
}

bool CopyEngine::MakeWayForFirstPiece(const char* destPath)
{
    CFileStatus old;
    if (!CFile::GetStatus(destPath, old))
        return true;
    if (old.m_attribute & (CFile::directory | CFile::readOnly))
        return false;
    return DeleteFileA(destPath) != 0;
}

bool CopyEngine::StartPiece(CFile& piece, const char* piecePath)
{
    // A new disk needs the destination folder, and a disk used before may
    // hold what a division cut off there left.
    PrepareDestDisk();
    const std::wstring& workFolder = CopyWorkFolder();
    if (workFolder.empty())
        return false;
    const PathParts parts = SplitPath(piecePath);
    m_operator.ReportPieceStarted(PieceWork::Divided, parts.name + parts.ext, -1);
    const std::wstring name = WideFromAnsi(parts.name + parts.ext);
    return piece.Open(m_copyWork.PathOf(name).c_str(),
                      CFile::modeWrite | CFile::modeCreate | CFile::shareExclusive | CFile::typeBinary);
}

void CopyEngine::FinishPiece(CFile& piece, const char* piecePath, const CFileStatus& sourceStatus)
{
    piece.SetStatus(sourceStatus);
    piece.Flush();
    piece.RenameTo(piecePath);
    piece.Close();
    // The disk is left clean before it is taken out.
    DropCopyWorkFolder();
}
