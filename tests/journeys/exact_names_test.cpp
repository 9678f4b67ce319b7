// Files whose names the ANSI code page cannot hold (é and ü under code page
// 932, Korean, a character outside the code page's table, an emoji; and
// Japanese under code page 1252), among ordinary names: the real program
// lists and copies each under its exact name, a Newer Only run skips them
// all, and such a file too large for the disk is divided under a stand-in
// name the code page holds and restored under its exact name. The test runs
// under both code pages (ctest: journey_tests and journey_tests_cp1252).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "crc32c.h"
#include "temp_folder.h"
#include "volumes.h"
#include "work_names.h"
#include "zeltra_window.h"

namespace {

void WriteExact(const std::wstring& path, const std::string& bytes)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::string ReadExact(const std::wstring& path)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string bytes(1 << 20, '\0');
    DWORD read = 0;
    ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

long long WriteSeconds(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return ((static_cast<long long>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime) /
           10000000;
}

FILETIME WriteTime(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

void SetWriteTime(const std::wstring& path, const FILETIME& time)
{
    const HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
}

// Names the running code page cannot hold, and ordinary ones around them.
struct Names {
    std::vector<std::wstring> outside;
    std::vector<std::wstring> ordinary;
};

Names NamesForThisCodePage()
{
    // The entry under 1252 says so: a locale that failed to switch would
    // otherwise run the 932 case twice.
    if (const char* expected = std::getenv("EXPECTED_ACP")) {
        EXPECT_EQ(static_cast<UINT>(std::atoi(expected)), GetACP());
    }
    if (GetACP() == 932)
        return { { L"caf\u00E9.txt", L"\u00FCber.txt", L"ni\u00F1o.txt", L"\uD55C\uAE00.txt", L"\U00020BB7\u91CE\u5BB6.txt",
                   L"\U0001F600.txt" },
                 { L"a.txt", L"\u65E5\u672C\u8A9E.txt", L"z.txt" } };
    return { { L"\u65E5\u672C\u8A9E.txt", L"\u8868.txt", L"\u30DD\u30B9\u30BF\u30FC.txt", L"\uD55C\uAE00.txt" },
             { L"a.txt", L"caf\u00E9.txt", L"z.txt" } };
}

TEST(ExactNamesJourney, EveryFileIsCopiedUnderItsExactNameAndSkippedWhenUpToDate)
{
    ASSERT_TRUE(CreateDisk("names", 8 * 1024 * 1024));
    ASSERT_TRUE(InsertDisk('s', "names"));
    MakeFolder("S:\\SRC");
    const Names names = NamesForThisCodePage();
    std::vector<std::wstring> all = names.ordinary;
    all.insert(all.begin() + 1, names.outside.begin(), names.outside.end());
    for (const std::wstring& name : all)
        WriteExact(L"S:\\SRC\\" + name, "the file " + Utf8Text(name));

    // A copy an earlier run left in the work folder when it was cut off,
    // under a name neither code page holds: the run removes it. A folder
    // of the user's named like the old work folder is the user's.
    MakeFolder("S:\\OUT");
    const std::string workFolder = std::string("S:\\OUT\\") + WorkFolderName(WorkFolderKind::Copy);
    MakeFolder(workFolder);
    WriteExact(Wide(workFolder.c_str()) + L"\\\uD55C-left.txt", "cut off");
    MakeFolder("S:\\OUT\\ZELTRA.$W$");
    WriteExact(L"S:\\OUT\\ZELTRA.$W$\\\uD55C-mine.txt", "the user's");

    ZeltraWindow zeltra;
    zeltra.Type(kSourceEdit, "S:\\SRC");
    zeltra.Type(kDestEdit, "S:\\OUT");
    // Listed under their exact names.
    std::vector<std::string> expected;
    for (const std::wstring& name : all)
        expected.push_back(Utf8Text(name));
    std::vector<std::string> listed = zeltra.Entries(kFileList);
    std::sort(expected.begin(), expected.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(expected, listed);
    zeltra.SetCheck(kNewerOnlyBox, false);
    zeltra.Answer({});
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_TRUE(zeltra.Boxes().empty());
    EXPECT_FALSE(PathExists(workFolder)) << "the work folder and what was left in it are gone";
    EXPECT_EQ("the user's", ReadExact(L"S:\\OUT\\ZELTRA.$W$\\\uD55C-mine.txt"));
    for (const std::wstring& name : all) {
        SCOPED_TRACE(Utf8Text(name));
        EXPECT_EQ("the file " + Utf8Text(name), ReadExact(L"S:\\OUT\\" + name));
        EXPECT_EQ(WriteSeconds(L"S:\\SRC\\" + name), WriteSeconds(L"S:\\OUT\\" + name)) << "copies keep the time to the second";
    }

    // Newer Only finds every copy up to date by its exact name: copies
    // marked here (with their times kept) are not written again.
    for (const std::wstring& name : all) {
        const FILETIME time = WriteTime(L"S:\\OUT\\" + name);
        WriteExact(L"S:\\OUT\\" + name, "kept");
        SetWriteTime(L"S:\\OUT\\" + name, time);
    }
    zeltra.SetCheck(kNewerOnlyBox, true);
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_TRUE(zeltra.Boxes().empty());
    for (const std::wstring& name : all)
        EXPECT_EQ("kept", ReadExact(L"S:\\OUT\\" + name)) << Utf8Text(name);
    EXPECT_TRUE(zeltra.Close());
}

// The name the pieces of `name` are stored under, for a name whose every
// character beyond ASCII the code page cannot hold (each outside name of
// the tables above): each such character becomes "_", and "~" with the
// CRC-32C of the exact name's UTF-8 goes before the extension.
std::string StandInFor(const std::wstring& name)
{
    std::string held;
    for (size_t i = 0; i < name.size(); ++i) {
        const bool pair = name[i] >= 0xD800 && name[i] <= 0xDBFF;
        held += name[i] < 0x80 ? static_cast<char>(name[i]) : '_';
        i += pair ? 1 : 0;
    }
    const std::string exact = Utf8Text(name);
    char tag[16];
    std::snprintf(tag, sizeof tag, "~%08X", static_cast<unsigned>(Crc32c::Of(exact.data(), exact.size())));
    const size_t point = held.find_last_of('.');
    return held.substr(0, point) + tag + held.substr(point);
}

// The split-information file names pieces in the code page: a file whose
// name it cannot hold is divided under a stand-in that it can hold, its own
// name in the file's line 6, and a restore gives it back under that name.
TEST(ExactNamesJourney, ANameOutsideTheCodePageIsDividedAndRestoredUnderIt)
{
    ASSERT_TRUE(CreateDisk("names_big", 8 * 1024 * 1024));
    ASSERT_TRUE(InsertDisk('s', "names_big"));
    ASSERT_TRUE(CreateDisk("names_floppy1", kFloppy));
    ASSERT_TRUE(CreateDisk("names_floppy2", kFloppy));
    ASSERT_TRUE(InsertDisk('a', "names_floppy1"));
    MakeFolder("S:\\SRC");
    const std::wstring name = NamesForThisCodePage().outside[0];
    const std::string exact = Utf8Text(name);
    const std::string content = PatternBytes(2000000, 17);
    WriteBytes("S:\\SRC\\" + exact, content);
    SetLastWriteSeconds("S:\\SRC\\" + exact, 1400000000);

    ZeltraWindow zeltra;
    zeltra.Type(kSourceEdit, "S:\\SRC");
    zeltra.Type(kDestEdit, "A:\\");
    ASSERT_EQ(std::vector<std::string>{ exact }, zeltra.Entries(kFileList)) << "listed under its exact name";
    // Prompt 1: divide; prompt 2: the next disk.
    zeltra.Answer({ IDOK, IDOK }, [](int index) {
        if (index == 1) {
            EXPECT_TRUE(InsertDisk('a', "names_floppy2"));
        }
    });
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge, PromptKind::DiskFull }), KindsOfBoxes(zeltra.Boxes()));

    // The disks hold the set under the stand-in; line 6 holds the exact name.
    const std::string standIn = StandInFor(name);
    EXPECT_EQ(std::vector<std::string>{ standIn + ".001" }, FolderEntries("A:"));
    const std::string tail = ReadBytes("A:\\" + standIn + ".001");
    ASSERT_TRUE(InsertDisk('a', "names_floppy1"));
    EXPECT_EQ((std::vector<std::string>{ standIn, standIn + ".$I$" }), FolderEntries("A:"));
    const std::string head = ReadBytes("A:\\" + standIn);
    EXPECT_TRUE(head + tail == content) << "pieces of " << head.size() << " and " << tail.size() << " bytes";
    char checksums[64];
    std::snprintf(checksums, sizeof checksums, "CRC32C %08X\nCRC32C %08X %zu\n", Crc32c::Of(content.data(), head.size()),
                  Crc32c::Of(content.data(), content.size()), content.size());
    EXPECT_EQ(standIn + "\n" + standIn + ".001\n" + std::to_string(head.size()) + "\n" + checksums + "UTF-8 " + exact +
                  "\n",
              ReadBytes("A:\\" + standIn + ".$I$"));

    // The restore asks for the stand-in's piece and gives the file back
    // under its exact name, with its bytes and time, and nothing else.
    zeltra.Type(kSourceEdit, "A:\\");
    zeltra.Type(kDestEdit, "S:\\OUT");
    zeltra.SetCheck(kRestoreBox, true);
    zeltra.Answer({ IDOK }, [](int) { EXPECT_TRUE(InsertDisk('a', "names_floppy2")); });
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    const std::vector<SeenBox> boxes = zeltra.Boxes();
    ASSERT_EQ(std::vector<PromptKind>{ PromptKind::NextPieceDisk }, KindsOfBoxes(boxes));
    EXPECT_EQ(Wide(standIn + ".001"), PieceNameOf(boxes[0]));
    EXPECT_EQ(std::vector<std::string>{ exact }, FolderEntries("S:\\OUT"));
    EXPECT_TRUE(ReadBytes("S:\\OUT\\" + exact) == content);
    EXPECT_EQ(1400000000, LastWriteSeconds("S:\\OUT\\" + exact));
    EXPECT_TRUE(zeltra.Close());
}

}  // namespace
