// The restore chain: joins a divided file disk by disk. It finds the set a
// disk goes on with (reading its split-information file once), copies the
// set's first piece into a work folder, appends each further piece there
// once the data so far is proven, and gives the proven whole file its
// name in one step. Until that step the destination's file of that name
// is exactly as it was, however the restore ends.
#pragma once

#include <string>
#include <vector>

#include "copy_operator.h"
#include "crc32c.h"
#include "destination_disk.h"
#include "disk_changes.h"
#include "disk_set.h"
#include "file.h"
#include "restored_files.h"
#include "source_listing.h"
#include "step_result.h"
#include "whole_file_copy.h"
#include "work_folders.h"

class RestoreChain {
public:
    RestoreChain(DestinationDisk& dest, DiskChanges& changes, RestoredFiles& restored, CopyOperator& person)
        : m_dest(dest), m_changes(changes), m_restored(restored), m_person(person)
    {
    }

    // A restore job starts (or a job that is no restore: then nothing is expected).
    void StartJob(int jobIndex);
    // True while the chain has joined pieces but not yet the last one.
    bool InProgress() const { return m_join.work.Made(); }

    // Finds the set the disk in the drive goes on with, before the file
    // loop. Mid-chain only the chain's own split-information file counts;
    // else the first one listed, or, for a source that names the first
    // piece, the one beside it. A set of a file this job restored already
    // is not restored over it. `source` is the job's source text. Returns
    // the listing entries that are the set's own (its split-information
    // file, the piece just joined), to be taken out in this order (each
    // index as the listing stands then).
    std::vector<int> FindSet(const SourceListing& listing, const std::string& source);
    // True when the set found has a piece to join after the file loop: not
    // when none was found, nor when Newer Only kept the destination's file
    // of its name (the set is then passed over, as an up-to-date file is).
    bool JoinFollows() const { return m_joinFollows; }

    // The file loop meets the listed file `name`: true for the first piece
    // of the set found (copied by CopyFirstPiece, not under its name).
    bool IsFirstPiece(const char* name) const;
    // Copies the first piece from `sourcePath` into the join's work folder,
    // the start of the joined file at `destPath`. Skipped when Newer Only
    // keeps the destination's file of that name: the whole set is then
    // passed over, and no disk of it is asked for.
    StepResult CopyFirstPiece(const char* sourcePath, const char* destPath, bool newerOnly,
                              WholeFileCopy& newerOnlyTest);
    // The join step, after the file loop: asks for the disk of the set's
    // next piece (prompt 3) and appends it from the folder `sourceDir`.
    StepResult JoinNextPiece(const std::string& sourceDir);
    // Ends the chain: the joined file in work goes, the destination's file
    // of that name stays as it was.
    void Abandon();

private:
    // The file being joined: built in the join work folder from the first
    // piece, and given its times, attributes and name with the last piece.
    // Kept across the chain's runs (one per disk).
    struct JoinInWork {
        std::string joinedPath;  // the first piece's name in the destination folder
        std::string finalPath;   // the name it takes there when whole: the divided file's own
        WorkFolder work;
        std::string workPath;
        CFileStatus status;  // the first piece's, which are the divided file's
        // The running checksum of the joined data, and the bare name of the
        // piece whose data came last (empty: the first piece).
        Crc32c checksum;
        std::string lastPieceName;
    };
    class Guard;

    // The set of the split-information file at `infoPath` is the one the
    // job goes on with.
    void TakeSet(const std::string& infoPath);
    // The first piece, or the piece just joined, is not there to be joined.
    StepResult NoChainToJoin(const char* joinedPath);
    // Appends the piece at `piecePath` to the joined file in work, when the
    // data joined so far is proven by the set.
    StepResult AppendPiece(const char* joinedPath, const char* piecePath);
    // Moves the piece's bytes onto the end of the joined file in work (open);
    // then the chain goes on with `next`, the piece's disk's set, or without
    // one the file is finished.
    StepResult JoinPieceBytes(CFile& joined, CFile& piece, const char* joinedPath, const std::string& pieceName,
                              const DiskSet* next);
    // The last piece is in: proven by `proof` as stored, the file takes its
    // times, attributes and then its name. False after a failed proof (the
    // wrong piece or file named in `wrong`); a failure to rename throws.
    bool FinishJoin(CFile& joined, const SplitInfo& proof, std::string& wrong);

    DestinationDisk& m_dest;
    DiskChanges& m_changes;
    RestoredFiles& m_restored;
    CopyOperator& m_person;
    int m_jobIndex = 0;
    // The set of the disk in the drive, read once; and after a join, the
    // set of the disk the piece came from.
    DiskSet m_set;
    // The first piece (NameKey) of the set the job joins next, while no
    // chain is in work.
    std::string m_expectedFirstPiece;
    bool m_joinFollows = false;
    // The piece the last join step appended: the next run takes it out of its listing.
    std::string m_pieceJoined;
    JoinInWork m_join;
};
