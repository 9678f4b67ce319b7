#include "dividing_copy.h"

#include "disk_measures.h"
#include "path_names.h"
#include "path_split.h"
#include "path_tests.h"
#include "set_names.h"
#include "split_info_file.h"
#include "transfer.h"
#include "transfer_plan.h"
#include "wide_text.h"

namespace {

const int kLastPieceNumber = 999;

CString PiecePath(const char* destPath, int number)
{
    CString path;
    path.Format("%s.%03d", destPath, number);
    return path;
}

// True when the disk in the drive holds the split-information file
// `infoPath` with exactly the bytes just written there: the person answered
// the disk-change prompt without changing the disk.
bool DiskHoldsFinishedPiece(const char* infoPath, const std::string& written)
{
    std::string found;
    const bool there = ReadSplitInfoBytes(infoPath, found);
    return HoldsFinishedPiece(written, there ? &found : nullptr);
}

// Makes way for the first piece at `destPath`: an older copy there is
// removed. False when it cannot be (a folder or a read-only file is in the way).
bool MakeWayForFirstPiece(const char* destPath)
{
    CFileStatus old;
    if (!CFile::GetStatus(destPath, old))
        return true;
    if (old.m_attribute & (CFile::directory | CFile::readOnly)) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    return DeleteFileW(WideFromUtf8(destPath).c_str()) != 0;
}

}  // namespace

struct DividingCopy::Pieces {
    std::string sourcePath;
    std::string ownPath;   // the file's own path in the destination folder
    std::string destPath;  // of the first piece: the file's own, or its stand-in (set_names.h)
    std::string exactName;  // the file's own name when the pieces carry a stand-in
    CFileStatus sourceStatus;
    long long cluster = 0;  // of the disk the piece in work is on
    long long length = 0;
    long long remaining = 0;
    CString piecePath;
    int nextPiece = 1;
    // Every split-information file carries the whole file's checksum; the
    // pieces' data so far is summed as it is written.
    SplitChecksums checksums;
    Crc32c soFar;
};

// The files of one dividing copy: the source, and the piece in work. The
// piece in work is incomplete until it is finished; whatever ends the
// division early removes it, through its handle (the disk may have been
// changed), with the work folder: nothing of it takes the file's name.
class DividingCopy::Files {
public:
    explicit Files(WorkFolder& workFolder) : m_workFolder(workFolder) {}
    ~Files()
    {
        source.Abort();
        if (piece.IsOpen()) {
            piece.AbortAndDelete();
            m_workFolder.Remove();
        }
    }
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    CFile source;
    CFile piece;

private:
    WorkFolder& m_workFolder;  // the one the piece in work lies in
};

StepResult DividingCopy::Divide(const char* sourcePath, const char* destPath)
{
    Pieces pieces;
    pieces.sourcePath = sourcePath;
    pieces.ownPath = destPath;
    pieces.destPath = StoredPathOf(destPath);
    pieces.exactName = SetNamesOf(BareNameOf(destPath)).exact;
    pieces.piecePath = pieces.destPath.c_str();
    CFile::GetStatus(sourcePath, pieces.sourceStatus);
    if (!ReadyFirstDisk(pieces.ownPath, pieces.destPath))
        return StepResult::Ended(RunEnd::DividingQuit);
    pieces.cluster = m_dest.Measure().clusterBytes;

    Files files(m_dest.Work());
    CFileException openError(CFileException::none, 0, "");
    if (!files.source.Open(sourcePath, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary, &openError))
        return StepResult::IoFailure(RunEnd::DividingQuit, FaultOf(openError, sourcePath));
    FileFault startFault;
    if (!StartPiece(files.piece, pieces.destPath.c_str(), startFault, pieces.nextPiece)) {
        m_dest.DropWorkFolder();
        return StepResult::IoFailure(RunEnd::DividingQuit, startFault);
    }
    try {
        // The whole file's checksum comes first: the file is read once
        // before its first piece is written.
        pieces.length = pieces.remaining = files.source.GetLength();
        Crc32c whole;
        m_progress.ReportPassStarted(pieces.length);
        AddToChecksum(files.source, whole, &m_progress);
        files.source.SeekToBegin();
        pieces.checksums.whole = whole.Value();
        pieces.checksums.wholeLength = pieces.length;
        // Only now does an older copy on the first disk go (its room is the
        // first piece's): a run that dies during the long pass above leaves
        // it as it was. A copy under the file's own name goes also when the
        // pieces carry a stand-in.
        for (const char* older : { destPath, pieces.destPath.c_str() }) {
            if (!MakeWayForFirstPiece(older))
                return StepResult::IoFailure(RunEnd::DividingQuit, LastFault(older, 1));
        }
        for (bool more = true; more;) {
            const StepResult piece = WritePiece(files, pieces, more);
            if (piece.EndsRun())
                return piece;
        }
    } catch (const CFileException& error) {
        // The finished pieces and their split-information files stay.
        if (error.m_strFileName == sourcePath)
            return StepResult::IoFailure(RunEnd::DividingQuit, FaultOf(error, sourcePath));
        return StepResult::IoFailure(RunEnd::DividingQuit, FaultOf(error, pieces.piecePath.GetString(), pieces.nextPiece));
    }
    return StepResult::Done();
}

