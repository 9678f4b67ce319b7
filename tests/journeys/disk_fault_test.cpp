// Disks that fail as real ones fail, at each step where the failure meets
// a person's data: an I/O error in the middle of a file, a disk that fills
// while it still shows room, a flush or a rename that fails, a disk pulled
// out in the middle of a file. The disks are failing disks of the test
// volumes (tests/volumes/faultfs.c: a passthrough over a tmpfs). Each case
// checks what the person is promised: the run never ends "Copy Finished.",
// the older copy at the destination is exact, no half file stands under a
// real name, no work folder is left on a disk that is still in its drive,
// the window is ready again, and the same run, once the disk is sound,
// gives the exact file.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "volumes.h"
#include "work_names.h"
#include "zeltra_window.h"

// Where the kernel offers no FUSE (some containers), no disk can fail on
// purpose: the cases say so and are skipped, never passed.
#define SKIP_WITHOUT_FAILING_DISKS()                                                           \
    do {                                                                                      \
        if (!FailingDisksAvailable())                                                         \
            GTEST_SKIP() << "no failing disk can be made here (no /dev/fuse, or no faultfs)"; \
    } while (false)

namespace {

const long long kOlderTime = 1300000000;
const long long kNewerTime = 1400000000;
const PromptKind kTooLarge = PromptKind::FileTooLarge;
const PromptKind kDiskFull = PromptKind::DiskFull;
const PromptKind kNextPiece = PromptKind::NextPieceDisk;
const PromptKind kIoError = PromptKind::FileIoError;
const PromptKind kJoinFull = PromptKind::JoinDiskFull;

// The program's work folders in `folder` (a path without a trailing
// backslash), either kind; empty when there is none.
std::string WorkFoldersIn(const std::string& folder)
{
    std::string found;
    for (WorkFolderKind kind : { WorkFolderKind::Copy, WorkFolderKind::Joined }) {
        const std::string work = EntryStartingWith(folder, WorkFolderName(kind));
        if (!work.empty())
            found += work + " ";
    }
    return found;
}

// The names in `folder` but the program's work folders.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::string& name : FolderEntries(folder))
        if (!IsWorkFolderName(name.c_str()))
            names.push_back(name);
    return names;
}

// What a failed run showed: its status and its prompts, and whether the
// window is ready for the next run.
void ExpectEndedEarly(ZeltraWindow& zeltra, const std::string& status, const std::vector<PromptKind>& kinds)
{
    EXPECT_EQ(status, zeltra.Text(kStatusEdit));
    EXPECT_EQ(kinds, KindsOfBoxes(zeltra.Boxes()));
    EXPECT_TRUE(zeltra.WaitForIdle(10000));
    EXPECT_TRUE(zeltra.CopyEnabled());
}

// A file read through Win32 as far as it goes: the error that stopped it
// (0 at its end) and the bytes read before.
DWORD ReadError(const std::string& path, long long* read)
{
    *read = 0;
    const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    std::string block(65536, '\0');
    DWORD error = 0;
    for (DWORD got = 0;; *read += got) {
        if (!ReadFile(file, &block[0], static_cast<DWORD>(block.size()), &got, nullptr)) {
            error = GetLastError();
            break;
        }
        if (got == 0)
            break;
    }
    CloseHandle(file);
    return error;
}

// Writes `blocks` blocks of 64 KiB into a new file, flushes it and renames
// it to `renamed` by its handle, as the program does: the first error met
// (0 when none), and the bytes written before it.
DWORD WriteError(const std::string& path, int blocks, const std::string& renamed, long long* written)
{
    *written = 0;
    const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    const std::string block = PatternBytes(65536, 3);
    DWORD error = 0;
    for (int i = 0; i < blocks && error == 0; ++i) {
        DWORD put = 0;
        if (!WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &put, nullptr))
            error = GetLastError();
        *written += put;
    }
    if (error == 0 && !FlushFileBuffers(file))
        error = GetLastError();
    if (error == 0) {
        const std::wstring target = Wide(renamed);
        std::string buffer(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t), '\0');
        auto* info = reinterpret_cast<FILE_RENAME_INFO*>(&buffer[0]);
        info->ReplaceIfExists = TRUE;
        info->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
        memcpy(info->FileName, target.data(), info->FileNameLength);
        if (!SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(buffer.size())))
            error = GetLastError();
    }
    CloseHandle(file);
    return error;
}

