// The Copy command on real files and real small volumes: one click copies
// the listed files, creates missing folders, asks for another disk when a
// file does not fit, divides a file across disks, stops on a right-button
// press and ends the whole run at the first failure.
#include <gtest/gtest.h>

#include <thread>

#include "copy_command_fixture.h"
#include "crc32c.h"
#include "split_info_format.h"

namespace {

TEST_F(CopyCommandTest, OneClickCopiesTheListedFilesIntoNewNestedFolders)
{
    TempFolder source;
    TempFolder target;
    WriteBytes(source / "one.txt", "first");
    WriteBytes(source / "two.bin", PatternBytes(200000));
    MakeFolder(source / "SUB");
    SetLastWriteSeconds(source / "one.txt", 1200000000);

    for (const char* suffix : { "\\NEW\\SUB", "\\NEW2\\SUB\\" }) {
        SCOPED_TRACE(suffix);
        const std::string dest = target.Path() + suffix;
        Type(IDE_SOURCE, source.Path());
        Type(IDE_DEST, dest);
        ASSERT_TRUE(IsWindowEnabled(Item(IDB_COPY)));
        ClickCopy();
        EXPECT_EQ("Copy Finished.", Text(IDE_STATUS));
        EXPECT_TRUE(IsWindowEnabled(Item(IDB_COPY)));
        std::string folder = dest;
        if (folder.back() == '\\')
            folder.pop_back();
        EXPECT_EQ("first", ReadBytes(folder + "\\one.txt"));
        EXPECT_EQ(PatternBytes(200000), ReadBytes(folder + "\\two.bin"));
        EXPECT_EQ(1200000000, LastWriteSeconds(folder + "\\one.txt"));
        EXPECT_FALSE(PathExists(folder + "\\SUB")) << "folders are not copied";
        EXPECT_EQ(0u, Boxes().Count()) << "no prompt";
    }
}

TEST_F(CopyCommandTest, DriveOnlyDestinationCopiesIntoTheDrivesCurrentFolder)
{
    ASSERT_TRUE(CreateDisk("cc_drive", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "cc_drive"));
    TempFolder source;
    WriteBytes(source / "NAME", "data");
    Type(IDE_SOURCE, source.Path());
    Type(IDE_DEST, "A:");
    ClickCopy();
    EXPECT_EQ("Copy Finished.", Text(IDE_STATUS));
    EXPECT_EQ("data", ReadBytes("A:\\NAME"));
}

TEST_F(CopyCommandTest, AFileAsLongAsTheRoomIsCopiedWholeOneByteMorePrompts)
{
    ASSERT_TRUE(CreateDisk("cc_exact", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "cc_exact"));
    const long long room = FreeBytes("A:\\") - 2 * kCluster;
    TempFolder source;
    WriteBytes(source / "exact", PatternBytes(static_cast<size_t>(room)));
    Type(IDE_SOURCE, source / "exact");
    Type(IDE_DEST, "A:\\");
    ClickCopy();
    EXPECT_EQ("Copy Finished.", Text(IDE_STATUS));
    EXPECT_EQ(PatternBytes(static_cast<size_t>(room)), ReadBytes("A:\\exact"));
    EXPECT_EQ(0u, Boxes().Count());

    ASSERT_TRUE(CreateDisk("cc_exact", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "cc_exact"));
    WriteBytes(source / "exact", PatternBytes(static_cast<size_t>(room + 1)));
    Answer({ IDCANCEL });
    ClickCopy();
    EXPECT_EQ("Canceled.", Text(IDE_STATUS));
    ASSERT_EQ(1u, Boxes().Count());
    const SeenBox box = Boxes().Seen()[0];
    EXPECT_EQ(L"ZELTRA", box.caption);
    EXPECT_NE(std::wstring::npos, box.text.find(L"(" + std::to_wstring(room + 1) + L")"));
    EXPECT_NE(std::wstring::npos, box.text.find(L"(" + std::to_wstring(room) + L")"));
    EXPECT_FALSE(PathExists("A:\\exact"));
    EXPECT_TRUE(IsWindowEnabled(Item(IDB_COPY)));
}

TEST_F(CopyCommandTest, OkAfterPuttingInARoomyDiskCopiesWhole)
{
    ASSERT_TRUE(CreateDisk("cc_small", 64 * 1024));
    ASSERT_TRUE(CreateDisk("cc_roomy", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "cc_small"));
    TempFolder source;
    WriteBytes(source / "big", PatternBytes(300000));
    Type(IDE_SOURCE, source.Path());
    Type(IDE_DEST, "A:\\");
    Answer({ IDOK }, [](int) { EXPECT_TRUE(InsertDisk('a', "cc_roomy")); });
    ClickCopy();
    EXPECT_EQ("Copy Finished.", Text(IDE_STATUS));
    EXPECT_EQ(1u, Boxes().Count());
    EXPECT_EQ(PatternBytes(300000), ReadBytes("A:\\big"));
    EXPECT_FALSE(PathExists("A:\\big.$I$"));
}

struct DivisionCase {
    const char* name;
    long long extraBytes;  // beyond the pieces that fill whole disks
    int fullDisks;
};

class DivisionTest : public CopyCommandTest, public ::testing::WithParamInterface<DivisionCase> {};

// OK at kind 1 without changing the disk divides the file; each full disk
// keeps exactly two clusters before its split-information file.
TEST_P(DivisionTest, DividesAcrossDisksWithExactSplitInformation)
{
    const DivisionCase& c = GetParam();
    const long long pieceBytes = kFullDiskPiece;
    const size_t total = static_cast<size_t>(c.fullDisks * pieceBytes + c.extraBytes);
    TempFolder source;
    const std::string content = PatternBytes(total, 7);
    WriteBytes(source / "REPORT.DOC", content);
    SetLastWriteSeconds(source / "REPORT.DOC", 1300000000);

    const int disks = c.fullDisks + 1;
    for (int d = 1; d <= disks; ++d)
        ASSERT_TRUE(CreateDisk("dv" + std::to_string(d), kFloppy));
    ASSERT_TRUE(InsertDisk('a', "dv1"));
    MakeFolder("A:\\DATA");

    std::vector<long long> freeAfterPiece;
    Answer(std::vector<int>(static_cast<size_t>(disks), IDOK), [&](int index) {
        if (index == 0)
            return;  // kind 1: OK without changing the disk
        // Kind 2: disk `index` is full; note its free space, put in the next.
        freeAfterPiece.push_back(FreeBytes("A:\\"));
        EXPECT_TRUE(InsertDisk('a', "dv" + std::to_string(index + 1)));
    });
    Type(IDE_SOURCE, source / "REPORT.DOC");
    Type(IDE_DEST, "A:\\DATA");
    ClickCopy();
    EXPECT_EQ("Copy Finished.", Text(IDE_STATUS));
    ASSERT_EQ(static_cast<size_t>(disks), Boxes().Count());

    std::string joined;
    for (int d = 1; d <= disks; ++d) {
        SCOPED_TRACE("disk " + std::to_string(d));
        ASSERT_TRUE(InsertDisk('a', "dv" + std::to_string(d)));
        char pieceName[32];
        std::snprintf(pieceName, sizeof pieceName, d == 1 ? "REPORT.DOC" : "REPORT.DOC.%03d", d - 1);
        const std::string piece = ReadBytes(std::string("A:\\DATA\\") + pieceName);
        EXPECT_EQ(1300000000, LastWriteSeconds(std::string("A:\\DATA\\") + pieceName));
        joined += piece;
        if (d < disks) {
            EXPECT_EQ(pieceBytes, static_cast<long long>(piece.size()));
            // The reserve of two clusters held the split-information file.
            EXPECT_EQ(kCluster, FreeBytes("A:\\"));
            // Three lines, then the checksums of the data so far and of the
            // whole file with its length.
            char expected[160];
            std::snprintf(expected, sizeof expected, "REPORT.DOC\nREPORT.DOC.%03d\n%lld\nCRC32C %08X\nCRC32C %08X %zu\n",
                          d, d * pieceBytes, Crc32c::Of(content.data(), static_cast<size_t>(d * pieceBytes)),
                          Crc32c::Of(content.data(), content.size()), content.size());
            EXPECT_EQ(expected, ReadBytes("A:\\DATA\\REPORT.DOC.$I$"));
        } else {
            EXPECT_FALSE(PathExists("A:\\DATA\\REPORT.DOC.$I$")) << "the last disk gets none";
        }
    }
    EXPECT_TRUE(joined == content);
}

INSTANTIATE_TEST_SUITE_P(Disks, DivisionTest,
                         ::testing::Values(DivisionCase{ "two", 5000, 1 }, DivisionCase{ "three", 1000, 2 },
                                           DivisionCase{ "endsExactlyAsADiskFills", 0, 2 },
                                           // Over 4 MiB: many large blocks, pieces taken across them.
                                           DivisionCase{ "fiveOverFourMiB", 300001, 4 }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyCommandTest, AnEarlierDivisionOnTheFirstDiskIsRefusedUntilCancel)
{
    ASSERT_TRUE(CreateDisk("cc_k7", 64 * 1024));
    ASSERT_TRUE(InsertDisk('a', "cc_k7"));
    WriteBytes("A:\\OLD.$I$", "OLD\nOLD.001\n1\n");
    TempFolder source;
    WriteBytes(source / "big", PatternBytes(100000));
    Type(IDE_SOURCE, source / "big");
    Type(IDE_DEST, "A:\\");
    Answer({ IDOK, IDOK, IDOK, IDCANCEL });  // kind 1, kind 7 twice, then Cancel
    ClickCopy();
    EXPECT_EQ("Dividing Copy Quit.", Text(IDE_STATUS));
    const auto seen = Boxes().Seen();
    ASSERT_EQ(4u, seen.size());
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(PromptKind::SplitInfoExists, KindOfBox(seen[i])) << i;
    EXPECT_FALSE(PathExists("A:\\big"));
    EXPECT_TRUE(IsWindowEnabled(Item(IDB_COPY)));
}

// A disk put in at the kind-7 prompt that has no room is never read into
// with a block of zero bytes: kind 2 asks for another disk first.
TEST_F(CopyCommandTest, AFullDiskOfferedAtKindSevenIsRefusedWithKindTwo)
{
    ASSERT_TRUE(CreateDisk("cc_k7old", 64 * 1024));
    ASSERT_TRUE(CreateDisk("cc_k7full", 64 * 1024));
    ASSERT_TRUE(CreateDisk("cc_k7new", 64 * 1024));
    ASSERT_TRUE(InsertDisk('a', "cc_k7full"));
    WriteBytes("A:\\filler", PatternBytes(static_cast<size_t>(FreeBytes("A:\\") - kCluster)));
    ASSERT_TRUE(InsertDisk('a', "cc_k7old"));
    WriteBytes("A:\\OLD.$I$", "OLD\nOLD.001\n1\n");
    TempFolder source;
    WriteBytes(source / "big", PatternBytes(100000, 9));
    Type(IDE_SOURCE, source / "big");
    Type(IDE_DEST, "A:\\");
    // Kind 1: OK. Kind 7: the full disk goes in. Kind 2: a fresh disk goes
    // in. Kind 2 at the end of that disk: cancel.
    Answer({ IDOK, IDOK, IDOK, IDCANCEL }, [](int index) {
        if (index == 1) {
            EXPECT_TRUE(InsertDisk('a', "cc_k7full"));
        }
        if (index == 2) {
            EXPECT_TRUE(InsertDisk('a', "cc_k7new"));
        }
    });
    ClickCopy();
    const auto seen = Boxes().Seen();
    ASSERT_EQ(4u, seen.size());
    EXPECT_EQ(PromptKind::SplitInfoExists, KindOfBox(seen[1]));
    EXPECT_EQ(PromptKind::DiskFull, KindOfBox(seen[2]));
    EXPECT_EQ("Dividing Copy Quit.", Text(IDE_STATUS));
    EXPECT_EQ(PatternBytes(100000, 9).substr(0, ReadBytes("A:\\big").size()), ReadBytes("A:\\big"));
    EXPECT_EQ(kCluster, FreeBytes("A:\\")) << "the piece filled the fresh disk, then its split-information file";
}

// Without its split-information file a divided set cannot be joined again:
// a file that cannot be written stops the division with kind 6.
TEST_F(CopyCommandTest, ASplitInformationFileThatCannotBeWrittenStopsTheDivision)
{
    ASSERT_TRUE(CreateDisk("cc_noinfo", 64 * 1024));
    ASSERT_TRUE(InsertDisk('a', "cc_noinfo"));
    MakeFolder("A:\\big.$I$");  // a folder in the way of the file
    TempFolder source;
    WriteBytes(source / "big", PatternBytes(100000));
    Type(IDE_SOURCE, source / "big");
    Type(IDE_DEST, "A:\\");
    Answer({ IDOK, IDOK, IDCANCEL });
    ClickCopy();
    EXPECT_EQ("Dividing Copy Quit.", Text(IDE_STATUS));
    const auto seen = Boxes().Seen();
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(PromptKind::FileIoError, KindOfBox(seen[1]));
    EXPECT_TRUE(IsWindowEnabled(Item(IDB_COPY)));
}

TEST_F(CopyCommandTest, CancelAtTheDiskChangeLeavesWhatWasWritten)
{
    ASSERT_TRUE(CreateDisk("cc_cancel", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "cc_cancel"));
    TempFolder source;
    WriteBytes(source / "big", PatternBytes(static_cast<size_t>(kFloppy)));
    Type(IDE_SOURCE, source / "big");
    Type(IDE_DEST, "A:\\");
    Answer({ IDOK, IDCANCEL });
    ClickCopy();
    EXPECT_EQ("Dividing Copy Quit.", Text(IDE_STATUS));
    EXPECT_EQ(kFullDiskPiece, static_cast<long long>(ReadBytes("A:\\big").size()));
    EXPECT_EQ("big\nbig.001\n" + std::to_string(kFullDiskPiece) + "\n", FirstThreeLines(ReadBytes("A:\\big.$I$")));
    EXPECT_TRUE(IsWindowEnabled(Item(IDB_COPY)));
}

// A division needing a piece numbered 1000 stops before any file names
// it: on disks of three clusters each piece is one cluster, and the disk is
// emptied at every prompt as a person puts in the next empty disk. The
// 1,000th piece, which no split-information file could follow, does not
// take its name: it would pass for the last piece of a whole set.
TEST_F(CopyCommandTest, ADivisionStopsBeforeItWouldNamePieceOneThousand)
{
    ASSERT_TRUE(CreateDisk("cc_tiny", 3 * kCluster));
    ASSERT_TRUE(InsertDisk('a', "cc_tiny"));
    TempFolder source;
    WriteBytes(source / "D", PatternBytes(static_cast<size_t>(1000 * kCluster + 1), 12));
    Type(IDE_SOURCE, source / "D");
    Type(IDE_DEST, "A:\\");
    const auto emptyTheDisk = [](int index) {
        if (index == 0 || index > 999)
            return;  // kind 1, and the last box
        WIN32_FIND_DATAW entry;
        const HANDLE search = FindFirstFileW(L"A:\\D*", &entry);
        ASSERT_NE(INVALID_HANDLE_VALUE, search);
        do {
            EXPECT_TRUE(DeleteFileW((std::wstring(L"A:\\") + entry.cFileName).c_str())) << Utf8Text(entry.cFileName);
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    };
    Answer(std::vector<int>(1001, IDOK), emptyTheDisk);
    ClickCopy();
    EXPECT_EQ("Dividing Copy Quit.", Text(IDE_STATUS));
    const auto seen = Boxes().Seen();
    ASSERT_EQ(1001u, seen.size()) << "kind 1, a disk change after each of pieces 0 to 998, then the error";
    EXPECT_EQ(PromptKind::DiskFull, KindOfBox(seen[999]));
    EXPECT_EQ(PromptKind::FileIoError, KindOfBox(seen[1000]));
    EXPECT_FALSE(PathExists("A:\\D.999"));
    EXPECT_FALSE(PathExists("A:\\D.$I$")) << "no split-information file names piece 1000";
}


// stops the run before the next one: every file is either whole or absent.
TEST_F(CopyCommandTest, RightButtonStopsBeforeTheNextFile)
{
    TempFolder source;
    TempFolder target;
    const char* names[] = { "r1", "r2", "r3", "r4" };
    for (int i = 0; i < 4; ++i)
        WriteBytes(source / names[i], PatternBytes(16 * 1024 * 1024, static_cast<unsigned>(i)));
    Type(IDE_SOURCE, source / "r?");
    Type(IDE_DEST, target.Path());
    SendMessageA(Item(IDL_FILES), LB_SETCURSEL, 2, 0);
    wchar_t firstListed[MAX_PATH] = {};
    SendMessageW(Item(IDL_FILES), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(firstListed));

    // The person clicks the right button as soon as the first file is in work.
    const HWND dialogWindow = dialog.m_hWnd;
    const std::string firstCopy = target / Utf8Text(firstListed);
    std::thread clicker([dialogWindow, firstCopy] {
        for (int i = 0; i < 2000 && !PathExists(firstCopy); ++i)
            Sleep(1);
        PostMessageA(dialogWindow, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    });
    ClickCopy();
    clicker.join();
    EXPECT_EQ("Stopped by Right Button Click.", Text(IDE_STATUS));
    int whole = 0;
    for (int i = 0; i < 4; ++i) {
        if (!PathExists(target / names[i]))
            continue;
        EXPECT_EQ(PatternBytes(16 * 1024 * 1024, static_cast<unsigned>(i)), ReadBytes(target / names[i])) << names[i];
        ++whole;
    }
    EXPECT_GE(whole, 1);
    EXPECT_LT(whole, 4);
    EXPECT_TRUE(IsWindowEnabled(Item(IDB_COPY)));
    EXPECT_EQ(2, SendMessageA(Item(IDL_FILES), LB_GETCURSEL, 0, 0)) << "the entry selected when the job started";
}

// Typing during a run waits for its end: the run copies the job it took
// when Copy was clicked, and the keys come to the field after it.
TEST_F(CopyCommandTest, KeysTypedDuringARunComeAfterIt)
{
    TempFolder source;
    TempFolder target;
    WriteBytes(source / "k1", PatternBytes(16 * 1024 * 1024, 1));
    WriteBytes(source / "k2", PatternBytes(16 * 1024 * 1024, 2));
    Type(IDE_SOURCE, source / "k?");
    Type(IDE_DEST, target.Path());

    // The person types "X" into the destination as soon as a file is in work.
    const HWND destEdit = Item(IDE_DEST);
    const std::string firstCopy = target / "k1";
    const std::string secondCopy = target / "k2";
    std::thread typist([destEdit, firstCopy, secondCopy] {
        for (int i = 0; i < 2000 && !PathExists(firstCopy) && !PathExists(secondCopy); ++i)
            Sleep(1);
        PostMessageA(destEdit, WM_CHAR, 'X', 1);
    });
    ClickCopy();
    typist.join();
    EXPECT_EQ("Copy Finished.", Text(IDE_STATUS));
    EXPECT_EQ(target.Path(), Text(IDE_DEST)) << "nothing typed reached the field during the run";
    EXPECT_EQ(PatternBytes(16 * 1024 * 1024, 2), ReadBytes(target / "k2"));

    PumpMessages(200);
    EXPECT_EQ(target.Path().size() + 1, Text(IDE_DEST).size()) << "the key came after the run";
    EXPECT_EQ("", Text(IDE_STATUS)) << "a changed destination clears the status";
}

TEST_F(CopyCommandTest, AFailureEndsTheWholeRunAndLeavesTheRestUntouched)
{
    TempFolder source;
    TempFolder target;
    WriteBytes(source / "f1", "one");
    WriteBytes(source / "f2", "two");
    WriteBytes(source / "f3", "three");
    const HANDLE held = CreateFileW(Wide(source / "f2").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    Type(IDE_SOURCE, source / "f?");
    Type(IDE_DEST, target.Path());
    Answer({ IDOK });
    ClickCopy();
    CloseHandle(held);
    EXPECT_EQ("File I/O Error.", Text(IDE_STATUS));
    ASSERT_EQ(1u, Boxes().Count());
    EXPECT_TRUE(Boxes().Seen()[0].stopIcon);
    EXPECT_EQ("one", ReadBytes(target / "f1"));
    EXPECT_FALSE(PathExists(target / "f2"));
    EXPECT_FALSE(PathExists(target / "f3"));
    EXPECT_TRUE(IsWindowEnabled(Item(IDB_COPY)));
}

}  // namespace
