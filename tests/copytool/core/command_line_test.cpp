// Taking the job-script path out of the process command line.
#include <gtest/gtest.h>

#include <string>

#include "command_line.h"

namespace {

TEST(CommandLineTest, ScriptArgumentOfEveryKindOfCommandLine)
{
    const char* const kUnchanged = "<unchanged>";
    struct Case {
        const char* line;
        int result;
        const char* argument;
    };
    const Case cases[] = {
        { "ZELTRA.EXE", 0, kUnchanged },
        { "C:\\TOOLS\\ZELTRA.EXE   ", 0, kUnchanged },
        { "\"C:\\Program Files\\Tools\\ZELTRA.EXE\"", 0, "" },
        { "\"C:\\Program Files\\Tools\\ZELTRA.EXE\"  \"D:\\Jobs\\night run.ZLT\"", 1, "D:\\Jobs\\night run.ZLT" },
        { "C:\\TOOLS\\ZELTRA.EXE D:\\Jobs\\night run.ZLT", 1, "D:\\Jobs\\night run.ZLT" },
        { "C:\\TOOLS\\ZELTRA.EXE   \" D:\\Jobs\\a.ZLT\"", 1, "D:\\Jobs\\a.ZLT" },
        { "C:\\Program Files\\ZELTRA.EXE D:\\a.ZLT", 1, "Files\\ZELTRA.EXE D:\\a.ZLT" },
        { "ZELTRA.EXE \"\"", 1, "" },
        { "C:\\TOOLS\\ZELTRA.EXE\tD:\\a.ZLT", 0, kUnchanged },
        // White space of every kind around the line and the argument.
        { " \t\r\n\v\fZELTRA.EXE \t\v\fD:\\a.ZLT \t\r\n\v\f", 1, "D:\\a.ZLT" },
        { "\"C:\\Z.EXE\"D:\\a.ZLT", 1, "D:\\a.ZLT" },
        { "\"C:\\Z.EXE\"\t\"D:\\a.ZLT\"\r\n", 1, "D:\\a.ZLT" },
        // A quoted argument without its closing quote runs to the end of the line.
        { "ZELTRA.EXE \"D:\\Jobs\\a.ZLT", 1, "D:\\Jobs\\a.ZLT" },
        { "ZELTRA.EXE \"", 1, "" },
        // A quoted argument followed by more text is cut at its closing quote.
        { "ZELTRA.EXE \"D:\\a.ZLT\" extra", 1, "D:\\a.ZLT" },
        { "\"C:\\Z.EXE\"  \"D:\\a.ZLT\" \"E:\\b.ZLT\"", 1, "D:\\a.ZLT" },
        // A quoted program path without its closing quote leaves no argument.
        { "\"C:\\Program Files\\ZELTRA.EXE D:\\a.ZLT", 0, "" },
        // Names stay whole: 表 (95 5C in code page 932, whose second byte is
        // a backslash's code) and é, which that code page cannot hold.
        { "ZELTRA.EXE D:\\表.ZLT", 1, "D:\\表.ZLT" },
        { "ZELTRA.EXE \"D:\\café\\表 run.ZLT\"", 1, "D:\\café\\表 run.ZLT" },
        { "", 0, kUnchanged },
        { "   ", 0, kUnchanged },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.line + "]");
        CString argument(kUnchanged);
        EXPECT_EQ(c.result != 0, ParseScriptArgument(c.line, argument));
        EXPECT_STREQ(c.argument, argument);
    }
}

}  // namespace
