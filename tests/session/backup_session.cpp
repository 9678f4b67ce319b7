#include "backup_session.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "exact_files.h"
#include "piece_chain.h"
#include "session_checks.h"
#include "temp_folder.h"
#include "volumes.h"

namespace {

const char kSourceFolder[] = "S:\\SRC";
const long long kSourceDiskBytes = 64 * 1024 * 1024;
const long long kFirstTime = 1700000000;
// Runs take a few seconds; one that loops for ever is stopped after this.
const int kRunMilliseconds = 20000;

const char* const kBackupEndings[] = { "Copy Finished.", "Canceled.", "File I/O Error.", "Dividing Copy Quit.",
                                       "Dividing Copy Quit. Name Outside Code Page." };
const char* const kRestoreEndings[] = { "Copy Finished.", "Restoring is Canceled.", "File I/O Error." };

std::string KindsText(const std::vector<int>& kinds)
{
    std::string text;
    for (int kind : kinds)
        text += (text.empty() ? "" : ",") + std::to_string(kind);
    return "[" + text + "]";
}

std::vector<size_t> Unique(const std::vector<size_t>& disks)
{
    std::vector<size_t> unique;
    for (size_t disk : disks)
        if (std::find(unique.begin(), unique.end(), disk) == unique.end())
            unique.push_back(disk);
    return unique;
}


}  // namespace

BackupSession::BackupSession(unsigned seed, bool repair) : m_seed(seed), m_repair(repair), m_random(seed)
{
    if (!CreateDisk("ses_src", kSourceDiskBytes) || !InsertDisk('s', "ses_src"))
        throw std::runtime_error("cannot make the source disk S:");
    m_model.reset(new SourceModel(WideFromAnsi(kSourceFolder), kFirstTime));
    for (size_t disk = 0; disk < m_disks.Count(); ++disk) {
        const ::testing::AssertionResult formatted = m_disks.Format(disk, m_random);
        if (!formatted)
            throw std::runtime_error(formatted.message());
    }
    while (m_model->Files().size() < 4)
        m_model->ChangeAtRandom(m_random);
    if (!m_disks.Insert(0))
        throw std::runtime_error("cannot insert the first disk");
}

BackupSession::~BackupSession() = default;

ZeltraWindow& BackupSession::Window()
{
    if (!m_window)
        m_window.reset(new ZeltraWindow);
    return *m_window;
}

void BackupSession::Fail(const std::string& failure)
{
    m_stepFailures.push_back(failure);
}

bool BackupSession::Finish(const std::string& line)
{
    std::printf("[session %u] step %d: %s (%lu ms)\n", m_seed, m_step, line.c_str(),
                static_cast<unsigned long>(GetTickCount() - m_stepStart));
    for (const std::string& failure : m_stepFailures) {
        std::printf("    FAILED: %s\n", failure.c_str());
        ADD_FAILURE() << "seed " << m_seed << " step " << m_step << ": " << failure;
    }
    std::fflush(stdout);
    for (size_t disk : Unique(m_formatAfterStep))
        if (!m_disks.Format(disk, m_random))
            ADD_FAILURE() << "cannot format " << m_disks[disk].name;
    m_formatAfterStep.clear();
    const bool passed = m_stepFailures.empty();
    m_stepFailures.clear();
    return passed;
}

void BackupSession::Fill(bool restore, bool newerOnly, const std::string& source, const std::string& dest)
{
    ZeltraWindow& window = Window();
    window.SetCheck(kRestoreBox, restore);
    window.SetCheck(kNewerOnlyBox, newerOnly);
    window.Type(kDestEdit, dest);
    // Typed afresh, so the list shows the source as it is now.
    window.Type(kSourceEdit, "");
    window.Type(kSourceEdit, source);
}

