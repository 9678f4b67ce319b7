// Double-click navigation on real folders: the new source text, the lists
// it refreshes, and the focus and caret left in the source edit.
#include <gtest/gtest.h>

#include "browse_driver.h"
#include "temp_folder.h"

namespace {

using Names = std::vector<std::string>;

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ui.Created());
        ShowWindow(ui.dialog.m_hWnd, SW_SHOWNORMAL);
        MakeFolder(temp / "DATA");
        MakeFolder(temp / "DATA\\SUB");
        WriteBytes(temp / "DATA\\a.txt", "a");
        WriteBytes(temp / "DATA\\b.txt", "b");
        WriteBytes(temp / "DATA\\SUB\\inner.txt", "i");
        // A folder and a file whose names code page 932 cannot hold.
        MakeFolder(temp / "DATA\\café");
        WriteBytes(temp / "DATA\\café\\über.txt", "u");
        GetCurrentDirectoryW(MAX_PATH, savedFolder);
        SetCurrentDirectoryW(Wide(temp.Path()).c_str());
        ui.TypeDest("A:\\");
    }
    void TearDown() override { SetCurrentDirectoryW(savedFolder); }

    // Focus in the source edit, caret after the last character, nothing selected.
    void ExpectCaretAtEnd()
    {
        EXPECT_EQ(ui.Item(IDE_SOURCE), GetFocus());
        DWORD start = 0, end = 0;
        SendMessageW(ui.Item(IDE_SOURCE), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        // Positions count characters: 表 is one.
        const DWORD length = static_cast<DWORD>(GetWindowTextLengthW(ui.Item(IDE_SOURCE)));
        EXPECT_EQ(length, start);
        EXPECT_EQ(length, end);
    }

    BrowsingDialog ui;
    TempFolder temp;
    wchar_t savedFolder[MAX_PATH] = {};
};

TEST_F(NavigationTest, DoubleClickReplacesTheLastComponentAndRefreshes)
{
    const std::string data = temp / "DATA";
    struct Case {
        std::string source;
        int list;
        std::string entry;     // empty: no entry selected
        std::string expected;  // the source text afterwards
        Names files;           // the refreshed file list
    };
    const Case cases[] = {
        { data + "\\", IDL_FOLDERS, "SUB", data + "\\SUB\\", { "inner.txt" } },
        { data + "\\", IDL_FOLDERS, "café", data + "\\café\\", { "über.txt" } },
        { data + "\\café\\", IDL_FILES, "über.txt", data + "\\café\\über.txt", { "über.txt" } },
        // Without the trailing backslash the folder name replaces DATA itself,
        // and no backslash follows, as that is not a folder.
        { data, IDL_FOLDERS, "SUB", temp / "SUB", {} },
        // ".." and "." only ever lengthen the text.
        { data + "\\", IDL_FOLDERS, "..", data + "\\..\\", {} },
        { data + "\\", IDL_FOLDERS, ".", data + "\\.\\", { "a.txt", "b.txt" } },
        { data + "\\", IDL_FILES, "b.txt", data + "\\b.txt", { "b.txt" } },
        { data + "\\*.txt", IDL_FILES, "b.txt", data + "\\b.txt", { "b.txt" } },
        // A drive alone keeps its two bytes: the path is relative to the drive's current folder.
        { "C:", IDL_FOLDERS, "DATA", "C:DATA\\", { "a.txt", "b.txt" } },
        // No backslash or colon: the name replaces the whole text.
        { "DATA", IDL_FOLDERS, "SUB", "SUB", {} },
        { "DATA\\*.txt", IDL_FILES, "a.txt", "DATA\\a.txt", { "a.txt" } },
        // An empty list adds no name; the text is cut after its last backslash.
        { temp / "missing\\x", IDL_FOLDERS, "", temp / "missing\\", {} },
        { temp / "missing\\x", IDL_FILES, "", temp / "missing\\", {} },
        { data + "\\x.none", IDL_FILES, "", data + "\\", { "a.txt", "b.txt" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " + " + c.entry);
        ui.TypeSource(c.source);
        SetFocus(ui.Item(IDE_DEST));
        ui.DoubleClick(c.list, c.entry);
        EXPECT_EQ(c.expected, ui.Text(IDE_SOURCE));
        EXPECT_EQ(c.files, ui.Files());
        EXPECT_EQ(!c.files.empty(), ui.CopyEnabled());
        ExpectCaretAtEnd();
    }
}

TEST_F(NavigationTest, UpAndIntoFoldersListsWhatTheSearchYields)
{
    ui.TypeSource(temp / "DATA\\");
    ui.DoubleClick(IDL_FOLDERS, "..");
    EXPECT_EQ(SearchNames(temp / "*.*").folders, ui.Folders());
    EXPECT_EQ(temp / "DATA\\..\\", ui.SourceDir());
    ui.DoubleClick(IDL_FOLDERS, "DATA");
    EXPECT_EQ(temp / "DATA\\..\\DATA\\", ui.Text(IDE_SOURCE));
    EXPECT_EQ(Names({ "a.txt", "b.txt" }), ui.Files());
    ui.DoubleClick(IDL_FILES, "a.txt");
    EXPECT_EQ(temp / "DATA\\..\\DATA\\a.txt", ui.Text(IDE_SOURCE));
    EXPECT_EQ(Names(), ui.Folders());
    EXPECT_EQ(temp / "DATA\\..\\DATA\\", ui.SourceDir());
}

TEST_F(NavigationTest, DoubleClickKeepsTheStatusLine)
{
    SetWindowTextW(ui.Item(IDE_STATUS), L"Copy Finished.");
    ui.TypeSource(temp / "DATA\\");
    ui.DoubleClick(IDL_FOLDERS, "SUB");
    EXPECT_EQ("Copy Finished.", ui.Text(IDE_STATUS));
    EXPECT_EQ("A:\\", ui.Text(IDE_DEST));
}

TEST_F(NavigationTest, DoubleByteNamesAreNotCutAtTheirSecondByte)
{
    // 表 is 95 5C in code page 932: its second byte is a backslash's code.
    const std::string hyou = "表";
    ASSERT_EQ(932u, GetACP());
    const std::string folder = temp / hyou;
    MakeFolder(folder);
    WriteBytes(folder + "\\in.txt", "i");

    // A double-click on an empty list cuts the text after its last real
    // backslash, not after the second byte of 表.
    ui.TypeSource(folder);
    ui.DoubleClick(IDL_FOLDERS, "");
    EXPECT_EQ(temp.Path() + "\\", ui.Text(IDE_SOURCE));
    const Names folders = ui.Folders();
    EXPECT_NE(folders.end(), std::find(folders.begin(), folders.end(), hyou));

    ui.TypeSource(folder + "\\");
    ui.DoubleClick(IDL_FILES, "in.txt");
    EXPECT_EQ(folder + "\\in.txt", ui.Text(IDE_SOURCE));
    EXPECT_EQ(Names({ "in.txt" }), ui.Files());

    ui.TypeSource(folder + "\\in.txt");
    ui.DoubleClick(IDL_FILES, "in.txt");
    EXPECT_EQ(folder + "\\in.txt", ui.Text(IDE_SOURCE));

    // Entering 表 from the folder list: its second byte is no backslash, so
    // one is added, and the folder's content is listed.
    ui.TypeSource(temp.Path() + "\\");
    ui.DoubleClick(IDL_FOLDERS, hyou);
    EXPECT_EQ(folder + "\\", ui.Text(IDE_SOURCE));
    EXPECT_EQ(Names({ "in.txt" }), ui.Files());
    ExpectCaretAtEnd();
}

}  // namespace