long long DividingCopy::RoomOfOlderCopies(const std::string& destPath)
{
    // The copies MakeWayForFirstPiece removes, in the clusters they hold.
    const long long cluster = m_dest.Measure().clusterBytes;
    const auto roomOf = [cluster](const std::string& path) {
        CFileStatus old;
        if (!CFile::GetStatus(path.c_str(), old) || (old.m_attribute & (CFile::directory | CFile::readOnly)))
            return 0LL;
        return cluster > 0 ? (old.m_size + cluster - 1) / cluster * cluster : old.m_size;
    };
    const std::string storedPath = StoredPathOf(destPath);
    return roomOf(destPath) + (NameKey(storedPath) == NameKey(destPath) ? 0 : roomOf(storedPath));
}

bool DividingCopy::ReadyFirstDisk(const std::string& ownPath, const std::string& destPath)
{
    const auto full = [&] {
        return RoomLeft(GetFreeBytes(destPath.c_str()) + RoomOfOlderCopies(ownPath), m_dest.Measure().clusterBytes) <= 0;
    };
    while (full()) {
        if (!m_dest.AskForAnother(PromptKind::DiskFull))
            return false;
    }
    const PathParts destParts = SplitPath(destPath.c_str());
    const CString earlierDivision = destParts.drive + destParts.folder + "*" + kSplitInfoSuffix;
    while (IsFile(earlierDivision)) {
        if (!m_dest.AskForAnother(PromptKind::SplitInfoExists))
            return false;
    }
    // A disk put in at the kind-7 prompt is measured afresh.
    while (full()) {
        if (!m_dest.AskForAnother(PromptKind::DiskFull))
            return false;
    }
    return true;
}

StepResult DividingCopy::WritePiece(Files& files, Pieces& pieces, bool& more)
{
    TransferTarget target = { files.piece, pieces.piecePath, pieces.cluster, m_dest.Measure().fileSizeLimit,
                              TransferKind::Piece, 0, &pieces.soFar, &m_progress };
    more = Transfer(files.source, pieces.remaining, target) != TransferEnd::SourceDone;
    if (more)
        return EndFullPiece(files, pieces);
    // What the pieces hold must be what the split-information files promise:
    // a source that changed while it was read twice gives a set no restore
    // would accept.
    if (pieces.soFar.Value() != pieces.checksums.whole || pieces.length - pieces.remaining != pieces.checksums.wholeLength)
        return StepResult::IoFailure(RunEnd::DividingQuit, FileFault{ pieces.sourcePath });
    // A file that ended on its first disk is no set: a whole copy, under
    // its own name (not a stand-in that no split-information file explains).
    const bool whole = pieces.nextPiece == 1;
    FinishPiece(files.piece, whole ? pieces.ownPath.c_str() : pieces.piecePath.GetString(), pieces.sourceStatus);
    return StepResult::Done();
}

