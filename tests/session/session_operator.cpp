/*
 * Plays the operator for one backup or restore run. Each box is handed to Decide, which records
 * its kind and checks it against what the previous answer should have caused, then answers through
 * Answer and its backup or restore branch. Disk changes go through PutIn, which inserts the disk
 * into the shared DiskSet and appends it to m_putIn; Cancel marks the run cancelled. State that
 * spans boxes (a prompt owed after a wrong disk, the piece whose right disk was just given, the
 * anchor disk for a piece) is set by one answer and checked by the next Decide or by RunEnded.
 * Every public member takes m_mutex, so the getters return consistent copies.
 */
#include "session_operator.h"

#include <windows.h>

#include <algorithm>

#include "exact_files.h"
#include "piece_chain.h"
#include "zeltra_window.h"

namespace {

// A run that keeps asking longer than this is stopped by the person.
const int kMostBoxes = 40;

// A prompt in the run's log, by its number ("3:OK"), as the log's other
// entries name the prompts they answer.
std::string LogName(PromptKind kind)
{
    // The enum's underlying number, so the log entry for a box matches the literal prefixes such
    // as "1:OK" and "3(wrong):" written elsewhere in this file.
    return std::to_string(static_cast<int>(kind));
}

}  // namespace

SessionOperator::SessionOperator(DiskSet& disks, const SourceModel& model, unsigned seed, RunKind kind,
                                 std::vector<size_t> pieceDisks)
    : m_disks(disks), m_model(model), m_random(seed), m_kind(kind), m_pieceDisks(std::move(pieceDisks))
{
    // A disk already in the drive at the start counts as the first one put in, so DisksPutIn
    // begins with it and Unused skips it.
    if (disks.InDrive() != DiskSet::kNone)
        m_putIn.push_back(disks.InDrive());
}

void SessionOperator::EndAt(int index, std::function<void()> end)
{
    // Taken under the lock because Decide reads m_endAt and m_end under the same lock.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_endAt = index;
    m_end = std::move(end);
}

void SessionOperator::AtFirstJoinPrompt(std::function<void(const std::wstring& piece)> hook)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_atFirstJoinPrompt = std::move(hook);
}

void SessionOperator::FailingDisk(size_t disk)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failingDisk = disk;
}

// Takes no lock: it is private and called only from Decide and RunEnded, which already hold
// m_mutex.
bool SessionOperator::MetFailingDisk() const
{
    return m_failingDisk != DiskSet::kNone &&
           std::find(m_putIn.begin(), m_putIn.end(), m_failingDisk) != m_putIn.end();
}

int SessionOperator::Decide(const SeenBox& box, int index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Kind and piece are recorded before the end check, so Kinds and Pieces also list the box that
    // ends the program.
    const PromptKind kind = KindOfBox(box);
    const bool nextPiece = kind == PromptKind::NextPieceDisk;
    m_kinds.push_back(kind);
    if (nextPiece)
        m_pieces.push_back(PieceNameOf(box));
    // At the chosen box the end callback runs while the box still waits and IDCANCEL is returned,
    // skipping every check below; the log gets, e.g., " 3(REPORT.DOC):END".
    if (index == m_endAt && m_end) {
        m_log += " " + LogName(kind) + (nextPiece ? "(" + Utf8(PieceNameOf(box)) + ")" : "") + ":END";
        m_end();
        return IDCANCEL;
    }
    const std::wstring piece = PieceNameOf(box);
    const bool failing = MetFailingDisk();
    // A wrong disk on the previous answer set m_mustAskAgain; the program must now show the same
    // kind of prompt for the same piece (empty for DiskFull). Once the failing disk has been in
    // the drive, a different box is excused.
    if (m_mustAskAgain != kNotAPrompt && (kind != m_mustAskAgain || piece != m_mustAskAgainFor) && !failing)
        m_failures.push_back("after a wrong disk at prompt " + PromptName(m_mustAskAgain) +
                             " the program went on (next box: prompt " + PromptName(kind) + ")");
    // Cleared whatever the check found: each wrong disk is checked against the next box only.
    m_mustAskAgain = kNotAPrompt;
    // After the right disk for a piece, a NextPieceDisk box naming that same piece means the
    // program did not take the disk.
    if (nextPiece && !m_gaveRightDiskFor.empty() && piece == m_gaveRightDiskFor && !failing)
        m_failures.push_back("prompt 3 asked again for " + Utf8(piece) + " after the disk holding it was put in");
    m_gaveRightDiskFor.clear();
    // Index counts from 0, so boxes 0 to 39 are answered and every later one is cancelled, still
    // after its disk checks have run.
    if (index >= kMostBoxes)
        return Cancel("too many boxes");
    return Answer(box, kind);
}

