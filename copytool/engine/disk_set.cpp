/*
 * Reads one disk's split-information file for a restore and answers the join step's questions
 * about it. Read resets the whole object, then keeps both the raw bytes and the parsed SplitInfo.
 * Continues, StillThere and ProvesLastPiece all answer false until a Read has succeeded.
 */
#include "disk_set.h"

#include <cstdlib>

#include "crc32c.h"
#include "file.h"
#include "path_names.h"
#include "path_split.h"
#include "split_info_file.h"
#include "transfer.h"
#include "transfer_plan.h"

bool DiskSet::Read(const std::string& infoPath)
{
    *this = DiskSet();
    // The path is kept even when the file cannot be read: the join step
    // then says so.
    m_infoPath = infoPath;
    m_infoName = BareNameOf(infoPath.c_str());
    // Read succeeds only when both the raw bytes and their parse succeed.
    m_read = ReadSplitInfoBytes(infoPath.c_str(), m_bytes) && ReadSplitInfo(infoPath.c_str(), m_info);
    return m_read;
}

bool DiskSet::NamesAreBare() const
{
    return IsBareFileName(m_info.nameLine.c_str()) && IsBareFileName(m_info.pieceLine.c_str()) &&
           IsBareFileName(FinalName().c_str());
}

bool DiskSet::Continues(const std::string& pieceName, long long joinedLength) const
{
    const PathParts parts = SplitPath(pieceName.c_str());
    if (!m_read || parts.ext.GetLength() < 2)
        return false;
    CString nextPiece;
    // For example "REPORT.DOC.002" splits into "REPORT.DOC" and ".002"; atoi("002") + 1 gives
    // "REPORT.DOC.003", which must equal the piece line exactly.
    nextPiece.Format("%s.%03d", static_cast<const char*>(parts.name), std::atoi(parts.ext.Mid(1)) + 1);
    return nextPiece == m_info.pieceLine.c_str() && m_info.bytesSoFar == joinedLength;
}

bool DiskSet::StillThere() const
{
    // The one rule by which a disk is known again (the division's too).
    std::string found;
    // The file is read again and compared with the bytes kept by Read.
    return m_read && ReadSplitInfoBytes(m_infoPath.c_str(), found) && HoldsFinishedPiece(m_bytes, &found);
}

bool DiskSet::ProvesLastPiece(const char* piecePath) const
{
    if (!m_read || m_info.proof != SplitInfo::Proof::Present)
        return false;
    CFile piece;
    if (!piece.Open(piecePath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return false;
    // The checksum resumes from the stored sum of the data joined so far, so only this piece is
    // read.
    Crc32c checksum = Crc32c::After(m_info.checksums.soFar);
    try {
        // The lengths are checked before any reading; for example 1000 bytes joined plus a
        // 400-byte piece must give a whole length of 1400.
        if (m_info.bytesSoFar + piece.GetLength() != m_info.checksums.wholeLength)
            return false;
        AddToChecksum(piece, checksum);
    } catch (const CFileException&) {
        return false;
    }
    return checksum.Value() == m_info.checksums.whole;
}

std::string SplitInfoNameOfPiece(const std::string& pieceName)
{
    // An empty piece name gives an empty name, never a bare suffix.
    if (pieceName.empty())
        return std::string();
    const PathParts parts = SplitPath(pieceName.c_str());
    return (parts.name + kSplitInfoSuffix).str();
}
