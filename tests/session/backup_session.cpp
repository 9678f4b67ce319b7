/*
 * Runs one randomized session against ZELTRA and checks every step it takes. The session keeps a
 * SourceModel of the source folder on S: and a DiskSet of floppies. StepAtRandom draws each step
 * from m_random, so a seed replays the same steps; the kinds of step are a source change, a
 * backup, a restore, a job script, a gathered restore, a run ended from outside, a failing disk or
 * a format. A step fills the window (Fill) and runs it through Run, with a SessionOperator
 * answering the prompts; CheckRun and the step's own checks record failures through Fail, and
 * Finish ends every step. A disk fault is armed by FailDuringNextRun and applied by the next Run.
 * CopyBesideJoin may run from the operator's callback, so it hands its results back under
 * m_besideMutex.
 */
#include "backup_session.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "exact_files.h"
#include "piece_chain.h"
#include "session_checks.h"
#include "temp_folder.h"
#include "volumes.h"

namespace {

// The folders of a session, each plain or with characters the code page
// 932 cannot hold (accented letters, Korean, an emoji) among Japanese: the
// source folder, the user's own restore folders kept from step to step,
// the second ZELTRA's source, the folder a set is gathered into, a fresh
// restore folder's name, and the backup folder's leaf on the disks.
const wchar_t* const kSourceFolders[] = { L"S:\\SRC", L"S:\\SRC \u00C7af\u00E9\uD55C\U0001F600\u5199\u771F" };
// The session picks one row here, so both kept restore folders are plain together or unusual
// together; index 0 of every table below is the plain choice.
const wchar_t* const kKeptFolderPairs[][2] = {
    { L"S:\\OUT1", L"S:\\OUT2" },
    { L"S:\\\u00C7af\u00E9\uD55C\U0001F600\u5199\u771F_OUT1", L"S:\\\uD55C\uAE00 OUT2" },
};
// Source folder of the second ZELTRA in CopyBesideJoin; WriteSecondSource empties it and fills it
// again for each use.
const wchar_t* const kSecondSources[] = { L"S:\\SRC2", L"S:\\SRC2 \uAD6D\u00E9" };
// Folder that GatheredRestore empties and then fills with the pieces of one set copied from
// several disks.
const wchar_t* const kGatherFolders[] = { L"S:\\GATHER", L"S:\\GATHER \U0001F4BE\u96C6" };
// An empty name makes FreshFolder use its temporary folder itself; any other name becomes a
// subfolder of it.
const wchar_t* const kFreshNames[] = { L"", L"R\u00E9stor\u00E9 \uD55C\U0001F600" };
// Given to m_disks.SetBackupLeaf, which decides BackupDest and BackupFolder for every backup and
// restore of the session.
const wchar_t* const kBackupLeaves[] = { L"2026", L"2026 \u00C7af\u00E9\uD55C" };
// The job scripts' paths, on the source disk, for the session's own jobs
// and for the second ZELTRA.
const wchar_t* const kScripts[] = { L"S:\\JOBS.ZLT", L"S:\\\u00C7af\u00E9\uD55C\U0001F600 JOBS.ZLT" };
// Written by CopyBesideJoin and kept apart from m_script, so the session's own job script is never
// overwritten while a second instance runs.
const wchar_t* const kSecondScripts[] = { L"S:\\JOBS2.ZLT", L"S:\\\uAD6D JOBS2.ZLT" };
// Copies the user made of a file: older than every version, or edited
// after it was restored.
const long long kUsersOlderTime = 1400000000;
// Added to the newest version's time, so a copy the user edited later is newer than every version
// and Newer Only keeps it.
const long long kEditedLater = 1000;
// Size of the source disk S:, made once in the constructor.
const long long kSourceDiskBytes = 64 * 1024 * 1024;
// Time given to every folder and script the session makes; the source model starts from it as
// well.
const long long kFirstTime = 1700000000;
// Runs take a few seconds; one that loops for ever is stopped after this.
const int kRunMilliseconds = 20000;

// How runs may end. A file whose name the code page cannot hold is divided
// like any other (under its stand-in): no backup ends for a name.
const char* const kBackupEndings[] = { "Copy Finished.", "Canceled.", "File I/O Error.", "Dividing Copy Quit." };
// A restore cancels with its own status and never quits a division, so its list differs from the
// backup list in two entries.
const char* const kRestoreEndings[] = { "Copy Finished.", "Restoring is Canceled.", "File I/O Error." };

// Wraps the path in quotes as UTF-8, so a script path with spaces reaches ZeltraWindow as one
// argument.
std::string Quoted(const std::wstring& path)
{
    return "\"" + Utf8(path) + "\"";
}

// The files whose pieces prompt 3 asked for, each once, in turn: the names
// the pieces carry (a stand-in among them) mapped to the files' own.
std::vector<std::wstring> DividedNames(const SourceModel& model, const std::vector<std::wstring>& pieces)
{
    // Names come out in the order the prompts named their pieces, each file once even when several
    // of its pieces were asked for.
    std::vector<std::wstring> names;
    for (const std::wstring& piece : pieces) {
        std::wstring stored, name;
        int number = 0;
        // A piece that does not parse, or whose stored name maps to no file of the model, is
        // skipped.
        if (ParsePieceName(piece, &stored, &number) && ExactNameOf(model, stored, &name) &&
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

// A fresh folder for a restore: a temporary folder, or a folder of the
// session's chosen name in it; removed afterwards.
class FreshFolder {
public:
    // m_temp is declared before m_path, so it is built first; this initializer reads m_temp.Path()
    // and relies on that order of the members.
    explicit FreshFolder(const std::wstring& name)
        : m_path(name.empty() ? WideFromUtf8(m_temp.Path()) : WideFromUtf8(m_temp.Path()) + L"\\" + name)
    {
        // Only a named subfolder is made here, with the session's first time; the bare temporary
        // folder is already there.
        if (!name.empty())
            MakeExactFolder(m_path, kFirstTime);
    }
    ~FreshFolder()
    {
        // Only a subfolder made by the constructor is removed here; the temporary folder itself is
        // left to m_temp.
        if (m_path != WideFromUtf8(m_temp.Path()))
            RemoveExactTree(m_path);
    }
    const std::wstring& Path() const { return m_path; }

private:
    TempFolder m_temp;
    std::wstring m_path;
};

// Joins the prompts' names with commas inside brackets; an empty list gives "[]".
std::string KindsText(const std::vector<PromptKind>& kinds)
{
    std::string text;
    for (PromptKind kind : kinds)
        text += (text.empty() ? "" : ",") + PromptName(kind);
    return "[" + text + "]";
}

// Drops repeats and keeps the first time each disk was seen: for example {2, 0, 2, 1, 0} gives {2,
// 0, 1}.
std::vector<size_t> Unique(const std::vector<size_t>& disks)
{
    std::vector<size_t> unique;
    for (size_t disk : disks)
        if (std::find(unique.begin(), unique.end(), disk) == unique.end())
            unique.push_back(disk);
    return unique;
}


}  // namespace

// m_random is seeded with the seed alone and drives every step; the folder names below come from a
// separate generator.
BackupSession::BackupSession(unsigned seed, bool repair) : m_seed(seed), m_repair(repair), m_random(seed)
{
    // A quarter of the sessions keep every folder plain; the others choose
    // each folder's name on its own. From a generator of their own, so the
    // steps of a seed stay what they were.
    std::seed_seq namesSeed{ seed, 0x5A17u };
    // Drawing the names from m_random would move every later draw, so a seed would replay
    // different steps.
    std::mt19937 names(namesSeed);
    const bool plain = Chance(names, 0.25);
    // A plain session always gets index 0; any other session draws 0 or 1 for each folder on its
    // own.
    auto choose = [&names, plain] { return plain ? 0 : static_cast<int>(Pick(names, 2)); };
    // The calls to choose() below run in a fixed order; reordering them changes which name each
    // folder gets for a given seed.
    m_sourceFolder = kSourceFolders[choose()];
    const int kept = choose();
    m_keptFolders[0] = kKeptFolderPairs[kept][0];
    m_keptFolders[1] = kKeptFolderPairs[kept][1];
    m_secondSourceFolder = kSecondSources[choose()];
    m_gatherFolder = kGatherFolders[choose()];
    m_freshName = kFreshNames[choose()];
    m_disks.SetBackupLeaf(kBackupLeaves[choose()]);
    m_script = kScripts[choose()];
    m_secondScript = kSecondScripts[choose()];
    std::printf("[session %u] source %s, restore folders %s and %s, backups in %s, fresh restores into %s, "
                "scripts %s and %s, the second source %s, sets gathered into %s\n",
                seed, Utf8(m_sourceFolder).c_str(), Utf8(m_keptFolders[0]).c_str(), Utf8(m_keptFolders[1]).c_str(),
                Utf8(m_disks.BackupDest()).c_str(),
                m_freshName.empty() ? "temporary folders" : ("temporary folders' " + Utf8(m_freshName)).c_str(),
                Utf8(m_script).c_str(), Utf8(m_secondScript).c_str(), Utf8(m_secondSourceFolder).c_str(),
                Utf8(m_gatherFolder).c_str());
    // Without failing disks, StepAtRandom still makes the same draws for a faulty step but never
    // arms the fault.
    if (!FailingDisksAvailable())
        std::printf("[session %u] no failing disk can be made here (no /dev/fuse, or no faultfs): no floppy fails\n",
                    seed);
    std::fflush(stdout);
    // The constructor throws on failure, as no step is open yet that Fail and Finish could report
    // it through.
    if (!CreateDisk("ses_src", kSourceDiskBytes) || !InsertDisk('s', "ses_src"))
        throw std::runtime_error("cannot make the source disk S:");
    // The model is made only after S: is in its drive, because the source folder lives on that
    // disk.
    m_model.reset(new SourceModel(m_sourceFolder, kFirstTime));
    for (const std::wstring& folder : m_keptFolders)
        MakeExactFolder(folder, kFirstTime);
    // Every disk of the set is formatted at the start, each with draws from m_random.
    for (size_t disk = 0; disk < m_disks.Count(); ++disk) {
        const ::testing::AssertionResult formatted = m_disks.Format(disk, m_random);
        if (!formatted)
            throw std::runtime_error(formatted.message());
    }
    // Random changes are applied until the source holds at least four files, so the first backups
    // have files to divide.
    while (m_model->Files().size() < 4)
        m_model->ChangeAtRandom(m_random);
    // Disk 0 is in the drive when the first step begins.
    if (!m_disks.Insert(0))
        throw std::runtime_error("cannot insert the first disk");
}

BackupSession::~BackupSession() = default;

// Copies what the operator recorded into the run result; Run calls it only after the fault on a
// disk has been cleared.
void BackupSession::NoteWhatThePersonSaw(SessionOperator& person, RunResult* run)
{
    run->disks = person.DisksPutIn();
    run->kinds = person.Kinds();
    run->pieces = person.Pieces();
    run->canceled = person.Canceled();
    run->failures = person.Failures();
    run->log = person.Log();
}

// Starts the program on first use; Run discards the window after a run that did not end by itself,
// so the next call starts a fresh program.
ZeltraWindow& BackupSession::Window()
{
    if (!m_window)
        m_window.reset(new ZeltraWindow);
    return *m_window;
}

// Only records the failure: the step goes on, and Finish prints and reports everything recorded.
void BackupSession::Fail(const std::string& failure)
{
    m_stepFailures.push_back(failure);
}

// Prints the step's line with its failing disk, if any, and the time since StepAtRandom set
// m_stepStart. Each recorded failure then goes to gtest with the seed and the step number. Returns
// true only when no failure was recorded.
bool BackupSession::Finish(const std::string& line)
{
    const std::string fault = m_stepFault.disk == DiskSet::kNone
                                  ? ""
                                  : ", " + m_disks[m_stepFault.disk].name + " failing (" + m_stepFault.fault + ")";
    std::printf("[session %u] step %d: %s%s (%lu ms)\n", m_seed, m_step, line.c_str(), fault.c_str(),
                static_cast<unsigned long>(GetTickCount() - m_stepStart));
    for (const std::string& failure : m_stepFailures) {
        std::printf("    FAILED: %s\n", failure.c_str());
        ADD_FAILURE() << "seed " << m_seed << " step " << m_step << ": " << failure;
    }
    std::fflush(stdout);
    // Disks queued by CheckRun after a hung run are formatted once each, however often they were
    // queued; a failed format goes straight to gtest because the step's failures are already
    // printed.
    for (size_t disk : Unique(m_formatAfterStep))
        if (!m_disks.Format(disk, m_random))
            ADD_FAILURE() << "cannot format " << m_disks[disk].name;
    m_formatAfterStep.clear();
    m_stepFault = DiskFault();
    // A fault armed for a run that never came is dropped too, so it cannot hit the next step's
    // run.
    m_nextFault = DiskFault();
    const bool passed = m_stepFailures.empty();
    m_stepFailures.clear();
    // m_stepFailures is cleared before returning, so each step reports only its own failures.
    return passed;
}

// The checkboxes and the destination are set before the source, so the listing made when the
// source is typed sees the final options.
void BackupSession::Fill(RunOptions options, const std::wstring& source, const std::wstring& dest)
{
    ZeltraWindow& window = Window();
    window.SetCheck(kRestoreBox, Restores(options));
    window.SetCheck(kNewerOnlyBox, NewerOnly(options));
    window.Type(kDestEdit, Utf8(dest));
    // Typed afresh, so the list shows the source as it is now.
    window.Type(kSourceEdit, "");
    window.Type(kSourceEdit, Utf8(source));
}

// Arms a fault for the next call of Run only; Run moves it into m_stepFault, and Finish discards
// it if no run used it.
void BackupSession::FailDuringNextRun(size_t disk, const std::string& fault)
{
    m_nextFault = { disk, fault };
}

// With endAtBox and delayMs both negative the run goes on until it ends by itself. Otherwise it is
// ended from outside, at box number endAtBox or after delayMs ms. RestoreEndedFromOutside and
// BackupEndedFromOutside pass a delay of at least 0, so they always take the second path.
BackupSession::RunResult BackupSession::Run(SessionOperator& person, int endAtBox, int delayMs)
{
    ZeltraWindow& window = Window();
    RunResult run;
    m_stepFault = m_nextFault;
    m_nextFault = DiskFault();
    // The disk is set failing before the operator is told of it, so the operator's answers can
    // account for that disk.
    if (m_stepFault.disk != DiskSet::kNone) {
        if (!m_disks.Fail(m_stepFault.disk, m_stepFault.fault))
            Fail("cannot make " + m_disks[m_stepFault.disk].name + " fail");
        person.FailingDisk(m_stepFault.disk);
    }
    window.AnswerBy([&person](const SeenBox& box, int index) { return person.Decide(box, index); });
    if (endAtBox < 0 && delayMs < 0) {
        // Copy returns whether the run reached its end within the limit; only then is run.ended
        // set and the status read.
        run.ended = window.Copy(kRunMilliseconds);
        if (!run.ended) {
            Fail("the run did not end within " + std::to_string(kRunMilliseconds / 1000) + " s (status \"" +
                 window.Text(kStatusEdit) + "\", Copy " + (window.CopyEnabled() ? "enabled" : "disabled") +
                 (FindMessageBox(window.ProcessId()) ? ", a box waits" : "") + ")");
            // A run that hangs is ended abruptly with its status left empty; run.hung lets
            // CheckRun queue its disks for formatting.
            window.EndAbruptly();
            run.hung = true;
        } else {
            run.status = window.Text(kStatusEdit);
        }
        person.RunEnded();
    } else {
        // The operator ends the program itself when box number endAtBox comes up, through this
        // callback.
        if (endAtBox >= 0)
            person.EndAt(endAtBox, [&window] { window.EndAbruptly(); });
        window.StartCopy();
        // The wait stops on the first idle the window reports, when the program stops running, or
        // once the time limit has passed.
        if (endAtBox >= 0) {
            // Until the box comes, or the run ends without it.
            for (DWORD start = GetTickCount(); GetTickCount() - start < kRunMilliseconds && window.Running();)
                if (window.WaitForIdle(200))
                    break;
        } else {
            // Polls every 10 ms, so a delay of 0 ends the run just after it starts.
            for (int waited = 0; waited < delayMs && window.Running(); waited += 10)
                Sleep(10);
        }
        // In this branch run.ended is never set: a run ended from outside always counts as not
        // ended, and the window is discarded below.
        if (window.Running())
            window.EndAbruptly();
    }
    // Any box that still comes up while the program goes down is answered Cancel.
    if (!run.ended)
        window.AnswerBy([](const SeenBox&, int) { return IDCANCEL; });
    // The disk sound again (or back in the drive) before anything is checked.
    if (m_stepFault.disk != DiskSet::kNone && !m_disks.Fail(m_stepFault.disk, "clear"))
        Fail("cannot make " + m_disks[m_stepFault.disk].name + " sound again");
    NoteWhatThePersonSaw(person, &run);
    if (!run.ended)
        m_window.reset();  // the next step starts the program again
    return run;
}

// Turns a run into failures. The status must be one of the known endings; "Copy Finished." must
// not follow a Cancel or an error box, and any other ending needs one of them. On a backup, prompt
// 6 needs either a met disk fault or a planted folder in the way. Every disk the run touched is
// then checked, and disks of a hung run are queued for formatting in repairing sessions.
void BackupSession::CheckRun(const RunResult& run, bool restore)
{
    for (const std::string& failure : run.failures)
        Fail(failure);
    if (run.ended) {
        bool known = false;
        // A temporary list is built from the restore or backup endings; the loop needs only one
        // match.
        for (const char* ending : restore ? std::vector<const char*>(std::begin(kRestoreEndings), std::end(kRestoreEndings))
                                          : std::vector<const char*>(std::begin(kBackupEndings), std::end(kBackupEndings)))
            known = known || run.status == ending;
        if (!known)
            Fail("the run ended with the status \"" + run.status + "\"");
        const bool finished = run.status == "Copy Finished.";
        const bool errorBox = std::any_of(run.kinds.begin(), run.kinds.end(), [](PromptKind kind) {
            return kind == PromptKind::JoinPositionWrong || kind == PromptKind::JoinDiskFull ||
                   kind == PromptKind::FileIoError;
        });
        if (finished && (run.canceled || errorBox))
            Fail("\"Copy Finished.\" after a Cancel or an error box " + KindsText(run.kinds));
        if (!finished && !run.canceled && !errorBox)
            Fail("the run ended \"" + run.status + "\" though nobody cancelled and no error was shown " +
                 KindsText(run.kinds));
        // The fault counts as met only if its disk was put in during the run; a fault on a disk
        // never inserted explains nothing.
        const bool metFault = m_stepFault.disk != DiskSet::kNone &&
                              std::find(run.disks.begin(), run.disks.end(), m_stepFault.disk) != run.disks.end();
        // The count only serves as a test for at least one prompt 6.
        if (std::count(run.kinds.begin(), run.kinds.end(), PromptKind::FileIoError) && !restore && !metFault) {
            // The one cause of an I/O error the session sets up: a folder
            // of the user's named like a source file, in the way of a copy.
            bool folderInTheWay = false;
            // Checks every disk of the run against every file name of the model for a planted
            // entry at that name in the backup folder.
            for (size_t disk : Unique(run.disks))
                for (const auto& file : m_model->Files())
                    folderInTheWay = folderInTheWay ||
                                     m_disks.IsPlanted(disk, m_disks.BackupRelative() + L"\\" + file.first);
            if (!folderInTheWay)
                Fail("prompt 6 (file I/O error) with nothing in the way, status \"" + run.status + "\"");
        }
    }
    for (const std::string& failure : m_model->Differences())
        Fail(failure);
    // Each touched disk is checked once, even if it went into the drive several times.
    for (size_t disk : Unique(run.disks)) {
        for (const std::string& failure : m_disks.PlantedDifferences(disk, m_repair))
            Fail(failure);
        // A restore only reads its disks: what a backup cut off earlier
        // left on one stays there until the disk is written to again.
        // Nor does a disk pulled out during a run: the run cannot clear it.
        const bool pulled = disk == m_stepFault.disk && m_stepFault.fault.compare(0, 6, "vanish") == 0;
        // Leftovers count only after a backup that ended by itself and whose disk was not pulled
        // out: for example, a fault "vanish * 1234" on this disk lets them stay.
        const bool leftoversCount = run.ended && !restore && !pulled;
        for (const std::string& failure : CheckDiskFiles(m_disks, disk, *m_model, leftoversCount, m_repair))
            Fail(failure);
    }
    // Disks that made a run loop would make the next run from them loop
    // too: the user formats them once the step is over.
    if (run.hung && m_repair)
        for (size_t disk : Unique(run.disks))
            m_formatAfterStep.push_back(disk);
}

// Inserts the start disk, fills the window for a backup into BackupDest and first checks the
// window's listing against the model. The full check of the disks runs only after "Copy
// Finished.".
bool BackupSession::Backup(bool newerOnly, size_t startDisk, unsigned answersSeed)
{
    std::string line = std::string("backup") + (newerOnly ? " (newer only)" : "") + " from " + m_disks[startDisk].name;
    if (!m_disks.Insert(startDisk)) {
        Fail("cannot insert " + m_disks[startDisk].name);
        return Finish(line);
    }
    Fill(NewerOnlyIf(newerOnly), m_sourceFolder, m_disks.BackupDest());
    // The window lists every file of the source by its own name.
    std::vector<std::wstring> shown;
    // The entries are read in the window's order and sorted here; names below is taken in the
    // model's own order, so the comparison holds only when that order is the sorted one.
    for (const std::string& entry : Window().Entries(kFileList))
        shown.push_back(WideFromUtf8(entry));
    std::sort(shown.begin(), shown.end());
    std::vector<std::wstring> names;
    for (const auto& file : m_model->Files())
        names.push_back(file.first);
    if (shown != names) {
        std::string listed;
        for (const std::wstring& name : shown)
            listed += " \"" + Utf8(name) + "\"";
        Fail("the window lists" + listed + " for the source's " + std::to_string(names.size()) + " files");
    }
    // A backup gets no list of disks, unlike a restore.
    SessionOperator person(m_disks, *m_model, answersSeed, SessionOperator::RunKind::Backup, {});
    const RunResult run = Run(person, -1, -1);
    line += " ->" + run.log + " -> " + run.status;
    CheckRun(run, false);
    if (run.ended && run.status == "Copy Finished.")
        CheckBackupComplete(run, newerOnly);
    return Finish(line);
}

// A file of the model passes if some disk of the run holds it whole: the same time, length and
// bytes, or newer under Newer Only. Otherwise every disk holding a matching first piece with its
// split information is collected, and the file must restore whole from one of them.
void BackupSession::CheckBackupComplete(const RunResult& run, bool newerOnly)
{
    const std::vector<size_t> disks = Unique(run.disks);
    std::string names;
    for (size_t disk : disks)
        names += " " + m_disks[disk].name;
    for (const auto& file : m_model->Files()) {
        const std::wstring& name = file.first;
        const std::wstring stored = StoredName(name);
        const Version& version = file.second;
        bool whole = false;
        // Disks that hold a first piece of this version with its split-
        // information file: the set of this run starts on one of them (a
        // later disk of it may hold an older set's first piece too). A name
        // the code page cannot hold is divided under its stand-in, which
        // line 6 of the split-information file gives back.
        std::vector<size_t> firstDisks;
        for (size_t disk : disks) {
            // path is where the file lies whole under its own name, and firstPiece is where a set
            // of it starts under StoredName; the two are the same path when the names agree.
            const std::wstring path = m_disks.BackupFolder(disk) + L"\\" + name;
            const std::wstring firstPiece = m_disks.BackupFolder(disk) + L"\\" + stored;
            EntryFacts facts, first;
            SplitInfo info;
            // A set counts only when its first piece is a file and the split-information file
            // beside it can be read.
            const bool divided = Facts(firstPiece, &first) && !first.folder && ReadSplitInfo(firstPiece + L".$I$", &info);
            if (Facts(path, &facts) && !facts.folder) {
                if (facts.time == version.time && facts.length == version.length &&
                    ReadExactFile(path) == SourceModel::Bytes(version))
                    whole = true;
                else if (newerOnly && facts.time > version.time && (stored != name || !divided))
                    whole = true;  // up to date by Newer Only's rule
            }
            // The first piece must carry this version's time, and the split information must name
            // both this file and its stored name.
            if (divided && first.time == version.time && info.Name() == name && info.stored == stored) {
                firstDisks.push_back(disk);
                // Every set the program writes can be proven when restored.
                if (!info.proven)
                    Fail(Utf8(name) + ": a split-information file without its checksums on " + m_disks[disk].name);
            }
        }
        if (whole)
            continue;
        // With neither a whole copy nor a first disk, the file is reported as missing from every
        // disk the run used.
        if (!firstDisks.empty())
            CheckRestoresWhole(name, firstDisks, disks);
        else
            Fail(Utf8(name) + " (" + std::to_string(version.length) + " bytes of " + std::to_string(version.time) +
                 ") is neither whole nor divided on the run's disks" + names);
    }
}

// Stops at the first candidate disk that restores the file. If none does, lists every entry on the
// run's disks that starts with the file's name or its stored name, with lengths and times, for the
// report.
void BackupSession::CheckRestoresWhole(const std::wstring& name, const std::vector<size_t>& firstDisks,
                                       const std::vector<size_t>& runDisks)
{
    // The person knows which disk came first; the test tries each disk that
    // looks like it, in the run's order, until one restores the file.
    std::string tried;
    // firstDisks keeps the order of the run's disks, so the candidates are tried in that order.
    for (size_t disk : firstDisks) {
        std::string status;
        if (RestoresWhole(name, disk, runDisks, &status))
            return;
        tried += " " + m_disks[disk].name + ": \"" + status + "\"";
    }
    // What the disks hold of it, for the report.
    const std::wstring stored = StoredName(name);
    std::string held;
    // A prefix match catches the pieces and the split-information file: for a stored name "A.DOC",
    // both "A.DOC.001" and "A.DOC.$I$" are listed.
    for (size_t disk : runDisks)
        for (const EntryFacts& entry : ListEntries(m_disks.BackupFolder(disk)))
            if (entry.name.compare(0, stored.size(), stored) == 0 || entry.name.compare(0, name.size(), name) == 0)
                held += " " + m_disks[disk].name + ":" + Utf8(entry.name) + "(" + std::to_string(entry.length) + " bytes of " +
                        std::to_string(entry.time) + ")";
    Fail("no restore of " + Utf8(name) + " gave it whole;" + tried + "; the run's disks hold" + held);
}

// Restores one divided file from firstDisk into a fresh folder and checks what it gives. Returns
// true if the disk cannot be inserted: the failure is recorded, and the caller stops trying other
// disks. status receives the run's ending and its prompts for the report.
bool BackupSession::RestoresWhole(const std::wstring& name, size_t firstDisk, const std::vector<size_t>& runDisks,
                                  std::string* status)
{
    const std::string what = Utf8(name) + " divided from " + m_disks[firstDisk].name;
    if (!m_disks.Insert(firstDisk)) {
        Fail("cannot insert " + m_disks[firstDisk].name);
        return true;
    }
    FreshFolder target(m_freshName);
    // The restore starts from the first piece itself (under the name the
    // set is stored under), as a user may; but a later disk with a folder of
    // that name (the user's) would make the later runs list that folder:
    // the backup folder is the source then.
    const std::wstring stored = StoredName(name);
    // Any disk of the run with a folder at the stored name makes the test start from the whole
    // backup folder instead of the first piece.
    bool folderOfTheName = false;
    for (size_t disk : runDisks) {
        EntryFacts facts;
        folderOfTheName = folderOfTheName || (Facts(m_disks.BackupFolder(disk) + L"\\" + stored, &facts) && facts.folder);
    }
    const std::wstring source = folderOfTheName ? m_disks.BackupDest() : m_disks.BackupDest() + L"\\" + stored;
    Fill(kRestore, source, target.Path());
    // Each restore draws its operator's seed from m_random, so the order of checks changes the
    // later steps of a seed.
    SessionOperator person(m_disks, *m_model, m_random(), SessionOperator::RunKind::Restore, runDisks);
    const RunResult run = Run(person, -1, -1);
    std::printf("    restore of %s ->%s -> %s\n", what.c_str(), run.log.c_str(), run.status.c_str());
    CheckRun(run, true);
    *status = run.status + " " + KindsText(run.kinds);
    // Any other ending only tells the caller to try the next disk; the failures of the run itself
    // were recorded by CheckRun.
    if (run.status != "Copy Finished.")
        return false;
    const std::wstring& folder = target.Path();
    // The folder must hold exactly this one file, joined, in a restore that ended by itself
    // without Newer Only.
    for (const std::string& failure : CheckRestoredFolder(folder, {}, m_disks, *m_model, RestoreEnd{ true, false, { name }, {} }))
        Fail(failure);
    EntryFacts facts, original;
    const Version& version = m_model->Files().at(name);
    // A whole file of another time means the run found a different set than the current version's.
    if (Facts(folder + L"\\" + name, &facts) && facts.time != version.time)
        Fail("the restore of " + what + " gave the version of " + std::to_string(facts.time) + ", not the current one");
    // The divided file's attributes come back with it.
    if (Facts(folder + L"\\" + name, &facts) && Facts(m_model->PathOf(name), &original) &&
        facts.attributes != original.attributes)
        Fail("the restore of " + what + " gave attributes " + std::to_string(facts.attributes) + ", the source has " +
             std::to_string(original.attributes));
    return true;
}

// Gives the own names of the sets starting on a disk. An entry qualifies if it is a
// split-information file the user did not plant, its information names it as the start of its set
// with piece 001 next, and its first piece lies beside it as a file. For example "A.DOC.$I$" gives
// the stored name "A.DOC" and then the file's own name from the information.
std::vector<std::wstring> BackupSession::SetsOn(size_t disk) const
{
    std::vector<std::wstring> sets;
    const std::wstring folder = m_disks.BackupFolder(disk);
    for (const EntryFacts& entry : ListEntries(folder)) {
        // Names of four characters or fewer are skipped before the suffix test, so the comparison
        // never starts before the name does.
        if (entry.folder || entry.name.size() <= 4 || entry.name.compare(entry.name.size() - 4, 4, L".$I$") != 0 ||
            m_disks.IsPlanted(disk, m_disks.BackupRelative() + L"\\" + entry.name))
            continue;
        const std::wstring stored = entry.name.substr(0, entry.name.size() - 4);
        SplitInfo info;
        EntryFacts first;
        if (ReadSplitInfo(folder + L"\\" + entry.name, &info) && info.stored == stored &&
            StoredName(info.Name()) == stored && info.next == PieceName(stored, 1) &&
            Facts(folder + L"\\" + stored, &first) && !first.folder)
            sets.push_back(info.Name());
    }
    return sets;
}

// Sorts the disks into three lists, appending without clearing them. anyDisks gets each disk with
// an unplanted file in its backup folder. firstDisks gets each disk where every split-information
// file starts a set. wholeSetDisks gets those first disks that have at least one set whose every
// piece is found.
void BackupSession::RestorableDisks(std::vector<size_t>* firstDisks, std::vector<size_t>* anyDisks,
                                    std::vector<size_t>* wholeSetDisks) const
{
    for (size_t disk = 0; disk < m_disks.Count(); ++disk) {
        bool hasFile = false;
        size_t infos = 0;
        for (const EntryFacts& entry : ListEntries(m_disks.BackupFolder(disk))) {
            if (entry.folder || m_disks.IsPlanted(disk, m_disks.BackupRelative() + L"\\" + entry.name))
                continue;
            hasFile = true;
            // The bool adds 1 for each split-information file among the counted files.
            infos += entry.name.size() > 4 && entry.name.compare(entry.name.size() - 4, 4, L".$I$") == 0;
        }
        if (hasFile)
            anyDisks->push_back(disk);
        const std::vector<std::wstring> sets = SetsOn(disk);
        // A disk with no information file is no first disk, nor is a disk with one that SetsOn
        // rejects, such as the information that continues a set begun on another disk.
        if (infos == 0 || sets.size() != infos)
            continue;
        firstDisks->push_back(disk);
        bool complete = false;
        // SetFiles is called only for its completeness flag, and the loop stops at the first
        // complete set.
        for (size_t set = 0; set < sets.size() && !complete; ++set)
            SetFiles(disk, sets[set], &complete);
        if (complete)
            wholeSetDisks->push_back(disk);
    }
}

// For each set on the disk, picked with the given chance, writes a copy the user made of that file
// into the folder. The copy is an older version of the model, a text dated kUsersOlderTime, or,
// when newerToo is set, a text newer than every version. A set whose first piece cannot be read,
// or whose name is a folder in the target, gets no copy.
void BackupSession::PlaceCopies(const std::wstring& folder, size_t disk, double chance, bool newerToo)
{
    for (const std::wstring& name : SetsOn(disk)) {
        if (!Chance(m_random, chance))
            continue;
        const std::wstring path = folder + L"\\" + name;
        EntryFacts first, there;
        if (!Facts(m_disks.BackupFolder(disk) + L"\\" + StoredName(name), &first) || (Facts(path, &there) && there.folder))
            continue;
        // Any existing file at that name is deleted first, so the write starts from nothing.
        if (Facts(path, &there))
            DeleteExact(path);
        const std::vector<Version> versions = m_model->Versions(name);
        std::vector<Version> older;
        // Older means older than the first piece on the disk, so the restore has a newer version
        // to bring.
        for (const Version& version : versions)
            if (version.time < first.time)
                older.push_back(version);
        // Without newerToo the roll is 0 or 1, so no later-edited copy is made; a roll of 0 with
        // no older version falls to the dated text.
        const unsigned roll = m_random() % (newerToo ? 3 : 2);
        if (roll == 0 && !older.empty()) {
            const Version& version = older[Pick(m_random, older.size())];
            WriteExactFile(path, SourceModel::Bytes(version), version.time);
        } else if (roll < 2) {
            WriteExactFile(path, "the user's older copy of " + Utf8(name) + "\r\n", kUsersOlderTime);
        } else {
            WriteExactFile(path, "the user's copy of " + Utf8(name) + ", edited later\r\n",
                           versions.back().time + kEditedLater);
        }
        // Half the copies also become hidden, so restores over hidden files are covered.
        if (Chance(m_random, 0.5))
            SetExactAttributes(path, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
    }
}

// Turns a restore's end into a RestoreEnd for CheckRestoredFolder. After "Copy Finished." every
// file whose pieces were asked for must be joined. Otherwise all but the last of them must be, and
// the last must stay as before when the run stopped at its join, unless a whole file of that name
// on a visited disk may have been copied.
void BackupSession::CheckRestore(const std::wstring& folder, const FolderState& before, const RunResult& run,
                                 bool newerOnly, bool endedAtJoin)
{
    RestoreEnd end;
    end.endedByItself = run.ended;
    end.newerOnly = newerOnly;
    const std::vector<std::wstring> names = DividedNames(*m_model, run.pieces);
    const bool finished = run.ended && run.status == "Copy Finished.";
    if (finished) {
        end.joined = names;
    } else if (!names.empty()) {
        // A file that prompt 3 asked on for is whole before the next one's
        // chain starts; the last one's join was still in work when the run
        // ended at that prompt or at an error of its join.
        end.joined.assign(names.begin(), names.end() - 1);
        // The last prompt decides whether the run stopped inside the last file's join.
        const PromptKind last = run.kinds.back();
        // A whole file of that name among a visited disk's other files is
        // copied as any other file of the disk (with Newer Only off, over a
        // newer one): only a file the run can have touched by its join
        // alone must be as before.
        bool copiedWhole = false;
        for (size_t disk : run.disks) {
            EntryFacts facts;
            const std::wstring path = m_disks.BackupFolder(disk) + L"\\" + names.back();
            // A whole copy is a file at that name with no split-information file beside it on some
            // disk the run visited.
            copiedWhole = copiedWhole || (Facts(path, &facts) && !facts.folder && !Facts(path + L".$I$", &facts));
        }
        const bool lastAtJoin = last == PromptKind::NextPieceDisk || last == PromptKind::JoinPositionWrong ||
                                last == PromptKind::JoinDiskFull || last == PromptKind::DataWrong;
        // endedAtJoin covers a run ended from outside at a next-piece prompt, where run.ended is
        // false.
        if (((run.ended && lastAtJoin) || endedAtJoin) && !copiedWhole)
            end.keptAsBefore.push_back(names.back());
    }
    for (const std::string& failure : CheckRestoredFolder(folder, before, m_disks, *m_model, end))
        Fail(failure);
}

// Restores the whole backup folder of a disk into a fresh folder or a kept one, the kept one first
// getting the user's copies. With secondInstance, a second ZELTRA copies into the same folder at
// the first join prompt. Files it wrote replace the folder's state before the check, so they are
// not counted as the restore's doing.
bool BackupSession::Restore(size_t disk, bool newerOnly, unsigned answersSeed, int keptFolder, bool secondInstance)
{
    std::string line = std::string("restore") + (newerOnly ? " (newer only)" : "") + " from " + m_disks[disk].name;
    if (!m_disks.Insert(disk)) {
        Fail("cannot insert " + m_disks[disk].name);
        return Finish(line);
    }
    FreshFolder fresh(m_freshName);
    std::wstring folder = fresh.Path();
    if (keptFolder >= 0) {
        folder = m_keptFolders[keptFolder];
        line += " into " + Utf8(folder) + (secondInstance ? " beside a second ZELTRA" : "");
        PlaceCopies(folder, disk, 0.5, true);
    }
    const FolderState before = StateOf(folder);
    Fill(kRestore | NewerOnlyIf(newerOnly), m_disks.BackupDest(), folder);
    // An empty listing ends the step without running it, and without any check of the folder.
    if (Window().Entries(kFileList).empty())
        return Finish(line + ": nothing listed");
    SessionOperator person(m_disks, *m_model, answersSeed, SessionOperator::RunKind::Restore, AllDisks());
    if (secondInstance) {
        // The second source gets every set on the disk and, while the model has files, one file
        // drawn from it.
        std::vector<std::wstring> names = SetsOn(disk);
        const auto& files = m_model->Files();
        if (!files.empty())
            names.push_back(std::next(files.begin(), static_cast<long>(Pick(m_random, files.size())))->first);
        WriteSecondSource(names);
        // The callback copies folder into itself and may run while the operator decides a box,
        // which is why its results go through m_besideMutex instead of Fail.
        person.AtFirstJoinPrompt([this, folder](const std::wstring&) { CopyBesideJoin(folder); });
    }
    const RunResult run = Run(person, -1, -1);
    line += " ->" + run.log + " -> " + run.status;
    // What the second instance wrote is the folder as the restore found it from then on.
    FolderState found = before;
    {
        // The lock makes sure the callback is done writing before its failures and files are read
        // and cleared.
        std::lock_guard<std::mutex> lock(m_besideMutex);
        for (const std::string& failure : m_besideFailures)
            Fail(failure);
        m_besideFailures.clear();
        for (const auto& entry : m_besideWrote)
            found[entry.first] = entry.second;
        m_besideWrote.clear();
    }
    // CheckRun comes after the second instance's results are merged, so its failures are reported
    // within the same step.
    CheckRun(run, true);
    CheckRestore(folder, found, run, newerOnly, false);
    return Finish(line);
}

// Rebuilds the second source from nothing: for each name, a version drawn at random is written
// with its own time. Names with no version, and repeated names, are skipped. m_secondSource keeps
// the version written under each name, for CopyBesideJoin to check.
void BackupSession::WriteSecondSource(const std::vector<std::wstring>& names)
{
    RemoveExactTree(m_secondSourceFolder);
    MakeExactFolder(m_secondSourceFolder, kFirstTime);
    m_secondSource.clear();
    for (const std::wstring& name : names) {
        const std::vector<Version> versions = m_model->Versions(name);
        if (versions.empty() || m_secondSource.count(name))
            continue;
        const Version& version = versions[Pick(m_random, versions.size())];
        WriteExactFile(m_secondSourceFolder + L"\\" + name, SourceModel::Bytes(version), version.time);
        m_secondSource[name] = version;
    }
}

// Runs a second ZELTRA, copying the second source into the folder without Newer Only, while the
// first one waits at its first join prompt. Each file it copied must then be whole, and the join
// in work must have the same entries with the same lengths as before. The failures and the files'
// new state go to the shared members under the lock.
void BackupSession::CopyBesideJoin(const std::wstring& folder)
{
    std::vector<std::string> failures;
    // The join in work, if the first piece was copied: as it is before the
    // other instance runs.
    std::wstring work;
    // The join in work is a folder whose name begins with "ZELTRA.$J$"; if there are several, the
    // last one listed is taken.
    for (const EntryFacts& entry : ListEntries(folder))
        if (entry.folder && entry.name.compare(0, 10, L"ZELTRA.$J$") == 0)
            work = folder + L"\\" + entry.name;
    // The snapshot is taken before the second script is written and run; with no join in work,
    // nothing is compared.
    const std::vector<EntryFacts> inWork = work.empty() ? std::vector<EntryFacts>() : ListEntries(work);
    WriteExactFile(m_secondScript, ScriptText({ { "/O", m_secondSourceFolder, folder } }), kFirstTime);
    {
        // The second window lives only in this block, so it is closed or ended before its copies
        // are read.
        ZeltraWindow other(Quoted(m_secondScript), [](const SeenBox&, int) { return IDCANCEL; });
        bool ended = false;
        // Finished means a final status and then an idle window, tried every 50 ms until the time
        // limit.
        for (DWORD start = GetTickCount(); GetTickCount() - start < kRunMilliseconds && !ended; Sleep(50))
            ended = IsFinalStatus(other.Text(kStatusEdit)) && other.WaitForIdle(kRunMilliseconds);
        const std::string status = other.Text(kStatusEdit);
        // Any box at all counts as a failure: the second copy has nothing to ask.
        if (!ended || status != "Copy Finished." || !other.Boxes().empty())
            failures.push_back("the second ZELTRA copying into " + Utf8(folder) + " ended \"" + status + "\" after " +
                               std::to_string(other.Boxes().size()) + " boxes");
        if (!ended)
            other.EndAbruptly();
        else if (!other.Close())
            failures.push_back("the second ZELTRA did not close");
    }
    for (const auto& file : m_secondSource) {
        const std::wstring path = folder + L"\\" + file.first;
        EntryFacts facts;
        if (!Facts(path, &facts) || facts.time != file.second.time || ReadExactFile(path) != SourceModel::Bytes(file.second))
            failures.push_back("the second ZELTRA's copy of " + Utf8(file.first) + " in " + Utf8(folder) + " is not whole");
    }
    // Only names and lengths are compared, in listing order; a change of time alone goes
    // unnoticed.
    if (!work.empty()) {
        const std::vector<EntryFacts> now = ListEntries(work);
        bool same = now.size() == inWork.size();
        for (size_t i = 0; same && i < now.size(); ++i)
            same = now[i].name == inWork[i].name && now[i].length == inWork[i].length;
        if (!same)
            failures.push_back("the second ZELTRA touched the join in work in " + Utf8(work));
    }
    const FolderState now = StateOf(folder);
    std::lock_guard<std::mutex> lock(m_besideMutex);
    m_besideFailures.insert(m_besideFailures.end(), failures.begin(), failures.end());
    // Only files still present are recorded, so Restore replaces no state for a file the second
    // instance failed to write.
    for (const auto& file : m_secondSource)
        if (now.count(file.first))
            m_besideWrote[file.first] = now.at(file.first);
}

// A restore into a kept folder over a copy of every set, ended from outside at a box or after a
// delay, without Newer Only. atJoin is true only if the run was ended at box number endAtBox, that
// box was the last one seen, and it asked for the next piece's disk.
bool BackupSession::RestoreEndedFromOutside(size_t disk, unsigned answersSeed, int keptFolder, int endAtBox,
                                            int delayMs)
{
    const std::wstring folder = m_keptFolders[keptFolder];
    std::string line = "restore from " + m_disks[disk].name + " into " + Utf8(folder) + " over older copies, ended from outside " +
                       (endAtBox >= 0 ? "at box " + std::to_string(endAtBox) : "after " + std::to_string(delayMs) + " ms");
    if (!m_disks.Insert(disk)) {
        Fail("cannot insert " + m_disks[disk].name);
        return Finish(line);
    }
    PlaceCopies(folder, disk, 1.0, false);
    const FolderState before = StateOf(folder);
    Fill(kRestore, m_disks.BackupDest(), folder);
    SessionOperator person(m_disks, *m_model, answersSeed, SessionOperator::RunKind::Restore, AllDisks());
    // Clamping the delay to 0 keeps Run on its path for runs ended from outside even when no delay
    // was drawn.
    const RunResult run = Run(person, endAtBox, std::max(delayMs, 0));
    line += " ->" + run.log + (run.ended ? " -> " + run.status : "");
    CheckRun(run, true);
    const bool atJoin = !run.ended && endAtBox >= 0 && run.kinds.size() == static_cast<size_t>(endAtBox) + 1 &&
                        run.kinds.back() == PromptKind::NextPieceDisk;
    CheckRestore(folder, before, run, false, atJoin);
    return Finish(line);
}

// Writes the script and starts ZeltraWindow with its path, so the jobs start with the window and
// only a final status needs waiting for. A hung script is ended abruptly; one that finished must
// also close its window.
BackupSession::RunResult BackupSession::RunScript(const std::string& text, SessionOperator& person)
{
    WriteExactFile(m_script, text, kFirstTime);
    RunResult run;
    {
        ZeltraWindow script(Quoted(m_script), [&person](const SeenBox& box, int index) { return person.Decide(box, index); });
        // Its jobs start with the window: a final status comes first.
        for (DWORD start = GetTickCount(); GetTickCount() - start < kRunMilliseconds && !run.ended; Sleep(50))
            run.ended = IsFinalStatus(script.Text(kStatusEdit)) && script.WaitForIdle(kRunMilliseconds);
        if (!run.ended) {
            Fail("the job script did not end within " + std::to_string(kRunMilliseconds / 1000) + " s (status \"" +
                 script.Text(kStatusEdit) + "\")");
            script.EndAbruptly();
            run.hung = true;
        } else {
            run.status = script.Text(kStatusEdit);
            if (!script.Close())
                Fail("the job script's window did not close");
        }
    }
    // The operator is told the run ended after the window is gone, as in Run.
    person.RunEnded();
    NoteWhatThePersonSaw(person, &run);
    return run;
}

// Each job is three lines ended by CR LF: options, source, destination. UTF-8 is used whenever a
// path is not held by the ANSI code page, and otherwise half the time; half of the UTF-8 scripts
// begin with the byte-order mark.
std::string BackupSession::ScriptText(const std::vector<ScriptJob>& jobs)
{
    bool held = true;
    for (const ScriptJob& job : jobs)
        held = held && AnsiHolds(job.source) && AnsiHolds(job.dest);
    const bool utf8 = !held || Chance(m_random, 0.5);
    std::string text = utf8 && Chance(m_random, 0.5) ? "\xEF\xBB\xBF" : "";
    for (const ScriptJob& job : jobs) {
        const std::wstring paths[] = { job.source, job.dest };
        text += job.options + "\r\n";
        for (const std::wstring& path : paths)
            text += (utf8 ? Utf8(path) : Ansi(path)) + "\r\n";
    }
    return text;
}

// Builds a script of one restore job and one copy job. Layout 0 restores and then copies into the
// other kept folder, 1 copies first, and 2 restores and then copies into the same folder. "/R" and
// "/" are the Newer Only forms of the jobs, "/RO" and "/O" the ones without it.
bool BackupSession::Script(size_t disk, unsigned answersSeed, int layout, bool restoreNewerOnly, bool copyNewerOnly)
{
    const int restoreInto = static_cast<int>(Pick(m_random, 2));
    const int copyInto = layout == 2 ? restoreInto : 1 - restoreInto;
    const std::wstring restoreFolder = m_keptFolders[restoreInto];
    const std::wstring copyFolder = m_keptFolders[copyInto];
    const ScriptJob restoreJob = { restoreNewerOnly ? "/R" : "/RO", m_disks.BackupDest(), restoreFolder };
    const ScriptJob copyJob = { copyNewerOnly ? "/" : "/O", m_sourceFolder, copyFolder };
    const std::string text = ScriptText(layout == 1 ? std::vector<ScriptJob>{ copyJob, restoreJob }
                                                    : std::vector<ScriptJob>{ restoreJob, copyJob });
    std::string line = "job script from " + m_disks[disk].name + ": " +
                       (layout == 1 ? "copy into " + Utf8(copyFolder) + ", restore into " + Utf8(restoreFolder)
                                    : "restore into " + Utf8(restoreFolder) + ", copy into " + Utf8(copyFolder)) +
                       " (" + (restoreNewerOnly ? "/R" : "/RO") + ", " + (copyNewerOnly ? "/" : "/O") + ")";
    if (!m_disks.Insert(disk)) {
        Fail("cannot insert " + m_disks[disk].name);
        return Finish(line);
    }
    PlaceCopies(restoreFolder, disk, 0.5, true);
    // With layout 2 the folders are the same, so copies are placed only once.
    if (layout != 2)
        PlaceCopies(copyFolder, disk, 0.5, true);
    const FolderState restoreBefore = StateOf(restoreFolder);
    const FolderState copyBefore = StateOf(copyFolder);
    SessionOperator person(m_disks, *m_model, answersSeed, SessionOperator::RunKind::Restore, AllDisks());
    const RunResult run = RunScript(text, person);
    line += " ->" + run.log + " -> " + run.status;
    CheckRun(run, true);
    const bool finished = run.ended && run.status == "Copy Finished.";
    if (layout == 2) {
        // On a shared folder the copy job runs after the restore; only when the restore was Newer
        // Only and the copy kept newer files too, or did not finish, is the folder checked as a
        // Newer Only restore.
        CheckRestore(restoreFolder, restoreBefore, run, restoreNewerOnly && (copyNewerOnly || !finished), false);
    } else {
        CheckRestore(restoreFolder, restoreBefore, run, restoreNewerOnly, false);
        // The copy folder is checked as a run that joined nothing and had to keep nothing as
        // before.
        for (const std::string& failure :
             CheckRestoredFolder(copyFolder, copyBefore, m_disks, *m_model, RestoreEnd{ run.ended, copyNewerOnly, {}, {} }))
            Fail(failure);
    }
    // Only a finished script must leave every source file's current version in the copy folder.
    if (finished)
        CheckCopied(copyFolder, copyBefore, copyNewerOnly);
    return Finish(line);
}

// Each file of the model must lie in the folder at its current time with the same bytes. The one
// exception is Newer Only: a copy that was already newer before the job and is unchanged may stay.
void BackupSession::CheckCopied(const std::wstring& folder, const FolderState& before, bool newerOnly)
{
    for (const auto& file : m_model->Files()) {
        const std::wstring path = folder + L"\\" + file.first;
        EntryFacts facts;
        const auto was = before.find(file.first);
        if (newerOnly && was != before.end() && was->second.facts.time > file.second.time && AsBefore(before, folder, file.first))
            continue;
        if (!Facts(path, &facts) || facts.folder || facts.time != file.second.time ||
            ReadExactFile(path) != SourceModel::Bytes(file.second))
            Fail("the copy job left " + Utf8(path) + " other than the source's current version");
    }
}

// Every disk index from 0 up to the set's count, in order.
std::vector<size_t> BackupSession::AllDisks() const
{
    std::vector<size_t> all;
    for (size_t disk = 0; disk < m_disks.Count(); ++disk)
        all.push_back(disk);
    return all;
}

// Collects the files of the set named name that starts on disk: the first piece and its
// information, then the pieces numbered 1 to 5, each found by DiskOfNextPiece. A piece whose disk
// has no information pointing on to the next piece is the last one, and the set is complete. For a
// set on two disks, the list is the first piece, its information and piece 001 on the second disk:
// three entries.
std::vector<std::pair<size_t, std::wstring>> BackupSession::SetFiles(size_t disk, const std::wstring& name,
                                                                     bool* complete) const
{
    const std::wstring stored = StoredName(name);
    std::vector<std::pair<size_t, std::wstring>> files = { { disk, stored }, { disk, stored + L".$I$" } };
    *complete = false;
    size_t from = disk;
    for (int number = 1; !*complete && number < 6; ++number) {
        const size_t next = DiskOfNextPiece(m_disks, *m_model, from, PieceName(stored, number), AllDisks());
        // A piece found on no disk leaves complete false, as does a set that runs past piece 5.
        if (next == DiskSet::kNone)
            break;
        files.push_back({ next, PieceName(stored, number) });
        SplitInfo info;
        if (ReadSplitInfo(m_disks.BackupFolder(next) + L"\\" + stored + L".$I$", &info) && info.stored == stored &&
            info.Name() == name && info.next == PieceName(stored, number + 1))
            files.push_back({ next, stored + L".$I$" });
        else
            *complete = true;
        from = next;
    }
    return files;
}

// Copies every file of one set into the gather folder and restores from there, so no disk is asked
// for. A proven set on two disks must then finish without a prompt, unless Newer Only keeps a file
// in the target that is not older than the first piece.
bool BackupSession::GatheredRestore(size_t disk, const std::wstring& name, bool newerOnly, int keptFolder)
{
    std::string line = std::string("restore") + (newerOnly ? " (newer only)" : "") + " of " + Utf8(name) +
                       " gathered from";
    bool complete = false;
    const std::vector<std::pair<size_t, std::wstring>> files = SetFiles(disk, name, &complete);
    const bool twoDisks = complete && files.size() == 3;  // the first piece, its information file, the last piece
    line += " " + m_disks[disk].name;
    // A disk's name is added only where it differs from the entry before; the first two entries
    // always lie on the start disk.
    for (size_t i = 2; i < files.size(); ++i)
        if (files[i].first != files[i - 1].first)
            line += " " + m_disks[files[i].first].name;
    FreshFolder fresh(m_freshName);
    const std::wstring folder = keptFolder >= 0 ? m_keptFolders[keptFolder] : fresh.Path();
    const std::wstring stored = StoredName(name);
    line += " into " + Utf8(folder);
    // The gather folder is emptied first, so no piece of an earlier gathering takes part.
    RemoveExactTree(m_gatherFolder);
    MakeExactFolder(m_gatherFolder, kFirstTime);
    for (const auto& file : files)
        CopyExact(m_disks.BackupFolder(file.first) + L"\\" + file.second, m_gatherFolder + L"\\" + file.second);
    if (keptFolder >= 0)
        PlaceCopies(folder, disk, 0.5, true);
    const FolderState before = StateOf(folder);
    Fill(kRestore | NewerOnlyIf(newerOnly), m_gatherFolder, folder);
    // Nothing to put in: the pieces lie in the folder.
    SessionOperator person(m_disks, *m_model, m_random(), SessionOperator::RunKind::Restore, {});
    RunResult run = Run(person, -1, -1);
    // Clearing the disks keeps CheckRun from checking the disk in the drive, which the restore did
    // not use.
    run.disks.clear();  // the disk in the drive takes no part
    line += " ->" + run.log + " -> " + run.status;
    CheckRun(run, true);
    CheckRestore(folder, before, run, newerOnly, false);
    // A set of two disks gathered restores with no prompt, unless Newer
    // Only keeps a file of that name not older than it.
    EntryFacts first, kept;
    SplitInfo info;
    const bool keptByNewerOnly = newerOnly && Facts(folder + L"\\" + name, &kept) &&
                                 Facts(m_disks.BackupFolder(disk) + L"\\" + stored, &first) && kept.time >= first.time;
    if (twoDisks && ReadSplitInfo(m_gatherFolder + L"\\" + stored + L".$I$", &info) &&
        info.proven && !keptByNewerOnly &&
        (run.status != "Copy Finished." || !run.kinds.empty()))
        Fail("the set of " + Utf8(name) + " gathered into one folder did not restore: \"" + run.status + "\" " +
             KindsText(run.kinds));
    // After "Copy Finished.", the restored file must carry the first piece's time, unless Newer
    // Only kept the user's copy.
    if (run.status == "Copy Finished." && Facts(m_disks.BackupFolder(disk) + L"\\" + stored, &first)) {
        EntryFacts restored;
        if (!keptByNewerOnly && (!Facts(folder + L"\\" + name, &restored) || restored.time != first.time))
            Fail("the gathered set of " + Utf8(name) + " of " + std::to_string(first.time) + " was not restored");
    }
    return Finish(line);
}

// A backup ended from outside at a box or after a delay; only CheckRun's checks apply, as the
// disks hold whatever the run had written.
bool BackupSession::BackupEndedFromOutside(bool newerOnly, size_t startDisk, unsigned answersSeed, int endAtBox,
                                           int delayMs)
{
    std::string line = std::string("backup") + (newerOnly ? " (newer only)" : "") + " from " +
                       m_disks[startDisk].name + ", ended from outside " +
                       (endAtBox >= 0 ? "at box " + std::to_string(endAtBox) : "after " + std::to_string(delayMs) + " ms");
    if (!m_disks.Insert(startDisk)) {
        Fail("cannot insert " + m_disks[startDisk].name);
        return Finish(line);
    }
    Fill(NewerOnlyIf(newerOnly), m_sourceFolder, m_disks.BackupDest());
    SessionOperator person(m_disks, *m_model, answersSeed, SessionOperator::RunKind::Backup, {});
    const RunResult run = Run(person, endAtBox, std::max(delayMs, 0));
    line += " ->" + run.log;
    CheckRun(run, false);
    return Finish(line);
}

// Formats one disk as a step of its own, with draws from m_random.
bool BackupSession::Format(size_t disk)
{
    const ::testing::AssertionResult formatted = m_disks.Format(disk, m_random);
    if (!formatted)
        Fail(formatted.message());
    return Finish("format " + m_disks[disk].name);
}

// The change was already made by the caller; this step checks the model's differences and reports
// the description of the change.
bool BackupSession::ChangeSource(const std::string& what)
{
    for (const std::string& failure : m_model->Differences())
        Fail(failure);
    return Finish(what);
}

// Draws one step from a roll of 0 to 99. Below 28 the source changes, below 56 a backup runs, and
// below 72 some kind of restore. From 72 to 81 a backup is ended from outside, from 82 to 85 a
// disk fails, and from 86 to 91 a disk is formatted. The rest change the source again. The answers
// seed, Newer Only and the disk roll are always drawn, so every step uses the same number of draws
// up to here.
bool BackupSession::StepAtRandom()
{
    ++m_step;
    m_stepStart = GetTickCount();
    const unsigned roll = m_random() % 100;
    const unsigned answers = m_random();
    const bool newerOnly = Chance(m_random, 0.7);
    const unsigned diskRoll = m_random() % 100;
    // The start disk is one of the first four 75 times in 100, the roomy disk 15 times and the
    // full disk 10 times.
    const size_t startDisk = diskRoll < 75 ? Pick(m_random, 4) : diskRoll < 90 ? m_disks.Roomy() : m_disks.Full();
    if (roll < 28)
        return ChangeSource(m_model->ChangeAtRandom(m_random));
    if (roll < 56)
        return Backup(newerOnly, startDisk, answers);
    if (roll < 72) {
        // Mostly from a disk whose every split-information file belongs to
        // a first piece beside it (a first disk), as the guide says.
        std::vector<size_t> firstDisks, anyDisks, wholeSetDisks;
        RestorableDisks(&firstDisks, &anyDisks, &wholeSetDisks);
        const int kept = Chance(m_random, 0.5) ? static_cast<int>(Pick(m_random, 2)) : -1;
        // The steps that test a join in work take, as a person would, a
        // first disk of a set whose every disk is at hand, when there is one.
        const std::vector<size_t>& joinDisks = wholeSetDisks.empty() ? firstDisks : wholeSetDisks;
        // Rolls 63 to 71 need a first disk: 63 to 65 end a restore from outside, 66 to 68 run a
        // job script, and 69 to 71 gather a set. Without a first disk these rolls fall through to
        // a plain restore.
        if (!joinDisks.empty() && roll >= 63) {
            const size_t disk = joinDisks[Pick(m_random, joinDisks.size())];
            if (roll < 66)
                return RestoreEndedFromOutside(disk, answers, std::max(kept, 0),
                                               Chance(m_random, 0.75) ? static_cast<int>(Between(m_random, 0, 1)) : -1,
                                               static_cast<int>(Between(m_random, 0, 1500)));
            if (roll < 69)
                return Script(disk, answers, static_cast<int>(Pick(m_random, 3)), Chance(m_random, 0.5),
                              Chance(m_random, 0.5));
            std::vector<std::wstring> sets;
            for (const std::wstring& name : SetsOn(disk)) {
                bool complete = false;
                SetFiles(disk, name, &complete);
                // sets is never empty: a disk of wholeSetDisks has a complete set, and a disk of
                // firstDisks has at least one set when wholeSetDisks is empty.
                if (complete || wholeSetDisks.empty())
                    sets.push_back(name);
            }
            return GatheredRestore(disk, sets[Pick(m_random, sets.size())], Chance(m_random, 0.3), kept);
        }
        const bool beside = kept >= 0 && Chance(m_random, 0.3);
        // A restore beside a second instance needs both a kept folder and a first disk.
        if (beside && !joinDisks.empty())
            return Restore(joinDisks[Pick(m_random, joinDisks.size())], !Chance(m_random, 0.8), answers, kept, true);
        const bool fromFirst = !firstDisks.empty() && Chance(m_random, 0.8);
        if (fromFirst || !anyDisks.empty()) {
            const std::vector<size_t>& from = fromFirst ? firstDisks : anyDisks;
            // Four times in five the restore is Newer Only; a first disk is chosen four times in
            // five while there is one.
            return Restore(from[Pick(m_random, from.size())], !Chance(m_random, 0.8), answers, kept, false);
        }
        // With no disk holding any file there is nothing to restore, so the source changes
        // instead.
        return ChangeSource(m_model->ChangeAtRandom(m_random));
    }
    if (roll >= 82 && roll < 86) {
        // A floppy fails during a backup or a restore: a write error (a
        // backup) or a read error (a restore) from some byte on, or the
        // disk pulled out there. Mostly the disk the run starts from.
        std::vector<size_t> firstDisks, anyDisks, wholeSetDisks;
        RestorableDisks(&firstDisks, &anyDisks, &wholeSetDisks);
        const std::vector<size_t>& from = wholeSetDisks.empty() ? firstDisks : wholeSetDisks;
        const bool restore = !from.empty() && Chance(m_random, 0.5);
        const size_t first = restore ? from[Pick(m_random, from.size())] : startDisk;
        // The run's first disk fails 60 times in 100 when it is one of the first four; otherwise
        // one of the first four is drawn.
        const size_t failing = first < 4 && Chance(m_random, 0.6) ? first : Pick(m_random, 4);
        const std::string kind = Chance(m_random, 0.4) ? "vanish" : restore ? "read" : "write";
        // The fault text is the kind, then " * ", then a byte position: for example "read *
        // 123456".
        const std::string fault = kind + " * " + std::to_string(Between(m_random, 0, 500000));
        // Without failing disks the draws are still made, so the steps that follow stay the same
        // for the seed.
        if (FailingDisksAvailable())
            FailDuringNextRun(failing, fault);
        if (!restore)
            return Backup(newerOnly, first, answers);
        return Restore(first, !Chance(m_random, 0.8), answers,
                       Chance(m_random, 0.5) ? static_cast<int>(Pick(m_random, 2)) : -1, false);
    }
    if (roll < 86) {
        // Half of these backups are ended at box 0, 1 or 2; the others after a delay.
        const int endAtBox = Chance(m_random, 0.5) ? static_cast<int>(Between(m_random, 0, 2)) : -1;
        return BackupEndedFromOutside(newerOnly, startDisk, answers, endAtBox,
                                      static_cast<int>(Between(m_random, 0, 600)));
    }
    // Any disk of the set may be formatted, not only the first four.
    if (roll < 92)
        return Format(Pick(m_random, m_disks.Count()));
    return ChangeSource(m_model->ChangeAtRandom(m_random));
}
