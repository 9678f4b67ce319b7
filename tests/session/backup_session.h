// Weeks of use of the real ZELTRA.EXE: a user changes the source folder,
// backs it up onto a set of disks (Newer Only on or off), restores (into
// folders that keep older and newer copies, from a set gathered into one
// folder, while a second ZELTRA copies into the same folder), runs job
// scripts that mix a restore with copies of the same names, and now and
// then the program is ended from outside mid-run. One window stays
// open across the steps, as a user keeps it open; it is started again
// only after it was ended. After every step the session checks what must
// always hold and reports each failure with the seed and the step.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "disk_set.h"
#include "run_options.h"
#include "session_checks.h"
#include "session_operator.h"
#include "source_model.h"
#include "zeltra_window.h"

class BackupSession {
public:
    // Disks formatted, the source folder with a few files, the window
    // open. The seed also chooses the session's folder names: the source
    // folder (S:\SRC), the user's restore folders (S:\OUT1, S:\OUT2), the
    // backup folder on the disks (BACKUP\2026), the job scripts' paths and
    // the other folders it uses are plain, or hold characters the code page
    // cannot hold. `repair`: after a failing step, put right what it found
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
    // A restore from `disk` into a fresh folder, or (`keptFolder` 0 or 1)
    // into one of the user's restore folders, where older and newer copies
    // of the divided files are put first now and then; `secondInstance`:
    // at the first prompt 3 another ZELTRA copies into that folder.
    bool Restore(size_t disk, bool newerOnly, unsigned answersSeed, int keptFolder = -1, bool secondInstance = false);
    // A restore over older copies in a kept folder, ended from outside at
    // box `endAtBox` or (when it is negative) after `delayMs`.
    bool RestoreEndedFromOutside(size_t disk, unsigned answersSeed, int keptFolder, int endAtBox, int delayMs);
    // A job script: a restore from `disk` into one kept folder and a copy
    // of the source into the other (`layout` 0), the same the other way
    // round (1), or the copy after the restore into its folder (2).
    bool Script(size_t disk, unsigned answersSeed, int layout, bool restoreNewerOnly, bool copyNewerOnly);
    // The files of the set of `name` that starts on `disk`, copied from its
    // disks into one folder as a user gathers floppies, and restored from it.
    bool GatheredRestore(size_t disk, const std::wstring& name, bool newerOnly, int keptFolder);
    // The divided files whose first piece and split-information file lie
    // on the disk.
    std::vector<std::wstring> SetsOn(size_t disk) const;
    // Starts a backup and ends the program at box `endAtBox`, or (when it
    // is negative) after `delayMs`.
    bool BackupEndedFromOutside(bool newerOnly, size_t startDisk, unsigned answersSeed, int endAtBox, int delayMs);
    bool Format(size_t disk);
    bool ChangeSource(const std::string& what);  // after a change made through Source()
    // The next run meets a floppy that fails: `fault` (SetFault, volumes.h:
    // "write * 200000", "read * 0", "vanish * 50000") is set on `disk` as
    // the run starts and cleared as it ends, before the step's checks. The
    // checks hold through it: an error box may end the run, and a pulled
    // disk may keep the work folder of the run it was pulled from.
    void FailDuringNextRun(size_t disk, const std::string& fault);
    int Step() const { return m_step; }

private:
    struct RunResult {
        bool ended = false;  // by itself, not from outside
        bool hung = false;   // did not end in time, and was ended
        std::string status;
        std::vector<size_t> disks;
        std::vector<PromptKind> kinds;
        std::vector<std::wstring> pieces;  // asked for by prompt 3
        bool canceled = false;
        std::vector<std::string> failures;
        std::string log;
    };
    ZeltraWindow& Window();
    // What the scripted person saw of a run: disks, boxes, pieces, log.
    static void NoteWhatThePersonSaw(SessionOperator& person, RunResult* run);
    // Types both paths (exactly, in UTF-16) and sets both boxes.
    void Fill(RunOptions options, const std::wstring& source, const std::wstring& dest);
    RunResult Run(SessionOperator& person, int endAtBox, int delayMs);
    // Runs the job script `text` in a ZELTRA of its own, as the shell starts it.
    RunResult RunScript(const std::string& text, SessionOperator& person);
    // A job of a script: its option line and its two paths.
    struct ScriptJob {
        std::string options;
        std::wstring source;
        std::wstring dest;
    };
    // The script's bytes as a user's editor saves them: UTF-8, now and then
    // with a byte-order mark, or (when it holds every path) the code page.
    std::string ScriptText(const std::vector<ScriptJob>& jobs);
    // Puts into `folder`, for each set on `disk`, with `chance`: an older
    // copy of its file, or (with `newerToo`) one the user edited later.
    void PlaceCopies(const std::wstring& folder, size_t disk, double chance, bool newerToo);
    // Writes the second source folder: some version of `names` each.
    void WriteSecondSource(const std::vector<std::wstring>& names);
    // Another ZELTRA copies the second source into `folder` while a join
    // waits there at a prompt; neither may touch the other's work.
    void CopyBesideJoin(const std::wstring& folder);
    // The rules for a restore's destination after the run; `endedAtJoin`:
    // it was ended from outside while prompt 3 waited.
    void CheckRestore(const std::wstring& folder, const FolderState& before, const RunResult& run, bool newerOnly,
                      bool endedAtJoin);
    // After a finished copy job of the source into `folder`: every file the
    // current version, or with Newer Only a newer one left as it was.
    void CheckCopied(const std::wstring& folder, const FolderState& before, bool newerOnly);
    // Disks to restore from: every disk with files, the first disks, and
    // those of them with a set whose every piece is on a disk.
    void RestorableDisks(std::vector<size_t>* firstDisks, std::vector<size_t>* anyDisks,
                         std::vector<size_t>* wholeSetDisks) const;
    std::vector<size_t> AllDisks() const;
    // The files of the set of `name` that starts on `disk`, in the order
    // its prompts ask for them; `complete` once its last piece is found.
    std::vector<std::pair<size_t, std::wstring>> SetFiles(size_t disk, const std::wstring& name, bool* complete) const;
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
    // The folders of the session (see the constructor), and the name of a
    // fresh restore folder made in a temporary folder (empty: the
    // temporary folder itself).
    std::wstring m_sourceFolder;
    std::wstring m_keptFolders[2];
    std::wstring m_secondSourceFolder;
    std::wstring m_gatherFolder;
    std::wstring m_freshName;
    std::wstring m_script;
    std::wstring m_secondScript;
    std::unique_ptr<SourceModel> m_model;
    DiskSet m_disks;
    std::unique_ptr<ZeltraWindow> m_window;
    // The fault of the next run, and the one the step's run met.
    struct DiskFault {
        size_t disk = DiskSet::kNone;
        std::string fault;
    };
    DiskFault m_nextFault;
    DiskFault m_stepFault;
    int m_step = 0;
    unsigned long m_stepStart = 0;
    std::vector<std::string> m_stepFailures;
    std::vector<size_t> m_formatAfterStep;
    std::map<std::wstring, Version> m_secondSource;
    std::mutex m_besideMutex;  // the second instance is checked on the answering thread
    std::vector<std::string> m_besideFailures;
    FolderState m_besideWrote;  // what the second instance left in the folder
};
