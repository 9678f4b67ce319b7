#include "split_info_format.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "mbcs_text.h"
#include "path_split.h"

namespace {

// This is the buffer ReadLimitedLine reads into, so no caller may pass a larger size.
const int kLineSize = 1024;
const int kCountSize = 32;

std::string NameAndExtension(const char* path)
{
    // A null path is treated as empty.
    const PathParts parts = SplitPath(path ? path : "");
    return parts.name.str() + parts.ext.str();
}

// One line into a buffer of `size` bytes, without its final LF; false, and
// `line` empty, when the file has ended.
bool ReadLimitedLine(TextModeReader& reader, int size, std::string& line)
{
    char buffer[kLineSize];
    // Clearing the line on failure is what makes a missing line read as empty in ParseSplitInfo.
    if (!reader.ReadLine(buffer, size)) {
        line.clear();
        return false;
    }
    // The copy runs up to the first NUL, the one the reader ends the line with.
    line = buffer;
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return true;
}

std::string ReadLimitedLine(TextModeReader& reader, int size)
{
    std::string line;
    ReadLimitedLine(reader, size, line);
    return line;
}

const char kChecksumTag[] = "CRC32C ";
const char kExactNameTag[] = "UTF-8 ";
const size_t kExactNameTagLength = sizeof kExactNameTag - 1;
const size_t kTagLength = sizeof kChecksumTag - 1;

std::string ChecksumText(uint32_t checksum)
{
    char text[16];
    // Digits are uppercase and zero-padded to eight: 0x1A2B gives "CRC32C 00001A2B".
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(checksum));
    return kChecksumTag + std::string(text);
}

// "CRC32C " and exactly eight hex digits at the start of `line`.
bool ParseChecksum(const std::string& line, uint32_t* checksum)
{
    // Only the eight digits after the tag are read; callers check whatever follows them.
    if (line.size() < kTagLength + 8 || line.compare(0, kTagLength, kChecksumTag) != 0)
        return false;
    uint32_t value = 0;
    for (size_t i = kTagLength; i < kTagLength + 8; ++i) {
        const char c = line[i];
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else
            return false;
        // Each hex digit shifts in four bits, so eight digits fill exactly 32 bits.
        value = value << 4 | digit;
    }
    *checksum = value;
    return true;
}

