// The copy engine: the copy choice for one file, the whole-file copy with
// the Newer Only rule, the dividing copy across disks and the join of a
// piece. It needs no window: it reaches the user only through its
// CopyOperator. The main dialog drives it, job by job and file by file.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "copy_operator.h"
#include "crc32c.h"
#include "file.h"
#include "folder_snapshot.h"
#include "source_listing.h"
#include "split_info_format.h"
#include "work_folders.h"

class CopyEngine {
public:
    explicit CopyEngine(CopyOperator& person) : m_prompts(person), m_operator(m_prompts) {}

    // What a job tells the engine.
    struct JobSettings {
        // The folder prefix of the listed names (empty, or ending in a
        // backslash or a colon), and the destination folder.
        const char* sourceDir = "";
        const char* destFolder = "";
        bool newerOnly = false;
        // A restore job: split-information files and the first pieces of
        // sets other than the one being joined are not copied as files.
        bool restore = false;
        // The job's index in the run: what a restore chain remembers holds
        // for its own job only.
        int index = 0;
        // When given, listed from the source folder for this job (the file
        // list's own listing): it stands for the source folder's until the
        // next prompt; without it the engine lists the folder when needed.
        const std::vector<SourceListing::File>* sourceListing = nullptr;
    };
    // Takes the settings of a job and measures the destination: the cluster
    // size and the volume's largest file hold for the whole job.
    void StartJob(const JobSettings& job);
    // The end of a job, however it ended: removes the work folder of the
    // copies and pieces. A restore's joined file in work stays for the
    // next disk of its chain.
    void EndJob();
    // A run that ended early ends its restore chain: the joined file in work
    // is removed, and the destination's file of that name stays as it was.
    void AbandonJoin();
    // True while a restore chain has joined pieces but not yet the last one.
    bool JoinInProgress() const { return m_join.work.Made(); }
    // The start of a run of the Copy command (not of its nested runs).
    void StartRun();
    // A restore job goes on with the set of the split-information file at
    // `infoPath`: when no chain is in work, the listed file of its line 1
    // (the first piece) is copied into the join's work folder, not under
    // its name.
    void ExpectSet(const char* infoPath);
    // True when a restore chain of this job gave the file `name` (a bare
    // name) in the job's destination folder its last piece in this run: a
    // later disk's file or set of that name (an older division's first
    // piece left there) does not replace it.
    bool RestoredInThisJob(const char* name) const;

    // How the copy of one file ended: copied (whole or divided), or passed
    // over as up to date (Newer Only, restored earlier in this run, or a set
    // a restore job leaves for its own run), or why the run ends here.
    enum class FileOutcome { Copied, UpToDate, Canceled, IoError, DividingQuit, NameNotDivisible, RestoreFailed };
    // How a whole-file copy ended; Failed after the I/O-error prompt.
    enum class WholeCopy { Copied, UpToDate, Failed };
    // How a dividing copy ended; Quit when cancelled or failed, after its prompt.
    enum class Division { Done, Quit };
    // How a join ended; Failed when cancelled or after its error prompt.
    enum class Join { Appended, Failed };
    // Copies the listed file `name` (its exact name, UTF-16) from the job's
    // source folder into its destination folder: whole when it fits into
    // the room on the destination disk, else asks for another disk (prompt
    // 1) and divides it. With Newer Only, a file that the job's listings of
    // both folders show up to date, and that fits, is passed over without a
    // file-system call of its own. A file is copied whole under its exact
    // name even when the ANSI code page cannot hold it; such a file is not
    // divided: the split-information file names pieces in the ANSI code
    // page, which could not name them (prompt 6, NameNotDivisible, nothing
    // written).
    FileOutcome CopyOrDivide(const wchar_t* name);

