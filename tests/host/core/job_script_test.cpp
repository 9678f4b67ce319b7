// The job-script reader over hostile scripts: byte-order marks, NUL bytes,
// CR-only line ends, Ctrl-Z, lines of megabytes, paths cut at 510 bytes in
// the middle of a double-byte or a UTF-8 character, and more jobs than the
// table holds; and which path lines go through the code page's conversion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_page.h"
#include "job_table.h"

namespace {

// Stands for the code page's conversion to UTF-8: marks the path lines it
// was given, and exactly what it was given.
std::string Marked(const std::string& bytes)
{
    return "[" + bytes + "]";
}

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

void Check(const Case& c, unsigned codePage = 932)
{
    CodePageScope scope(codePage);
    JobTable table = OldJobTable(128);
    EXPECT_EQ(c.result, ReadJobScript(c.script, table, Marked)) << c.what << ", code page " << codePage;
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
        { "megabyte option line", "/" + std::string(1 << 20, 'x') + "N\nS\nD\n", 0, { { 0, 1, "S", "D" } } },
        { "megabyte path line", "/\n" + std::string(1 << 20, 's') + "\n", kInvalidJobScript, {} },
        { "130 jobs, then garbage", Repeat("/r\nS\nD\n", 130) + "garbage\n", 127,
          std::vector<Job>(128, Job{ 1, 1, "S", "D" }) },
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(JobScriptHostTest, CodePageLinesAreConvertedAndUtf8LinesAreNot)
{
    const std::string hyou = "\x95\\";       // 表 in Shift-JIS
    const std::string hyouUtf8 = "\xE8\xA1\xA8";  // 表 in UTF-8
    const Case cases[] = {
        { "Shift-JIS paths", "/\r\nC:\\" + hyou + "\r\nA:\\" + hyou + "\r\n", 0,
          { { 0, 1, Marked("C:\\" + hyou), Marked("A:\\" + hyou) } } },
        { "UTF-8 paths", "/\r\nC:\\" + hyouUtf8 + "\r\nA:\\" + hyouUtf8 + "\r\n", 0,
          { { 0, 1, "C:\\" + hyouUtf8, "A:\\" + hyouUtf8 } } },
        { "UTF-8 with a byte-order mark", "\xEF\xBB\xBF/\r\nC:\\" + hyouUtf8 + "\r\nA:\\\r\n", 0,
          { { 0, 1, "C:\\" + hyouUtf8, "A:\\" } } },
        { "a byte-order mark before Shift-JIS is no option line",
          "\xEF\xBB\xBF/\r\nC:\\" + hyou + "\r\nA:\\\r\n", kInvalidJobScript, {} },
        // A path that is missing keeps what the table held, unconverted.
        { "Shift-JIS script ending after the source line", "/\n" + hyou + "\n", 0,
          { { 0, 1, Marked(hyou), "OLD DEST" } } },
        { "empty Shift-JIS path line", "/\n\nA:\\" + hyou + "\n", 0, { { 0, 1, Marked(""), Marked("A:\\" + hyou) } } },
    };
    for (const Case& c : cases) {
        Check(c, 932);
        Check(c, 1252);
    }
}

TEST(JobScriptHostTest, PathLinesAreCutAt510BytesOfTheScriptsOwnEncoding)
{
    const std::string a509(509, 'a');
    std::string hyou255, hyouUtf8170;
    for (int i = 0; i < 255; ++i)
        hyou255 += "\x95\\";  // 表 in Shift-JIS, 510 bytes
    for (int i = 0; i < 170; ++i)
        hyouUtf8170 += "\xE8\xA1\xA8";  // 表 in UTF-8, 510 bytes
    const Case cases[] = {
        // Converted only once cut: a whole 510-byte line, however long in UTF-8.
        { "Shift-JIS line of 510 bytes", "/\n" + hyou255 + "\nD\n", 0, { { 0, 1, Marked(hyou255), Marked("D") } } },
        { "UTF-8 line of 510 bytes", "/\n" + hyouUtf8170 + "\nD\n", 0, { { 0, 1, hyouUtf8170, "D" } } },
        { "cut inside a double-byte character", "/\n" + a509 + "\x95\\\n/O\nS\nD\n", 1,
          { { 0, 1, Marked(a509 + "\x95"), Marked("\\") }, { 0, 0, Marked("S"), Marked("D") } } },
        { "cut inside a UTF-8 character", "/\n" + a509 + "\xE8\xA1\xA8\n/O\nS\nD\n", 1,
          { { 0, 1, a509 + "\xE8", "\xA1\xA8" }, { 0, 0, "S", "D" } } },
        { "UTF-8 line of 511 bytes", "/\n" + hyouUtf8170 + "x\nD\n", kInvalidJobScript, { { 0, 1, hyouUtf8170, "x" } } },
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(JobScriptHostTest, OptionLettersCountOnlyAsWholeCharacters)
{
    // In the code page, R as the second byte of a double-byte character
    // (0x82 0x52) is no R. (0x82 alone is no UTF-8: these are code-page
    // scripts, their paths converted.)
    const Case cp932[] = {
        { "trail R", "/\x82R\nS\nD\n", 0, { { 0, 1, "[S]", "[D]" } } },
        { "trail r", "/\x82r\nS\nD\n", 0, { { 0, 1, "[S]", "[D]" } } },
        { "trail O after a letter R", "/R\x82O\nS\nD\n", 0, { { 1, 1, "[S]", "[D]" } } },
        { "lead byte last", "/O\x82\nS\nD\n", 0, { { 0, 0, "[S]", "[D]" } } },
    };
    for (const Case& c : cp932)
        Check(c, 932);
    const Case cp1252[] = {
        { "no lead bytes: R", "/\x82R\nS\nD\n", 0, { { 1, 1, "[S]", "[D]" } } },
        { "no lead bytes: r", "/\x82r\nS\nD\n", 0, { { 1, 1, "[S]", "[D]" } } },
        { "no lead bytes: O", "/R\x82O\nS\nD\n", 0, { { 1, 0, "[S]", "[D]" } } },
    };
    for (const Case& c : cp1252)
        Check(c, 1252);
    // In UTF-8 every ASCII byte is a character of its own: stepping as
    // Shift-JIS would take 82 52 of あR (E3 81 82 52) for one character.
    const Case utf8[] = {
        { "R after あ", "/\xE3\x81\x82R\nS\nD\n", 0, { { 1, 1, "S", "D" } } },
        { "o after ソ", "/\xE3\x82\xBDo\nS\nD\n", 0, { { 0, 0, "S", "D" } } },
        { "n after 表, O before", "/O\xE8\xA1\xA8n\nS\nD\n", 0, { { 0, 1, "S", "D" } } },
    };
    for (const Case& c : utf8) {
        Check(c, 932);
        Check(c, 1252);
    }

    for (ScriptEncoding encoding : { ScriptEncoding::Utf8, ScriptEncoding::CodePage }) {
        bool restore = true, newerOnly = false;
        ParseOptionLine("", 0, encoding, &restore, &newerOnly);  // nothing to read, nothing past it
        EXPECT_FALSE(restore);
        EXPECT_TRUE(newerOnly);
    }
}

TEST(JobScriptHostTest, StopsAtTheTableCapacity)
{
    // A table of two entries in one exact heap block: a third job must not
    // be written, nor its broken line read.
    JobTable table = OldJobTable(2);
    EXPECT_EQ(1, ReadJobScript(Repeat("/RO\nS\nD\n", 2) + "no option line\n", table, Marked));
    EXPECT_TRUE(table[1].restore);
    EXPECT_FALSE(table[1].newerOnly);
}

}  // namespace