BackupSession::RunResult BackupSession::Run(SessionOperator& person, int endAtBox, int delayMs)
{
    ZeltraWindow& window = Window();
    RunResult run;
    window.AnswerBy([&person](const SeenBox& box, int index) { return person.Decide(box, index); });
    if (endAtBox < 0 && delayMs < 0) {
        run.ended = window.Copy(kRunMilliseconds);
        if (!run.ended) {
            Fail("the run did not end within " + std::to_string(kRunMilliseconds / 1000) + " s (status \"" +
                 window.Text(kStatusEdit) + "\", Copy " + (window.CopyEnabled() ? "enabled" : "disabled") +
                 (FindMessageBox(window.ProcessId()) ? ", a box waits" : "") + ")");
            window.EndAbruptly();
            run.hung = true;
        } else {
            run.status = window.Text(kStatusEdit);
        }
        person.RunEnded();
    } else {
        if (endAtBox >= 0)
            person.EndAt(endAtBox, [&window] { window.EndAbruptly(); });
        window.StartCopy();
        if (endAtBox >= 0) {
            // Until the box comes, or the run ends without it.
            for (DWORD start = GetTickCount(); GetTickCount() - start < kRunMilliseconds && window.Running();)
                if (window.WaitForIdle(200))
                    break;
        } else {
            for (int waited = 0; waited < delayMs && window.Running(); waited += 10)
                Sleep(10);
        }
        if (window.Running())
            window.EndAbruptly();
    }
    if (!run.ended)
        window.AnswerBy([](const SeenBox&, int) { return IDCANCEL; });
    run.disks = person.DisksPutIn();
    run.kinds = person.Kinds();
    run.canceled = person.Canceled();
    run.failures = person.Failures();
    run.log = person.Log();
    if (!run.ended)
        m_window.reset();  // the next step starts the program again
    return run;
}

void BackupSession::CheckRun(const RunResult& run, bool restore)
{
    for (const std::string& failure : run.failures)
        Fail(failure);
    if (run.ended) {
        bool known = false;
        for (const char* ending : restore ? std::vector<const char*>(std::begin(kRestoreEndings), std::end(kRestoreEndings))
                                          : std::vector<const char*>(std::begin(kBackupEndings), std::end(kBackupEndings)))
            known = known || run.status == ending;
        if (!known)
            Fail("the run ended with the status \"" + run.status + "\"");
        const bool finished = run.status == "Copy Finished.";
        const bool errorBox = std::count(run.kinds.begin(), run.kinds.end(), 4) + std::count(run.kinds.begin(), run.kinds.end(), 5) +
                                  std::count(run.kinds.begin(), run.kinds.end(), 6) > 0;
        if (finished && (run.canceled || errorBox))
            Fail("\"Copy Finished.\" after a Cancel or an error box " + KindsText(run.kinds));
        if (!finished && !run.canceled && !errorBox)
            Fail("the run ended \"" + run.status + "\" though nobody cancelled and no error was shown " +
                 KindsText(run.kinds));
        if (std::count(run.kinds.begin(), run.kinds.end(), 6) && !restore &&
            run.status != "Dividing Copy Quit. Name Outside Code Page.") {
            // The one cause of an I/O error the session sets up: a folder
            // of the user's named like a source file, in the way of a copy.
            bool folderInTheWay = false;
            for (size_t disk : Unique(run.disks))
                for (const auto& file : m_model->Files())
                    folderInTheWay = folderInTheWay ||
                                     m_disks.IsPlanted(disk, std::wstring(kBackupFolder) + L"\\" + file.first);
            if (!folderInTheWay)
                Fail("prompt 6 (file I/O error) with nothing in the way, status \"" + run.status + "\"");
        }
    }
    for (const std::string& failure : m_model->Differences())
        Fail(failure);
    for (size_t disk : Unique(run.disks)) {
        for (const std::string& failure : m_disks.PlantedDifferences(disk, m_repair))
            Fail(failure);
        for (const std::string& failure : CheckDiskFiles(m_disks, disk, *m_model, run.ended, m_repair))
            Fail(failure);
    }
    // Disks that made a run loop would make the next run from them loop
    // too: the user formats them once the step is over.
    if (run.hung && m_repair)
        for (size_t disk : Unique(run.disks))
            m_formatAfterStep.push_back(disk);
}

bool BackupSession::Backup(bool newerOnly, size_t startDisk, unsigned answersSeed)
{
    std::string line = std::string("backup") + (newerOnly ? " (newer only)" : "") + " from " + m_disks[startDisk].name;
    if (!m_disks.Insert(startDisk)) {
        Fail("cannot insert " + m_disks[startDisk].name);
        return Finish(line);
    }
    Fill(false, newerOnly, kSourceFolder, kBackupDest);
    const size_t listed = m_model->Files().size();
    const size_t shown = Window().Entries(kFileList).size();
    if (shown != listed)
        Fail("the window lists " + std::to_string(shown) + " files of the source's " + std::to_string(listed));
    SessionOperator person(m_disks, *m_model, answersSeed, SessionOperator::RunKind::Backup, {});
    const RunResult run = Run(person, -1, -1);
    line += " ->" + run.log + " -> " + run.status;
    CheckRun(run, false);
    if (run.ended && run.status == "Copy Finished.")
        CheckBackupComplete(run, newerOnly);
    return Finish(line);
}

