// Creating a destination folder with every missing level above it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "dest_folders.h"
#include "disk_measures.h"
#include "temp_folder.h"
#include "volumes.h"

namespace {

// 表 is 95 5C in code page 932, whose second byte is a backslash's code;
// é is outside that code page.
const char kHyo[] = "表";
const char kCafe[] = "café";

TEST(DestFoldersTest, LevelsSplitAtWholeCharacterBackslashes)
{
    using Levels = std::vector<std::string>;
    const std::string hyo = kHyo;
    const std::string cafe = kCafe;
    struct Case {
        std::string folder;
        Levels levels;
    };
    const Case cases[] = {
        { "D:\\NEW\\SUB", { "D:\\NEW", "D:\\NEW\\SUB" } },
        { "D:\\NEW\\SUB\\", { "D:\\NEW", "D:\\NEW\\SUB" } },
        { "D:\\NEW", { "D:\\NEW" } },
        { "\\NEW\\SUB", { "\\NEW", "\\NEW\\SUB" } },
        { "D:NEW\\SUB", { "D:NEW", "D:NEW\\SUB" } },
        { "D:\\" + hyo + "\\SUB", { "D:\\" + hyo, "D:\\" + hyo + "\\SUB" } },
        { "D:\\A" + hyo, { "D:\\A" + hyo } },
        { "D:\\" + cafe + "\\" + hyo, { "D:\\" + cafe, "D:\\" + cafe + "\\" + hyo } },
        { "A:", {} },
        { "A:\\", {} },
        { "\\", {} },
        { "", {} },
        { "REL\\SUB", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(c.levels, DestFolderLevels(c.folder.c_str()));
    }
}

using Names = std::vector<std::string>;

TEST(CreateDestFoldersTest, CreatesEveryMissingLevel)
{
    TempFolder folder;
    const std::string plain = folder / "NEW\\SUB";
    CreateDestFolders(plain.c_str());
    EXPECT_TRUE(FolderExists(plain));

    const std::string trailing = folder / "TWO\\SUB\\";
    CreateDestFolders(trailing.c_str());
    EXPECT_TRUE(FolderExists(folder / "TWO\\SUB"));

    // Existing levels are kept with their content.
    WriteBytes(folder / "NEW\\SUB\\KEEP", "k");
    CreateDestFolders((folder / "NEW\\SUB\\DEEP").c_str());
    EXPECT_EQ("k", ReadBytes(folder / "NEW\\SUB\\KEEP"));
    EXPECT_TRUE(PathExists(folder / "NEW\\SUB\\DEEP"));

    // 表 stays whole: one folder 表 holding SUB, no stray folder of its first
    // byte; café is created under its exact name.
    const std::string hyo = folder / (std::string("J\\") + kHyo + "\\SUB");
    CreateDestFolders(hyo.c_str());
    EXPECT_TRUE(FolderExists(hyo));
    EXPECT_EQ(Names{ kHyo }, FolderEntries(folder / "J"));
    EXPECT_EQ(Names{ "SUB" }, FolderEntries(folder / (std::string("J\\") + kHyo)));
    CreateDestFolders((folder / (std::string("K\\") + kCafe + "\\SUB")).c_str());
    EXPECT_EQ(Names{ kCafe }, FolderEntries(folder / "K"));
    EXPECT_TRUE(FolderExists(folder / (std::string("K\\") + kCafe + "\\SUB")));

    // A file in the way: nothing is reported, the file stays.
    WriteBytes(folder / "FILE", "f");
    CreateDestFolders((folder / "FILE\\SUB").c_str());
    EXPECT_EQ("f", ReadBytes(folder / "FILE"));
}

TEST(CreateDestFoldersTest, DriveAloneAndRelativeTextCreateNothing)
{
    ASSERT_TRUE(CreateDisk("folders", 65536));
    ASSERT_TRUE(InsertDisk('a', "folders"));
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(L"A:\\"));
    CreateDestFolders("A:");
    CreateDestFolders("A:\\");
    CreateDestFolders("REL\\SUB");
    CreateDestFolders("REL");
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(Names(), FolderEntries("A:"));
    EXPECT_TRUE(EjectDisk('a'));
}

}  // namespace
