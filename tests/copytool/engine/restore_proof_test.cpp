// A restore proves what it joins: each step checks the joined data against
// the checksum the disk's split-information file carries, and the last
// piece the whole file's. A damaged set ends the restore with prompt 8,
// naming the piece whose data is wrong; an older set of three lines
// restores as before, by its lengths.
#include <gtest/gtest.h>

#include <functional>

#include "runner_fixture.h"
#include "work_names.h"

namespace {

const long long kPiece = kFullDiskPiece;

// Flips one byte of a file in place, keeping its last-write time.
void FlipByte(const std::string& path, size_t offset)
{
    std::string bytes = ReadBytes(path);
    ASSERT_LT(offset, bytes.size()) << path;
    const long long time = LastWriteSeconds(path);
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x20);
    WriteBytes(path, bytes);
    SetLastWriteSeconds(path, time);
}

// Keeps the first three lines of a split-information file: the set as an
// older division wrote it.
void KeepThreeLines(const std::string& path)
{
    WriteBytes(path, FirstThreeLines(ReadBytes(path)));
}

class RestoreProofTest : public RunnerTest {
protected:
    // Divides `content` as REPORT.DOC onto disks `disk`1..3, disk 1 in the drive.
    void DivideOntoThree(const std::string& content, const std::string& disk)
    {
        DivideOntoDisks(m_source, "REPORT.DOC", content, disk, 3);
    }
    // Restores from disk `disk`1 into `target`, changing to disks 2 and 3
    // at the prompts for the pieces; `whilePromptWaits` runs before the
    // answer to prompt number `promptIndex`. Its status text.
    std::string Restore(const std::string& disk, const std::string& target,
                        std::function<void()> whilePromptWaits = {}, int promptIndex = 0)
    {
        EXPECT_TRUE(InsertDisk('a', disk + "1"));
        Answer({ true, true }, [disk, whilePromptWaits, promptIndex](int index) {
            if (index == promptIndex && whilePromptWaits)
                whilePromptWaits();
            if (index < 2) {
                EXPECT_TRUE(InsertDisk('a', disk + std::to_string(index + 2)));
            }
        });
        return Run("A:\\DATA", target, kRestore | kNewerOnly).status;
    }
    // The pieces the data-wrong prompts named.
    std::vector<std::string> NamedWrong() const
    {
        std::vector<std::string> names;
        for (const SeenPrompt& prompt : view.prompts)
            if (prompt.kind == PromptKind::DataWrong)
                names.push_back(prompt.text);
        return names;
    }
    // Runs `change` with disk `disk``number` in the drive.
    void OnDisk(const std::string& disk, int number, const std::function<void()>& change)
    {
        ASSERT_TRUE(InsertDisk('a', disk + std::to_string(number)));
        change();
    }

    TempFolder m_source;
};

TEST_F(RestoreProofTest, AWrongByteAnywhereEndsTheRestoreNamingItsPiece)
{
    const std::string content = PatternBytes(static_cast<size_t>(2 * kPiece + 777), 41);
    const std::string other = PatternBytes(content.size(), 42);  // another division of the same length
    struct Case {
        const char* what;
        std::function<void(const std::string& disk, const std::string& target)> damage;
        int atPrompt;  // the damage is done while this prompt waits (-1: before the restore)
        std::vector<PromptKind> kinds;
        const char* named;
    };
    const PromptKind next = PromptKind::NextPieceDisk;
    const PromptKind wrong = PromptKind::DataWrong;
    const Case cases[] = {
        { "a byte of the middle piece",
          [this](const std::string& disk, const std::string&) {
              OnDisk(disk, 2, [] { FlipByte("A:\\DATA\\REPORT.DOC.001", 5000); });
          },
          -1, { next, next, wrong }, "REPORT.DOC.001" },
        { "a byte of the last piece",
          [this](const std::string& disk, const std::string&) {
              OnDisk(disk, 3, [] { FlipByte("A:\\DATA\\REPORT.DOC.002", 700); });
          },
          -1, { next, next, wrong }, "REPORT.DOC.002" },
        // The joined file in work on the destination's disk, changed between
        // two pieces (a failing disk, another program): the last check reads
        // the file as it is stored.
        { "a byte of the joined file in work",
          [](const std::string&, const std::string& target) {
              const std::string work = EntryStartingWith(target, WorkFolderName(WorkFolderKind::Joined));
              ASSERT_NE("", work);
              FlipByte(work + "\\REPORT.DOC", 1);
          },
          1, { next, next, wrong }, "REPORT.DOC" },
        { "the middle piece of another division of the same length",
          [this, &other](const std::string& disk, const std::string&) {
              TempFolder otherSource;
              DivideOntoDisks(otherSource, "REPORT.DOC", other, disk + "x", 3);
              ASSERT_TRUE(InsertDisk('a', disk + "x2"));
              const std::string swapped = ReadBytes("A:\\DATA\\REPORT.DOC.001");
              OnDisk(disk, 2, [&swapped] { WriteBytes("A:\\DATA\\REPORT.DOC.001", swapped); });
          },
          -1, { next, next, wrong }, "REPORT.DOC.001" },
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string disk = "pf" + std::to_string(++number) + "_";
        TempFolder target;
        DivideOntoThree(content, disk);
        std::function<void()> whilePromptWaits;
        if (c.atPrompt >= 0)
            whilePromptWaits = [&] { c.damage(disk, target.Path()); };
        else
            c.damage(disk, target.Path());
        EXPECT_EQ("Restoring is Canceled.", Restore(disk, target.Path(), whilePromptWaits, c.atPrompt));
        EXPECT_EQ(c.kinds, Kinds());
        EXPECT_EQ(std::vector<std::string>{ c.named }, NamedWrong());
        EXPECT_FALSE(PathExists(target / "REPORT.DOC")) << "no damaged file under the file's name";
        EXPECT_EQ("", EntryStartingWith(target.Path(), WorkFolderName(WorkFolderKind::Joined)));
    }
}