void BackupSession::CheckBackupComplete(const RunResult& run, bool newerOnly)
{
    const std::vector<size_t> disks = Unique(run.disks);
    std::string names;
    for (size_t disk : disks)
        names += " " + m_disks[disk].name;
    for (const auto& file : m_model->Files()) {
        const std::wstring& name = file.first;
        const Version& version = file.second;
        bool whole = false;
        // Disks that hold a first piece of this version with its split-
        // information file: the set of this run starts on one of them (a
        // later disk of it may hold an older set's first piece too).
        std::vector<size_t> firstDisks;
        for (size_t disk : disks) {
            const std::wstring path = m_disks.BackupFolder(disk) + L"\\" + name;
            EntryFacts facts;
            if (!Facts(path, &facts) || facts.folder)
                continue;
            SplitInfo info;
            const bool divided = ReadSplitInfo(path + L".$I$", &info);
            if (facts.time == version.time && facts.length == version.length &&
                ReadExactFile(path) == SourceModel::Bytes(version))
                whole = true;
            else if (newerOnly && facts.time > version.time && !divided)
                whole = true;  // up to date by Newer Only's rule
            if (facts.time == version.time && divided && info.name == name) {
                firstDisks.push_back(disk);
                // Every set the program writes can be proven when restored.
                if (!info.proven)
                    Fail(Utf8(name) + ": a split-information file without its checksums on " + m_disks[disk].name);
            }
        }
        if (whole)
            continue;
        if (!firstDisks.empty())
            CheckRestoresWhole(name, firstDisks, disks);
        else
            Fail(Utf8(name) + " (" + std::to_string(version.length) + " bytes of " + std::to_string(version.time) +
                 ") is neither whole nor divided on the run's disks" + names);
    }
}

void BackupSession::CheckRestoresWhole(const std::wstring& name, const std::vector<size_t>& firstDisks,
                                       const std::vector<size_t>& runDisks)
{
    // The person knows which disk came first; the test tries each disk that
    // looks like it, in the run's order, until one restores the file.
    std::string tried;
    for (size_t disk : firstDisks) {
        std::string status;
        if (RestoresWhole(name, disk, runDisks, &status))
            return;
        tried += " " + m_disks[disk].name + ": \"" + status + "\"";
    }
    Fail("no restore of " + Utf8(name) + " gave it whole;" + tried);
}

bool BackupSession::RestoresWhole(const std::wstring& name, size_t firstDisk, const std::vector<size_t>& runDisks,
                                  std::string* status)
{
    const std::string what = Utf8(name) + " divided from " + m_disks[firstDisk].name;
    if (!m_disks.Insert(firstDisk)) {
        Fail("cannot insert " + m_disks[firstDisk].name);
        return true;
    }
    TempFolder target;
    // The restore starts from the first piece itself, as a user may; but a
    // later disk with a folder of that name (the user's) would make the
    // later runs list that folder: the backup folder is the source then.
    bool folderOfTheName = false;
    for (size_t disk : runDisks) {
        EntryFacts facts;
        folderOfTheName = folderOfTheName || (Facts(m_disks.BackupFolder(disk) + L"\\" + name, &facts) && facts.folder);
    }
    const std::string source = folderOfTheName ? std::string(kBackupDest) : std::string(kBackupDest) + "\\" + Ansi(name);
    Fill(true, false, source, target.Path());
    SessionOperator person(m_disks, *m_model, m_random(), SessionOperator::RunKind::Restore, runDisks);
    const RunResult run = Run(person, -1, -1);
    std::printf("    restore of %s ->%s -> %s\n", what.c_str(), run.log.c_str(), run.status.c_str());
    CheckRun(run, true);
    *status = run.status + " " + KindsText(run.kinds);
    if (run.status != "Copy Finished.")
        return false;
    const std::wstring folder = WideFromAnsi(target.Path());
    for (const std::string& failure : CheckRestoredFolder(folder, m_disks, *m_model, { name }))
        Fail(failure);
    EntryFacts facts;
    const Version& version = m_model->Files().at(name);
    if (Facts(folder + L"\\" + name, &facts) && facts.time != version.time)
        Fail("the restore of " + what + " gave the version of " + std::to_string(facts.time) + ", not the current one");
    return true;
}

