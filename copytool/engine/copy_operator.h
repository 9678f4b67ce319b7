// The person at the keyboard, as the copy engine sees them: the eight
// prompts and the right-button stop; and what the engine reports as it
// goes. The engine and the job runner report facts through this interface
// (and RunView, run_view.h); the view alone decides what the status line,
// the caption, the taskbar button and the lists show. The main dialog is
// the operator of every real run.
#pragma once

enum class PromptKind {
    FileTooLarge = 1,   // the file is larger than the room on the disk (numbers: length, room)
    DiskFull = 2,       // put in the next (empty) disk
    NextPieceDisk = 3,  // put in the disk with the piece named by the text
    JoinPositionWrong = 4,
    JoinDiskFull = 5,
    FileIoError = 6,      // the text names the file (may be empty); numbers: the system's error code, the disk of a set
    SplitInfoExists = 7,  // the first disk of a division already holds a split-information file
    DataWrong = 8,        // the restored data does not match its checksum: the piece (or split-information file) named by the text
};

// The steps of a run that the status line follows (run_status.h gives its texts).
enum class RunStep {
    JobStarted,   // a job starts (and the view takes in what it shows)
    JobFinished,  // a job ended normally
    JoinStarted,  // the restore's join step begins
    PieceJoined,  // a piece was appended to the file being restored
    JoinDiskFull, // the disk of the file being restored has no room left
};

// What a piece in work is part of.
enum class PieceWork { Divided, Joined };

class CopyOperator {
public:
    // A prompt waits: shows it and waits for the answer; true when the
    // user answered OK (the error kinds 4 to 6 and 8 have only OK).
    virtual bool AskOperator(PromptKind kind, const char* text = "", long long number1 = 0, long long number2 = 0) = 0;
    // True when the user asked the run to stop; looked at before every
    // file, so the view answers from what it noted, without a round trip.
    virtual bool StopRequested() = 0;
    virtual void ReportStep(RunStep step) = 0;
    // A piece starts: of a division (its bare name; `length` -1, as the
    // source decides it), or one to be appended (`length` bytes: the
    // piece's, and for the last piece of a proven set also the joined
    // file's, which is read back for its proof).
    virtual void ReportPieceStarted(PieceWork work, const char* name, long long length) = 0;
    // A pass that reads `bytes` bytes of the file in work without writing
    // them starts (the checksum of a file about to be divided): the work on
    // the file grows by them, and ReportBytes counts them as they are read.
    virtual void ReportPassStarted(long long bytes) = 0;
    // `bytes` more of the file or piece in work are moved, or read by a
    // pass. Called for every block: the view keeps it cheap and shows it at
    // a rate of its own.
    virtual void ReportBytes(long long bytes) = 0;

protected:
    ~CopyOperator() = default;
};