// A length in decimal: digits only, no sign, no leading zero, within 63 bits.
bool ParseLength(const std::string& text, long long* length)
{
    // This refuses "" and leading zeros such as "07"; "0" alone passes.
    if (text.empty() || (text[0] == '0' && text.size() > 1))
        return false;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        const int digit = c - '0';
        // The test runs before multiplying, so value * 10 + digit never exceeds LLONG_MAX.
        if (value > (LLONG_MAX - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    *length = value;
    return true;
}

// Line 6, when there is one, and the end of the file after it; false for
// anything else.
bool ReadExactName(TextModeReader& reader, std::string* exactName)
{
    std::string line;
    if (!ReadLimitedLine(reader, kLineSize, line))
        return true;
    std::string rest;
    if (line.size() <= kExactNameTagLength || line.compare(0, kExactNameTagLength, kExactNameTag) != 0 ||
        ReadLimitedLine(reader, kLineSize, rest))
        return false;
    *exactName = line.substr(kExactNameTagLength);
    return true;
}

// Lines 4 and 5, line 6 if any, and the end of the file after them.
SplitInfo::Proof ReadChecksums(TextModeReader& reader, long long bytesSoFar, SplitChecksums* checksums,
                               std::string* exactName)
{
    std::string soFar;
    if (!ReadLimitedLine(reader, kLineSize, soFar))
        return SplitInfo::Proof::None;
    std::string whole;
    if (!ParseChecksum(soFar, &checksums->soFar) || soFar.size() != kTagLength + 8 ||
        !ReadLimitedLine(reader, kLineSize, whole) || !ParseChecksum(whole, &checksums->whole) ||
        whole.size() < kTagLength + 10 || whole[kTagLength + 8] != ' ' ||
        !ParseLength(whole.substr(kTagLength + 9), &checksums->wholeLength) ||
        checksums->wholeLength < bytesSoFar || bytesSoFar < 0 || !ReadExactName(reader, exactName)) {
        *checksums = SplitChecksums();
        // A failure leaves no partial checksums or name behind.
        exactName->clear();
        return SplitInfo::Proof::Damaged;
    }
    return SplitInfo::Proof::Present;
}

}  // namespace

std::string FormatSplitInfo(const char* sourcePath, const char* destPath, int nextPiece, long long bytesSoFar)
{
    char piece[16];
    // With "%03d", piece 2 gives ".002", while piece 1000 takes four digits.
    std::snprintf(piece, sizeof piece, "%03d", nextPiece);
    char count[32];
    std::snprintf(count, sizeof count, "%lld", bytesSoFar);
    return NameAndExtension(sourcePath) + "\n" + NameAndExtension(destPath) + "." + piece + "\n" + count + "\n";
}

std::string FormatSplitInfo(const char* sourcePath, const char* destPath, int nextPiece, long long bytesSoFar,
                            const SplitChecksums& checksums, const std::string& exactName)
{
    std::string text = FormatSplitInfo(sourcePath, destPath, nextPiece, bytesSoFar) + ChecksumText(checksums.soFar) +
                       "\n" + ChecksumText(checksums.whole) + " " + std::to_string(checksums.wholeLength) + "\n";
    return text + ExactNameLine(exactName);
}

std::string ExactNameLine(const std::string& exactName)
{
    return exactName.empty() ? std::string() : kExactNameTag + exactName + "\n";
}

long long ParseByteCount(const char* text)
{
    const char* p = text;
    // These are the blanks that strtol skips in the C locale.
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    unsigned long long magnitude = 0;
    // A negative value may reach the magnitude of LLONG_MIN, one more than LLONG_MAX, so the
    // magnitude is kept unsigned.
    const unsigned long long limit = negative ? 0ULL - static_cast<unsigned long long>(LLONG_MIN) : LLONG_MAX;
    for (; *p >= '0' && *p <= '9'; ++p) {
        const unsigned digit = static_cast<unsigned>(*p - '0');
        // Overflow saturates the way strtol does: "99999999999999999999" gives LLONG_MAX.
        if (magnitude > (limit - digit) / 10)
            return negative ? LLONG_MIN : LLONG_MAX;
        magnitude = magnitude * 10 + digit;
    }
    if (!negative)
        return static_cast<long long>(magnitude);
    // Only LLONG_MIN has magnitude equal to the limit, and that magnitude cannot be negated as a
    // long long.
    return magnitude == limit ? LLONG_MIN : -static_cast<long long>(magnitude);
}

SplitInfo ParseSplitInfo(TextModeReader& reader)
{
    SplitInfo info;
    info.nameLine = ReadLimitedLine(reader, kLineSize);
    info.pieceLine = ReadLimitedLine(reader, kLineSize);
    // Any text converts here, and text that starts with no number gives 0.
    info.bytesSoFar = ParseByteCount(ReadLimitedLine(reader, kCountSize).c_str());
    // ReadChecksums needs bytesSoFar to refuse a whole length shorter than it.
    info.proof = ReadChecksums(reader, info.bytesSoFar, &info.checksums, &info.exactName);
    return info;
}

namespace {

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 name devices, with any extension.
bool IsDeviceName(const char* name)
{
    // The base is the part before the first point with trailing blanks cut, so "con .txt" counts
    // as CON.
    std::string base(name, std::strcspn(name, "."));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    for (char& c : base)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL")
        return true;
    // Only the digits 1 to 9 count, so COM0 and LPT0 are not matched.
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           base[3] >= '1' && base[3] <= '9';
}

}  // namespace

bool IsBareFileName(const char* name)
{
    // Null, empty, "." and ".." are refused before strlen, so length is at least 1 below.
    if (name == nullptr || *name == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    const int length = static_cast<int>(std::strlen(name));
    // The system drops trailing points and blanks: "..." and ".. " would
    // name the parent folder.
    if (name[length - 1] == '.' || name[length - 1] == ' ')
        return false;
    // Names are UTF-8, in which no byte of a multibyte character is ASCII:
    // every byte can be tested on its own. Wildcard and redirection
    // characters are no part of a file name.
    for (int i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // Control bytes below 0x20 are refused as well. A NUL would match strchr's terminator, but
        // no byte before strlen's length is NUL.
        if (c < 0x20 || std::strchr(":/*?\"<>|\\", c) != nullptr)
            return false;
    }
    // Device names are tested last, once every character has passed.
    return !IsDeviceName(name);
}