int SessionOperator::Answer(const SeenBox& box, PromptKind kind)
{
    switch (kind) {
    case PromptKind::FileTooLarge:
    case PromptKind::DiskFull:
    case PromptKind::SplitInfoExists:
        // Backup-only prompts during a restore are a failure and cancel the run.
        if (m_kind != RunKind::Backup) {
            m_failures.push_back("prompt " + PromptName(kind) + " during a restore");
            return Cancel("unexpected");
        }
        return AnswerBackup(kind);
    case PromptKind::NextPieceDisk:
        if (m_kind != RunKind::Restore) {
            m_failures.push_back("prompt NextPieceDisk during a backup");
            return Cancel("unexpected");
        }
        // The hook is moved out and cleared before it runs, so it fires once, at the first
        // NextPieceDisk box, before the disk is changed.
        if (m_atFirstJoinPrompt) {
            const auto hook = std::move(m_atFirstJoinPrompt);
            m_atFirstJoinPrompt = nullptr;
            hook(PieceNameOf(box));
        }
        return AnswerRestore(PieceNameOf(box));
    case PromptKind::JoinPositionWrong:
    case PromptKind::JoinDiskFull:
    case PromptKind::FileIoError:
        // These prompts only need acknowledging; the disk stays as it is.
        m_log += " " + LogName(kind) + ":OK";
        return IDOK;
    default:
        // Covers kNotAPrompt and every kind not listed above.
        m_failures.push_back("a box nobody expects: \"" + Utf8(box.caption) + "\" \"" + Utf8(box.text) + "\"");
        return Cancel("unknown box");
    }
}

int SessionOperator::AnswerBackup(PromptKind kind)
{
    // One roll in 0 to 99 picks the branch, with cumulative thresholds. For FileTooLarge: 0 to 69
    // divide, 70 to 81 the roomy disk, 82 to 91 another disk, 92 to 99 cancel.
    const unsigned roll = m_random() % 100;
    // Computed once, before any disk change, from the disk in the drive now.
    const std::vector<size_t> unused = Unused();
    const std::string prompt = LogName(kind) + ":";
    if (kind == PromptKind::FileTooLarge) {
        // Divide here, or try a roomier disk or another one of the set.
        if (roll < 70)
            return (m_log += " 1:OK"), IDOK;
        // When the roomy disk is already in, rolls 70 to 81 fall through to the other-disk branch.
        if (roll < 82 && m_disks.InDrive() != m_disks.Roomy())
            return PutIn(m_disks.Roomy(), prompt);
        if (roll < 92) {
            // Any disk but the one in the drive and the full one, including disks used before in
            // this run.
            std::vector<size_t> others;
            for (size_t disk = 0; disk < m_disks.Count(); ++disk)
                if (disk != m_disks.InDrive() && disk != m_disks.Full())
                    others.push_back(disk);
            return PutIn(others[m_random() % others.size()], prompt);
        }
        return Cancel(prompt);
    }
    if (kind == PromptKind::DiskFull) {
        // The next disk of the set; now and then the full disk stays in or
        // the full one goes in, and the program must ask again.
        if (roll < 8) {
            // OK without a disk change leaves the full disk in, so DiskFull must come again; this
            // prompt names no piece, hence the empty name.
            m_mustAskAgain = PromptKind::DiskFull;
            m_mustAskAgainFor.clear();
            return (m_log += " 2:OK(same)"), IDOK;
        }
        // Putting the full disk back in is the other wrong move that DiskFull must answer again.
        if (roll < 14 && m_disks.InDrive() != m_disks.Full()) {
            m_mustAskAgain = PromptKind::DiskFull;
            m_mustAskAgainFor.clear();
            return PutIn(m_disks.Full(), prompt);
        }
        // Rolls 14 to 18 cancel, and so does running out of disks not yet put in.
        if (roll < 19 || unused.empty())
            return Cancel(prompt);
        // The front entry is the next disk after the one in the drive, wrapping around.
        return PutIn(unused.front(), prompt);
    }
    // SplitInfoExists: another disk, or give up.
    if (roll < 75 && !unused.empty())
        return PutIn(unused.front(), prompt);
    // SplitInfoExists cancels on rolls 75 to 99 or when no unused disk is left.
    return Cancel(prompt);
}

