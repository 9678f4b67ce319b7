// Taking the script argument out of hostile command lines, under both
// code pages.
#include <gtest/gtest.h>

#include <string>

#include "assoc_values.h"
#include "code_page.h"
#include "command_line.h"

namespace {

const char kUnchanged[] = "<unchanged>";

TEST(CommandLineHostTest, HostileCommandLines)
{
    struct Case {
        std::string line;
        int result;
        std::string argument;  // kUnchanged: left as it was, or emptied
    };
    const std::string longPath = "D:\\" + std::string(1 << 20, '\x95');
    const Case cases[] = {
        { "", 0, kUnchanged },
        { " \t\r\n\v\f", 0, kUnchanged },
        { "\"", 0, kUnchanged },
        { "\"\"", 0, kUnchanged },
        { "\"C:\\P F\\Z.EXE\"", 0, kUnchanged },
        { "\"C:\\P F\\Z.EXE D:\\a.ZLT", 0, kUnchanged },        // program path never closed
        { "Z.EXE\tD:\\a.ZLT", 0, kUnchanged },                  // a tab is no separator
        { "Z.EXE \"", 1, "" },                                   // argument opened, never closed
        { "Z.EXE \"  \"", 1, "" },
        { "\"Z.EXE\"D:\\a.ZLT", 1, "D:\\a.ZLT" },
        { "\"Z.EXE\"  \"D:\\a.ZLT\" extra", 1, "D:\\a.ZLT" },
        { "Z.EXE ..\\..\\x", 1, "..\\..\\x" },
        { "Z.EXE \\\\host\\share\\x.ZLT", 1, "\\\\host\\share\\x.ZLT" },
        { "Z.EXE CON", 1, "CON" },
        { "Z.EXE a.ZLT. ", 1, "a.ZLT." },                       // trailing blanks go, the point stays
        { "\"C:\\\x95\x5C\\Z.EXE\"  \"D:\\\x95\x5C\"", 1, "D:\\\x95\x5C" },  // 表 in both paths
        { "Z.EXE \x95", 1, "\x95" },                             // a lead byte as the last byte
        { "Z.EXE " + longPath, 1, longPath },
    };
    for (unsigned codePage : { 932u, 1252u }) {
        CodePageScope scope(codePage);
        for (const Case& c : cases) {
            CString argument(kUnchanged);
            EXPECT_EQ(c.result != 0, ParseScriptArgument(c.line.c_str(), argument)) << codePage << " " << c.line.substr(0, 40);
            if (c.argument == kUnchanged)
                EXPECT_TRUE(argument == kUnchanged || argument.IsEmpty()) << codePage << " " << c.line.substr(0, 40);
            else
                EXPECT_EQ(c.argument, argument.str()) << codePage << " " << c.line.substr(0, 40);
        }
    }
}

TEST(CommandLineHostTest, AQuoteAfterAMultibyteCharacterClosesTheArgument)
{
    // The command line is UTF-8 (taken in UTF-16 from the system): no byte
    // of a character is a quote, so the quote after one closes the
    // argument, and a stray byte before it stands alone, under any code page.
    for (const unsigned codePage : { 932u, 1252u }) {
        CodePageScope scope(codePage);
        CString argument;
        EXPECT_TRUE(ParseScriptArgument("Z.EXE \"D:\\\xC3\" x", argument));
        EXPECT_EQ("D:\\\xC3", argument.str());
        EXPECT_TRUE(ParseScriptArgument("Z.EXE \"D:\\表\" x", argument));
        EXPECT_EQ("D:\\表", argument.str());
    }
}

TEST(CommandLineHostTest, TheShellsCommandLineGivesBackTheScriptPath)
{
    // The registrar's command value with %1 replaced by the script path, as
    // the shell starts the copy tool, yields that path (less leading blanks).
    struct Case {
        const char* exe;
        const char* script;
        const char* argument;
    };
    const Case cases[] = {
        { "C:\\Program Files\\Tools\\ZELTRA.EXE", "D:\\Jobs\\night run.ZLT", "D:\\Jobs\\night run.ZLT" },
        { "C:\\\x95\x5C\\ZELTRA.EXE", "D:\\\x95\x5C\\\x95\x5C.ZLT", "D:\\\x95\x5C\\\x95\x5C.ZLT" },
        { "ZELTRA.EXE", "\\\\host\\share\\..\\x.ZLT ", "\\\\host\\share\\..\\x.ZLT " },
        { "", "  a.ZLT", "a.ZLT" },
        { "C:\\Z.EXE", "", "" },
        // The command line as the program takes it now, in UTF-8: a path the
        // code page cannot hold, and one whose last character (あ, E3 81 82)
        // ends in bytes that Shift-JIS would pair with the closing quote.
        { "C:\\Tools\\ZELTRA.EXE", "S:\\Çafé한😀\\JOBS.ZLT", "S:\\Çafé한😀\\JOBS.ZLT" },
        { "C:\\写真\\ZELTRA.EXE", "D:\\ジョブ\\あ", "D:\\ジョブ\\あ" },
    };
    for (unsigned codePage : { 932u, 1252u }) {
        CodePageScope scope(codePage);
        for (const Case& c : cases) {
            std::string line = ScriptCommandValue(c.exe).str();
            line.replace(line.find("%1"), 2, c.script);
            CString argument;
            EXPECT_TRUE(ParseScriptArgument(line.c_str(), argument)) << codePage << " " << line;
            EXPECT_EQ(c.argument, argument.str()) << codePage << " " << line;
        }
    }
}

}  // namespace
