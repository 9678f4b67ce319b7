// Appending a piece to the joined file in work, and giving the proven
// whole file its name.
#include "restore_chain.h"

#include "disk_measures.h"
#include "path_names.h"
#include "path_compose.h"
#include "path_split.h"
#include "set_members.h"
#include "transfer.h"

namespace {

// The disk of a set that holds piece `name` ("X.001" is on the second).
int DiskOfPiece(const std::string& name)
{
    return PieceNumberOf(name) + 1;  // 0 for no numbered piece
}

}  // namespace

StepResult RestoreChain::NoChainToJoin(const char* joinedPath)
{
    // The first piece was not copied: Newer Only kept the destination's file
    // of that name (never appended to), or the disk lacked it.
    CFileStatus there;
    const bool kept = CFile::GetStatus(joinedPath, there) && !(there.m_attribute & CFile::directory);
    return StepResult::Failed(RunEnd::RestoreCanceled, kept ? PromptKind::JoinPositionWrong : PromptKind::FileIoError);
}

StepResult RestoreChain::AppendPiece(const char* joinedPath, const char* piecePath)
{
    const std::string pieceName = BareNameOf(piecePath);
    const long long pieceLength = GetFileLength(piecePath);
    // The chain goes on when the piece's disk holds the split-information
    // file that continues it; that set is the one the next disk's run
    // joins. Else this is the last piece, and a proven set's whole file is
    // read back for its proof after it: that pass is part of the piece's work.
    const PathParts parts = SplitPath(piecePath);
    DiskSet next;
    next.Read((parts.drive + parts.folder).str() + SplitInfoNameOfPiece(pieceName));
    const SplitInfo& proof = m_set.Info();
    const bool last = !next.Continues(pieceName, proof.bytesSoFar + pieceLength);
    const bool proofPass = last && proof.proof == SplitInfo::Proof::Present;
    m_person.ReportPieceStarted(PieceWork::Joined, pieceName.c_str(),
                                pieceLength + (proofPass ? proof.checksums.wholeLength : 0));
    if (!InProgress() || NameKey(m_join.joinedPath) != NameKey(joinedPath))
        return NoChainToJoin(JoinPath(m_dest.Folder().c_str(), m_set.FinalName().c_str()));
    CFile joined;
    CFile piece;
    CFileException openError(CFileException::none, 0, "");
    if (!joined.Open(m_join.workPath.c_str(), CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary,
                     &openError))
        return StepResult::IoFailure(RunEnd::RestoreCanceled, FaultOf(openError, m_join.finalPath));
    try {
        // The piece goes where the set says the data so far ends.
        if (joined.GetLength() != proof.bytesSoFar)
            return StepResult::Failed(RunEnd::RestoreCanceled, PromptKind::JoinPositionWrong);
        if (!piece.Open(piecePath, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary, &openError))
            return StepResult::IoFailure(RunEnd::RestoreCanceled, FaultOf(openError, piecePath, DiskOfPiece(pieceName)));
        // The data joined so far is proven before anything is added to it.
        if (proof.proof == SplitInfo::Proof::Present && m_join.checksum.Value() != proof.checksums.soFar)
            return StepResult::Failed(RunEnd::RestoreCanceled, PromptKind::DataWrong,
                                      m_join.lastPieceName.empty() ? BareNameOf(m_join.finalPath.c_str())
                                                                   : m_join.lastPieceName);
        return JoinPieceBytes(joined, piece, joinedPath, pieceName, last ? nullptr : &next);
    } catch (const CFileException& error) {
        if (error.m_strFileName == piecePath)
            return StepResult::IoFailure(RunEnd::RestoreCanceled, FaultOf(error, piecePath, DiskOfPiece(pieceName)));
        return StepResult::IoFailure(RunEnd::RestoreCanceled, FaultOf(error, m_join.finalPath));
    }
}

StepResult RestoreChain::JoinPieceBytes(CFile& joined, CFile& piece, const char* joinedPath,
                                        const std::string& pieceName, const DiskSet* next)
{
    long long remaining = piece.GetLength();
    const DestinationDisk::Measures disk = m_dest.Measure();
    TransferTarget target = { joined,           joinedPath,          disk.clusterBytes, disk.fileSizeLimit,
                              TransferKind::Join, joined.SeekToEnd(), &m_join.checksum, &m_person };
    const TransferEnd end = Transfer(piece, remaining, target);
    piece.Close();
    joined.Flush();
    if (end == TransferEnd::RoomUsedUp) {
        m_person.ReportStep(RunStep::JoinDiskFull);
        return StepResult::Failed(RunEnd::RestoreCanceled, PromptKind::JoinDiskFull);
    }
    m_join.lastPieceName = pieceName;
    if (next) {
        joined.Close();
        m_set = *next;
        return StepResult::Done();
    }
    const SplitInfo proof = m_set.Info();
    m_set = DiskSet();
    std::string wrong;
    if (!FinishJoin(joined, proof, wrong))
        return StepResult::Failed(RunEnd::RestoreCanceled, PromptKind::DataWrong, wrong);
    return StepResult::Done();
}

bool RestoreChain::FinishJoin(CFile& joined, const SplitInfo& proof, std::string& wrong)
{
    // The whole file must be the divided file: the pieces as they were read
    // (else the last piece is wrong), and the joined file read back as it
    // is stored (else the destination's disk failed it).
    if (proof.proof == SplitInfo::Proof::Present) {
        const SplitChecksums& whole = proof.checksums;
        if (joined.GetLength() != whole.wholeLength || m_join.checksum.Value() != whole.whole) {
            wrong = m_join.lastPieceName;
        } else {
            Crc32c stored;
            joined.SeekToBegin();
            AddToChecksum(joined, stored, &m_person);
            if (stored.Value() != whole.whole)
                wrong = BareNameOf(m_join.finalPath.c_str());
        }
        if (!wrong.empty())
            return false;
    }
    // Its times and attributes, then its name in one step, through the
    // handle held since the proof: a read-only file of that name refuses,
    // and stays as it was (prompt 6).
    joined.SetStatus(m_join.status);
    joined.RenameTo(m_join.finalPath.c_str());
    joined.Close();
    m_restored.Add(m_jobIndex, m_join.finalPath);
    m_restored.Add(m_jobIndex, m_join.joinedPath);  // the name its pieces carry, a stand-in's too
    m_join = JoinInWork();
    return true;
}
