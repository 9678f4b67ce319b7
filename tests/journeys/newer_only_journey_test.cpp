// A folder tree backed up twice with Newer Only, moving through it by
// double-clicks: the second pass copies only what changed since the first.
#include <gtest/gtest.h>

#include "temp_folder.h"
#include "volumes.h"
#include "zeltra_window.h"

namespace {

const long long kOldTime = 1500000000;

struct TreeFile {
    const char* path;
    const char* content;
};

// Visits tree, tree\sub1, tree\sub1\deep, back up twice by "..", then
// tree\sub2, copying each folder into the same place under R:\BACKUP.
void CopyTreeByDoubleClicks(ZeltraWindow& zeltra, const std::string& tree)
{
    zeltra.Type(kSourceEdit, tree + "\\");
    const struct Step {
        const char* folder;  // double-clicked in the folder list, or null
        const char* dest;    // copied there, or null
    } steps[] = {
        { nullptr, "R:\\BACKUP" },         { "sub1", "R:\\BACKUP\\sub1" }, { "deep", "R:\\BACKUP\\sub1\\deep" },
        { "..", nullptr },                 { "..", nullptr },              { "sub2", "R:\\BACKUP\\sub2" },
    };
    std::string expectedSource = tree + "\\";
    for (const Step& step : steps) {
        if (step.folder) {
            ASSERT_TRUE(zeltra.DoubleClick(kFolderList, step.folder)) << step.folder << " is not listed";
            expectedSource += std::string(step.folder) + "\\";
            ASSERT_EQ(expectedSource, zeltra.Text(kSourceEdit));
        }
        if (step.dest) {
            SCOPED_TRACE(step.dest);
            zeltra.Type(kDestEdit, step.dest);
            ASSERT_TRUE(zeltra.Copy());
            ASSERT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
        }
    }
}

TEST(NewerOnlyJourney, SecondPassCopiesOnlyWhatChanged)
{
    ASSERT_TRUE(CreateDisk("backup", 4 * 1024 * 1024));
    ASSERT_TRUE(InsertDisk('r', "backup"));
    TempFolder root;
    const std::string tree = root / "tree";
    const TreeFile files[] = {
        { "a.txt", "top level" },
        { "sub1\\b.txt", "first b" },
        { "sub1\\deep\\c.txt", "deep c" },
        { "sub2\\d.txt", "d" },
    };
    MakeFolder(tree);
    MakeFolder(tree + "\\sub1");
    MakeFolder(tree + "\\sub1\\deep");
    MakeFolder(tree + "\\sub2");
    for (const TreeFile& file : files) {
        WriteBytes(tree + "\\" + file.path, file.content);
        SetLastWriteSeconds(tree + "\\" + file.path, kOldTime);
    }
    WriteBytes(tree + "\\sub1\\big.bin", PatternBytes(200000, 7));
    SetLastWriteSeconds(tree + "\\sub1\\big.bin", kOldTime);

    ZeltraWindow zeltra;
    ASSERT_NE(nullptr, zeltra.Window());
    ASSERT_TRUE(zeltra.Checked(kNewerOnlyBox));

    CopyTreeByDoubleClicks(zeltra, tree);
    if (HasFatalFailure())
        return;
    for (const TreeFile& file : files) {
        EXPECT_EQ(file.content, ReadBytes(std::string("R:\\BACKUP\\") + file.path)) << file.path;
        EXPECT_EQ(kOldTime, LastWriteSeconds(std::string("R:\\BACKUP\\") + file.path)) << file.path;
    }
    EXPECT_TRUE(ReadBytes("R:\\BACKUP\\sub1\\big.bin") == PatternBytes(200000, 7));
    EXPECT_TRUE(zeltra.Boxes().empty());

    // Between the passes: b.txt is edited (a newer time), e.txt is added,
    // c.txt's backup is older than its source. The backups of a.txt and
    // d.txt are marked: a second copy of them would overwrite the marks.
    WriteBytes(tree + "\\sub1\\b.txt", "second b");
    SetLastWriteSeconds(tree + "\\sub1\\b.txt", kOldTime + 60);
    WriteBytes(tree + "\\sub2\\e.txt", "added");
    SetLastWriteSeconds(tree + "\\sub2\\e.txt", kOldTime - 100);
    SetLastWriteSeconds("R:\\BACKUP\\sub1\\deep\\c.txt", kOldTime - 1);
    WriteBytes("R:\\BACKUP\\a.txt", "backup mark, same time");
    SetLastWriteSeconds("R:\\BACKUP\\a.txt", kOldTime);
    WriteBytes("R:\\BACKUP\\sub2\\d.txt", "backup mark, newer");
    SetLastWriteSeconds("R:\\BACKUP\\sub2\\d.txt", kOldTime + 1000);
    WriteBytes("R:\\BACKUP\\sub1\\big.bin", "backup mark, same time");
    SetLastWriteSeconds("R:\\BACKUP\\sub1\\big.bin", kOldTime);

    CopyTreeByDoubleClicks(zeltra, tree);
    if (HasFatalFailure())
        return;
    const struct Expected {
        const char* path;
        const char* content;
        long long time;
    } expected[] = {
        { "a.txt", "backup mark, same time", kOldTime },    // a tie counts as up to date
        { "sub1\\b.txt", "second b", kOldTime + 60 },        // newer source
        { "sub1\\big.bin", "backup mark, same time", kOldTime },
        { "sub1\\deep\\c.txt", "deep c", kOldTime },         // older backup
        { "sub2\\d.txt", "backup mark, newer", kOldTime + 1000 },
        { "sub2\\e.txt", "added", kOldTime - 100 },          // new file, whatever its age
    };
    for (const Expected& file : expected) {
        EXPECT_EQ(file.content, ReadBytes(std::string("R:\\BACKUP\\") + file.path)) << file.path;
        EXPECT_EQ(file.time, LastWriteSeconds(std::string("R:\\BACKUP\\") + file.path)) << file.path;
    }
    // The sources are untouched by both passes.
    EXPECT_EQ("top level", ReadBytes(tree + "\\a.txt"));
    EXPECT_EQ(kOldTime, LastWriteSeconds(tree + "\\a.txt"));
    EXPECT_TRUE(zeltra.Boxes().empty());
    EXPECT_TRUE(zeltra.Close());
}

}  // namespace