    // Copied, UpToDate (Newer Only), or Failed after the I/O-error prompt.
    // The copy is written in the job's work folder and renamed over the
    // destination only when complete, stamped and flushed:
    // a copy that fails or is cut off leaves the previous copy as it was.
    // A folder of that name is never an up-to-date copy: it is in the way.
    WholeCopy CopyOneFile(const wchar_t* sourcePath, const wchar_t* destPath);
    WholeCopy CopyOneFile(const char* sourcePath, const char* destPath);
    // Done when every piece was written; Quit when cancelled or failed
    // (after its prompt). Each piece is written in the work folder and gets its name
    // only when it is complete; the first takes the place of an older copy
    // of the file on the first disk. After each full piece the next disk is
    // asked for (prompt 2), and a disk that holds the piece just written is
    // not taken for the next.
    Division DivideCopy(const char* sourcePath, const char* destPath);
    // The join step of a restore: reads the split-information file, asks
    // for the disk of the next piece (prompt 3) and appends it to the file
    // of line 1 in the destination folder. When it was Appended,
    // `pieceName` holds the piece's bare name.
    Join JoinNextPiece(const char* infoPath, const char* sourceDir, std::string& pieceName);

private:
    // Creates the destination folder's missing levels.
    void MakeDestFolder();
    // True when the destination is a whole copy last written no earlier
    // than `lastWriteTime`: a file, without a split-information file beside
    // it (that makes it the first piece of a division).
    bool IsUpToDate(const wchar_t* path, long long lastWriteTime);
    // Appends a piece to the joined file in work when it is
    // `expectedLength` bytes long: Appended ("Restored."), or Failed after
    // prompt 4, 5, 6 or 8, the chain then abandoned. When `proof`, the
    // split-information file that names the piece, carries checksums, the
    // joined data must match them before the piece is appended, and the
    // whole file as stored the whole file's after the last piece; only then
    // does it take the place of the destination's file of its name.
    Join AppendPiece(const char* joinedPath, const char* piecePath, long long expectedLength,
                     const SplitInfo& proof);
    // The file loop's copy of the expected set's first piece: into the join
    // work folder, the start of the joined file. UpToDate when Newer Only
    // keeps the destination's file of that name (the join then refuses).
    FileOutcome CopyFirstPiece(const wchar_t* name);
    // A restore job's listed file that belongs to a set it does not join now.
    bool IsOtherSetsFile(const wchar_t* name);
    // Asks for another destination disk (prompt 1, 2 or 7); when the person
    // answers OK, the disk now in the drive is prepared before anything on
    // it is measured. False when they cancel.
    bool AskForDestDisk(PromptKind kind, long long number1 = 0, long long number2 = 0);
    // Makes the destination folder on the disk now in the drive and removes
    // what a run that was cut off left in its work folders, before anything
    // on the disk is measured.
    void PrepareDestDisk();
    // The work folder of copies and pieces on the disk in the drive, made
    // when first needed (empty when it cannot be); removed with its
    // contents by DropCopyWorkFolder.
    const std::wstring& CopyWorkFolder();
    void DropCopyWorkFolder();
    // Makes way for the first piece of a division at `destPath`: an older
    // copy there is removed. False when it cannot be (a folder or a
    // read-only file is in the way).
    bool MakeWayForFirstPiece(const char* destPath);
    // Creates the piece `piecePath` in the work folder of the disk in the drive.
    bool StartPiece(CFile& piece, const char* piecePath);
    // Gives the piece the source's status and its own name, and removes the work folder.
    void FinishPiece(CFile& piece, const char* piecePath, const CFileStatus& sourceStatus);
    // Prompt 8 for the piece (or split-information file) `name`.
    void ReportDataWrong(const std::string& name);
    // The last join of a chain, with the joined file open: proven as it is
    // stored, it takes its times and attributes and then, in one step, the
    // place of the destination's file of its name; the work folder goes.
    // False after prompt 8; a failure to rename throws.
    bool FinishJoin(CFile& joined, const SplitInfo& proof);

    // The person, as the engine's operations reach them. Every prompt is
    // counted: a person asked to act may put another disk into a drive, and
    // what the job has listed or measured no longer holds.
    class CountedOperator : public CopyOperator {
    public:
        explicit CountedOperator(CopyOperator& person) : m_person(person) {}
        bool AskOperator(PromptKind kind, const char* text, long long number1, long long number2) override
        {
            ++m_count;
            return m_person.AskOperator(kind, text, number1, number2);
        }
        bool StopRequested() override { return m_person.StopRequested(); }
        void ReportStep(RunStep step) override { m_person.ReportStep(step); }
        void ReportPieceStarted(PieceWork work, const char* name, long long length) override
        {
            m_person.ReportPieceStarted(work, name, length);
        }
        void ReportBytes(long long bytes) override { m_person.ReportBytes(bytes); }
        unsigned Count() const { return m_count; }