bool BackupSession::Restore(size_t disk, bool newerOnly, unsigned answersSeed)
{
    std::string line = std::string("restore") + (newerOnly ? " (newer only)" : "") + " from " + m_disks[disk].name;
    if (!m_disks.Insert(disk)) {
        Fail("cannot insert " + m_disks[disk].name);
        return Finish(line);
    }
    TempFolder target;
    Fill(true, newerOnly, kBackupDest, target.Path());
    if (Window().Entries(kFileList).empty())
        return Finish(line + ": nothing listed");
    std::vector<size_t> all;
    for (size_t d = 0; d < m_disks.Count(); ++d)
        all.push_back(d);
    SessionOperator person(m_disks, *m_model, answersSeed, SessionOperator::RunKind::Restore, all);
    const RunResult run = Run(person, -1, -1);
    line += " ->" + run.log + " -> " + run.status;
    CheckRun(run, true);
    if (run.status == "Copy Finished.") {
        std::vector<std::wstring> joined;
        for (const SeenBox& box : Window().Boxes()) {
            std::wstring name;
            int number = 0;
            if (KindOfBox(box) == 3 && ParsePieceName(PieceNameOf(box), &name, &number))
                joined.push_back(name);
        }
        for (const std::string& failure : CheckRestoredFolder(WideFromAnsi(target.Path()), m_disks, *m_model, joined))
            Fail(failure);
    }
    return Finish(line);
}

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
    Fill(false, newerOnly, kSourceFolder, kBackupDest);
    SessionOperator person(m_disks, *m_model, answersSeed, SessionOperator::RunKind::Backup, {});
    const RunResult run = Run(person, endAtBox, std::max(delayMs, 0));
    line += " ->" + run.log;
    CheckRun(run, false);
    return Finish(line);
}

bool BackupSession::Format(size_t disk)
{
    const ::testing::AssertionResult formatted = m_disks.Format(disk, m_random);
    if (!formatted)
        Fail(formatted.message());
    return Finish("format " + m_disks[disk].name);
}

bool BackupSession::ChangeSource(const std::string& what)
{
    for (const std::string& failure : m_model->Differences())
        Fail(failure);
    return Finish(what);
}

bool BackupSession::StepAtRandom()
{
    ++m_step;
    m_stepStart = GetTickCount();
    const unsigned roll = m_random() % 100;
    const unsigned answers = m_random();
    const bool newerOnly = Chance(m_random, 0.7);
    const unsigned diskRoll = m_random() % 100;
    const size_t startDisk = diskRoll < 75 ? Pick(m_random, 4) : diskRoll < 90 ? m_disks.Roomy() : m_disks.Full();
    if (roll < 30)
        return ChangeSource(m_model->ChangeAtRandom(m_random));
    if (roll < 62)
        return Backup(newerOnly, startDisk, answers);
    if (roll < 72) {
        // Mostly from a disk whose every split-information file belongs to
        // a first piece beside it (a first disk), as the guide says.
        std::vector<size_t> firstDisks, anyDisks;
        for (size_t disk = 0; disk < m_disks.Count(); ++disk) {
            bool hasFile = false, hasInfo = false, allFirst = true;
            for (const EntryFacts& entry : ListEntries(m_disks.BackupFolder(disk))) {
                if (entry.folder || m_disks.IsPlanted(disk, std::wstring(kBackupFolder) + L"\\" + entry.name))
                    continue;
                hasFile = true;
                if (entry.name.size() > 4 && entry.name.compare(entry.name.size() - 4, 4, L".$I$") == 0) {
                    hasInfo = true;
                    SplitInfo info;
                    const std::wstring base = entry.name.substr(0, entry.name.size() - 4);
                    EntryFacts piece;
                    allFirst = allFirst && ReadSplitInfo(m_disks.BackupFolder(disk) + L"\\" + entry.name, &info) &&
                               info.name == base && info.next == PieceName(base, 1) &&
                               Facts(m_disks.BackupFolder(disk) + L"\\" + base, &piece);
                }
            }
            if (hasFile)
                anyDisks.push_back(disk);
            if (hasInfo && allFirst)
                firstDisks.push_back(disk);
        }
        const bool fromFirst = !firstDisks.empty() && Chance(m_random, 0.8);
        if (fromFirst || !anyDisks.empty()) {
            const std::vector<size_t>& from = fromFirst ? firstDisks : anyDisks;
            return Restore(from[Pick(m_random, from.size())], !Chance(m_random, 0.8), answers);
        }
        return ChangeSource(m_model->ChangeAtRandom(m_random));
    }
    if (roll < 86) {
        const int endAtBox = Chance(m_random, 0.5) ? static_cast<int>(Between(m_random, 0, 2)) : -1;
        return BackupEndedFromOutside(newerOnly, startDisk, answers, endAtBox,
                                      static_cast<int>(Between(m_random, 0, 600)));
    }
    if (roll < 92)
        return Format(Pick(m_random, m_disks.Count()));
    return ChangeSource(m_model->ChangeAtRandom(m_random));
}
