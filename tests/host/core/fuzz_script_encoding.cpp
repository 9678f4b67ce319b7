// Fuzz target: the UTF-8 test of job scripts against a decoder written the
// other way round (code points worked out, then judged by their value),
// and the decision on a script's encoding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "script_encoding.h"

namespace {

// Well-formed when every sequence decodes to a code point that needs
// exactly that many bytes and is a scalar value.
bool DecodesCleanly(const uint8_t* s, size_t length)
{
    for (size_t i = 0; i < length;) {
        const uint8_t lead = s[i];
        int count = 0;
        while (count < 8 && (lead & (0x80 >> count)))
            ++count;
        if (count == 0) {
            ++i;
            continue;
        }
        if (count == 1 || count > 4 || i + static_cast<size_t>(count) > length)
            return false;
        uint32_t code = lead & (0x7F >> count);
        for (int k = 1; k < count; ++k) {
            if ((s[i + static_cast<size_t>(k)] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (s[i + static_cast<size_t>(k)] & 0x3F);
        }
        const uint32_t shortest = count == 2 ? 0x80 : count == 3 ? 0x800 : 0x10000;
        if (code < shortest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<size_t>(count);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (IsWellFormedUtf8(reinterpret_cast<const char*>(data), size) != DecodesCleanly(data, size))
        std::abort();

    const std::string file(reinterpret_cast<const char*>(data), size);
    const ScriptText text = ScriptTextOf(file);
    const std::string beforeCtrlZ = file.substr(0, file.find('\x1A'));
    const bool marked = beforeCtrlZ.compare(0, 3, "\xEF\xBB\xBF") == 0;
    const std::string body = marked ? beforeCtrlZ.substr(3) : beforeCtrlZ;
    const bool utf8 = DecodesCleanly(reinterpret_cast<const uint8_t*>(body.data()), body.size());
    if (utf8 != (text.encoding == ScriptEncoding::Utf8) || text.lines != (utf8 ? body : beforeCtrlZ))
        std::abort();
    return 0;
}
