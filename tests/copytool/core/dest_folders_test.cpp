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

const char kHyo[] = "\x95\x5C";  // 表 in code page 932: its second byte is a backslash's code

TEST(DestFoldersTest, LevelsSplitAtWholeCharacterBackslashes)
{
    ASSERT_EQ(932u, GetACP());
    using Levels = std::vector<std::string>;
    const std::string hyo = kHyo;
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

class CreateDestFoldersTest : public ::testing::Test {
protected:

    static int EntryCount(const std::string& folder)
    {
        int count = 0;
        WIN32_FIND_DATAA entry;
        const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
        if (search == INVALID_HANDLE_VALUE)
            return 0;
        do {
            const std::string name = entry.cFileName;
            count += name != "." && name != "..";
        } while (FindNextFileA(search, &entry));
        FindClose(search);
        return count;
    }

};

TEST_F(CreateDestFoldersTest, CreatesEveryMissingLevel)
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

    // 表 stays whole: one folder 表 holding SUB, no stray folder of its first byte.
    const std::string hyo = folder / (std::string("J\\") + kHyo + "\\SUB");
    CreateDestFolders(hyo.c_str());
    EXPECT_TRUE(PathExists(hyo));
    EXPECT_EQ(1, EntryCount(folder / "J"));
    EXPECT_EQ(1, EntryCount(folder / (std::string("J\\") + kHyo)));

    // A file in the way: nothing is reported, the file stays.
    WriteBytes(folder / "FILE", "f");
    CreateDestFolders((folder / "FILE\\SUB").c_str());
    EXPECT_EQ("f", ReadBytes(folder / "FILE"));
}

TEST_F(CreateDestFoldersTest, DriveAloneAndRelativeTextCreateNothing)
{
    ASSERT_TRUE(CreateDisk("folders", 65536));
    ASSERT_TRUE(InsertDisk('a', "folders"));
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryA("A:\\"));
    CreateDestFolders("A:");
    CreateDestFolders("A:\\");
    CreateDestFolders("REL\\SUB");
    CreateDestFolders("REL");
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(0, EntryCount("A:"));
    EXPECT_TRUE(EjectDisk('a'));
}

}  // namespace
