// Divided files whose names the code page (932 here) cannot hold: their
// sets are stored under a stand-in the code page holds, with the exact name
// in line 6 of each split-information file, and a restore gives the file
// back under its own name. A name the code page holds keeps the set's
// bytes as they always were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "crc32c.h"
#include "runner_fixture.h"

namespace {

const long long kPiece = kFullDiskPiece;
// 写真 in Shift-JIS: the bytes lines 1 and 2 hold for these characters.
const char kShashinSjis[] = "\x8E\xCA\x90\x5E";

// "~" and the CRC-32C of the exact name's UTF-8 bytes, as 8 hex digits.
std::string Tag(const std::string& exactName)
{
    char tag[16];
    std::snprintf(tag, sizeof tag, "~%08X", static_cast<unsigned>(Crc32c::Of(exactName.data(), exactName.size())));
    return tag;
}

class ExactNameSetTest : public RunnerTest {};

TEST_F(ExactNameSetTest, ANameOutsideTheCodePageIsDividedUnderAStandInAndRestoredUnderItsOwn)
{
    const std::string name = "Çafé한😀写真.DAT";
    const std::string standIn = "_af___写真" + Tag(name) + ".DAT";
    const std::string standInSjis = "_af___" + std::string(kShashinSjis) + Tag(name) + ".DAT";
    TempFolder source;
    TempFolder target;
    const std::string content = PatternBytes(static_cast<size_t>(kPiece + 5000), 61);
    DivideOntoDisks(source, name, content, "xn", 2);

    // The first disk holds the first piece and the set's file under the
    // stand-in; nothing under a name the code page cannot hold.
    EXPECT_EQ((std::vector<std::string>{ standIn, standIn + ".$I$" }), FolderEntries("A:\\DATA"));
    const std::string info = ReadBytes("A:\\DATA\\" + standIn + ".$I$");
    const size_t lineFour = info.find("CRC32C ");
    ASSERT_NE(std::string::npos, lineFour) << info;
    EXPECT_EQ(standInSjis + "\n" + standInSjis + ".001\n" + std::to_string(kPiece) + "\n", info.substr(0, lineFour));
    const size_t lineSix = info.find("UTF-8 ");
    ASSERT_NE(std::string::npos, lineSix) << info;
    EXPECT_EQ("UTF-8 " + name + "\n", info.substr(lineSix));
    ASSERT_TRUE(InsertDisk('a', "xn2"));
    EXPECT_EQ((std::vector<std::string>{ standIn + ".001" }), FolderEntries("A:\\DATA"));
    ASSERT_TRUE(InsertDisk('a', "xn1"));

    Answer({ true }, [](int) { EXPECT_TRUE(InsertDisk('a', "xn2")); });
    EXPECT_EQ(std::string("Copy Finished."), Run("A:\\DATA", target.Path(), kRestore | kNewerOnly).status);
    EXPECT_EQ((std::vector<std::string>{ standIn + ".001" }), PromptTexts());
    EXPECT_EQ((std::vector<std::string>{ name }), FolderEntries(target.Path()));
    EXPECT_TRUE(ReadBytes(target / name) == content);
    EXPECT_EQ(kDividedFileTime, LastWriteSeconds(target / name));

    // Newer Only knows the restored file by its own name: the set is passed
    // over, no disk is asked for.
    ASSERT_TRUE(InsertDisk('a', "xn1"));
    Answer({});
    EXPECT_EQ(std::string("Copy Finished."), Run("A:\\DATA", target.Path(), kRestore | kNewerOnly).status);
    EXPECT_TRUE(Kinds().empty());
    EXPECT_EQ((std::vector<std::string>{ name }), FolderEntries(target.Path()));
}

// Divided after prompt 1, the file fits whole on the roomier disk the
// person puts in at prompt 2: one piece, no set, so it is a whole copy
// under its own name, never a stand-in without a split-information file.
TEST_F(ExactNameSetTest, ADivisionThatEndsOnItsFirstDiskLeavesTheFileUnderItsOwnName)
{
    const std::string name = "Çafé한😀写真.DAT";
    FullDiskInABesideARoomyOne("xw_full", "xw_roomy", 63);
    TempFolder source;
    const std::string content = PatternBytes(2000000, 64);
    WriteBytes(source / name, content);
    Answer({ true, true }, [](int index) {
        if (index == 1) {
            EXPECT_TRUE(InsertDisk('a', "xw_roomy"));
        }
    });
    EXPECT_EQ(std::string("Copy Finished."), Run(source.Path(), "A:\\DATA", kCopyAll).status);
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge, PromptKind::DiskFull }), Kinds());
    EXPECT_EQ((std::vector<std::string>{ name }), FolderEntries("A:\\DATA"));
    EXPECT_TRUE(ReadBytes("A:\\DATA\\" + name) == content);
}

