/*
 * Builds the names of the program's work folders and recognizes them. Each name is a tagged name
 * with a kind letter, optionally followed by a point and an instance number in eight upper-case
 * hex digits. Recognition ignores letter case and checks the length first, then the hex suffix,
 * then the tagged head.
 */
#include "work_names.h"

#include <cstddef>
#include <string>

namespace {

// The same tag ends both names; the letter after "ZELTRA.$" tells the kind.
const char kCopyName[] = "ZELTRA.$W$.{4C7D2E19-8B3A-4F60-A5D1-93E6B0C27F48}";
const char kJoinedName[] = "ZELTRA.$J$.{4C7D2E19-8B3A-4F60-A5D1-93E6B0C27F48}";

template <typename Char>
Char AsciiUpper(Char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

template <typename Char>
bool SameNameIgnoringCase(const Char* name, const char* ours)
{
    size_t i = 0;
    for (; name[i] != 0 && ours[i] != 0; ++i) {
        if (AsciiUpper(name[i]) != static_cast<Char>(AsciiUpper(ours[i])))
            return false;
    }
    // A match needs both strings to end together; a prefix of either is not enough.
    return name[i] == 0 && ours[i] == 0;
}

template <typename Char>
bool IsHexDigit(Char c)
{
    return (c >= '0' && c <= '9') || (AsciiUpper(c) >= 'A' && AsciiUpper(c) <= 'F');
}

// The tagged name alone, or followed by a point and 8 hex digits.
template <typename Char>
bool IsOurs(const Char* name)
{
    if (name == nullptr)
        return false;
    const size_t tagged = sizeof kCopyName - 1;
    size_t length = 0;
    while (name[length] != 0)
        ++length;
    // tagged + 9 allows for the point and eight hex digits; any other length is rejected before a
    // character is compared.
    if (length != tagged && length != tagged + 9)
        return false;
    if (length == tagged + 9) {
        if (name[tagged] != '.')
            return false;
        for (size_t i = tagged + 1; i < length; ++i) {
            if (!IsHexDigit(name[i]))
                return false;
        }
    }
    // Only the tagged head is compared against the two names; the suffix was checked above.
    const std::basic_string<Char> head(name, tagged);
    return SameNameIgnoringCase(head.c_str(), kCopyName) || SameNameIgnoringCase(head.c_str(), kJoinedName);
}

}  // namespace

const char kWorkFolderPattern[] = "ZELTRA.$?$.{4C7D2E19-8B3A-4F60-A5D1-93E6B0C27F48}*";

const char* WorkFolderName(WorkFolderKind kind)
{
    return kind == WorkFolderKind::Copy ? kCopyName : kJoinedName;
}

std::string WorkFolderName(WorkFolderKind kind, unsigned long instance)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string name = WorkFolderName(kind);
    name += '.';
    // Writes the low 32 bits of instance, most significant nibble first: 0x1A2B gives 00001A2B,
    // and any higher bits of a wider unsigned long are dropped.
    for (int shift = 28; shift >= 0; shift -= 4)
        name += kHex[(instance >> shift) & 0xF];
    return name;
}

bool IsWorkFolderName(const char* name)
{
    return IsOurs(name);
}
