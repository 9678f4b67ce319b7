// Fuzz target: taking the script argument out of a command line, and the
// path handling a typed path meets: splitting it into its parts and into
// the folder levels to create. The first byte picks the code page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "assoc_values.h"
#include "code_page.h"
#include "command_line.h"
#include "dest_folders.h"
#include "lead_byte.h"
#include "mbcs_text.h"
#include "path_split.h"

namespace {

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A path a file system can hold: no quote, and under a double-byte code
// page every lead byte followed by a trail byte (0x40-0x7E, 0x80-0xFC).
bool IsPlausiblePath(const std::string& path)
{
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '"')
            return false;
        if (IsLeadByte(static_cast<unsigned char>(path[i]))) {
            if (++i == path.size())
                return false;
            const unsigned char trail = static_cast<unsigned char>(path[i]);
            if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CodePageScope scope(data[0] & 1 ? 1252 : 932);
    // The command line is a C string: it ends at its first NUL.
    const std::string line(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string text = line.c_str();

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
    // text up to the first NUL, the script path the text after it.
    const size_t cut = line.find('\0');
    const std::string exe = text;
    const std::string script = cut == std::string::npos ? std::string() : line.substr(cut + 1).c_str();
    if (IsPlausiblePath(exe) && IsPlausiblePath(script)) {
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
