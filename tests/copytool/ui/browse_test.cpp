// The source refresh against real folders: what the two lists hold, the
// folder prefix of the listed names, the Copy button, the status line, and
// the path tests it rests on.
#include <gtest/gtest.h>

#include <algorithm>

#include "browse_driver.h"
#include "dialog_driver.h"
#include "path_tests.h"
#include "temp_folder.h"
#include "volumes.h"

namespace {

using Names = std::vector<std::string>;

class BrowseTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ui.Created()); }

    BrowsingDialog ui;
    TempFolder temp;
};

// Restores the process's current folder (and so the current folder of C:).
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder)
    {
        GetCurrentDirectoryW(MAX_PATH, m_saved);
        SetCurrentDirectoryW(Wide(folder).c_str());
    }
    ~CurrentFolder() { SetCurrentDirectoryW(m_saved); }

private:
    wchar_t m_saved[MAX_PATH] = {};
};

// Pads `folder` with ".\" steps to a text of exactly `length` bytes that
// still names the folder and ends in a backslash.
std::string PaddedFolderText(const std::string& folder, size_t length)
{
    std::string text = folder + "\\";
    if ((length - text.size()) % 2)
        text += "\\";
    while (text.size() < length)
        text += ".\\";
    return text;
}

// The lists are sorted lists: names they would sort differently from the
// directory search show that entries go in at the end, in the search's order.
bool InListBoxOrder(const Names& names)
{
    return std::is_sorted(names.begin(), names.end(),
                          [](const std::string& a, const std::string& b) { return lstrcmpiW(Wide(a).c_str(), Wide(b).c_str()) < 0; });
}