// The failing disk itself, seen through Win32 as the program sees it: each
// fault reaches a caller under Wine as the error a failing drive gives, and
// is gone once cleared.
TEST(DiskFaultJourney, EachFaultReachesWin32AsADriveError)
{
    SKIP_WITHOUT_FAILING_DISKS();
    ASSERT_TRUE(CreateFailingDisk("fprobe", 2 * 1024 * 1024));
    ASSERT_TRUE(InsertDisk('r', "fprobe"));
    const long long room = FreeBytes("R:\\");
    EXPECT_EQ(2 * 1024 * 1024, room) << "the free space of the tmpfs underneath";
    WriteBytes("R:\\in.bin", PatternBytes(300000, 5));

    long long read = 0;
    ASSERT_TRUE(SetFault("fprobe", "read in.bin 150000"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_READY), ReadError("R:\\in.bin", &read)) << "EIO on a read";
    EXPECT_EQ(131072, read) << "the blocks before the bad offset are read";

    const struct Case {
        const char* fault;
        DWORD error;
        long long written;  // before the error
    } cases[] = {
        { "write out.bin 100000", ERROR_NOT_READY, 65536 },
        { "full * 100000", ERROR_DISK_FULL, 100000 },  // a short write, then the error
        { "flush out.bin", ERROR_NOT_READY, 655360 },
        { "rename moved.bin", ERROR_NOACCESS, 655360 },
        { "vanish out.bin 200000", ERROR_NOT_READY, 196608 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_TRUE(SetFault("fprobe", c.fault));
        long long written = 0;
        EXPECT_EQ(c.error, WriteError("R:\\out.bin", 10, "R:\\moved.bin", &written));
        EXPECT_EQ(c.written, written);
        if (std::string(c.fault).find("full") == 0) {
            const auto onDisk = [](long long bytes) { return (bytes + kCluster - 1) / kCluster * kCluster; };
            EXPECT_EQ(room - onDisk(300000) - onDisk(100000), FreeBytes("R:\\"))
                << "the room shows what is really written";
        }
        ASSERT_TRUE(SetFault("fprobe", "clear"));
    }

    // Pulled out: nothing can be found or measured; put back, all is there.
    ASSERT_TRUE(SetFault("fprobe", "vanish"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_READY), ReadError("R:\\in.bin", &read));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(L"R:\\in.bin"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_READY), GetLastError());
    ULARGE_INTEGER free = {};
    EXPECT_FALSE(GetDiskFreeSpaceExW(L"R:\\", &free, nullptr, nullptr));
    ASSERT_TRUE(SetFault("fprobe", "clear"));
    EXPECT_EQ(0u, ReadError("R:\\in.bin", &read));
    EXPECT_EQ(300000, read);
    EXPECT_TRUE(ReadBytes("R:\\in.bin") == PatternBytes(300000, 5));
}

