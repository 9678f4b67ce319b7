// CFile over real files: share modes, status, failures as exceptions.
#include <gtest/gtest.h>

#include "file.h"
#include "temp_folder.h"

namespace {

TEST(FileTest, ExclusiveOpenRefusesASecondOpener)
{
    TempFolder folder;
    WriteBytes(folder / "a", "data");
    CFile first;
    // The exclusive share means even a shareDenyNone open is refused until this handle is closed.
    ASSERT_TRUE(first.Open((folder / "a").c_str(), CFile::modeRead | CFile::shareExclusive));
    CFile second;
    // Starting from none shows that the failed Open itself filled in m_cause.
    CFileException error(CFileException::none, 0, "");
    EXPECT_FALSE(second.Open((folder / "a").c_str(), CFile::modeRead | CFile::shareDenyNone, &error));
    EXPECT_EQ(CFileException::sharingViolation, error.m_cause);
    first.Close();
    EXPECT_TRUE(second.Open((folder / "a").c_str(), CFile::modeRead | CFile::shareDenyNone));
}

TEST(FileTest, CreateTruncatesUnlessToldNotTo)
{
    TempFolder folder;
    WriteBytes(folder / "a", "0123456789");
    {
        CFile file;
        // With modeNoTruncate, modeCreate opens the existing 10 bytes as they are; SeekToEnd
        // returns 10, and the write appends at that point.
        ASSERT_TRUE(file.Open((folder / "a").c_str(), CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate));
        EXPECT_EQ(10, file.SeekToEnd());
        file.Write("ab", 2);
        file.Close();
    }
    EXPECT_EQ("0123456789ab", ReadBytes(folder / "a"));
    {
        CFile file;
        // Without modeNoTruncate, modeCreate cuts the existing file to 0 bytes.
        ASSERT_TRUE(file.Open((folder / "a").c_str(), CFile::modeWrite | CFile::modeCreate));
        file.Close();
    }
    EXPECT_EQ("", ReadBytes(folder / "a"));
}

TEST(FileTest, ReadWriteFailuresThrow)
{
    TempFolder folder;
    WriteBytes(folder / "a", "data");
    CFile file;
    ASSERT_TRUE(file.Open((folder / "a").c_str(), CFile::modeRead));
    // A failed write throws CFileException rather than returning a count.
    EXPECT_THROW(file.Write("x", 1), CFileException);  // opened for reading only
    char buffer[8];
    // Read returns the count it got, 4 of the 8 asked for; at the end of the file it returns 0 and
    // does not throw.
    EXPECT_EQ(4u, file.Read(buffer, sizeof buffer));
    EXPECT_EQ(0u, file.Read(buffer, sizeof buffer));
}

// A rename through the handle: what each kind of name already there gets.
TEST(FileTest, RenameTakesANewNameOrReplacesAWritableFileOnly)
{
    struct Case {
        const char* taken;  // what holds the target name: "", "file", "read-only", "folder"
        bool renamed;
    } cases[] = { { "", true }, { "file", true }, { "read-only", false }, { "folder", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taken);
        TempFolder folder;
        const std::string work = folder / "work";
        const std::string target = folder / "TARGET";
        WriteBytes(work, "new");
        if (std::string(c.taken) == "folder") {
            ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
        } else if (*c.taken) {
            WriteBytes(target, "old");
            if (std::string(c.taken) == "read-only") {
                ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
            }
        }
        CFile file;
        // The rename goes through this open handle, so the handle needs write access.
        ASSERT_TRUE(file.Open(work.c_str(), CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::shareExclusive));
        if (c.renamed) {
            file.RenameTo(target.c_str());
            file.Close();
            EXPECT_EQ("new", ReadBytes(target));
            // The old name is gone once the rename is done.
            EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(work.c_str()));
        } else {
            // On failure both names keep what they held before: the work file its data, and the
            // target its data or its folder.
            EXPECT_THROW(file.RenameTo(target.c_str()), CFileException);
            file.Close();
            EXPECT_EQ("new", ReadBytes(work));
            if (std::string(c.taken) == "read-only") {
                EXPECT_EQ("old", ReadBytes(target));
            } else {
                EXPECT_NE(0u, GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
            }
        }
        // Clears read-only so that the file can be deleted with the temporary folder.
        SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST(FileTest, StatusCarriesTimesToTheSecondAndAttributes)
{
    TempFolder folder;
    WriteBytes(folder / "a", "data");
    WriteBytes(folder / "b", "other");
    // The time is set in whole seconds, and m_mtime must return the same number.
    SetLastWriteSeconds(folder / "a", 1000000000);
    SetFileAttributesA((folder / "a").c_str(), FILE_ATTRIBUTE_READONLY);

    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus((folder / "a").c_str(), status));
    EXPECT_EQ(1000000000, status.m_mtime);
    EXPECT_EQ(4, status.m_size);
    EXPECT_TRUE(status.m_attribute & CFile::readOnly);

    // SetStatus copies both the time and the read-only attribute to b.
    CFile::SetStatus((folder / "b").c_str(), status);
    EXPECT_EQ(1000000000, LastWriteSeconds(folder / "b"));
    EXPECT_TRUE(GetFileAttributesA((folder / "b").c_str()) & FILE_ATTRIBUTE_READONLY);

    // A read-only destination still takes new times.
    status.m_mtime = 1000000005;
    status.m_attribute = CFile::normal;
    // b is read-only now, yet it still takes the new time, and its attribute is then set to
    // normal.
    CFile::SetStatus((folder / "b").c_str(), status);
    EXPECT_EQ(1000000005, LastWriteSeconds(folder / "b"));
    EXPECT_FALSE(GetFileAttributesA((folder / "b").c_str()) & FILE_ATTRIBUTE_READONLY);

    // A missing file makes GetStatus return false, while SetStatus throws.
    EXPECT_FALSE(CFile::GetStatus((folder / "missing").c_str(), status));
    EXPECT_THROW(CFile::SetStatus((folder / "missing").c_str(), status), CFileException);
}

}  // namespace
