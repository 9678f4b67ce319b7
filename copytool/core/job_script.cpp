#include "job_script.h"

#include <cstring>
#include <string>

#include "mbcs_text.h"

namespace {

const int kPathLineBuffer = 511;  // 510 bytes of path and the terminator

// Reads one path line into `slot`, keeping at most 510 bytes. At the end
// of the file the slot keeps what it held.
void ReadPathLine(TextModeReader& reader, std::string& slot)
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
    slot = line;  // up to a NUL inside the line, as the path is used
}

}  // namespace

void ParseOptionLine(const char* line, int length, bool* restore, bool* newerOnly)
{
    std::string upper(line, static_cast<size_t>(length));
    MakeUpperMb(&upper[0], length);
    const bool hasR = FindCharMb(upper.data(), length, 'R') >= 0;
    const bool hasO = FindCharMb(upper.data(), length, 'O') >= 0;
    const bool hasN = FindCharMb(upper.data(), length, 'N') >= 0;
    *restore = hasR;
    *newerOnly = !hasO || hasN;
}

int ReadJobScript(TextModeReader& reader, JobTable& table)
{
    int i = 0;
    std::string option;
    while (i < static_cast<int>(table.size())) {
        if (!reader.ReadLine(option))
            break;
        if (option.empty() || option[0] != '/')
            return kInvalidJobScript;
        JobEntry& job = table[static_cast<size_t>(i)];
        ParseOptionLine(option.data(), static_cast<int>(option.size()), &job.restore, &job.newerOnly);
        ReadPathLine(reader, job.source);
        ReadPathLine(reader, job.dest);
        ++i;
    }
    return i - 1;
}