// A whole-file copy from S:\SRC to R:\OUT, which holds last year's copy.
TEST(DiskFaultJourney, WholeFileCopy)
{
    SKIP_WITHOUT_FAILING_DISKS();
    ASSERT_TRUE(CreateFailingDisk("fsrc", 4 * 1024 * 1024));
    ASSERT_TRUE(CreateFailingDisk("fdst", 4 * 1024 * 1024));
    ASSERT_TRUE(InsertDisk('s', "fsrc"));
    ASSERT_TRUE(InsertDisk('r', "fdst"));
    // Longer than one block of the copy (1 MiB): each fault comes after
    // the first block is written.
    const std::string content = PatternBytes(1500000, 61);
    const std::string older = "last year's copy";
    MakeFolder("S:\\SRC");
    WriteBytes("S:\\SRC\\big.bin", content);
    SetLastWriteSeconds("S:\\SRC\\big.bin", kNewerTime);
    MakeFolder("R:\\OUT");

    const struct Case {
        const char* what;
        const char* disk;
        const char* fault;
        bool pulled;  // the disk was gone at the run's end
    } cases[] = {
        { "a read error in the middle of the source", "fsrc", "read big.bin 1200000", false },
        { "a write error on the destination", "fdst", "write big.bin 1200000", false },
        { "the destination full while it shows room", "fdst", "full * 1200000", false },
        { "the destination's flush fails", "fdst", "flush big.bin", false },
        { "the destination pulled out in the middle of the file", "fdst", "vanish big.bin 1200000", true },
        { "the copy cannot take its name", "fdst", "rename big.bin", false },
    };
    ZeltraWindow zeltra;
    ASSERT_NE(nullptr, zeltra.Window());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("R:\\OUT\\big.bin", older);
        SetLastWriteSeconds("R:\\OUT\\big.bin", kOlderTime);
        ASSERT_TRUE(SetFault(c.disk, c.fault));
        zeltra.Type(kSourceEdit, "");
        zeltra.Type(kSourceEdit, "S:\\SRC");
        zeltra.Type(kDestEdit, "R:\\OUT");
        ASSERT_TRUE(zeltra.Checked(kNewerOnlyBox));
        zeltra.Answer({ IDOK });
        ASSERT_TRUE(zeltra.Copy());
        ExpectEndedEarly(zeltra, "File I/O Error.", { kIoError });

        // A work folder stays only on a disk that was gone when the run
        // ended; the next run into the folder clears it away.
        ASSERT_TRUE(SetFault(c.disk, "clear"));
        EXPECT_EQ(c.pulled, !WorkFoldersIn("R:\\OUT").empty()) << WorkFoldersIn("R:\\OUT");
        EXPECT_EQ(older, ReadBytes("R:\\OUT\\big.bin"));
        EXPECT_EQ(kOlderTime, LastWriteSeconds("R:\\OUT\\big.bin"));
        EXPECT_EQ((std::vector<std::string>{ "big.bin" }), FilesIn("R:\\OUT"));
        EXPECT_EQ((std::vector<std::string>{ "big.bin" }), FolderEntries("S:\\SRC"));
        EXPECT_TRUE(ReadBytes("S:\\SRC\\big.bin") == content);

        // The disk sound again, the same run copies the file.
        zeltra.Answer({});
        ASSERT_TRUE(zeltra.Copy());
        EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
        EXPECT_TRUE(zeltra.Boxes().empty());
        EXPECT_TRUE(ReadBytes("R:\\OUT\\big.bin") == content);
        EXPECT_EQ(kNewerTime, LastWriteSeconds("R:\\OUT\\big.bin"));
        EXPECT_EQ((std::vector<std::string>{ "big.bin" }), FolderEntries("R:\\OUT"));
    }
    EXPECT_TRUE(zeltra.Close());
}

// Answers the prompts of a division onto A:\DATA: OK divides, the second
// disk goes in at the disk change; a split-information file left on the
// first disk by a failed run is cleared away, as its prompt says.
int DivisionAnswer(const SeenBox& box, int index, const std::string& second)
{
    if (index > 6)
        return IDCANCEL;
    if (KindOfBox(box) == kDiskFull) {
        EXPECT_TRUE(InsertDisk('a', second));
    }
    if (KindOfBox(box) == PromptKind::SplitInfoExists) {
        EXPECT_TRUE(DeleteFileW(L"A:\\DATA\\D.$I$"));
    }
    return IDOK;
}

// A file divided onto two disks in drive A:; the first holds an older copy
// of it, which the first piece takes the place of.
struct DivisionFault {
    const char* what;
    int disk;  // the failing one: 1 or 2
    const char* fault;
    std::vector<PromptKind> kinds;
    bool pulled;  // the disk was gone at the run's end
};

