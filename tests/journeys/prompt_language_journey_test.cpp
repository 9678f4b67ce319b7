// Every prompt of a real run, in the language of the user's interface: the
// Japanese prompts to the character on a Japanese interface, the English
// ones on any other (the test command runs this journey under both). One
// window meets all eight: a division whose first disk holds another set, a
// restore whose piece is damaged, one into a disk too small, one whose
// split-information file was edited by hand, and a source another program
// holds open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "temp_folder.h"
#include "volumes.h"
#include "zeltra_window.h"

namespace {

const long long kDisk = 256 * 1024;

// Each box's whole text is the prompt of its kind in the interface's
// language, with OK (and Cancel for a question). Their icons are checked in
// the program's own process (prompt_test.cpp): an icon's handle means
// nothing in another.
void ExpectPrompts(const std::vector<SeenBox>& boxes, const std::vector<PromptKind>& kinds, long long length = 0,
                   long long room = 0)
{
    const PromptLanguage language = ExpectedPromptLanguage();
    ASSERT_EQ(kinds, KindsOfBoxes(boxes));
    for (const SeenBox& box : boxes) {
        const PromptKind kind = KindOfBox(box);
        SCOPED_TRACE(PromptName(kind));
        const std::wstring details = FileErrorDetailsOf(box);
        EXPECT_EQ(PromptText(kind, language, PieceNameOf(box), length, room) + (details.empty() ? L"" : L"\n\n" + details),
                  box.text);
        const bool question = kind == PromptKind::FileTooLarge || kind == PromptKind::DiskFull ||
                              kind == PromptKind::NextPieceDisk || kind == PromptKind::SplitInfoExists;
        ASSERT_EQ(question ? 2u : 1u, box.buttons.size());
        EXPECT_TRUE(box.buttons[0].id == IDOK && box.buttons[0].isDefault);
    }
}

TEST(PromptLanguageJourney, EveryPromptInTheInterfaceLanguage)
{
    // The interface language follows the locale the test command gives.
    const char* acp = std::getenv("EXPECTED_ACP");
    const PromptLanguage expected =
        acp && std::strcmp(acp, "1252") == 0 ? PromptLanguage::English : PromptLanguage::Japanese;
    ASSERT_EQ(expected, ExpectedPromptLanguage());

    for (const char* disk : { "lang1", "lang2", "lang3" }) {
        ASSERT_TRUE(CreateDisk(disk, kDisk));
        ASSERT_TRUE(InsertDisk('a', disk));
        MakeFolder("A:\\OUT");
    }
    const long long room = FreeBytes("A:\\") - 2 * kCluster;  // a fresh disk's
    ASSERT_TRUE(InsertDisk('a', "lang1"));
    WriteBytes("A:\\OUT\\OLD.DAT.$I$", "OLD.DAT\nOLD.DAT.001\n1000\n");
    const long long roomOnFirst = FreeBytes("A:\\") - 2 * kCluster;
    TempFolder source;
    const std::string content = PatternBytes(static_cast<size_t>(room + 5000), 61);
    WriteBytes(source / "BIG.DAT", content);

    ZeltraWindow zeltra;
    ASSERT_NE(nullptr, zeltra.Window());
    zeltra.Type(kSourceEdit, source.Path());
    zeltra.Type(kDestEdit, "A:\\OUT");

    // 1, 7, 2: divided, the first disk holding another set's file.
    zeltra.Answer({ IDOK, IDOK, IDOK }, [](int index) {
        if (index == 1) {
            EXPECT_TRUE(InsertDisk('a', "lang2"));
        }
        if (index == 2) {
            EXPECT_TRUE(InsertDisk('a', "lang3"));
        }
    });
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Copy Finished.", zeltra.Text(kStatusEdit));
    ExpectPrompts(zeltra.Boxes(), { PromptKind::FileTooLarge, PromptKind::SplitInfoExists, PromptKind::DiskFull },
                  static_cast<long long>(content.size()), roomOnFirst);
    const std::string piece = ReadBytes("A:\\OUT\\BIG.DAT.001");
    ASSERT_FALSE(piece.empty());

    // 3, 8: the piece's data damaged.
    WriteBytes("A:\\OUT\\BIG.DAT.001", std::string(piece.size(), 'x'));
    ASSERT_TRUE(CreateDisk("langjoin", 4 * kDisk));
    ASSERT_TRUE(InsertDisk('b', "langjoin"));
    ASSERT_TRUE(InsertDisk('a', "lang2"));
    zeltra.Type(kSourceEdit, "A:\\OUT");
    zeltra.Type(kDestEdit, "B:\\JOINED");
    zeltra.SetCheck(kRestoreBox, true);
    const auto secondDisk = [](int index) {
        if (index == 0) {
            EXPECT_TRUE(InsertDisk('a', "lang3"));
        }
    };
    zeltra.Answer({ IDOK, IDOK }, secondDisk);
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Restoring is Canceled.", zeltra.Text(kStatusEdit));
    ExpectPrompts(zeltra.Boxes(), { PromptKind::NextPieceDisk, PromptKind::DataWrong });
    EXPECT_EQ(L"BIG.DAT.001", PieceNameOf(zeltra.Boxes()[0]));
    EXPECT_FALSE(PathExists("B:\\JOINED\\BIG.DAT"));

    // 3, 5: the piece put right, restored into a disk too small for it.
    WriteBytes("A:\\OUT\\BIG.DAT.001", piece);
    ASSERT_TRUE(CreateDisk("langsmall", room + 3 * kCluster));
    ASSERT_TRUE(InsertDisk('b', "langsmall"));
    ASSERT_TRUE(InsertDisk('a', "lang2"));
    zeltra.Type(kSourceEdit, "A:\\OUT");  // the lists show the first disk again
    zeltra.Answer({ IDOK, IDOK }, secondDisk);
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Restoring is Canceled.", zeltra.Text(kStatusEdit));
    ExpectPrompts(zeltra.Boxes(), { PromptKind::NextPieceDisk, PromptKind::JoinDiskFull });
    EXPECT_FALSE(PathExists("B:\\JOINED\\BIG.DAT"));

    // 3, 4: the split-information file edited by hand to a wrong length.
    ASSERT_TRUE(InsertDisk('b', "langjoin"));
    ASSERT_TRUE(InsertDisk('a', "lang2"));
    WriteBytes("A:\\OUT\\BIG.DAT.$I$", "BIG.DAT\nBIG.DAT.001\n" + std::to_string(room + 1) + "\n");
    zeltra.Type(kSourceEdit, "A:\\OUT");
    zeltra.Answer({ IDOK, IDOK }, secondDisk);
    ASSERT_TRUE(zeltra.Copy());
    EXPECT_EQ("Restoring is Canceled.", zeltra.Text(kStatusEdit));
    ExpectPrompts(zeltra.Boxes(), { PromptKind::NextPieceDisk, PromptKind::JoinPositionWrong });

    // 6: a source another program holds open.
    WriteBytes(source / "HELD.TXT", "held");
    const HANDLE holder = CreateFileW(Wide(source / "HELD.TXT").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    zeltra.SetCheck(kRestoreBox, false);
    zeltra.Type(kSourceEdit, source / "HELD.TXT");
    zeltra.Type(kDestEdit, "B:\\HELD");
    zeltra.Answer({ IDOK });
    const bool copied = zeltra.Copy();
    CloseHandle(holder);
    ASSERT_TRUE(copied);
    EXPECT_EQ("File I/O Error.", zeltra.Text(kStatusEdit));
    ExpectPrompts(zeltra.Boxes(), { PromptKind::FileIoError });
    // Below its sentence: the file, and the system's words for what kept it.
    EXPECT_EQ(FileErrorDetails(expected, Wide(source / "HELD.TXT"), ERROR_SHARING_VIOLATION),
              FileErrorDetailsOf(zeltra.Boxes()[0]));
    EXPECT_TRUE(zeltra.Close());
}

}  // namespace