int SessionOperator::AnswerRestore(const std::wstring& piece)
{
    // The disk in the drive at the first ask holds the split information
    // that named the piece; wrong disks put in after it do not.
    if (piece != m_anchorPiece) {
        // A new piece name sets the anchor to the disk in the drive now. Repeated asks for the
        // same piece keep it, so wrong disks put in between do not move it.
        m_anchorPiece = piece;
        m_pieceAnchor = m_disks.InDrive();
    }
    // With no disk in the drive at the first ask there is no anchor. Either that or no disk found
    // for the piece cancels, logged as, e.g., " 3(REPORT.DOC):Cancel".
    const size_t right = m_pieceAnchor == DiskSet::kNone
                             ? DiskSet::kNone
                             : DiskOfNextPiece(m_disks, m_model, m_pieceAnchor, piece, m_pieceDisks);
    if (right == DiskSet::kNone)
        return Cancel("3(" + Utf8(piece) + "):");
    // On 15 of 100 asks, the lowest-numbered disk not in the drive whose backup folder has no
    // entry for the piece goes in first. If every other disk has one, the right disk is given.
    if (m_random() % 100 < 15) {
        // A disk that does not hold the piece first.
        for (size_t disk = 0; disk < m_disks.Count(); ++disk) {
            EntryFacts facts;
            if (disk != m_disks.InDrive() && !Facts(m_disks.BackupFolder(disk) + L"\\" + piece, &facts)) {
                // The next box must ask again for this same piece.
                m_mustAskAgain = PromptKind::NextPieceDisk;
                m_mustAskAgainFor = piece;
                return PutIn(disk, "3(wrong):");
            }
        }
    }
    // Remembered so the next Decide can flag a repeat ask for this piece.
    m_gaveRightDiskFor = piece;
    return PutIn(right, "3:");
}

int SessionOperator::PutIn(size_t disk, const std::string& why)
{
    // Logged even when the disk is already in, e.g. " 2:ses_f2".
    m_log += " " + why + m_disks[disk].name;
    // Inserts only on a change, but m_putIn gets the disk either way, so the same disk can appear
    // twice in a row.
    if (m_disks.InDrive() != disk) {
        // A failed insert is recorded as a failure; the box is still answered OK.
        const ::testing::AssertionResult inserted = m_disks.Insert(disk);
        if (!inserted)
            m_failures.push_back(std::string("the test could not change the disk: ") + inserted.message());
    }
    m_putIn.push_back(disk);
    return IDOK;
}

int SessionOperator::Cancel(const std::string& why)
{
    m_log += " " + why + "Cancel";
    m_canceled = true;
    return IDCANCEL;
}

std::vector<size_t> SessionOperator::Unused()
{
    std::vector<size_t> unused;
    const size_t count = m_disks.Count();
    // Starts after the disk in the drive, or at 0 with none, and wraps. With 4 disks and disk 2
    // in, the order is 3, 0, 1, 2, minus the full disk and any disk already in m_putIn.
    const size_t from = m_disks.InDrive() == DiskSet::kNone ? 0 : m_disks.InDrive() + 1;
    for (size_t step = 0; step < count; ++step) {
        const size_t disk = (from + step) % count;
        if (disk != m_disks.Full() && std::find(m_putIn.begin(), m_putIn.end(), disk) == m_putIn.end())
            unused.push_back(disk);
    }
    return unused;
}

void SessionOperator::RunEnded()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A prompt still owed at the end is a failure unless the failing disk has been in the drive.
    if (m_mustAskAgain != kNotAPrompt && !MetFailingDisk())
        m_failures.push_back("after a wrong disk at prompt " + PromptName(m_mustAskAgain) +
                             " the run ended without asking again");
    m_mustAskAgain = kNotAPrompt;
}

// Each getter returns a copy taken under the lock.
std::vector<size_t> SessionOperator::DisksPutIn()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_putIn;
}

std::vector<PromptKind> SessionOperator::Kinds()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_kinds;
}

std::vector<std::wstring> SessionOperator::Pieces()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pieces;
}

bool SessionOperator::Canceled()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_canceled;
}

std::vector<std::string> SessionOperator::Failures()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failures;
}

std::string SessionOperator::Log()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}
