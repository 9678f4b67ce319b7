// Which encoding a job script is in. A script is plain text from any editor:
// UTF-8 (with or without a byte-order mark), or the ANSI code page (Shift-JIS
// on a Japanese system), as scripts always were. Portable.
#pragma once

#include <cstddef>
#include <string>

enum class ScriptEncoding { Utf8, CodePage };

// True when bytes[0..length) is well-formed UTF-8: every sequence complete
// and in its shortest form, no surrogate (ED A0..ED BF), nothing above
// U+10FFFF, no continuation byte without its lead byte.
bool IsWellFormedUtf8(const char* bytes, size_t length);

// What a script file says, and in which encoding.
struct ScriptText {
    ScriptEncoding encoding;
    // The lines of the script: the file's bytes up to the Ctrl-Z that ends
    // a text file, without a UTF-8 byte-order mark.
    std::string lines;
};

// Decides on the whole text at once: a text that is well-formed UTF-8 after
// an optional byte-order mark is UTF-8; any other text is in the code page
// (a Shift-JIS text is almost never well-formed UTF-8, see the README).
ScriptText ScriptTextOf(const std::string& fileBytes);
