// Fuzz target: the split-information format. The first byte picks the code
// page and how many bytes the source hands out per read. The rest is read
// as a file; it is also cut at NUL bytes into a source path (also taken as
// an exact name for line 6), a destination path and the numbers for a file
// that is written and read back.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "code_page.h"
#include "memory_source.h"
#include "path_split.h"
#include "split_info_format.h"

namespace {

SplitInfo Parse(const std::string& bytes, int chunk)
{
    MemorySource source(bytes, chunk);
    TextModeReader reader(source);
    return ParseSplitInfo(reader);
}

bool IsPlainLine(const std::string& line)
{
    return line.size() < 1023 && line.find_first_of(std::string("\r\n\x1A\0", 4)) == std::string::npos;
}

// The longest exact name line 6 holds: "UTF-8 ", the name and the LF fill
// the 1,023 bytes a line is read in.
const size_t kLongestExactName = 1016;

// A name as the file system gives it: no control characters.
bool HasControlBytes(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20)
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CodePageScope scope(data[0] & 1 ? 1252 : 932);
    const int chunk = 1 + (data[0] >> 1);
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    // Any file reads into lines that fit the line buffers and hold no line end.
    const SplitInfo info = Parse(bytes, chunk);
    for (const std::string* line : { &info.nameLine, &info.pieceLine }) {
        if (line->size() > 1023 || line->find('\n') != std::string::npos || line->find('\0') != std::string::npos)
            std::abort();
    }
    // Checksums (and an exact name) are taken only as a division writes
    // them, and then they cover no more than the whole file.
    if (info.proof == SplitInfo::Proof::Present) {
        if (info.bytesSoFar < 0 || info.checksums.wholeLength < info.bytesSoFar ||
            info.exactName.size() > kLongestExactName || info.exactName.find('\n') != std::string::npos)
            std::abort();
        // Written again, they read back the same.
        const std::string exact = HasControlBytes(info.exactName) ? std::string() : info.exactName;
        const SplitInfo again = Parse(FormatSplitInfo("A", "A", 1, info.bytesSoFar, info.checksums, exact), chunk);
        if (again.proof != SplitInfo::Proof::Present || again.checksums.soFar != info.checksums.soFar ||
            again.checksums.whole != info.checksums.whole || again.checksums.wholeLength != info.checksums.wholeLength ||
            again.exactName != exact)
            std::abort();
    } else if (info.checksums.soFar != 0 || info.checksums.whole != 0 || info.checksums.wholeLength != 0 ||
               !info.exactName.empty()) {
        std::abort();
    }
    // A name the restore accepts stays in its folder.
    if (IsBareFileName(info.nameLine.c_str())) {
        const PathParts parts = SplitPath(info.nameLine.c_str());
        if (!parts.folder.IsEmpty() || info.nameLine == "." || info.nameLine == "..")
            std::abort();
    }

    // What is written reads back the same, as long as the names are plain lines.
    const size_t cut = bytes.find('\0');
    const std::string sourcePath = bytes.substr(0, cut);
    const std::string rest = cut == std::string::npos ? std::string() : bytes.substr(cut + 1);
    const std::string destPath = rest.c_str();
    // The numbers come from up to 8 bytes after the destination path's NUL.
    const std::string numbers = rest.size() > destPath.size() ? rest.substr(destPath.size() + 1, 8) : std::string();
    long long count = 0;
    std::memcpy(&count, numbers.data(), numbers.size());
    const int piece = static_cast<int>(count >> 32) ^ static_cast<int>(count);
    const std::string file = FormatSplitInfo(sourcePath.c_str(), destPath.c_str(), piece, count);
    const std::string tail = "\n" + std::to_string(count) + "\n";
    if (file.size() < tail.size() || file.compare(file.size() - tail.size(), tail.size(), tail) != 0)
        std::abort();
    const std::string names = file.substr(0, file.size() - tail.size());
    const size_t lf = names.find('\n');
    if (lf == std::string::npos)
        std::abort();
    const std::string line1 = names.substr(0, lf);
    const std::string line2 = names.substr(lf + 1);
    if (IsPlainLine(line1) && IsPlainLine(line2)) {
        const SplitInfo back = Parse(file, chunk);
        if (back.nameLine != line1 || back.pieceLine != line2 || back.bytesSoFar != count ||
            back.proof != SplitInfo::Proof::None)
            std::abort();
    }
    // With checksums: the same three lines first, then lines a reader takes
    // as Present whenever the counts make sense, else as Damaged.
    SplitChecksums checksums;
    checksums.soFar = static_cast<uint32_t>(count);
    checksums.whole = static_cast<uint32_t>(static_cast<unsigned long long>(count) >> 32);
    checksums.wholeLength = count < 0 ? 0 : count;
    const std::string proven = FormatSplitInfo(sourcePath.c_str(), destPath.c_str(), piece, count, checksums);
    if (proven.compare(0, file.size(), file) != 0)
        std::abort();
    if (IsPlainLine(line1) && IsPlainLine(line2)) {
        const SplitInfo back = Parse(proven, chunk);
        const bool sensible = count >= 0;
        if (back.bytesSoFar != count || back.proof != (sensible ? SplitInfo::Proof::Present : SplitInfo::Proof::Damaged))
            std::abort();
        if (sensible && (back.checksums.soFar != checksums.soFar || back.checksums.whole != checksums.whole ||
                         back.checksums.wholeLength != checksums.wholeLength))
            std::abort();
    }
    // With an exact name: the same five lines first, then line 6, read back
    // exactly whenever the rest is Present.
    const std::string& exact = sourcePath;
    const std::string named = FormatSplitInfo(sourcePath.c_str(), destPath.c_str(), piece, count, checksums, exact);
    if (named.compare(0, proven.size(), proven) != 0)
        std::abort();
    if (IsPlainLine(line1) && IsPlainLine(line2) && !HasControlBytes(exact) && exact.size() <= kLongestExactName) {
        const SplitInfo back = Parse(named, chunk);
        const bool sensible = count >= 0;
        if (back.proof != (sensible ? SplitInfo::Proof::Present : SplitInfo::Proof::Damaged) ||
            back.exactName != (sensible ? exact : std::string()))
            std::abort();
    }
    return 0;
}
