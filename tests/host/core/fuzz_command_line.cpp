// Fuzz target: taking the script argument out of a command line, and the
// path handling a typed path meets: splitting it into its parts and into
// the folder levels to create. The first byte picks the code page the
// checks run under; the text is UTF-8 whatever the code page, so every
// answer must be the same under the other one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "assoc_values.h"
#include "code_page.h"
#include "command_line.h"
#include "dest_folders.h"
#include "mbcs_text.h"
#include "path_split.h"

namespace {

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// True when `pos` is where a whole character of `text` starts, or its end.
bool OnBoundary(const std::string& text, size_t pos)
{
    const int length = static_cast<int>(text.size());
    int i = 0;
    while (i < length && static_cast<size_t>(i) < pos)
        i += CharBytesMb(text.data(), length, i);
    return static_cast<size_t>(i) == pos;
}

struct Answers {
    bool found;
    std::string argument;
    std::string drive, folder, name, ext;
    std::vector<std::string> levels;
    bool operator==(const Answers& other) const
    {
        return found == other.found && argument == other.argument && drive == other.drive &&
               folder == other.folder && name == other.name && ext == other.ext && levels == other.levels;
    }
};

Answers AnswersUnder(unsigned codePage, const std::string& line, const std::string& text)
{
    CodePageScope scope(codePage);
    Answers answers;
    CString argument;
    answers.found = ParseScriptArgument(line.c_str(), argument);
    answers.argument = argument.str();
    const PathParts parts = SplitPath(text.c_str());
    answers.drive = parts.drive.str();
    answers.folder = parts.folder.str();
    answers.name = parts.name.str();
    answers.ext = parts.ext.str();
    answers.levels = DestFolderLevels(text.c_str());
    return answers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const unsigned codePage = data[0] & 1 ? 1252 : 932;
    // The command line is a C string: it ends at its first NUL.
    const std::string line(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string text = line.c_str();
    if (!(AnswersUnder(codePage, line, text) == AnswersUnder(codePage == 932 ? 1252 : 932, line, text)))
        std::abort();
    CodePageScope scope(codePage);

    CString argument("<unchanged>");
    const bool found = ParseScriptArgument(line.c_str(), argument);
    if (!found && !(argument == "<unchanged>" || argument.IsEmpty()))
        std::abort();
    if (found) {
        // The argument is a piece of the line, without white space in front.
        if (!argument.IsEmpty() && IsWhiteSpace(argument[0]))
            std::abort();
        if (text.find(argument.str()) == std::string::npos)
            std::abort();
    }

    // The shell's command line for a script, built from the registrar's
    // command value, gives back the script path. The program path is the
    // text up to the first NUL, the script path the text after it. Any
    // bytes but a quote: the quotes are found as whole characters after
    // any byte, also a lead byte cut short just before them.
    const size_t cut = line.find('\0');
    const std::string exe = text;
    const std::string script = cut == std::string::npos ? std::string() : line.substr(cut + 1).c_str();
    if (exe.find('"') == std::string::npos && script.find('"') == std::string::npos) {
        std::string shell = ScriptCommandValue(exe.c_str()).str();
        shell.replace(shell.rfind("%1"), 2, script);
        CString scriptArgument;
        CString expected(script.c_str());
        expected.TrimLeft();
        if (!ParseScriptArgument(shell.c_str(), scriptArgument) || !(scriptArgument == expected))
            std::abort();
    }

    // The four parts of a split path put together give the path again.
    const PathParts parts = SplitPath(text.c_str());
    if ((parts.drive + parts.folder + parts.name + parts.ext).str() != text)
        std::abort();
    if (parts.ext.GetLength() > 0 && parts.ext[0] != '.')
        std::abort();
    // The parts never end inside a character.
    const size_t driveEnd = parts.drive.str().size();
    const size_t folderEnd = driveEnd + parts.folder.str().size();
    if (!OnBoundary(text, driveEnd) || !OnBoundary(text, folderEnd) ||
        !OnBoundary(text, folderEnd + parts.name.str().size()))
        std::abort();

    // Folder levels grow, each is the start of the text, and each ends
    // before a whole-character backslash or at the end of the text.
    const int length = static_cast<int>(text.size());
    size_t previous = 0;
    for (const std::string& level : DestFolderLevels(text.c_str())) {
        if (level.size() <= previous || text.compare(0, level.size(), level) != 0)
            std::abort();
        const int end = static_cast<int>(level.size());
        if (end < length && FindCharMb(text.data(), length, '\\', end) != end)
            std::abort();
        previous = level.size();
    }
    return 0;
}