// Divides a file with the fault set, checks what the failed run left, and
// divides it again once the disks are sound: onto the same two disks, or
// onto two new ones when `sameDisks` is false.
void DivideThroughAFault(ZeltraWindow& zeltra, const TempFolder& source, const DivisionFault& c, bool sameDisks)
{
    SCOPED_TRACE(c.what);
    const std::string disk1 = "fdiv1", disk2 = "fdiv2", failing = c.disk == 1 ? disk1 : disk2;
    ASSERT_TRUE(CreateFailingDisk(disk1, 256 * 1024));
    ASSERT_TRUE(CreateFailingDisk(disk2, 256 * 1024));
    ASSERT_TRUE(InsertDisk('a', disk1));
    MakeFolder("A:\\DATA");
    WriteBytes("A:\\DATA\\D", "last week's D");
    SetLastWriteSeconds("A:\\DATA\\D", kOlderTime);
    const std::string content = PatternBytes(static_cast<size_t>(FreeBytes("A:\\") + 60000), 71);
    WriteBytes(source / "D", content);
    SetLastWriteSeconds(source / "D", kNewerTime);

    ASSERT_TRUE(SetFault(failing, c.fault));
    zeltra.Type(kSourceEdit, "");
    zeltra.Type(kSourceEdit, source / "D");
    zeltra.Type(kDestEdit, "A:\\DATA");
    zeltra.AnswerBy([&](const SeenBox& box, int index) { return DivisionAnswer(box, index, disk2); });
    ASSERT_TRUE(zeltra.Copy());
    ExpectEndedEarly(zeltra, "Dividing Copy Quit.", c.kinds);
    // A work folder stays only on a disk that was gone when the run ended.
    ASSERT_TRUE(SetFault(failing, "clear"));
    if (c.disk == 1) {
        EXPECT_EQ(c.pulled, !WorkFoldersIn("A:\\DATA").empty()) << WorkFoldersIn("A:\\DATA");
    }

    // No piece of the failed disk stands under its name, nor a split-
    // information file. The older copy on the first disk made way for the
    // first piece before it was written (its room is the piece's): after a
    // failure there, the file's name is free, never taken by a part of it.
    ASSERT_TRUE(InsertDisk('a', disk2));
    EXPECT_EQ(std::vector<std::string>{}, FilesIn("A:\\DATA"));
    if (c.disk == 2) {
        EXPECT_EQ(c.pulled, !WorkFoldersIn("A:\\DATA").empty()) << WorkFoldersIn("A:\\DATA");
    }
    ASSERT_TRUE(InsertDisk('a', disk1));
    const std::vector<std::string> firstDisk = { "D", "D.$I$" };  // its piece, naming the lost one
    EXPECT_EQ(c.disk == 1 ? std::vector<std::string>{} : firstDisk, FilesIn("A:\\DATA"));

    // The disks sound again, the same run divides the file.
    if (!sameDisks) {
        ASSERT_TRUE(CreateFailingDisk(disk1, 256 * 1024));
        ASSERT_TRUE(CreateFailingDisk(disk2, 256 * 1024));
        ASSERT_TRUE(InsertDisk('a', disk1));
    }
    zeltra.AnswerBy([&](const SeenBox& box, int index) { return DivisionAnswer(box, index, disk2); });
    ASSERT_TRUE(zeltra.Copy());
    const std::vector<PromptKind> kinds = KindsOfBoxes(zeltra.Boxes());
    ASSERT_EQ("Copy Finished.", zeltra.Text(kStatusEdit)) << ::testing::PrintToString(kinds);
    EXPECT_TRUE(kinds.back() == kDiskFull) << ::testing::PrintToString(kinds);
    const std::string tail = ReadBytes("A:\\DATA\\D.001");
    EXPECT_EQ((std::vector<std::string>{ "D.001" }), FolderEntries("A:\\DATA"));
    ASSERT_TRUE(InsertDisk('a', disk1));
    EXPECT_TRUE(ReadBytes("A:\\DATA\\D") + tail == content);
    EXPECT_EQ((std::vector<std::string>{ "D", "D.$I$" }), FolderEntries("A:\\DATA"));
}

TEST(DiskFaultJourney, Division)
{
    SKIP_WITHOUT_FAILING_DISKS();
    const DivisionFault cases[] = {
        { "a write error in the first piece", 1, "write D 100000", { kTooLarge, kIoError }, false },
        { "the first disk pulled out in the middle of its piece", 1, "vanish D 100000", { kTooLarge, kIoError },
          true },
        { "the split-information file cannot be written", 1, "write D.$I$ 0", { kTooLarge, kIoError }, false },
        { "the split-information file's flush fails", 1, "flush D.$I$", { kTooLarge, kIoError }, false },
        { "the first piece cannot take its name", 1, "rename D", { kTooLarge, kIoError }, false },
        { "the first piece's flush fails", 1, "flush D", { kTooLarge, kIoError }, false },
    };
    // Divided again onto new disks (the same disks: the test after this one).
    const DivisionFault onTheSecondDisk[] = {
        { "a write error in the piece on the second disk", 2, "write D.001 50000",
          { kTooLarge, kDiskFull, kIoError }, false },
        { "the second disk pulled out in the middle of its piece", 2, "vanish D.001 50000",
          { kTooLarge, kDiskFull, kIoError }, true },
    };
    TempFolder source;
    ZeltraWindow zeltra;
    ASSERT_NE(nullptr, zeltra.Window());
    for (const DivisionFault& c : cases)
        DivideThroughAFault(zeltra, source, c, true);
    for (const DivisionFault& c : onTheSecondDisk)
        DivideThroughAFault(zeltra, source, c, false);
    EXPECT_TRUE(zeltra.Close());
}

