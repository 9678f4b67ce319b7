// How far a run has got, as the window shows it: the percent and the name
// in the caption, and the state of the taskbar button. Fed with what the
// run reports; it decides nothing about the run.
#pragma once

#include <string>

enum class TaskbarState { None, Normal, Paused, Error };

class RunProgress {
public:
    // A run starts; it is idle again after EndRun.
    void StartRun();
    // The file loop of a job starts on files of `bytes` bytes in all: the
    // percent is the share of these bytes done, so for one file it is the
    // file's own.
    void StartFiles(long long bytes);
    // The file loop takes the file `name`, listed with `length` bytes.
    void StartFile(const std::string& name, long long length);
    // A piece of a division starts (`joined` false): the caption names it,
    // and the percent stays the file's. A piece to be joined starts
    // (`joined` true, `length` bytes, -1 when unknown): the percent is the
    // piece's own.
    void StartPiece(const std::string& name, long long length, bool joined);
    // A pass that reads `bytes` more bytes of the file or piece in work
    // starts: its work grows by them, the share done so far kept.
    void StartPass(long long bytes);
    void AddBytes(long long bytes);
    void SetPromptWaiting(bool waiting);
    // The run has ended; `error` when it ended by a failure.
    void EndRun(bool error);

    bool Running() const { return m_running; }
    // 0 to 100; never less than before within a job's file loop or a join.
    int Percent() const;
    // `title` alone while idle or before the first file; else
    // "37% BIG.DAT - title", or with a piece "BIG.DAT.002 37% - title".
    std::string Caption(const std::string& title) const;
    TaskbarState Taskbar() const;

private:
    enum class Work { None, File, DividedPiece, JoinedPiece };

    bool m_running = false;
    bool m_error = false;
    bool m_promptWaiting = false;
    Work m_work = Work::None;
    std::string m_name;
    long long m_jobBytes = 0;
    long long m_doneBefore = 0;  // the listed lengths of the files before the one in work
    long long m_fileLength = 0;  // its share of the job's bytes
    long long m_fileWork = 0;    // the bytes its copy moves and reads
    long long m_fileDone = 0;
    long long m_pieceLength = 0;
    long long m_pieceDone = 0;
};
