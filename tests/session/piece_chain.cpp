#include "piece_chain.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "exact_files.h"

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
    while (start < text.size() && lines.size() < 5) {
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
    info->proven = lines.size() == 5 && lines[3].compare(0, 7, "CRC32C ") == 0 && lines[4].compare(0, 7, "CRC32C ") == 0;
    info->name = WideFromAnsi(lines[0]);
    info->next = WideFromAnsi(lines[1]);
    char* end = nullptr;
    info->soFar = std::strtoll(lines[2].c_str(), &end, 10);
    return end && *end == '\0' && !lines[2].empty();
}

std::wstring PieceName(const std::wstring& name, int number)
{
    wchar_t suffix[8];
    std::swprintf(suffix, 8, L".%03d", number);
    return name + suffix;
}

bool ParsePieceName(const std::wstring& piece, std::wstring* name, int* number)
{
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
    *name = piece.substr(0, piece.size() - 4);
    *number = value;
    return true;
}

size_t DiskOfNextPiece(const DiskSet& disks, const SourceModel& model, size_t from, const std::wstring& piece,
                       const std::vector<size_t>& candidates)
{
    std::wstring name;
    int number = 0;
    if (!ParsePieceName(piece, &name, &number))
        return DiskSet::kNone;
    SplitInfo info;
    if (!ReadSplitInfo(disks.BackupFolder(from) + L"\\" + name + L".$I$", &info) || info.next != piece)
        return DiskSet::kNone;
    EntryFacts before;
    const std::wstring beforeName = number == 1 ? name : PieceName(name, number - 1);
    if (!Facts(disks.BackupFolder(from) + L"\\" + beforeName, &before) || before.folder)
        return DiskSet::kNone;
    const Version* version = model.Find(name, before.time);
    for (const size_t disk : candidates) {
        EntryFacts facts;
        if (disk == from || !Facts(disks.BackupFolder(disk) + L"\\" + piece, &facts) || facts.folder ||
            facts.time != before.time)
            continue;
        const long long through = info.soFar + facts.length;
        SplitInfo further;
        if (ReadSplitInfo(disks.BackupFolder(disk) + L"\\" + name + L".$I$", &further) && further.name == name &&
            further.next == PieceName(name, number + 1) && further.soFar == through)
            return disk;
        if (version && version->length == through)
            return disk;
    }
    return DiskSet::kNone;
}
