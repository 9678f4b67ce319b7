// The person at the keyboard during one run of the session: reads each
// prompt, changes the disk in drive A: as the prompt asks (now and then
// wrongly, as people do), answers it, and notes every disk put in. Its
// choices come from its own seed, so a session replays the same answers.
#pragma once

#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "disk_set.h"
#include "source_model.h"

class SessionOperator {
public:
    enum class RunKind { Backup, Restore };
    // `pieceDisks`: where the restore looks for the pieces it is asked for.
    SessionOperator(DiskSet& disks, const SourceModel& model, unsigned seed, RunKind kind,
                    std::vector<size_t> pieceDisks);

    // The answer to box `index`, after any disk change it calls for.
    int Decide(const SeenBox& box, int index);
    // Box `index` is not answered: `end` ends the program instead.
    void EndAt(int index, std::function<void()> end);
    // `hook` runs at the first prompt 3, before the person acts on it.
    void AtFirstJoinPrompt(std::function<void(const std::wstring& piece)> hook);
    // `disk` fails during the run: once it has been in the drive, a prompt
    // may come again for the disk just put in, or an error end the run
    // before a prompt owed for a wrong disk.
    void FailingDisk(size_t disk);

    // Every disk that was in drive A: during the run, the first one first.
    std::vector<size_t> DisksPutIn();
    std::vector<PromptKind> Kinds();
    // The pieces prompt 3 asked for, in turn.
    std::vector<std::wstring> Pieces();
    bool Canceled();
    // What the program did that a person would call wrong: an unknown box,
    // a prompt of the wrong run, a wrong disk taken for a right one.
    std::vector<std::string> Failures();
    // The answers in short, for the step's line: "1:OK 2:ses_f2 ...".
    std::string Log();
    // Ends the run: a box the program still owed (asking again after a
    // wrong disk) counts as a failure.
    void RunEnded();

private:
    int Answer(const SeenBox& box, PromptKind kind);
    int AnswerBackup(PromptKind kind);
    int AnswerRestore(const std::wstring& piece);
    int PutIn(size_t disk, const std::string& why);
    int Cancel(const std::string& why);
    // Disks of the set not yet in the drive during this run, in turn after
    // the one in the drive; never the full one.
    std::vector<size_t> Unused();
    // The failing disk has been in the drive during this run.
    bool MetFailingDisk() const;

    DiskSet& m_disks;
    const SourceModel& m_model;
    std::mt19937 m_random;
    RunKind m_kind;
    std::vector<size_t> m_pieceDisks;
    std::mutex m_mutex;
    std::vector<size_t> m_putIn;
    std::vector<PromptKind> m_kinds;
    std::vector<std::wstring> m_pieces;
    std::function<void(const std::wstring&)> m_atFirstJoinPrompt;
    bool m_canceled = false;
    std::vector<std::string> m_failures;
    std::string m_log;
    // After a wrong disk the same prompt must come again.
    PromptKind m_mustAskAgain = kNotAPrompt;
    std::wstring m_mustAskAgainFor;
    std::wstring m_gaveRightDiskFor;
    size_t m_pieceAnchor = DiskSet::kNone;  // the disk whose split information named the piece
    std::wstring m_anchorPiece;
    size_t m_failingDisk = DiskSet::kNone;
    int m_endAt = -1;
    std::function<void()> m_end;
};
