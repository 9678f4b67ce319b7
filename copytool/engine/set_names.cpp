#include "set_names.h"

#include <cstdio>

#include "crc32c.h"
#include "path_names.h"
#include "wide_text.h"

std::string StandInName(const std::string& exactName)
{
    const std::wstring wide = WideFromUtf8(exactName);
    std::wstring held;
    for (size_t i = 0; i < wide.size(); ++i) {
        // A character outside the basic plane is a surrogate pair: one character.
        const bool pair = wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < wide.size();
        const std::wstring character = wide.substr(i, pair ? 2 : 1);
        // Each character is tested whole, so a surrogate pair is either kept or replaced by a
        // single underscore.
        held += AnsiHoldsExactly(character) ? character : L"_";
        if (pair)
            ++i;
    }
    char tag[16];
    std::snprintf(tag, sizeof tag, "~%08X", static_cast<unsigned>(Crc32c::Of(exactName.data(), exactName.size())));
    const size_t point = held.find_last_of(L'.');
    // A dot at position 0 (".profile") is no extension: the tag then goes at the end, as it does
    // for a name without a dot.
    const size_t at = point == std::wstring::npos || point == 0 ? held.size() : point;
    return Utf8FromWide(held.substr(0, at)) + tag + Utf8FromWide(held.substr(at));
}

std::string StoredPathOf(const std::string& path)
{
    const std::string name = BareNameOf(path.c_str());
    // The folder prefix is the path minus its bare name, so only the last part of the path
    // changes.
    return path.substr(0, path.size() - name.size()) + SetNamesOf(name).stored;
}

SetNames SetNamesOf(const std::string& exactName)
{
    std::string bytes;
    if (AnsiFromUtf8(exactName, bytes))
        return { exactName, std::string() };
    return { StandInName(exactName), exactName };
}
