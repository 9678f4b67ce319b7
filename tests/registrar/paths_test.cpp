// The path completion in this process: the entry list that follows the
// typed path, completion by double-click, and the folder test, on real
// folders (code page 932), named as UTF-8 text.
#include <gtest/gtest.h>

#include <algorithm>

#include "assoc_dlg.h"
#include "dialog_driver.h"
#include "temp_folder.h"

namespace {

using Names = std::vector<std::string>;

const char kHyo[] = "表";     // 95 5C in code page 932: its second byte is a backslash's code
const char kCafe[] = "café";  // é: outside code page 932

// What the file system itself lists for a pattern, in its order.
Names SearchNames(const std::string& pattern)
{
    Names names;
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(Wide(pattern).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        names.push_back(Utf8Text(entry.cFileName));
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return names;
}

Names Sorted(Names names)
{
    std::sort(names.begin(), names.end());
    return names;
}

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(932u, GetACP());
        MakeFolder(root / "folder");
        WriteBytes(root / "folder\\inner.txt", "x");
        WriteBytes(root / "file.txt", "x");
        WriteBytes(root / "Fig.dat", "x");
        WriteBytes(root / "ZELTRA.EXE", "x");
        WriteBytes(root / "hidden.sys", "x");
        SetFileAttributesW(Wide(root / "hidden.sys").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        MakeFolder(root / kHyo);
        WriteBytes(root / (std::string(kHyo) + "\\x.txt"), "x");
        MakeFolder(root / kCafe);
        WriteBytes(root / (std::string(kCafe) + "\\über.txt"), "x");
        ASSERT_TRUE(dialog.Create());
        ShowWindow(dialog.m_hWnd, SW_SHOW);
    }
    void TearDown() override { dialog.DestroyWindow(); }

    // Types a text into the path field as the user does: the field reports the change.
    void Type(const std::string& text) { SetDlgItemTextW(dialog.m_hWnd, IDE_EXE_PATH, Wide(text).c_str()); }
    std::string PathText()
    {
        wchar_t buffer[2048] = {};
        GetDlgItemTextW(dialog.m_hWnd, IDE_EXE_PATH, buffer, 2048);
        return Utf8Text(buffer);
    }
    Names Listed()
    {
        Names names;
        const HWND list = GetDlgItem(dialog.m_hWnd, IDL_ENTRIES);
        const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t buffer[MAX_PATH + 1] = {};
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
            names.push_back(Utf8Text(buffer));
        }
        return names;
    }
    // Double-clicks the list entry `name`, as the list reports it.
    void DoubleClick(const std::string& name)
    {
        const HWND list = GetDlgItem(dialog.m_hWnd, IDL_ENTRIES);
        const std::wstring wide = Wide(name);
        const LRESULT index = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wide.c_str()));
        ASSERT_NE(LB_ERR, index) << name << " is not listed";
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDL_ENTRIES, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
    }

    TempFolder root;
    CAssocDlg dialog;
};

TEST_F(PathsTest, StartsWithZeltraBesideTheProgramAndAnEmptyList)
{
    wchar_t own[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, own, MAX_PATH);
    std::string expected = Utf8Text(own);
    expected = expected.substr(0, expected.rfind('\\') + 1) + "ZELTRA.EXE";
    EXPECT_EQ(expected, PathText());
    EXPECT_EQ(Names{}, Listed()) << "setting the default path runs no completion";
}

