// Weeks of use of the real ZELTRA.EXE: a user changes the source folder,
// backs it up onto a set of disks (Newer Only on or off), restores, and now
// and then the program is ended from outside mid-run. One window stays
// open across the steps, as a user keeps it open; it is started again
// only after it was ended. After every step the session checks what must
// always hold and reports each failure with the seed and the step.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "disk_set.h"
#include "session_operator.h"
#include "source_model.h"
#include "zeltra_window.h"

class BackupSession {
public:
    // Disks formatted, the source folder S:\SRC with a few files, the
    // window open. `repair`: after a failing step, put right what it found
    // wrong, so that the session can go on and report further faults.
    BackupSession(unsigned seed, bool repair);
    ~BackupSession();

    // One step chosen at random; false once a step failed.
    bool StepAtRandom();

    // The steps themselves, for fixed cases. Each runs its checks; false
    // when one failed.
    SourceModel& Source() { return *m_model; }
    DiskSet& Disks() { return m_disks; }
    bool Backup(bool newerOnly, size_t startDisk, unsigned answersSeed);
    bool Restore(size_t disk, bool newerOnly, unsigned answersSeed);
    // Starts a backup and ends the program at box `endAtBox`, or (when it
    // is negative) after `delayMs`.
    bool BackupEndedFromOutside(bool newerOnly, size_t startDisk, unsigned answersSeed, int endAtBox, int delayMs);
    bool Format(size_t disk);
    bool ChangeSource(const std::string& what);  // after a change made through Source()
    int Step() const { return m_step; }

private:
    struct RunResult {
        bool ended = false;  // by itself, not from outside
        bool hung = false;   // did not end in time, and was ended
        std::string status;
        std::vector<size_t> disks;
        std::vector<int> kinds;
        bool canceled = false;
        std::vector<std::string> failures;
        std::string log;
    };
    ZeltraWindow& Window();
    void Fill(bool restore, bool newerOnly, const std::string& source, const std::string& dest);
    RunResult Run(SessionOperator& person, int endAtBox, int delayMs);
    // The rules after a run: its status and boxes, the user's items, the
    // source folder, the files of every disk it put in.
    void CheckRun(const RunResult& run, bool restore);
    void CheckBackupComplete(const RunResult& run, bool newerOnly);
    // Restores the divided `name` from one of the disks that hold its first piece.
    void CheckRestoresWhole(const std::wstring& name, const std::vector<size_t>& firstDisks,
                            const std::vector<size_t>& runDisks);
    // One restore of `name` from `firstDisk`: true when it ended "Copy
    // Finished." (its result then checked), false with its `status`.
    bool RestoresWhole(const std::wstring& name, size_t firstDisk, const std::vector<size_t>& runDisks,
                       std::string* status);
    bool Finish(const std::string& line);
    void Fail(const std::string& failure);

    unsigned m_seed;
    bool m_repair;
    std::mt19937 m_random;
    std::unique_ptr<SourceModel> m_model;
    DiskSet m_disks;
    std::unique_ptr<ZeltraWindow> m_window;
    int m_step = 0;
    unsigned long m_stepStart = 0;
    std::vector<std::string> m_stepFailures;
    std::vector<size_t> m_formatAfterStep;
};