// The user puts the good copy of the damaged disk back: the retry restores.
TEST_F(RestoreProofTest, ARetryWithAGoodCopyOfTheDiskRestores)
{
    const std::string content = PatternBytes(static_cast<size_t>(2 * kPiece + 99), 43);
    DivideOntoThree(content, "pr_");
    OnDisk("pr_", 2, [] { FlipByte("A:\\DATA\\REPORT.DOC.001", 12345); });
    TempFolder target;
    ASSERT_EQ("Restoring is Canceled.", Restore("pr_", target.Path()));

    OnDisk("pr_", 2, [] { FlipByte("A:\\DATA\\REPORT.DOC.001", 12345); });
    EXPECT_EQ("Copy Finished.", Restore("pr_", target.Path()));
    EXPECT_TRUE(ReadBytes(target / "REPORT.DOC") == content);
}

// A set written before the checksums (three lines per file) restores by
// its lengths as it always did.
TEST_F(RestoreProofTest, AnOlderSetOfThreeLinesRestoresUnproven)
{
    const std::string content = PatternBytes(static_cast<size_t>(2 * kPiece + 5), 44);
    DivideOntoThree(content, "po_");
    for (int d = 1; d <= 2; ++d)
        OnDisk("po_", d, [] { KeepThreeLines("A:\\DATA\\REPORT.DOC.$I$"); });
    TempFolder target;
    EXPECT_EQ("Copy Finished.", Restore("po_", target.Path()));
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::NextPieceDisk, PromptKind::NextPieceDisk }), Kinds());
    EXPECT_TRUE(ReadBytes(target / "REPORT.DOC") == content);
}

// Checksum lines that are not as a division writes them make the set
// untrustworthy: the restore stops at once, naming the file.
TEST_F(RestoreProofTest, ADamagedChecksumLineIsADamagedSet)
{
    const std::string content = PatternBytes(static_cast<size_t>(kPiece + 20000), 45);
    DivideOntoDisks(m_source, "REPORT.DOC", content, "pd_", 2);
    std::string info = ReadBytes("A:\\DATA\\REPORT.DOC.$I$");
    const size_t line4 = info.find("CRC32C ");
    ASSERT_NE(std::string::npos, line4);
    info[line4 + 7] = 'G';  // not a hex digit
    WriteBytes("A:\\DATA\\REPORT.DOC.$I$", info);
    TempFolder target;
    Answer({ true }, [](int) { EXPECT_TRUE(InsertDisk('a', "pd_2")); });
    EXPECT_EQ("Restoring is Canceled.", std::string(Run("A:\\DATA", target.Path(), kRestore | kNewerOnly).status));
    EXPECT_EQ((std::vector<PromptKind>{ PromptKind::DataWrong }), Kinds());
    EXPECT_EQ(std::vector<std::string>{ "REPORT.DOC.$I$" }, NamedWrong());
}

// Line 6 holds the exact name in well-formed UTF-8; anything else there
// (the name in the code page's bytes, a character cut off, a byte that
// begins none) makes the set untrustworthy as a damaged checksum line
// does: the restore stops at once, naming the file, and restores nothing.
TEST_F(RestoreProofTest, ALineSixThatIsNotUtf8IsADamagedSet)
{
    const std::string content = PatternBytes(static_cast<size_t>(kPiece + 20000), 46);
    DivideOntoDisks(m_source, "Çafé한😀写真.DAT", content, "pu_", 2);
    std::string infoName;
    for (const std::string& entry : FolderEntries("A:\\DATA"))
        if (entry.size() > 4 && entry.compare(entry.size() - 4, 4, ".$I$") == 0)
            infoName = entry;
    ASSERT_NE("", infoName);
    const std::string info = ReadBytes("A:\\DATA\\" + infoName);
    const size_t line6 = info.find("UTF-8 ");
    ASSERT_NE(std::string::npos, line6) << info;
    const struct Case {
        const char* what;
        std::string name;
    } cases[] = {
        { "the name in Shift-JIS", "\x8E\xCA\x90\x5E.DAT" },
        { "a character cut off", "Caf\xC3.DAT" },
        { "a byte that begins no character", "Caf\x80.DAT" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("A:\\DATA\\" + infoName, info.substr(0, line6) + "UTF-8 " + c.name + "\n");
        TempFolder target;
        Answer({ true }, [](int) { EXPECT_TRUE(InsertDisk('a', "pu_2")); });
        EXPECT_EQ("Restoring is Canceled.", std::string(Run("A:\\DATA", target.Path(), kRestore).status));
        EXPECT_EQ((std::vector<PromptKind>{ PromptKind::DataWrong }), Kinds());
        EXPECT_EQ(std::vector<std::string>{ infoName }, NamedWrong());
        EXPECT_TRUE(FolderEntries(target.Path()).empty());
        ASSERT_TRUE(InsertDisk('a', "pu_1"));
    }
}

}  // namespace
