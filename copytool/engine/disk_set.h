// The split-information file of one disk of a set, read once: the names it
// gives (the joined file, the next piece), the bytes joined so far and its
// proof, and its bytes as read, by which the disk is known again.
#pragma once

#include <string>

#include "split_info_format.h"

class DiskSet {
public:
    // Reads the split-information file at `infoPath`; false when there is
    // none that can be read (its names are then empty).
    bool Read(const std::string& infoPath);
    // True when a split-information file was found (read or not).
    bool Found() const { return !m_infoPath.empty(); }

    const std::string& InfoPath() const { return m_infoPath; }
    // The bare name of the split-information file.
    const std::string& InfoName() const { return m_infoName; }
    // The file the set joins into (line 1) and the next piece (line 2).
    const std::string& JoinedName() const { return m_info.nameLine; }
    const std::string& NextPiece() const { return m_info.pieceLine; }
    // The name the restored file takes: the divided file's own (line 6)
    // when the pieces carry a stand-in, else line 1.
    const std::string& FinalName() const { return m_info.exactName.empty() ? m_info.nameLine : m_info.exactName; }
    const SplitInfo& Info() const { return m_info; }
    // Its names are bare file names: the join stays inside the destination
    // folder and reads pieces only from the source folder.
    bool NamesAreBare() const;
    // The set goes on after the piece `pieceName` whose data made the joined
    // file `joinedLength` bytes long: it names the piece after that one and
    // that length. Another set there (of another file, or of an earlier or
    // later division of this one) says nothing about this chain.
    bool Continues(const std::string& pieceName, long long joinedLength) const;
    // True when `piecePath`, which lies beside this split-information file
    // (a set gathered into one folder, or an older division's piece left on
    // a reused disk), proves to be the set's last piece: with it the joined
    // data makes the whole divided file, by length and checksum.
    bool ProvesLastPiece(const char* piecePath) const;
    // True while the split-information file there is byte for byte the one
    // read: the disk was not changed.
    bool StillThere() const;

private:
    std::string m_infoPath;
    std::string m_infoName;
    bool m_read = false;
    SplitInfo m_info;
    std::string m_bytes;
};

// The split-information file's bare name of the set whose piece is
// `pieceName` ("REPORT.DOC.002" gives "REPORT.DOC.$I$").
std::string SplitInfoNameOfPiece(const std::string& pieceName);
