// A file divided across three disks in drive A: and joined again on drive
// B:, with the disk changes a person makes at the prompts: a drive left
// empty at a disk change, a wrong disk and the same disk offered twice.
#include <gtest/gtest.h>

#include "crc32c.h"
#include "divided_by_hand.h"
#include "temp_folder.h"
#include "volumes.h"
#include "zeltra_window.h"

namespace {

const long long kDividedTime = 1400000000;

TEST(DivideRestoreJourney, ThreeDisksAndBackByteForByte)
{
    for (const char* disk : { "div1", "div2", "div3" })
        ASSERT_TRUE(CreateDisk(disk, kFloppy));
    ASSERT_TRUE(CreateDisk("joined", 8 * 1024 * 1024));
    ASSERT_TRUE(InsertDisk('a', "div1"));
    ASSERT_TRUE(InsertDisk('b', "joined"));
    MakeFolder("A:\\DATA");
    const long long room = FreeBytes("A:\\") - 2 * kCluster;

    TempFolder source;
    const std::string content = PatternBytes(static_cast<size_t>(2 * room + 5000), 11);
    WriteBytes(source / "BIG.BIN", content);
    SetLastWriteSeconds(source / "BIG.BIN", kDividedTime);

    ZeltraWindow zeltra;
    ASSERT_NE(nullptr, zeltra.Window());
    zeltra.Type(kSourceEdit, source.Path());
    zeltra.Type(kDestEdit, "A:\\DATA");
    ASSERT_EQ(std::vector<std::string>{ "BIG.BIN" }, zeltra.Entries(kFileList));

    // Kind 1: OK without changing the disk divides. At the first disk
    // change the drive is left empty and OK pressed: the program must ask
    // again, not write anywhere. Then the fresh disks go in.
    bool driveWasEmpty = false;
    zeltra.Answer({ IDOK, IDOK, IDOK, IDOK }, [&](int index) {
        if (index == 1)
            driveWasEmpty = EjectDisk('a');
        if (index == 2) {
            EXPECT_TRUE(InsertDisk('a', "div2"));
        }
        if (index == 3) {
            EXPECT_TRUE(InsertDisk('a', "div3"));
        }
    });
    ASSERT_TRUE(zeltra.Copy());
    ASSERT_TRUE(driveWasEmpty);
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_TRUE(zeltra.CopyEnabled());
    std::vector<SeenBox> boxes = zeltra.Boxes();
    const PromptKind full = PromptKind::DiskFull;
    ASSERT_EQ((std::vector<PromptKind>{ PromptKind::FileTooLarge, full, full, full }), KindsOfBoxes(boxes));
    EXPECT_EQ(PromptText(PromptKind::FileTooLarge, ExpectedPromptLanguage(), L"",
                         static_cast<long long>(content.size()), room),
              boxes[0].text);
    for (const SeenBox& box : boxes) {
        ASSERT_EQ(2u, box.buttons.size());
        EXPECT_TRUE(box.buttons[0].id == IDOK && box.buttons[0].isDefault);
        EXPECT_EQ(IDCANCEL, box.buttons[1].id);
    }

    // What the disks hold: the pieces add up to the file, each split-
    // information file names the next piece and the length so far, with the
    // checksums of the bytes so far and of the whole file.
    const std::string first = ReadBytes("A:\\DATA\\BIG.BIN.002");  // disk 3 is in the drive
    ASSERT_TRUE(InsertDisk('a', "div2"));
    const std::string second = ReadBytes("A:\\DATA\\BIG.BIN.001");
    const std::string secondInfo = ReadBytes("A:\\DATA\\BIG.BIN.$I$");
    EXPECT_FALSE(PathExists("A:\\DATA\\BIG.BIN"));
    ASSERT_TRUE(InsertDisk('a', "div1"));
    const std::string head = ReadBytes("A:\\DATA\\BIG.BIN");
    const auto checksums = [&content](size_t soFar) {
        char lines[64];
        std::snprintf(lines, sizeof lines, "CRC32C %08X\nCRC32C %08X %zu\n", Crc32c::Of(content.data(), soFar),
                      Crc32c::Of(content.data(), content.size()), content.size());
        return std::string(lines);
    };
    EXPECT_EQ("BIG.BIN\nBIG.BIN.001\n" + std::to_string(head.size()) + "\n" + checksums(head.size()),
              ReadBytes("A:\\DATA\\BIG.BIN.$I$"));
    EXPECT_EQ("BIG.BIN\nBIG.BIN.002\n" + std::to_string(head.size() + second.size()) + "\n" +
                  checksums(head.size() + second.size()),
              secondInfo);
    EXPECT_TRUE(head + second + first == content) << "pieces of " << head.size() << ", " << second.size() << " and "
                                                  << first.size() << " bytes";
    EXPECT_EQ(kDividedTime, LastWriteSeconds("A:\\DATA\\BIG.BIN"));

    // The restore: a wrong disk is refused and asked for again, and the
    // same disk offered twice is asked for again too.
    zeltra.Type(kSourceEdit, "A:\\DATA");
    zeltra.Type(kDestEdit, "B:\\JOINED");
    zeltra.SetCheck(kRestoreBox, true);
    ASSERT_TRUE(zeltra.Checked(kRestoreBox));
    zeltra.Answer({ IDOK, IDOK, IDOK, IDOK }, [](int index) {
        const char* disk[] = { "div3", "div2", nullptr, "div3" };
        if (index < 4 && disk[index]) {
            EXPECT_TRUE(InsertDisk('a', disk[index]));
        }
    });
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_TRUE(zeltra.CopyEnabled());
    boxes = zeltra.Boxes();
    const PromptKind next = PromptKind::NextPieceDisk;
    ASSERT_EQ((std::vector<PromptKind>{ next, next, next, next }), KindsOfBoxes(boxes));
    EXPECT_EQ(L"BIG.BIN.001", PieceNameOf(boxes[0]));
    EXPECT_EQ(L"BIG.BIN.001", PieceNameOf(boxes[1]));
    EXPECT_EQ(L"BIG.BIN.002", PieceNameOf(boxes[2]));
    EXPECT_EQ(L"BIG.BIN.002", PieceNameOf(boxes[3]));
    EXPECT_TRUE(ReadBytes("B:\\JOINED\\BIG.BIN") == content);
    EXPECT_EQ(kDividedTime, LastWriteSeconds("B:\\JOINED\\BIG.BIN"));
    for (const char* stray : { "B:\\JOINED\\BIG.BIN.001", "B:\\JOINED\\BIG.BIN.002", "B:\\JOINED\\BIG.BIN.$I$" })
        EXPECT_FALSE(PathExists(stray)) << stray;
    // The source of the division is unchanged.
    EXPECT_TRUE(ReadBytes(source / "BIG.BIN") == content);
    EXPECT_TRUE(zeltra.Close());
}

// A restore canceled at the disk change, then Copy again in the same window
// once the second disk is found: the lists show the set again, so the run
// asks for the next piece and restores the file, as a fresh window would.
TEST(DivideRestoreJourney, CopyAgainAfterACanceledRestore)
{
    const std::string content = PatternBytes(1500000, 17);
    const size_t headBytes = 1000000;
    ASSERT_TRUE(DivideByHand("again", "BIG.DAT", content, headBytes, kDividedTime));
    char checksums[64];
    std::snprintf(checksums, sizeof checksums, "CRC32C %08X\nCRC32C %08X %zu\n", Crc32c::Of(content.data(), headBytes),
                  Crc32c::Of(content.data(), content.size()), content.size());
    WriteBytes("A:\\DATA\\BIG.DAT.$I$", ReadBytes("A:\\DATA\\BIG.DAT.$I$") + checksums);
    TempFolder joined;
    const std::string older = PatternBytes(5000, 18);
    WriteBytes(joined / "BIG.DAT", older);
    SetLastWriteSeconds(joined / "BIG.DAT", kDividedTime - 86400);

    ZeltraWindow zeltra;
    ASSERT_NE(nullptr, zeltra.Window());
    zeltra.Type(kSourceEdit, "A:\\DATA");
    zeltra.Type(kDestEdit, joined.Path());
    zeltra.SetCheck(kRestoreBox, true);
    const std::vector<std::string> listed = zeltra.Entries(kFileList);
    ASSERT_EQ(2u, listed.size());

    zeltra.Answer({ IDCANCEL });
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Restoring is Canceled.", zeltra.Text(kStatusEdit));
    EXPECT_EQ(std::vector<PromptKind>{ PromptKind::NextPieceDisk }, KindsOfBoxes(zeltra.Boxes()));
    EXPECT_TRUE(ReadBytes(joined / "BIG.DAT") == older) << "the older copy is kept";
    EXPECT_EQ(listed, zeltra.Entries(kFileList)) << "the lists show the source as it is";
    EXPECT_TRUE(zeltra.CopyEnabled());

    zeltra.Answer({ IDOK }, [](int) { EXPECT_TRUE(InsertDisk('a', "again2")); });
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    EXPECT_EQ(std::vector<PromptKind>{ PromptKind::NextPieceDisk }, KindsOfBoxes(zeltra.Boxes()));
    EXPECT_TRUE(ReadBytes(joined / "BIG.DAT") == content) << "restored and proven";
    EXPECT_EQ(kDividedTime, LastWriteSeconds(joined / "BIG.DAT"));
    EXPECT_TRUE(zeltra.Close());
}

}  // namespace