// Divided again onto the same disks after a failure on the second disk:
// the first disk still holds the failed run's first piece, which fills it,
// and its split-information file. The new first piece takes the old one's
// place (prompt 7 first, for the old split-information file), as it takes
// the place of any older copy of the file; it never goes onto the second
// disk for want of room on the first.
TEST(DiskFaultJourney, DividedAgainOntoTheSameDisks)
{
    SKIP_WITHOUT_FAILING_DISKS();
    const DivisionFault c = { "a write error in the piece on the second disk", 2, "write D.001 50000",
                              { kTooLarge, kDiskFull, kIoError }, false };
    TempFolder source;
    ZeltraWindow zeltra;
    ASSERT_NE(nullptr, zeltra.Window());
    DivideThroughAFault(zeltra, source, c, true);
    EXPECT_TRUE(zeltra.Close());
}

struct RestoreFault {
    const char* what;
    const char* disk;
    std::string fault;
    const char* status;
    std::vector<PromptKind> kinds;
    bool atTheDiskChange;  // the fault starts when the second disk is in
};

// A set of two disks in drive A: (divided by the program, so that its
// split-information files carry the checksums the proof reads back for),
// restored into R:\JOINED, which holds an older copy of the file.
class RestoreFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_FAILING_DISKS();
        ASSERT_TRUE(CreateFailingDisk("fjoin1", 256 * 1024));
        ASSERT_TRUE(CreateFailingDisk("fjoin2", 256 * 1024));
        ASSERT_TRUE(CreateFailingDisk("fout", 2 * 1024 * 1024));
        ASSERT_TRUE(InsertDisk('r', "fout"));
        ASSERT_TRUE(InsertDisk('a', "fjoin1"));
        m_content = PatternBytes(static_cast<size_t>(FreeBytes("A:\\") + 60000), 81);
        WriteBytes(m_source / "D", m_content);
        SetLastWriteSeconds(m_source / "D", kNewerTime);
        MakeFolder("R:\\JOINED");
        m_zeltra.reset(new ZeltraWindow);
        ASSERT_NE(nullptr, m_zeltra->Window());
        m_zeltra->Type(kSourceEdit, m_source / "D");
        m_zeltra->Type(kDestEdit, "A:\\DATA");
        m_zeltra->AnswerBy([](const SeenBox& box, int index) { return DivisionAnswer(box, index, "fjoin2"); });
        ASSERT_TRUE(m_zeltra->Copy());
        ASSERT_EQ("Copy Finished.", m_zeltra->Text(kStatusEdit));
        m_zeltra->SetCheck(kRestoreBox, true);
    }

    void TearDown() override
    {
        if (m_zeltra) {
            EXPECT_TRUE(m_zeltra->Close());
        }
    }

    // Restores the set with the fault set, checks what the failed run left,
    // and restores it again from the first disk once the disks are sound:
    // with the source path typed again (as after any change of disk), or,
    // when `retype` is false, from the list the window shows.
    void RestoreThroughAFault(const RestoreFault& c, bool retype)
    {
        SCOPED_TRACE(c.what);
        ZeltraWindow& zeltra = *m_zeltra;
        const std::string older = "last month's D";
        WriteBytes("R:\\JOINED\\D", older);
        SetLastWriteSeconds("R:\\JOINED\\D", kOlderTime);
        ASSERT_TRUE(InsertDisk('a', "fjoin1"));
        if (!c.atTheDiskChange) {
            ASSERT_TRUE(SetFault(c.disk, c.fault));
        }
        // The second disk goes in at the first prompt for it (and fails
        // from then on, when the case says so); a second prompt for it is
        // cancelled.
        const auto answer = [&c](bool faulty) {
            return [&c, faulty](const SeenBox& box, int index) {
                if (KindOfBox(box) == kNextPiece) {
                    if (index > 0)
                        return IDCANCEL;
                    EXPECT_TRUE(InsertDisk('a', "fjoin2"));
                    if (faulty && c.atTheDiskChange) {
                        EXPECT_TRUE(SetFault(c.disk, c.fault));
                    }
                }
                return IDOK;
            };
        };
        zeltra.Type(kSourceEdit, "");
        zeltra.Type(kSourceEdit, "A:\\DATA");
        zeltra.Type(kDestEdit, "R:\\JOINED");
        zeltra.AnswerBy(answer(true));
        ASSERT_TRUE(zeltra.Copy());
        ExpectEndedEarly(zeltra, c.status, c.kinds);
        ASSERT_TRUE(SetFault(c.disk, "clear"));
        EXPECT_EQ(older, ReadBytes("R:\\JOINED\\D"));
        EXPECT_EQ(kOlderTime, LastWriteSeconds("R:\\JOINED\\D"));
        EXPECT_EQ((std::vector<std::string>{ "D" }), FolderEntries("R:\\JOINED"));

        // The disks sound again, the same run restores the file.
        ASSERT_TRUE(InsertDisk('a', "fjoin1"));
        if (retype) {
            zeltra.Type(kSourceEdit, "");
            zeltra.Type(kSourceEdit, "A:\\DATA");
        }
        zeltra.AnswerBy(answer(false));
        ASSERT_TRUE(zeltra.Copy());
        EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
        EXPECT_EQ(std::vector<PromptKind>{ kNextPiece }, KindsOfBoxes(zeltra.Boxes()));
        EXPECT_TRUE(ReadBytes("R:\\JOINED\\D") == m_content);
        EXPECT_EQ(kNewerTime, LastWriteSeconds("R:\\JOINED\\D"));
        EXPECT_EQ((std::vector<std::string>{ "D" }), FolderEntries("R:\\JOINED"));
    }

    TempFolder m_source;
    std::string m_content;
    std::unique_ptr<ZeltraWindow> m_zeltra;
};

