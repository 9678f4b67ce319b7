// Files whose names the ANSI code page cannot hold (é and ü under code page
// 932, Korean, a character outside the code page's table, an emoji; and
// Japanese under code page 1252), among ordinary names: the real program
// copies each under its exact name, a Newer Only run skips them all, and a
// division of such a file is refused before anything is written. The test
// runs under both code pages (ctest: journey_tests and
// journey_tests_cp1252).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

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

std::string Utf8(const std::wstring& text)
{
    std::string bytes(text.size() * 4 + 1, '\0');
    bytes.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &bytes[0],
                                                         static_cast<int>(bytes.size()), nullptr, nullptr)) - 1);
    return bytes;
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
        WriteExact(L"S:\\SRC\\" + name, "the file " + Utf8(name));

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
    EXPECT_EQ(all.size(), zeltra.Entries(kFileList).size());
    zeltra.SetCheck(kNewerOnlyBox, false);
    zeltra.Answer({});
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_TRUE(zeltra.Boxes().empty());
    EXPECT_FALSE(PathExists(workFolder)) << "the work folder and what was left in it are gone";
    EXPECT_EQ("the user's", ReadExact(L"S:\\OUT\\ZELTRA.$W$\\\uD55C-mine.txt"));
    for (const std::wstring& name : all) {
        SCOPED_TRACE(Utf8(name));
        EXPECT_EQ("the file " + Utf8(name), ReadExact(L"S:\\OUT\\" + name));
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
        EXPECT_EQ("kept", ReadExact(L"S:\\OUT\\" + name)) << Utf8(name);
    EXPECT_TRUE(zeltra.Close());
}

// The split-information file names pieces in the code page: a file whose
// name it cannot hold is refused before anything is written on the disk.
TEST(ExactNamesJourney, ANameOutsideTheCodePageIsNotDivided)
{
    ASSERT_TRUE(CreateDisk("names_big", 8 * 1024 * 1024));
    ASSERT_TRUE(InsertDisk('s', "names_big"));
    ASSERT_TRUE(CreateDisk("names_floppy", 1474560));
    ASSERT_TRUE(InsertDisk('a', "names_floppy"));
    MakeFolder("S:\\SRC");
    const std::wstring name = NamesForThisCodePage().outside[0];
    WriteExact(L"S:\\SRC\\" + name, PatternBytes(2000000, 17));

    ZeltraWindow zeltra;
    zeltra.Type(kSourceEdit, "S:\\SRC");
    zeltra.Type(kDestEdit, "A:\\");
    zeltra.Answer({ IDOK, IDOK });  // prompt 1: divide; then the error
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Dividing Copy Quit. Name Outside Code Page.", zeltra.Text(kStatusEdit));
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge, PromptKind::FileIoError }),
              KindsOfBoxes(zeltra.Boxes()));
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(L"A:\\*", &entry);
    EXPECT_EQ(INVALID_HANDLE_VALUE, search) << "the disk stays empty";
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    EXPECT_TRUE(zeltra.Close());
}

}  // namespace