TEST_F(PathsTest, ListFollowsTheTypedText)
{
    const std::string folder = root.Path() + "\\";
    Type(folder);
    const Names all = Listed();
    EXPECT_EQ(SearchNames(folder + "*"), all) << "in the search's order, not sorted";
    EXPECT_EQ(Sorted({ ".", "..", "Fig.dat", "ZELTRA.EXE", "file.txt", "folder", "hidden.sys", kHyo, kCafe }), Sorted(all));

    Type(folder + "F");
    EXPECT_EQ(SearchNames(folder + "F*"), Listed());
    EXPECT_EQ(Sorted({ "Fig.dat", "file.txt", "folder" }), Sorted(Listed())) << "the file system's matching of case";

    Type(folder + "nothing");
    EXPECT_EQ(Names{}, Listed()) << "no match empties the list";

    Type(folder + kHyo);
    EXPECT_EQ(Names{ kHyo }, Listed());
    Type(folder + "caf");
    EXPECT_EQ(Names{ kCafe }, Listed());

    // Names the list box's own sorting would put in another order.
    const std::string mixed = root / "mixed\\";
    MakeFolder(mixed);
    for (const char* name : { "-dash.txt", "ab.txt", "_under.txt", "Zed.txt", "~tilde.txt", "b-c.txt", "bb.txt" })
        WriteBytes(mixed + name, "x");
    Type(mixed);
    EXPECT_EQ(SearchNames(mixed + "*"), Listed());
}

TEST_F(PathsTest, IsFolderNamesDrivesAndExistingFoldersOnly)
{
    const struct {
        std::string path;
        int expected;
    } cases[] = {
        { "C:", 1 },
        { "Q:", 1 },  // a drive by its form alone
        { "C:\\", 1 },
        { root.Path(), 1 },
        { root / "folder", 1 },
        { root / kHyo, 1 },
        { root / kCafe, 1 },
        { root / "folder\\", 0 },  // a trailing backslash finds nothing
        { root / "file.txt", 0 },
        { root / "missing", 0 },
        { "", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.expected, dialog.IsFolder(c.path.c_str()));
    }
}

TEST_F(PathsTest, DoubleClickCompletesThePath)
{
    const std::string t = root.Path() + "\\";
    const struct {
        std::string typed;
        std::string entry;
        std::string completed;
        Names listedAfter;  // sorted
    } cases[] = {
        { t + "fo", "folder", t + "folder\\", { ".", "..", "inner.txt" } },
        { t + "folder\\", "..", t + "folder\\..\\", Sorted(SearchNames(t + "*")) },
        { t + "fi", "file.txt", t + "file.txt", { "file.txt" } },
        // Cut after the backslash before 表, not inside it; 表's second byte
        // is no backslash, so one is added and the folder is listed.
        { t + kHyo, kHyo, t + kHyo + "\\", { ".", "..", "x.txt" } },
        { t + kHyo + "\\x", "x.txt", t + kHyo + "\\x.txt", { "x.txt" } },
        // A name the code page cannot hold completes exactly.
        { t + "caf", kCafe, t + kCafe + "\\", { ".", "..", "über.txt" } },
        { "C:\\win", "windows", "C:\\windows\\", Sorted(SearchNames("C:\\windows\\*")) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + " + " + c.entry);
        Type(c.typed);
        DoubleClick(c.entry);
        EXPECT_EQ(c.completed, PathText());
        EXPECT_EQ(c.listedAfter, Sorted(Listed()));
        // The caret waits at the end of the text, nothing selected.
        const HWND edit = GetDlgItem(dialog.m_hWnd, IDE_EXE_PATH);
        EXPECT_EQ(edit, GetFocus());
        DWORD start = 0, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const DWORD length = static_cast<DWORD>(GetWindowTextLengthW(edit));
        EXPECT_EQ(length, start);
        EXPECT_EQ(length, end);
    }
}

// A text without backslash or colon is replaced by the entry; the folder
// test then goes by the current folder.
TEST_F(PathsTest, DoubleClickOnABareTextTakesTheEntryAlone)
{
    wchar_t previous[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(Wide(root.Path()).c_str()));
    Type("abc");
    ASSERT_EQ(Names{}, Listed());
    SendDlgItemMessageW(dialog.m_hWnd, IDL_ENTRIES, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"folder"));
    DoubleClick("folder");
    EXPECT_EQ("folder\\", PathText());
    EXPECT_EQ((Names{ ".", "..", "inner.txt" }), Sorted(Listed()));

    Type("xyz");
    SendDlgItemMessageW(dialog.m_hWnd, IDL_ENTRIES, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"file.txt"));
    DoubleClick("file.txt");
    EXPECT_EQ("file.txt", PathText());
    SetCurrentDirectoryW(previous);
}

}  // namespace
