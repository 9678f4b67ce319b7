// The job-script reader over hostile scripts: byte-order marks, NUL bytes,
// CR-only line ends, Ctrl-Z, lines of megabytes, paths cut at 510 bytes in
// the middle of a double-byte character, and more jobs than the table holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "code_page.h"
#include "job_table.h"
#include "memory_source.h"

namespace {

struct Job {
    int restore;
    int newerOnly;
    std::string source;
    std::string dest;
};

struct Case {
    const char* what;
    std::string script;
    int result;
    std::vector<Job> jobs;  // the entries 0 to result
};

void Check(const Case& c, int chunk, unsigned codePage = 932)
{
    CodePageScope scope(codePage);
    JobTable table = OldJobTable(128);
    MemorySource source(c.script, chunk);
    TextModeReader reader(source);
    EXPECT_EQ(c.result, ReadJobScript(reader, table)) << c.what << ", chunk " << chunk;
    for (size_t i = 0; i < c.jobs.size(); ++i) {
        const Job& job = c.jobs[i];
        EXPECT_EQ(job.restore != 0, table[i].restore) << c.what << ", job " << i;
        EXPECT_EQ(job.newerOnly != 0, table[i].newerOnly) << c.what << ", job " << i;
        EXPECT_EQ(job.source, table[i].source) << c.what << ", job " << i;
        EXPECT_EQ(job.dest, table[i].dest) << c.what << ", job " << i;
    }
}

std::string Repeat(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

TEST(JobScriptHostTest, HostileScripts)
{
    const std::string a509(509, 'a'), a510(510, 'a'), b510(510, 'b');
    const Case cases[] = {
        { "empty", "", -1, {} },
        { "only Ctrl-Z", "\x1A/\nS\nD\n", -1, {} },
        { "byte-order mark", "\xEF\xBB\xBF/\nS\nD\n", kInvalidJobScript, {} },
        { "empty line first", "\n/\nS\nD\n", kInvalidJobScript, {} },
        { "NUL before the slash", std::string("\0/\nS\nD\n", 7), kInvalidJobScript, {} },
        { "CR LF", "/R\r\nS\r\nD\r\n", 0, { { 1, 1, "S", "D" } } },
        { "CR only: one option line", "/O\rS\rD\r", 0, { { 0, 0, "OLD SOURCE", "OLD DEST" } } },
        { "CR inside paths", "/\nS\r\nD\rX\n", 0, { { 0, 1, "S", "D\rX" } } },
        { "Ctrl-Z in a path", "/\nS\x1A" "D\n/\nbad\n", 0, { { 0, 1, "S", "OLD DEST" } } },
        { "end after the option line", "/o", 0, { { 0, 0, "OLD SOURCE", "OLD DEST" } } },
        { "NUL in a path keeps the line in step", std::string("/\nS\0X\nD\n", 8), 0, { { 0, 1, "S", "D" } } },
        { "path of 509", "/\n" + a509 + "\nD\n", 0, { { 0, 1, a509, "D" } } },
        { "path of 510", "/\n" + a510 + "\nD\n", 0, { { 0, 1, a510, "D" } } },
        { "path of 510 with CR LF", "/\n" + a510 + "\r\nD\r\n", 0, { { 0, 1, a510, "D" } } },
        { "path of 511", "/\n" + a510 + "x\nD\n", kInvalidJobScript, { { 0, 1, a510, "x" } } },
        { "rest of a long source is the destination, then an option line",
          "/\n" + a510 + b510 + "/R\nS\nD\n", 1, { { 0, 1, a510, b510 }, { 1, 1, "S", "D" } } },
        { "rest of a long destination is an invalid option line",
          "/\nS\n" + a510 + "x\n", kInvalidJobScript, { { 0, 1, "S", a510 } } },
        { "cut inside a double-byte character",
          "/\n" + a509 + "\x95\x5C\n/O\nS\nD\n", 1, { { 0, 1, a509 + "\x95", "\\" }, { 0, 0, "S", "D" } } },
        { "megabyte option line", "/" + std::string(1 << 20, 'x') + "N\nS\nD\n", 0, { { 0, 1, "S", "D" } } },
        { "megabyte path line", "/\n" + std::string(1 << 20, 's') + "\n", kInvalidJobScript, {} },
        { "130 jobs, then garbage", Repeat("/r\nS\nD\n", 130) + "garbage\n", 127,
          std::vector<Job>(128, Job{ 1, 1, "S", "D" }) },
    };
    for (const Case& c : cases) {
        for (int chunk : { 1, 7, 1 << 20 })
            Check(c, chunk);
    }
}

TEST(JobScriptHostTest, OptionLettersCountOnlyAsWholeCharacters)
{
    // R as the second byte of a double-byte character (0x82 0x52) is no R.
    const Case cp932[] = {
        { "trail R", "/\x82R\nS\nD\n", 0, { { 0, 1, "S", "D" } } },
        { "trail r", "/\x82r\nS\nD\n", 0, { { 0, 1, "S", "D" } } },
        { "trail O after a letter R", "/R\x82O\nS\nD\n", 0, { { 1, 1, "S", "D" } } },
        { "lead byte last", "/O\x82\nS\nD\n", 0, { { 0, 0, "S", "D" } } },
    };
    for (const Case& c : cp932)
        Check(c, 1 << 20, 932);
    const Case cp1252[] = {
        { "no lead bytes: R", "/\x82R\nS\nD\n", 0, { { 1, 1, "S", "D" } } },
        { "no lead bytes: r", "/\x82r\nS\nD\n", 0, { { 1, 1, "S", "D" } } },
        { "no lead bytes: O", "/R\x82O\nS\nD\n", 0, { { 1, 0, "S", "D" } } },
    };
    for (const Case& c : cp1252)
        Check(c, 1 << 20, 1252);

    bool restore = true, newerOnly = false;
    ParseOptionLine("", 0, &restore, &newerOnly);  // nothing to read, nothing past it
    EXPECT_FALSE(restore);
    EXPECT_TRUE(newerOnly);
}

TEST(JobScriptHostTest, StopsAtTheTableCapacity)
{
    // A table of two entries in one exact heap block: a third job must not be written.
    JobTable table = OldJobTable(2);
    MemorySource source(Repeat("/RO\nS\nD\n", 3), 1);
    TextModeReader reader(source);
    EXPECT_EQ(1, ReadJobScript(reader, table));
    EXPECT_TRUE(table[1].restore);
    EXPECT_FALSE(table[1].newerOnly);
    EXPECT_EQ(std::string("/RO\nS\nD\n").size(), source.Left());  // the third job was not read
}

TEST(JobScriptHostTest, ReadFailuresPassThrough)
{
    class Failing : public ByteSource {
    public:
        int ReadBytes(char* buffer, int count) override
        {
            if (m_calls++ > 0)
                throw std::runtime_error("read error");
            const std::string text = "/\nS\n";
            std::memcpy(buffer, text.data(), std::min<size_t>(text.size(), static_cast<size_t>(count)));
            return static_cast<int>(text.size());
        }

    private:
        int m_calls = 0;
    } failing;
    JobTable table = OldJobTable(128);
    TextModeReader reader(failing);
    EXPECT_THROW(ReadJobScript(reader, table), std::runtime_error);
}

}  // namespace