// A folder that holds an earlier division's first disk, its set stored
// under the stand-in: the file, grown smaller since, is copied whole under
// its own name, and the old set goes with the copy. The folder holds the
// file alone, and a restore from it gives the file alone.
TEST_F(ExactNameSetTest, AWholeCopyOverAnOlderStandInSetLeavesOnlyTheFile)
{
    const std::string name = "Çafé한😀写真.DAT";
    const std::string standIn = "_af___写真" + Tag(name) + ".DAT";
    TempFolder source;
    TempFolder backup;
    TempFolder target;
    DivideOntoDisks(source, name, PatternBytes(static_cast<size_t>(kPiece + 5000), 65), "xr", 2);
    for (const std::string& file : { standIn, standIn + ".$I$" })
        WriteBytes(backup / file, ReadBytes("A:\\DATA\\" + file));
    const std::string smaller = PatternBytes(300000, 66);
    WriteBytes(source / name, smaller);
    SetLastWriteSeconds(source / name, kDividedFileTime + 86400);

    EXPECT_EQ(std::string("Copy Finished."), Run(source.Path(), backup.Path(), kNewerOnly).status);
    EXPECT_TRUE(Kinds().empty());
    EXPECT_EQ((std::vector<std::string>{ name }), FolderEntries(backup.Path()));
    EXPECT_TRUE(ReadBytes(backup / name) == smaller);

    EXPECT_EQ(std::string("Copy Finished."), Run(backup.Path(), target.Path(), kRestore).status);
    EXPECT_TRUE(Kinds().empty());
    EXPECT_EQ((std::vector<std::string>{ name }), FolderEntries(target.Path()));
    EXPECT_TRUE(ReadBytes(target / name) == smaller);
}

// Two sets of one file stored under its stand-in met on reused disks: the
// last disk of the newer set also holds the first piece of an older
// division with its split-information file. The restore joins the newer
// set, knows the file it restored by its own name, and leaves the older
// set alone: no prompt for its pieces, the newer file whole.
TEST_F(ExactNameSetTest, AStandInSetMetOnReusedDisksRestoresTheRightSet)
{
    const std::string name = "Çafé한😀写真.DAT";
    const std::string standIn = "_af___写真" + Tag(name) + ".DAT";
    TempFolder source;
    TempFolder target;
    // The older division, onto smaller disks: its first piece and split-
    // information file, as its first disk holds them.
    DivideOntoDisks(source, name, PatternBytes(600000, 67), "xo", 2, {}, 128 * kCluster);
    const std::string olderPiece = ReadBytes("A:\\DATA\\" + standIn);
    const std::string olderInfo = ReadBytes("A:\\DATA\\" + standIn + ".$I$");
    ASSERT_NE(std::string::npos, olderInfo.find("UTF-8 " + name));

    const std::string content = PatternBytes(static_cast<size_t>(kPiece + 5000), 68);
    DivideOntoDisks(source, name, content, "xm", 2, [&](int disk) {
        if (disk == 2) {
            WriteBytes("A:\\DATA\\" + standIn, olderPiece);
            WriteBytes("A:\\DATA\\" + standIn + ".$I$", olderInfo);
        }
    });
    Answer({ true }, [](int) { EXPECT_TRUE(InsertDisk('a', "xm2")); });
    EXPECT_EQ(std::string("Copy Finished."), Run("A:\\DATA", target.Path(), kRestore).status);
    EXPECT_EQ((std::vector<std::string>{ standIn + ".001" }), PromptTexts());
    EXPECT_EQ((std::vector<std::string>{ name }), FolderEntries(target.Path()));
    EXPECT_TRUE(ReadBytes(target / name) == content);
    EXPECT_EQ(kDividedFileTime, LastWriteSeconds(target / name));
}

TEST_F(ExactNameSetTest, ANameTheCodePageHoldsKeepsTheSetsBytes)
{
    TempFolder source;
    TempFolder target;
    const std::string content = PatternBytes(static_cast<size_t>(kPiece + 3000), 62);
    DivideOntoDisks(source, "写真.DAT", content, "xh", 2);

    const std::string sjis = std::string(kShashinSjis) + ".DAT";
    const std::string info = ReadBytes("A:\\DATA\\写真.DAT.$I$");
    EXPECT_EQ(sjis + "\n" + sjis + ".001\n" + std::to_string(kPiece) + "\n", info.substr(0, info.find("CRC32C ")));
    EXPECT_EQ(std::string::npos, info.find("UTF-8")) << "no line 6 for a name the code page holds";
    EXPECT_EQ(5, std::count(info.begin(), info.end(), '\n'));

    Answer({ true }, [](int) { EXPECT_TRUE(InsertDisk('a', "xh2")); });
    EXPECT_EQ(std::string("Copy Finished."), Run("A:\\DATA", target.Path(), kRestore).status);
    EXPECT_TRUE(ReadBytes(target / "写真.DAT") == content);
}

}  // namespace
