#include "command_line.h"

bool ParseScriptArgument(const char* commandLine, CString& argument)
{
    CString line(commandLine);
    line.TrimRight();
    line.TrimLeft();

    CString rest;
    if (line.GetLength() > 0 && line[0] == '"') {
        // A quoted program path ends at its closing quote; without one,
        // the whole line is the program path and there is no argument.
        const int closing = line.Find('"', 1);
        rest = closing < 0 ? CString() : line.Mid(closing + 1);
    } else {
        const int blank = line.Find(' ');
        if (blank < 0)
            return false;
        rest = line.Mid(blank + 1);
    }

    rest.TrimLeft();
    argument = rest;
    if (argument.IsEmpty())
        return false;
    if (argument[0] == '"') {
        // A quoted path ends at its closing quote; anything after it is not
        // part of the path. Without a closing quote the rest is the path.
        const int closing = argument.Find('"', 1);
        argument = closing < 0 ? argument.Mid(1) : argument.Mid(1, closing - 1);
        argument.TrimLeft();
    }
    return true;
}
