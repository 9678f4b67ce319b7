#include "script_encoding.h"

namespace {

const char kCtrlZ = '\x1A';
const char kByteOrderMark[] = "\xEF\xBB\xBF";
const size_t kByteOrderMarkLength = 3;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The number of continuation bytes after `lead`, and the range its first
// one must lie in (which rules out overlong forms, surrogates and code
// points above U+10FFFF); -1 for a byte that starts no sequence.
int ContinuationsAfter(unsigned char lead, unsigned char* low, unsigned char* high)
{
    *low = 0x80;
    *high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 1;
    if (lead == 0xE0)
        *low = 0xA0;
    else if (lead == 0xED)
        *high = 0x9F;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 2;
    if (lead == 0xF0)
        *low = 0x90;
    else if (lead == 0xF4)
        *high = 0x8F;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 3;
    return -1;  // a stray continuation byte, C0, C1 or F5 to FF
}

}  // namespace

bool IsWellFormedUtf8(const char* bytes, size_t length)
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    while (i < length) {
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        unsigned char low = 0, high = 0;
        const int continuations = ContinuationsAfter(s[i], &low, &high);
        if (continuations < 0 || length - i - 1 < static_cast<size_t>(continuations))
            return false;
        if (s[i + 1] < low || s[i + 1] > high)
            return false;
        for (int k = 2; k <= continuations; ++k) {
            if (!IsContinuation(s[i + static_cast<size_t>(k)]))
                return false;
        }
        i += 1 + static_cast<size_t>(continuations);
    }
    return true;
}

ScriptText ScriptTextOf(const std::string& fileBytes)
{
    // Text mode ends the file at a Ctrl-Z: what follows is no part of the
    // script and has no say in its encoding.
    std::string text = fileBytes.substr(0, fileBytes.find(kCtrlZ));
    const size_t mark = text.compare(0, kByteOrderMarkLength, kByteOrderMark) == 0 ? kByteOrderMarkLength : 0;
    if (IsWellFormedUtf8(text.data() + mark, text.size() - mark))
        return { ScriptEncoding::Utf8, text.substr(mark) };
    return { ScriptEncoding::CodePage, std::move(text) };
}
