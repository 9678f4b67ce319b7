// The dividing copy: a file larger than the room on the disk is written in
// pieces, each disk filled up to a reserve of two clusters, into which the
// split-information file that names the next piece goes. Each piece is
// written in the disk's work folder and takes its name only when complete,
// together with the split-information file that names what follows it.
#pragma once

#include <string>

#include "copy_operator.h"
#include "crc32c.h"
#include "destination_disk.h"
#include "file.h"
#include "split_info_format.h"
#include "step_result.h"

class DividingCopy {
public:
    DividingCopy(DestinationDisk& dest, CopyOperator& progress) : m_dest(dest), m_progress(progress) {}

    // Done when every piece was written; else the run ends as "Dividing
    // Copy Quit." (cancelled at a question, or a failure with its prompt).
    // The first piece takes the place of an older copy of the file on the
    // first disk. After each full piece the next disk is asked for (prompt
    // 2), and a disk that holds the piece just written is not taken.
    StepResult Divide(const char* sourcePath, const char* destPath);
    // The room the older copies of the file `destPath` on the disk in the
    // drive take (under its own name and under the stand-in its pieces
    // carry), in whole clusters: its first piece takes their place, so a
    // disk they fill is no full disk for the division.
    long long RoomOfOlderCopies(const std::string& destPath);

private:
    // One division in work.
    struct Pieces;
    class Files;

    // The first disk has room, counting what the file's older copies there
    // take, and holds no other division (prompts 2 and 7); false when the
    // person cancels. `destPath` is the first piece's (the file's own
    // `ownPath`, or its stand-in).
    bool ReadyFirstDisk(const std::string& ownPath, const std::string& destPath);
    // Writes the piece in work until its disk is full or the source ends.
    // Done with `more` set when the next piece was started on another disk.
    StepResult WritePiece(Files& files, Pieces& pieces, bool& more);
    // A full piece: its split-information file first, then its name.
    StepResult EndFullPiece(Files& files, Pieces& pieces);
    // Asks for the next disk until one takes the next piece (prompt 2);
    // false when the person cancels.
    bool TakeNextDisk(Pieces& pieces, const std::string& infoWritten);
    // Creates the piece `piecePath` in the work folder of the disk in the drive.
    bool StartPiece(CFile& piece, const char* piecePath, FileFault& fault, int disk);
    // Gives the piece the source's status and its own name, and removes the work folder.
    void FinishPiece(CFile& piece, const char* piecePath, const CFileStatus& sourceStatus);

    DestinationDisk& m_dest;
    CopyOperator& m_progress;
};