    private:
        CopyOperator& m_person;
        unsigned m_count = 0;
    };

    // What a job knows of its disks without asking again: valid until the
    // next prompt, and the room only until this engine writes.
    struct DiskView {
        unsigned prompts = 0;  // the prompt count it was gathered at
        bool destPrepared = false;
        bool sourceListed = false;
        bool destListed = false;
        FolderSnapshot source;
        FolderSnapshot dest;
        bool roomKnown = false;
        bool roomReckoned = false;  // measured, then reduced by the run's copies
        long long room = 0;
        bool driveKnown = false;
        int drive = 0;
        long long clusterBytes = 0;
        long long fileSizeLimit = 0;
    };
    // Drops the view when a prompt came since it was gathered.
    void RenewViewAfterPrompt();
    // Lists the source and destination folders when the view has no listing.
    void ListFolders();
    // The destination listing holds the name as a whole copy (a file without
    // a split-information file beside it), last written at `lastWrite` or later.
    bool DestListingShowsUpToDate(const wchar_t* name, long long lastWrite) const;
    // True when the room the view knows (measured now if not known) holds
    // `length` bytes; false may be wrong, and is then measured afresh.
    bool SurelyFits(long long length);
    void NoteRoom(long long room);
    // True when the split-information file of `path` (`path`.$I$) is there,
    // asked of `listing` (taken of the folder that `prefix` names) where it
    // can tell.
    static bool HasSplitInfoBeside(const FolderSnapshot& listing, const std::wstring& prefix, const wchar_t* path);
    // After a whole copy over what was the first piece of a division: its
    // split-information file would make the copy pass for a divided set,
    // and is removed.
    void RemoveStaleSplitInfo(const wchar_t* sourcePath, const wchar_t* destPath);
    // A bare name as the file system compares it (ASCII letters upper-cased).
    static std::string NameKey(const char* name);
    // Reckons the room down by a copy of `length` bytes.
    void TakeRoom(long long length);
    // The destination's cluster size and largest file for a copy to `path`.
    void MeasureDestDisk(const char* path, long long* clusterBytes, long long* fileSizeLimit);

    static const long long kReckoningMargin = 1024 * 1024;

    // The file a restore chain is joining: built in the join work folder
    // from the first piece, and given its times, attributes and name with
    // the last piece. Kept here across the chain's runs (one per disk); its
    // work folder is not made while no chain is in work.
    struct JoinInWork {
        std::string joinedPath;  // its own name in the destination folder
        WorkFolder work;
        std::wstring workPath;
        CFileStatus status;  // the first piece's, which are the divided file's
        // The running checksum of the joined data, and the bare name of the
        // piece whose data came last (empty: the first piece).
        Crc32c checksum;
        std::string lastPieceName;
    };

    CountedOperator m_prompts;
    CopyOperator& m_operator;  // m_prompts
    WorkFolder m_copyWork;     // made on the disk in the drive when first needed
    JoinInWork m_join;
    // The first piece (NameKey) of the set a restore job joins next, while
    // no chain is in work.
    std::string m_expectedFirstPiece;
    // Each file restored in this run: its job and its NameKey'd path.
    std::set<std::pair<int, std::string>> m_restored;
    bool m_bNewerOnly = false;
    bool m_bRestore = false;
    int m_jobIndex = 0;
    std::string m_sourceDir;
    std::string m_destFolder;
    // Exact paths of the job's files start with these: the folder texts, in
    // UTF-16, each with its separator.
    std::wstring m_sourcePrefix;
    std::wstring m_destPrefix;
    long long m_clusterBytes = 0;
    long long m_fileSizeLimit = 0;
    DiskView m_view;
};
