/*
 * Reads what the program leaves on a backup disk for a file divided across disks: the
 * split-information file (the stored name plus .$I$), the numbered piece names, and the stored
 * name a file gets when the code page cannot hold its name. DiskOfNextPiece combines them to
 * follow a divided file from one disk to the disk that holds its next piece, and uses the source
 * model to tell where the file ends.
 */
#include "piece_chain.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "exact_files.h"

namespace {

const char kExactTag[] = "UTF-8 ";

bool SameName(const std::wstring& a, const std::wstring& b)
{
    // Ordinal comparison with case ignored (the final TRUE).
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

}  // namespace

bool ReadSplitInfo(const std::wstring& path, SplitInfo* info)
{
    std::string text;
    try {
        text = ReadExactFile(path);
    } catch (const std::exception&) {
        return false;
    }
    std::vector<std::string> lines;
    size_t start = 0;
    // The loop stops once start reaches the end, so a final line ending adds no empty line:
    // "FOO.BIN\r\nFOO.BIN.001\r\n1457664\r\n" gives stored FOO.BIN, next FOO.BIN.001, soFar
    // 1457664, not proven.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    if (lines.size() < 3)
        return false;
    *info = SplitInfo();
    info->proven = lines.size() >= 5 && lines[3].compare(0, 7, "CRC32C ") == 0 && lines[4].compare(0, 7, "CRC32C ") == 0;
    // Lines 1 and 2 are the code page's bytes, line 6 is UTF-8.
    info->stored = WideFromAnsi(lines[0]);
    info->next = WideFromAnsi(lines[1]);
    // Exactly six lines with a non-empty name after the tag set exact; a sixth line without the
    // tag, or any seventh line, sets damaged instead.
    if (lines.size() >= 6) {
        const size_t tag = sizeof kExactTag - 1;
        if (lines.size() == 6 && lines[5].size() > tag && lines[5].compare(0, tag, kExactTag) == 0)
            info->exact = WideFromUtf8(lines[5].substr(tag));
        else
            info->damaged = true;
    }
    char* end = nullptr;
    info->soFar = std::strtoll(lines[2].c_str(), &end, 10);
    // True only when the third line is non-empty and strtoll consumes all of it; info is filled in
    // either way.
    return end && *end == '\0' && !lines[2].empty();
}

unsigned Crc32c(const std::string& bytes)
{
    unsigned crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0x82F63B78u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

std::wstring StoredName(const std::wstring& exact)
{
    if (AnsiHolds(exact))
        return exact;
    std::wstring held;
    for (size_t i = 0; i < exact.size(); ++i) {
        // A surrogate pair counts as one character; a high surrogate at the very end is taken
        // alone.
        const bool pair = exact[i] >= 0xD800 && exact[i] <= 0xDBFF && i + 1 < exact.size();
        const std::wstring character = exact.substr(i, pair ? 2 : 1);
        held += AnsiHolds(character) ? character : L"_";
        if (pair)
            ++i;
    }
    wchar_t tag[16];
    std::swprintf(tag, 16, L"~%08X", Crc32c(Utf8(exact)));
    const size_t point = held.find_last_of(L'.');
    // The tag goes before the last dot, or at the end when there is no dot or the dot leads the
    // name: a name with one character the code page lacks and the extension .bin becomes _, ~,
    // eight hex digits, then .bin.
    const size_t at = point == std::wstring::npos || point == 0 ? held.size() : point;
    return held.substr(0, at) + tag + held.substr(at);
}

bool ExactNameOf(const SourceModel& model, const std::wstring& stored, std::wstring* exact)
{
    // The first name in NamesEverHad whose stored form matches wins.
    for (const std::wstring& name : model.NamesEverHad())
        if (SameName(StoredName(name), stored)) {
            *exact = name;
            return true;
        }
    return false;
}

std::wstring PieceName(const std::wstring& stored, int number)
{
    wchar_t suffix[8];
    std::swprintf(suffix, 8, L".%03d", number);
    return stored + suffix;
}

bool ParsePieceName(const std::wstring& piece, std::wstring* stored, int* number)
{
    // Needs at least one character before ".NNN": FOO.BIN.002 gives FOO.BIN and 2, while .000 and
    // endings that are not digits are rejected.
    if (piece.size() < 5 || piece[piece.size() - 4] != L'.')
        return false;
    int value = 0;
    for (size_t i = piece.size() - 3; i < piece.size(); ++i) {
        if (piece[i] < L'0' || piece[i] > L'9')
            return false;
        value = value * 10 + (piece[i] - L'0');
    }
    if (value < 1)
        return false;
    *stored = piece.substr(0, piece.size() - 4);
    *number = value;
    return true;
}

size_t DiskOfNextPiece(const DiskSet& disks, const SourceModel& model, size_t from, const std::wstring& piece,
                       const std::vector<size_t>& candidates)
{
    std::wstring stored;
    int number = 0;
    if (!ParsePieceName(piece, &stored, &number))
        return DiskSet::kNone;
    SplitInfo info;
    if (!ReadSplitInfo(disks.BackupFolder(from) + L"\\" + stored + L".$I$", &info) || info.next != piece)
        return DiskSet::kNone;
    EntryFacts before;
    // Piece 1 follows the piece named by the bare stored name; that previous piece's time must
    // match the candidate's, and it also selects the model's version.
    const std::wstring beforeName = number == 1 ? stored : PieceName(stored, number - 1);
    if (!Facts(disks.BackupFolder(from) + L"\\" + beforeName, &before) || before.folder)
        return DiskSet::kNone;
    const Version* version = model.Find(info.Name(), before.time);
    for (const size_t disk : candidates) {
        EntryFacts facts;
        if (disk == from || !Facts(disks.BackupFolder(disk) + L"\\" + piece, &facts) || facts.folder ||
            facts.time != before.time)
            continue;
        // With soFar 1000000 and a 400000-byte piece, through is 1400000; the disk is taken when
        // its own .$I$ continues to the following piece from exactly there, or when the version is
        // 1400000 bytes long, so that this piece ends the file.
        const long long through = info.soFar + facts.length;
        SplitInfo further;
        if (ReadSplitInfo(disks.BackupFolder(disk) + L"\\" + stored + L".$I$", &further) && further.stored == stored &&
            further.Name() == info.Name() && further.next == PieceName(stored, number + 1) && further.soFar == through)
            return disk;
        if (version && version->length == through)
            return disk;
    }
    return DiskSet::kNone;
}