TEST_F(BrowseTest, FolderListsFilesAndFoldersInSearchOrderWithOrWithoutBackslash)
{
    for (const char* name : { "a.txt", "B.dat", "_u.txt", "~t", "c-d.txt", "cc.txt", "x y.txt", "1.bin" })
        WriteBytes(temp / name, name);
    for (const char* name : { "SUB", "_SUB", "~SUB" })
        MakeFolder(temp / name);
    WriteBytes(temp / "hidden.sys", "h");
    ASSERT_TRUE(SetFileAttributesW(Wide(temp / "hidden.sys").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    const SearchResult search = SearchNames(temp / "*.*");
    ASSERT_FALSE(InListBoxOrder(search.files)) << "the fixture's names must sort differently from the search";
    ASSERT_FALSE(InListBoxOrder(search.folders)) << "the fixture's names must sort differently from the search";

    ui.TypeDest("A:\\");
    for (const std::string& source : { temp.Path(), temp.Path() + "\\" }) {
        SCOPED_TRACE(source);
        ui.TypeSource("");
        ui.TypeSource(source);
        EXPECT_EQ(search.files, ui.Files());
        EXPECT_EQ(search.folders, ui.Folders());
        EXPECT_EQ(9u, ui.Files().size());
        const Names folders = ui.Folders();
        for (const char* name : { ".", "..", "SUB", "_SUB", "~SUB" })
            EXPECT_NE(folders.end(), std::find(folders.begin(), folders.end(), name)) << name;
        EXPECT_EQ(temp.Path() + "\\", ui.SourceDir());
        EXPECT_EQ(0, ui.Selection(IDL_FILES));
        EXPECT_TRUE(ui.CopyEnabled());
    }
}

TEST_F(BrowseTest, DriveAloneListsItsCurrentFolderAndDriveRootListsTheRoot)
{
    WriteBytes(temp / "here.txt", "x");
    MakeFolder(temp / "INNER");
    const CurrentFolder current(temp.Path());

    ui.TypeSource("C:");
    EXPECT_EQ(Names({ "here.txt" }), ui.Files());
    EXPECT_EQ(SearchNames(temp / "*.*").folders, ui.Folders());
    EXPECT_EQ("C:", ui.SourceDir());

    ui.TypeSource("C:\\");
    const SearchResult root = SearchNames("C:\\*.*");
    EXPECT_EQ(root.files, ui.Files());
    EXPECT_EQ(root.folders, ui.Folders());
    const Names folders = ui.Folders();
    EXPECT_NE(folders.end(), std::find(folders.begin(), folders.end(), "windows"));
    EXPECT_EQ("C:\\", ui.SourceDir());
}

// A folder in which *.txt matches three files and one folder, with a file
// as the search's first match.
std::string MakePatternFolder(const TempFolder& temp)
{
    const std::string folder = temp / "P";
    MakeFolder(folder);
    WriteBytes(folder + "\\one.txt", "1");
    WriteBytes(folder + "\\two.txt", "2");
    WriteBytes(folder + "\\three.txt", "3");
    WriteBytes(folder + "\\other.dat", "4");
    MakeFolder(folder + "\\sub.txt");
    WIN32_FIND_DATAW first;
    const HANDLE search = FindFirstFileW(Wide(folder + "\\*.txt").c_str(), &first);
    FindClose(search);
    return search != INVALID_HANDLE_VALUE && !(first.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? folder : "";
}

TEST_F(BrowseTest, FileOrPatternListsEveryMatchInTheFileList)
{
    const std::string folder = MakePatternFolder(temp);
    ASSERT_NE("", folder);
    MakeFolder(temp / "ONLYDIRS");
    MakeFolder(temp / "ONLYDIRS\\X.txt");
    ui.TypeDest("A:\\");

    struct Case {
        std::string source;
        Names files;    // empty: the search's own matches
        Names folders;
        std::string sourceDir;
        bool copy;
    };
    const Case cases[] = {
        { folder + "\\two.txt", { "two.txt" }, {}, folder + "\\", true },
        // The first match is a file: folders that match stand in the file list.
        { folder + "\\*.txt", {}, {}, folder + "\\", true },
        // The first match is "." (a folder): split into files and folders.
        { folder + "\\*.*", SearchNames(folder + "\\*.*").files, SearchNames(folder + "\\*.*").folders, folder + "\\", true },
        // Only folders: nothing to copy whatever the destination says.
        { temp / "ONLYDIRS", {}, { ".", "..", "X.txt" }, temp / "ONLYDIRS\\", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ui.TypeSource(c.source);
        const Names expected = c.files.empty() && c.copy ? SearchNames(c.source).all : c.files;
        EXPECT_EQ(expected, ui.Files());
        Names folders = ui.Folders();
        Names expectedFolders = c.folders;
        std::sort(folders.begin(), folders.end());
        std::sort(expectedFolders.begin(), expectedFolders.end());
        EXPECT_EQ(expectedFolders, folders);
        EXPECT_EQ(c.sourceDir, ui.SourceDir());
        EXPECT_EQ(c.copy, ui.CopyEnabled());
        EXPECT_EQ(c.copy ? 0 : LB_ERR, ui.Selection(IDL_FILES));
    }
    // The pattern case really listed the matching folder among the files.
    ui.TypeSource(folder + "\\*.txt");
    const Names files = ui.Files();
    EXPECT_EQ(4u, files.size());
    EXPECT_NE(files.end(), std::find(files.begin(), files.end(), "sub.txt"));
}

TEST_F(BrowseTest, CopyNeedsListedFilesAndADestination)
{
    WriteBytes(temp / "a.txt", "a");
    ui.TypeSource(temp.Path());
    EXPECT_FALSE(ui.CopyEnabled()) << "no destination yet";
    ui.TypeDest("B");
    EXPECT_TRUE(ui.CopyEnabled()) << "first character of the destination";
    ui.TypeDest("");
    EXPECT_FALSE(ui.CopyEnabled()) << "destination emptied";
    ui.TypeDest("A:\\");
    ui.TypeSource(temp / "missing");
    EXPECT_FALSE(ui.CopyEnabled()) << "nothing listed";
    ui.TypeDest("A:\\X");
    EXPECT_FALSE(ui.CopyEnabled()) << "destination edit with nothing listed";
}

TEST_F(BrowseTest, RefreshKeepsTheStatusLineAndADestinationEditEmptiesIt)
{
    WriteBytes(temp / "a.txt", "a");
    ui.TypeDest("A:\\");
    SetWindowTextW(ui.Item(IDE_STATUS), L"Copy Finished.");
    ui.TypeSource(temp.Path());
    ui.TypeSource(temp / "nothing");
    ui.TypeSource(temp.Path());
    EXPECT_EQ("Copy Finished.", ui.Text(IDE_STATUS));
    EXPECT_EQ("A:\\", ui.Text(IDE_DEST));
    ui.TypeDest("A:\\B");
    EXPECT_EQ("", ui.Text(IDE_STATUS));
    EXPECT_EQ(temp.Path(), ui.Text(IDE_SOURCE)) << "the destination edit leaves the source alone";
    EXPECT_EQ(Names({ "a.txt" }), ui.Files());
}

TEST_F(BrowseTest, NothingToListEmptiesBothListsSilently)
{
    WriteBytes(temp / "a.txt", "a");
    MakeFolder(temp / "SUB");
    ui.TypeDest("A:\\");
    BoxAnswerer boxes({});

    struct Case {
        std::string source;
        std::string sourceDir;  // the folder its names would come from; none when too long
    };
    const Case cases[] = {
        { "", "" },
        { "Q:", "Q:" },  // a drive letter counts as a folder, its search finds nothing
        { "Q:\\", "Q:\\" },
        { "Q:\\DATA", "Q:\\" },
        { temp / "missing", temp.Path() + "\\" },
        { temp / "missing\\", temp / "missing\\" },
        { temp / "*.zzz", temp.Path() + "\\" },
        { "nowhere", "" },
        { PaddedFolderText(temp.Path(), 252), "" },
        { PaddedFolderText(temp.Path(), 255), "" },
        { PaddedFolderText(temp.Path(), 256), "" },
        { PaddedFolderText(temp.Path(), 600), "" },
        { PaddedFolderText(temp.Path(), 30000), "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.substr(0, 80) + " (" + std::to_string(c.source.size()) + " bytes)");
        ui.TypeSource(temp.Path());
        ASSERT_TRUE(ui.CopyEnabled());
        ui.TypeSource(c.source);
        EXPECT_EQ(Names(), ui.Files());
        EXPECT_EQ(Names(), ui.Folders());
        EXPECT_FALSE(ui.CopyEnabled());
        EXPECT_EQ(c.sourceDir, ui.SourceDir());
    }
    EXPECT_EQ(0u, boxes.Count());

    // The longest text every buffer holds is still listed.
    const std::string longest = PaddedFolderText(temp.Path(), 251);
    ui.TypeSource(longest);
    EXPECT_EQ(Names({ "a.txt" }), ui.Files());
    EXPECT_EQ(longest, ui.SourceDir());
    EXPECT_TRUE(ui.CopyEnabled());
}

TEST_F(BrowseTest, DriveWithoutADiskListsNothingSilently)
{
    ASSERT_TRUE(CreateDisk("browse", kFloppy));
    ASSERT_TRUE(InsertDisk('r', "browse"));
    WriteBytes("R:\\on-disk.txt", "d");
    ui.TypeDest("A:\\");
    ui.TypeSource("R:\\");
    ASSERT_EQ(Names({ "on-disk.txt" }), ui.Files());
    ASSERT_TRUE(ui.CopyEnabled());

    BoxAnswerer boxes({});
    ASSERT_TRUE(EjectDisk('r'));
    for (const char* source : { "R:\\", "R:", "R:\\on-disk.txt", "R:\\*.*" }) {
        SCOPED_TRACE(source);
        ui.TypeSource(source);
        EXPECT_EQ(Names(), ui.Files());
        EXPECT_FALSE(ui.CopyEnabled());
    }
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(BrowseTest, PathTests)
{
    WriteBytes(temp / "f.txt", "f");
    MakeFolder(temp / "D");
    MakeFolder(temp / "D\\inner");
    struct Case {
        std::string path;
        int isFolder;
        int isFile;
    };
    const Case cases[] = {
        { "", 0, 0 },
        { "C:", 1, 0 },
        { "Q:", 1, 0 },  // a drive letter and colon is not looked up
        { "C:\\", 1, 0 },
        { "Q:\\", 1, 0 },
        { temp / "D", 1, 0 },
        { temp / "D\\", 1, 0 },
        { temp / "f.txt", 0, 1 },
        { temp / "f.txt\\", 0, 0 },
        { temp / "missing", 0, 0 },
        { temp / "*.txt", 0, 1 },
        { temp / "D\\*", 1, 0 },  // first match "."
        { temp / "D\\i*", 1, 0 },
        { "Q:\\DATA", 0, 0 },
        { std::string(300, 'x'), 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.isFolder != 0, IsFolder(c.path.c_str()));
        EXPECT_EQ(c.isFile != 0, IsFile(c.path.c_str()));
    }
}

TEST_F(BrowseTest, DoubleByteNameWhoseSecondByteIsABackslash)
{
    // 表 is 95 5C in code page 932: its second byte is a backslash's code.
    const std::string hyou = "表";
    ASSERT_EQ(932u, GetACP());
    const std::string folder = temp / hyou;
    MakeFolder(folder);
    WriteBytes(folder + "\\in.txt", "i");
    WriteBytes(temp / ("a" + hyou + ".txt"), "a");
    ui.TypeDest("A:\\");

    ui.TypeSource(folder + "\\");
    EXPECT_EQ(Names({ "in.txt" }), ui.Files());
    EXPECT_EQ(folder + "\\", ui.SourceDir());
    EXPECT_TRUE(ui.CopyEnabled());

    ui.TypeSource(folder + "\\*.txt");
    EXPECT_EQ(Names({ "in.txt" }), ui.Files());
    EXPECT_EQ(folder + "\\", ui.SourceDir());

    // A name holding 表 in the last component: the prefix is cut at the real backslash.
    ui.TypeSource(temp / ("a" + hyou + ".txt"));
    EXPECT_EQ(Names({ "a" + hyou + ".txt" }), ui.Files());
    EXPECT_EQ(temp.Path() + "\\", ui.SourceDir());

    ui.TypeSource(temp.Path());
    const Names folders = ui.Folders();
    EXPECT_NE(folders.end(), std::find(folders.begin(), folders.end(), hyou));

    // The folder typed without a trailing backslash: it ends in 表, not in a
    // backslash, so it is a folder and its content is listed.
    ui.TypeSource(folder);
    EXPECT_EQ(Names({ "in.txt" }), ui.Files());
    EXPECT_EQ(folder + "\\", ui.SourceDir());
    EXPECT_TRUE(IsFolder(folder.c_str()));
    EXPECT_FALSE(IsFile(folder.c_str()));
}

}  // namespace
