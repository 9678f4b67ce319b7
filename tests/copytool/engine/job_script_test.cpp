// Job scripts: the option letters, real script files loaded by the job
// runner, scripts in UTF-8 and in Shift-JIS naming folders outside ASCII,
// and the program started with a script it cannot use.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "dialog_driver.h"
#include "job_runner.h"
#include "job_script.h"
#include "program_driver.h"
#include "resource.h"
#include "runner_fixture.h"
#include "scripted_view.h"
#include "temp_folder.h"

namespace {

TEST(JobScriptTest, OptionLetters)
{
    struct Case {
        std::string line;
        int restore;
        int newerOnly;
    };
    const Case cases[] = {
        { "/", 0, 1 },
        { "/N", 0, 1 },
        { "/O", 0, 0 },
        { "/ON", 0, 1 },
        { "/NO", 0, 1 },
        { "/R", 1, 1 },
        { "/RO", 1, 0 },
        { "/RON", 1, 1 },
        { "/ro", 1, 0 },
        { "/o", 0, 0 },
        { "/r", 1, 1 },
        { "/NEWER", 1, 1 },
        { "/ job one", 0, 1 },
        { "/ copy everything", 1, 1 },
        { "/ xyz 123 !", 0, 1 },
        // In the code page (932 here), double-byte characters whose second
        // bytes are R, O, N (コ グ ク) and r, o (ビ バ) hold none of the
        // letters, in any case.
        { "/\x83\x52\x83\x4F\x83\x4E", 0, 1 },
        { "/\x83\x72\x83\x6F", 0, 1 },
        { "/\x83\x4F" "o", 0, 0 },
        { std::string("/\0r", 3), 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        bool restore = false;
        bool newerOnly = false;
        ParseOptionLine(c.line.data(), static_cast<int>(c.line.size()), ScriptEncoding::CodePage, &restore, &newerOnly);
        EXPECT_EQ(c.restore != 0, restore);
        EXPECT_EQ(c.newerOnly != 0, newerOnly);
    }
}

class JobScriptLoadTest : public ::testing::Test {
protected:
    // Loads `bytes` as a script file the way the program's start-up does;
    // the index of the last job to run.
    int Load(const std::string& bytes)
    {
        WriteBytes(script, bytes);
        return LoadFrom(script);
    }
    int LoadFrom(const std::string& path)
    {
        runner->LoadScript(path);
        return runner->LastJob();
    }
    bool Scripted() const { return runner->Scripted(); }
    const JobEntry& Job(int job) const { return runner->Jobs()[static_cast<size_t>(job)]; }
    std::string Source(int job) const { return Job(job).source; }
    std::string Dest(int job) const { return Job(job).dest; }
    // A runner that has loaded nothing yet.
    void NewRunner() { runner.reset(new JobRunner(view)); }

    ScriptedView view;
    std::unique_ptr<JobRunner> runner{ new JobRunner(view) };
    TempFolder temp;
    const std::string script = temp / "jobs.ZLT";
};

TEST_F(JobScriptLoadTest, TwoJobsWithEitherLineEnd)
{
    for (const std::string end : { "\r\n", "\n" }) {
        SCOPED_TRACE(end == "\n" ? "LF" : "CR LF");
        const std::string text = "/" + end + "C:\\DATA\\REPORTS" + end + "D:\\BACKUP\\REPORTS" + end +
                                 "/O" + end + "C:\\DATA\\MAIL" + end + "D:\\BACKUP\\MAIL" + end;
        EXPECT_EQ(1, Load(text));
        EXPECT_TRUE(Scripted());
        EXPECT_EQ("C:\\DATA\\REPORTS", Source(0));
        EXPECT_EQ("D:\\BACKUP\\REPORTS", Dest(0));
        EXPECT_FALSE(Job(0).restore);
        EXPECT_TRUE(Job(0).newerOnly);
        EXPECT_EQ("C:\\DATA\\MAIL", Source(1));
        EXPECT_EQ("D:\\BACKUP\\MAIL", Dest(1));
        EXPECT_FALSE(Job(1).restore);
        EXPECT_FALSE(Job(1).newerOnly);
    }
}

TEST_F(JobScriptLoadTest, ShortScripts)
{
    struct Case {
        const char* name;
        std::string text;
        int result;
        std::string source;
        std::string dest;
    };
    const Case cases[] = {
        { "empty file", "", -1, "", "" },
        { "one job", "/R\r\nA\r\nB\r\n", 0, "A", "B" },
        { "last line without line end", "/R\r\nA\r\nB", 0, "A", "B" },
        { "ends after the option line", "/R\r\n", 0, "", "" },
        { "ends after the source line", "/R\r\nA\r\n", 0, "A", "" },
        { "Ctrl-Z ends the file", "/R\r\nA\r\nB\r\n\x1A" "garbage\r\n", 0, "A", "B" },
        { "Ctrl-Z inside a line", "/R\r\nA\x1A" "B\r\nC\r\n", 0, "A", "" },
        { "Ctrl-Z first", "\x1A/R\r\nA\r\nB\r\n", -1, "", "" },
        { "blanks kept", "/R\r\n  C:\\A B  \r\n\tD:\\ \r\n", 0, "  C:\\A B  ", "\tD:\\ " },
        { "lone CR stays in a path", "/R\r\nA\rB\r\nC\r\n", 0, "A\rB", "C" },
        { "control bytes kept", "/R\r\n\x01\x7F\r\n\x1B\r\n", 0, "\x01\x7F", "\x1B" },
        // Shift-JIS 表ソ (each ending in 5C) and a full-width space, in UTF-8 for the program.
        { "Shift-JIS", "/R\r\n\x95\x5C\x83\x5C\r\n\x81\x40\r\n", 0, "表ソ", "\u3000" },
        { "UTF-8", "/R\r\n表ソ\r\n\u3000\r\n", 0, "表ソ", "\u3000" },
        { "UTF-8 after a byte-order mark", "\xEF\xBB\xBF/R\r\nÇafé\r\n😀\r\n", 0, "Çafé", "😀" },
        { "a NUL ends the path", std::string("/R\r\nA\0B\r\nC\r\n", 12), 0, "A", "C" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewRunner();
        EXPECT_EQ(c.result, Load(c.text));
        EXPECT_TRUE(Scripted());
        EXPECT_EQ(c.source, Source(0));
        EXPECT_EQ(c.dest, Dest(0));
        if (c.result == 0) {
            EXPECT_TRUE(Job(0).restore);
        }
    }
}

TEST_F(JobScriptLoadTest, InvalidScriptsAreNotUsed)
{
    const std::string job = "/\r\nA\r\nB\r\n";
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        { "empty line after the last job", job + "\r\n" },
        { "LF alone after the last job", job + "\n" },
        { "blank before the slash", " /\r\nA\r\nB\r\n" },
        { "byte-order mark before Shift-JIS", "\xEF\xBB\xBF/\r\n\x95\x5C\r\nB\r\n" },
        { "two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF/\r\nA\r\nB\r\n" },
        { "text where an option line belongs", job + "C:\\DATA\r\nD:\\\r\n" },
        { "NUL before the slash", std::string("\0/\r\nA\r\nB\r\n", 10) },
        { "second job broken", job + "/O\r\nA\r\nB\r\nX\r\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(0, Load(c.text));
        EXPECT_FALSE(Scripted());
    }
}

TEST_F(JobScriptLoadTest, At510BytesAPathLineIsCutAndGoesOnAsTheNextLine)
{
    const std::string path510(510, 'S');
    // Exactly 510 bytes: within the limit, its own line end is not a line of its own.
    EXPECT_EQ(0, Load("/\r\n" + path510 + "\r\n" + std::string(510, 'D') + "\n"));
    EXPECT_TRUE(Scripted());
    EXPECT_EQ(path510, Source(0));
    EXPECT_EQ(std::string(510, 'D'), Dest(0));

    // The same with a NUL inside: the path ends there, the line still at its line end.
    EXPECT_EQ(0, Load("/\r\n" + std::string("A\0", 2) + std::string(508, 'S') + "\r\nD\r\n"));
    EXPECT_TRUE(Scripted());
    EXPECT_EQ("A", Source(0));
    EXPECT_EQ("D", Dest(0));

    EXPECT_EQ(0, Load("/\r\n" + std::string(509, 'S') + "\r\nD\r\n"));
    EXPECT_EQ(std::string(509, 'S'), Source(0));
    EXPECT_EQ("D", Dest(0));

    // The rest of a long source line becomes the destination; the real
    // destination line is then read where an option line belongs.
    EXPECT_EQ(0, Load("/\r\n" + path510 + "tail\r\nD:\\\r\n"));
    EXPECT_FALSE(Scripted());
    EXPECT_EQ(path510, Source(0));
    EXPECT_EQ("tail", Dest(0));

    // The rest of a long destination line is the next option line.
    EXPECT_EQ(1, Load("/\r\nA\r\n" + std::string(510, 'D') + "/RO\r\nC\r\nE\r\n"));
    EXPECT_TRUE(Scripted());
    EXPECT_EQ(std::string(510, 'D'), Dest(0));
    EXPECT_TRUE(Job(1).restore);
    EXPECT_FALSE(Job(1).newerOnly);
    EXPECT_EQ("C", Source(1));
    EXPECT_EQ("E", Dest(1));
}

TEST_F(JobScriptLoadTest, LinesOfMegabytesAreSafe)
{
    // An option line has no limit: the O at its very end counts.
    EXPECT_EQ(0, Load("/" + std::string(3 << 20, 'x') + "O\r\nA\r\nB\r\n"));
    EXPECT_TRUE(Scripted());
    EXPECT_FALSE(Job(0).newerOnly);
    EXPECT_EQ("A", Source(0));
    EXPECT_EQ("B", Dest(0));

    // A path of megabytes is cut into 510-byte lines, the third of which is no option line.
    EXPECT_EQ(0, Load("/\r\n" + std::string(2 << 20, 'A') + "\r\nB\r\n"));
    EXPECT_FALSE(Scripted());
    EXPECT_EQ(std::string(510, 'A'), Source(0));
    EXPECT_EQ(std::string(510, 'A'), Dest(0));
}

TEST_F(JobScriptLoadTest, At128JobsTheRestIsNotRead)
{
    std::string text;
    for (int i = 0; i < 128; ++i)
        text += (i % 2 ? "/R\r\n" : "/O\r\n") + std::to_string(i) + "S\r\n" + std::to_string(i) + "D\r\n";
    EXPECT_EQ(127, Load(text + "malformed\r\n\r\n"));
    EXPECT_TRUE(Scripted());
    EXPECT_EQ("127S", Source(127));
    EXPECT_EQ("127D", Dest(127));
    EXPECT_TRUE(Job(127).restore);
    EXPECT_FALSE(Job(0).newerOnly);
    EXPECT_EQ(127, Load(text + "/\r\nS\r\nD\r\n/\r\nS\r\nD\r\n"));
}

TEST_F(JobScriptLoadTest, ScriptThatCannotBeOpenedIsNotUsed)
{
    WriteBytes(script, "/\r\nA\r\nB\r\n");
    // A path over 511 characters that would name the script.
    std::string longPath = temp.Path();
    while (longPath.size() < 600)
        longPath += "\\.";
    longPath += "\\jobs.ZLT";
    const std::string paths[] = { temp / "missing.ZLT", temp.Path(), "", longPath };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path.substr(0, 80));
        EXPECT_EQ(0, LoadFrom(path));
        EXPECT_FALSE(Scripted());
    }
    // A line feed at the end of the path is not part of the name.
    EXPECT_EQ(0, LoadFrom(script + "\n"));
    EXPECT_TRUE(Scripted());
    EXPECT_EQ("A", Source(0));
}

TEST_F(JobScriptLoadTest, ReadErrorMakesTheScriptUnused)
{
    // A file that opens but cannot be read: the process's own memory file,
    // whose first page is not mapped.
    const char* const unreadable = "Z:\\proc\\self\\mem";
    const HANDLE probe = CreateFileA(unreadable, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, probe);
    char byte;
    DWORD read = 0;
    const BOOL readable = ReadFile(probe, &byte, 1, &read, nullptr);
    CloseHandle(probe);
    ASSERT_FALSE(readable) << "the fixture must fail to read";

    EXPECT_EQ(0, LoadFrom(unreadable));
    EXPECT_FALSE(Scripted());
}

// Scripts whose paths name folders outside ASCII, on a disk of their own:
// the folders and files made and read back by their exact UTF-16 names.
class ScriptEncodingRunTest : public RunnerTest {
protected:
    // `path` (below a drive's root) and the folders above it.
    static void MakeFolders(const std::wstring& path)
    {
        for (size_t end = path.find(L'\\', 3); ; end = path.find(L'\\', end + 1)) {
            const std::wstring folder = path.substr(0, end);
            ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
            if (end == std::wstring::npos)
                break;
        }
    }
    static void WriteExact(const std::wstring& path, const std::string& bytes)
    {
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    static std::string ReadExact(const std::wstring& path)
    {
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return "<missing>";
        std::string bytes(4096, '\0');
        DWORD read = 0;
        ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
        CloseHandle(file);
        bytes.resize(read);
        return bytes;
    }
};

TEST_F(ScriptEncodingRunTest, AScriptInUtf8OrShiftJisCopiesTheFoldersItNames)
{
    struct Case {
        const char* what;
        std::string script;
        std::wstring source;  // made before the run
        std::wstring dest;    // the script's destination, made by the run
    };
    const std::string utf8Job = "/O\r\nS:\\Çafé写真\r\nS:\\Çafé写真\\コピー\r\n";
    const Case cases[] = {
        { "UTF-8", utf8Job, L"S:\\Çafé写真", L"S:\\Çafé写真\\コピー" },
        { "UTF-8 after a byte-order mark", "\xEF\xBB\xBF" + utf8Job, L"S:\\Çafé写真", L"S:\\Çafé写真\\コピー" },
        // S:\写真\表ソ  ->  S:\写真\コピー, in Shift-JIS (表 and ソ end in 5C).
        { "Shift-JIS", "/O\r\nS:\\\x8E\xCA\x90^\\\x95\\\x83\\\r\nS:\\\x8E\xCA\x90^\\\x83R\x83s\x81[\r\n",
          L"S:\\写真\\表ソ", L"S:\\写真\\コピー" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(CreateDisk("script_names", kFloppy));  // empty again
        ASSERT_TRUE(InsertDisk('s', "script_names"));
        MakeFolders(c.source);
        WriteExact(c.source + L"\\ONE.TXT", "one");
        WriteExact(c.source + L"\\表.txt", "hyou");
        const RunResult result = RunScript(c.script);
        EXPECT_EQ(RunEnd::Finished, result.end);
        EXPECT_EQ("one", ReadExact(c.dest + L"\\ONE.TXT"));
        EXPECT_EQ("hyou", ReadExact(c.dest + L"\\表.txt"));
    }
}

TEST(JobScriptProgramTest, ScriptThatCannotBeUsedLeavesTheWindowIdleAndSilent)
{
    TempFolder temp;
    WriteBytes(temp / "bad.ZLT", "C:\\DATA\r\nA:\\\r\n");
    const std::string scripts[] = { temp / "missing.ZLT", temp / "bad.ZLT" };
    for (const std::string& path : scripts) {
        SCOPED_TRACE(path);
        RunningProgram program(ZeltraExePath(), "\"" + path + "\"");
        const HWND window = program.WaitForWindow(L"ZELTRA v.2.7");
        ASSERT_NE(nullptr, window);
        PumpMessages(1500);
        EXPECT_EQ(nullptr, FindMessageBox(program.ProcessId()));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDB_COPY)));
        EXPECT_EQ("", ControlText(window, IDE_SOURCE));
        EXPECT_EQ("", ControlText(window, IDE_DEST));
        EXPECT_EQ("", ControlText(window, IDE_STATUS));
        EXPECT_EQ(0, SendMessageA(GetDlgItem(window, IDL_FILES), LB_GETCOUNT, 0, 0));
        PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_TRUE(program.WaitForExit(10000));
        EXPECT_EQ(1u, program.WindowsSeen());
    }
}

}  // namespace
