#include "job_script.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "lead_byte.h"
#include "text_reader.h"

namespace {

const int kPathLineBuffer = 511;  // 510 bytes of path and the terminator

// The script's lines in memory, handed to the text-mode reader.
class ScriptLines : public ByteSource {
public:
    explicit ScriptLines(const std::string& lines) : m_lines(lines) {}

    int ReadBytes(char* buffer, int count) override
    {
        const size_t n = std::min(m_lines.size() - m_pos, static_cast<size_t>(count));
        std::memcpy(buffer, m_lines.data() + m_pos, n);
        m_pos += n;
        return static_cast<int>(n);
    }

private:
    const std::string& m_lines;
    size_t m_pos = 0;
};

// Length in bytes of the character at line[i] as far as a letter search
// goes. In UTF-8 every byte stands alone: no byte of a multibyte character
// is ASCII. In the code page a lead byte takes the next byte with it, unless
// that is the end of the line or a NUL.
int LetterStep(const char* line, int length, int i, ScriptEncoding encoding)
{
    if (encoding == ScriptEncoding::CodePage && IsLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < length &&
        line[i + 1] != '\0')
        return 2;
    return 1;
}

// Reads one path line into `slot`, keeping at most 510 bytes. At the end
// of the file the slot keeps what it held.
void ReadPathLine(TextModeReader& reader, ScriptEncoding encoding, CodePageToUtf8 toUtf8, std::string& slot)
{
    // The reader ends what it read with a NUL; filled with non-NUL bytes
    // before, the buffer's last NUL tells how many bytes were read, even
    // when the line itself holds NUL bytes.
    char line[kPathLineBuffer];
    std::memset(line, 1, sizeof line);
    if (!reader.ReadLine(line, kPathLineBuffer))
        return;
    int length = kPathLineBuffer - 1;
    while (line[length] != '\0')
        --length;
    if (length > 0 && line[length - 1] == '\n') {
        line[--length] = '\0';
    } else if (length == kPathLineBuffer - 1) {
        // A path of exactly the limit keeps its own line end, which must
        // not be read as an empty line of its own.
        reader.SkipLineEnd();
    }
    const std::string path = line;  // up to a NUL inside the line, as the path is used
    slot = encoding == ScriptEncoding::CodePage ? toUtf8(path) : path;
}

}  // namespace

void ParseOptionLine(const char* line, int length, ScriptEncoding encoding, bool* restore, bool* newerOnly)
{
    bool hasR = false, hasO = false, hasN = false;
    for (int i = 0; i < length; i += LetterStep(line, length, i, encoding)) {
        const char c = line[i] >= 'a' && line[i] <= 'z' ? static_cast<char>(line[i] - 'a' + 'A') : line[i];
        hasR = hasR || c == 'R';
        hasO = hasO || c == 'O';
        hasN = hasN || c == 'N';
    }
    *restore = hasR;
    *newerOnly = !hasO || hasN;
}

int ReadJobScript(const std::string& fileBytes, JobTable& table, CodePageToUtf8 toUtf8)
{
    const ScriptText script = ScriptTextOf(fileBytes);
    ScriptLines lines(script.lines);
    TextModeReader reader(lines);
    int i = 0;
    std::string option;
    while (i < static_cast<int>(table.size())) {
        if (!reader.ReadLine(option))
            break;
        if (option.empty() || option[0] != '/')
            return kInvalidJobScript;
        JobEntry& job = table[static_cast<size_t>(i)];
        ParseOptionLine(option.data(), static_cast<int>(option.size()), script.encoding, &job.restore, &job.newerOnly);
        ReadPathLine(reader, script.encoding, toUtf8, job.source);
        ReadPathLine(reader, script.encoding, toUtf8, job.dest);
        ++i;
    }
    return i - 1;
}
