// The person at the keyboard, as the copy engine sees them: the eight
// prompts, the status line and the right-button stop. The main dialog is
// the operator of every real run.
#pragma once

enum class PromptKind {
    FileTooLarge = 1,   // the file is larger than the room on the disk (numbers: length, room)
    DiskFull = 2,       // put in the next (empty) disk
    NextPieceDisk = 3,  // put in the disk with the piece named by the text
    JoinPositionWrong = 4,
    JoinDiskFull = 5,
    FileIoError = 6,
    SplitInfoExists = 7,  // the first disk of a division already holds a split-information file
    DataWrong = 8,        // the restored data does not match its checksum: the piece (or split-information file) named by the text
};

class CopyOperator {
public:
    // Shows the prompt and waits for the answer; true when the user
    // answered OK (the error kinds 4 to 6 and 8 have only OK).
    virtual bool AskOperator(PromptKind kind, const char* text = "", long long number1 = 0, long long number2 = 0) = 0;
    // Shows a status text at once.
    virtual void ShowStatus(const char* status) = 0;
    // True when the user asked the run to stop; looked at between files.
    virtual bool StopRequested() = 0;

protected:
    ~CopyOperator() = default;
};