StepResult DividingCopy::EndFullPiece(Files& files, Pieces& pieces)
{
    // The disk is full but for its reserve (or the piece is as large as its
    // volume allows). A division never names a piece it cannot number: it
    // stops before the split-information file, and this piece goes.
    if (pieces.nextPiece > kLastPieceNumber)
        return StepResult::IoFailure(RunEnd::DividingQuit, FileFault{ pieces.ownPath });
    pieces.checksums.soFar = pieces.soFar.Value();
    const std::string info = SplitInfoBytes(pieces.destPath.c_str(), pieces.nextPiece, pieces.length - pieces.remaining,
                                            pieces.checksums, pieces.exactName);
    CFileException infoError(CFileException::none, 0, "");
    if (!WriteSplitInfo(pieces.destPath.c_str(), info, &infoError))
        return StepResult::IoFailure(RunEnd::DividingQuit,
                                     FaultOf(infoError, pieces.destPath + kSplitInfoSuffix, pieces.nextPiece));
    try {
        FinishPiece(files.piece, pieces.piecePath, pieces.sourceStatus);
    } catch (const CFileException&) {
        // A split-information file never names the next piece of a piece
        // that did not take its name: a restore would take the set for one.
        DeleteFileW(WideFromUtf8(pieces.destPath + kSplitInfoSuffix).c_str());
        throw;
    }
    pieces.piecePath = PiecePath(pieces.destPath.c_str(), pieces.nextPiece);
    ++pieces.nextPiece;
    if (!TakeNextDisk(pieces, info))
        return StepResult::Ended(RunEnd::DividingQuit);
    FileFault startFault;
    if (!StartPiece(files.piece, pieces.piecePath, startFault, pieces.nextPiece)) {
        m_dest.DropWorkFolder();
        return StepResult::IoFailure(RunEnd::DividingQuit, startFault);
    }
    return StepResult::Done();
}

bool DividingCopy::TakeNextDisk(Pieces& pieces, const std::string& infoWritten)
{
    // Asked after every full piece, also when the piece ended with room left
    // on its disk (at the volume's file size limit, or where an older copy
    // made room when the piece took its place); the full disk is measured
    // with its own cluster size, the new one with the one it reports.
    const std::string infoPath = pieces.destPath + kSplitInfoSuffix;
    for (int answers = 0;; ++answers) {
        if (answers > 0) {
            // Measured afresh since the question: the new disk's own.
            const long long newCluster = m_dest.Measure().clusterBytes;
            const NextDiskState disk = { answers, RoomLeft(GetFreeBytes(pieces.piecePath), pieces.cluster),
                                         RoomLeft(GetFreeBytes(pieces.piecePath), newCluster),
                                         DiskHoldsFinishedPiece(infoPath.c_str(), infoWritten) };
            if (TakesNextPiece(disk)) {
                pieces.cluster = newCluster;
                return true;
            }
        }
        if (!m_dest.AskForAnother(PromptKind::DiskFull))
            return false;
    }
}

bool DividingCopy::StartPiece(CFile& piece, const char* piecePath, FileFault& fault, int disk)
{
    fault = FileFault{ piecePath, 0, disk };
    // A new disk needs the destination folder, and a disk used before may
    // hold what a division cut off there left.
    m_dest.PrepareOnce();
    const std::string& workFolder = m_dest.WorkFolderPath();
    if (workFolder.empty())
        return false;
    const std::string name = BareNameOf(piecePath);
    m_progress.ReportPieceStarted(PieceWork::Divided, name.c_str(), -1);
    CFileException error(CFileException::none, 0, "");
    if (piece.Open(m_dest.WorkPathOf(name).c_str(),
                   CFile::modeWrite | CFile::modeCreate | CFile::shareExclusive | CFile::typeBinary, &error))
        return true;
    fault = FaultOf(error, piecePath, disk);
    return false;
}

void DividingCopy::FinishPiece(CFile& piece, const char* piecePath, const CFileStatus& sourceStatus)
{
    piece.SetStatus(sourceStatus);
    piece.Flush();
    piece.RenameTo(piecePath);
    piece.Close();
    // The disk is left clean before it is taken out.
    m_dest.DropWorkFolder();
}