TEST_F(RestoreFaults, EachStep)
{
    const std::string nearTheEnd = std::to_string(m_content.size() - 1000);
    const RestoreFault cases[] = {
        { "a read error in the first piece", "fjoin1", "read D 100000", "File I/O Error.", { kIoError }, false },
        { "a read error in the piece on the second disk", "fjoin2", "read D.001 30000", "Restoring is Canceled.",
          { kNextPiece, kIoError }, false },
        { "the second disk pulled out while its piece is joined", "fjoin2", "vanish D.001 30000",
          "Restoring is Canceled.", { kNextPiece, kIoError }, false },
        { "the second disk pulled out as soon as it is in", "fjoin2", "vanish", "Restoring is Canceled.",
          { kNextPiece, kNextPiece }, true },
        { "the destination full while it shows room, in the first piece", "fout", "full * 100000",
          "Restoring is Canceled.", { kJoinFull }, false },
        { "the destination full while it shows room, in the piece joined", "fout", "full * 280000",
          "Restoring is Canceled.", { kNextPiece, kJoinFull }, false },
        { "a read error in the proof of the joined file", "fout", "read D " + nearTheEnd, "Restoring is Canceled.",
          { kNextPiece, kIoError }, false },
        { "the joined file cannot take its name", "fout", "rename D", "Restoring is Canceled.",
          { kNextPiece, kIoError }, false },
    };
    for (const RestoreFault& c : cases)
        RestoreThroughAFault(c, true);
}

// After a restore that failed at the second disk, the file list showed
// that disk's files (D.001) when the run ended. With the first disk back in
// and Copy clicked, as the status and prompt ask ("start again from the
// first disk"), the run copies the source as it is now: the restore starts
// again from the first disk.
TEST_F(RestoreFaults, StartedAgainFromTheListShown)
{
    RestoreThroughAFault({ "a read error in the piece on the second disk", "fjoin2", "read D.001 30000",
                           "Restoring is Canceled.", { kNextPiece, kIoError }, false },
                         false);
}

}  // namespace
