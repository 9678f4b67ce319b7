/*
 * Keeps a model of the source folder in step with the real files. Write, Touch, Delete and Rename
 * change the file on disk through the exact-file helpers, then update m_files (what is there now)
 * and, through Record, m_history (every name and time ever seen). Content is fully described by a
 * length and a pattern seed, so Bytes rebuilds any version for comparison. ChangeAtRandom picks
 * one change from a single generator, and Differences checks the real folder back against m_files.
 */
#include "source_model.h"

#include <set>
#include <stdexcept>

#include "exact_files.h"
#include "temp_folder.h"

namespace {

const long long kKiB = 1024;
// Files of at least 1536 KiB count as large; RandomLength and ChangeAtRandom keep fewer than
// kMostLargeFiles of them before adding one.
const long long kLargeFrom = 1536 * kKiB;
const size_t kFewestFiles = 3;
const size_t kMostFiles = 8;
const size_t kMostLargeFiles = 2;

}  // namespace

size_t Pick(std::mt19937& random, size_t count)
{
    // count must be non-zero, or the modulo divides by zero.
    return static_cast<size_t>(random() % count);
}

bool Chance(std::mt19937& random, double probability)
{
    // Resolution is 1/10000: probability 0.25 passes for draws 0 to 2499.
    return (random() % 10000) < static_cast<unsigned>(probability * 10000);
}

long long Between(std::mt19937& random, long long low, long long high)
{
    // Inclusive at both ends, so Between(r, 0, 0) always yields 0; high must not be below low.
    return low + static_cast<long long>(random() % static_cast<unsigned long long>(high - low + 1));
}

SourceModel::SourceModel(std::wstring folder, long long startTime) : m_folder(std::move(folder)), m_clock(startTime)
{
    MakeExactFolder(m_folder, startTime);
}

const std::vector<std::wstring>& SourceModel::NamePool()
{
    static const std::vector<std::wstring> pool = {
        L"REPORT.DOC", L"data.bin", L"README", L"\u8868.txt" /* 表: 0x95 0x5C */, L"\u30BD\u30FC\u30B9.dat",
        L"caf\u00E9.txt", L"NOTES.$W$", L"ZELTRA.$W$", L"cafe.txt",
        L"\u00C7af\u00E9\uD55C\U0001F600\u5199\u771F.DAT" /* Çafé한😀写真.DAT */,
        L"\uD55C.bin", L"\uAD6D.bin" /* 한.bin, 국.bin: both "_~XXXXXXXX.bin" */,
        L"\U0001F600 \uBA54\uBAA8" /* 😀 메모 */, L"\u00FCber.\uD55C" /* über.한 */,
    };
    return pool;
}

std::vector<std::wstring> SourceModel::NamesEverHad() const
{
    std::vector<std::wstring> names;
    // Sorted, since m_history is a map, and includes names since deleted or renamed away.
    for (const auto& name : m_history)
        names.push_back(name.first);
    return names;
}

const Version* SourceModel::Find(const std::wstring& name, long long time) const
{
    const auto versions = m_history.find(name);
    if (versions == m_history.end())
        return nullptr;
    const auto version = versions->second.find(time);
    // Only an exact time matches; there is no nearest-version lookup.
    return version == versions->second.end() ? nullptr : &version->second;
}

std::vector<Version> SourceModel::Versions(const std::wstring& name) const
{
    std::vector<Version> versions;
    const auto found = m_history.find(name);
    if (found != m_history.end())
        for (const auto& version : found->second)
            versions.push_back(version.second);
    return versions;
}

std::string SourceModel::Bytes(const Version& version)
{
    return PatternBytes(static_cast<size_t>(version.length), version.seed);
}

long long SourceModel::NextTime()
{
    // Whole seconds, at least 2 apart: a file system with 2-second times
    // would still tell every version apart.
    m_clock += 2 + (m_seeds * 7919) % 86400;
    return m_clock;
}

void SourceModel::Record(const std::wstring& name, const Version& version)
{
    // m_history keys versions by time, so a second record at the same time would replace the
    // first.
    m_files[name] = version;
    m_history[name][version.time] = version;
}

void SourceModel::Write(const std::wstring& name, long long length)
{
    Version version;
    version.length = length;
    // The seed comes from the change count, so each write gets its own pattern.
    version.seed = ++m_seeds * 2654435761u;
    version.time = NextTime();
    WriteExactFile(PathOf(name), Bytes(version), version.time);
    Record(name, version);
}

void SourceModel::Touch(const std::wstring& name)
{
    // Keeps length and seed, so the bytes stay the same with a new time; at() throws for a name
    // not present now.
    Version version = m_files.at(name);
    ++m_seeds;
    version.time = NextTime();
    SetExactTime(PathOf(name), version.time);
    Record(name, version);
}

void SourceModel::Delete(const std::wstring& name)
{
    DeleteExact(PathOf(name));
    // History stays, so Find and Versions still know the deleted file's versions.
    m_files.erase(name);
}

void SourceModel::Rename(const std::wstring& from, const std::wstring& to)
{
    // A rename keeps the last-write time: the new name now has that version too.
    RenameExact(PathOf(from), PathOf(to));
    const Version version = m_files.at(from);
    m_files.erase(from);
    Record(to, version);
}

long long SourceModel::RandomLength(std::mt19937& random) const
{
    // Counts current large files to enforce the limit.
    size_t large = 0;
    for (const auto& file : m_files)
        large += file.second.length >= kLargeFrom;
    // Rolls 0 to 11 give a large file while under the limit, otherwise 0 to 34 give 200 to 700
    // KiB, 35 to 39 give empty, and the rest up to 100 KiB.
    const unsigned roll = random() % 100;
    if (roll < 12 && large < kMostLargeFiles)
        return Between(random, kLargeFrom, 3584 * kKiB);
    if (roll < 35)
        return Between(random, 200 * kKiB, 700 * kKiB);
    if (roll < 40)
        return 0;
    return Between(random, 1, 100 * kKiB);
}

std::vector<std::wstring> SourceModel::FreeNames() const
{
    std::vector<std::wstring> names;
    for (const std::wstring& name : NamePool())
        if (!m_files.count(name))
            names.push_back(name);
    return names;
}

std::string SourceModel::ChangeAtRandom(std::mt19937& random)
{
    const std::vector<std::wstring> free = FreeNames();
    std::vector<std::wstring> present;
    for (const auto& file : m_files)
        present.push_back(file.first);
    const unsigned roll = random() % 100;
    // Below kFewestFiles a create is forced; otherwise rolls 0 to 19 create while there is room
    // and a free name.
    if (present.size() < kFewestFiles || (roll < 20 && present.size() < kMostFiles && !free.empty())) {
        const std::wstring name = free[Pick(random, free.size())];
        Write(name, RandomLength(random));
        return "create " + Utf8(name) + " (" + std::to_string(m_files[name].length) + " bytes)";
    }
    const std::wstring name = present[Pick(random, present.size())];
    const long long length = m_files[name].length;
    // Grows only a file that is not already large while under the large-file limit; otherwise
    // rolls 20 to 31 fall through to shrink.
    if (roll < 32 && length < kLargeFrom) {
        size_t large = 0;
        for (const auto& file : m_files)
            large += file.second.length >= kLargeFrom;
        if (large < kMostLargeFiles) {
            Write(name, Between(random, kLargeFrom, 3584 * kKiB));
            return "grow " + Utf8(name) + " to " + std::to_string(m_files[name].length) + " bytes";
        }
    }
    if (roll < 42) {
        // At most half the old length, e.g. 1000 bytes becomes 0 to 500, with a new seed and time.
        Write(name, Between(random, 0, length / 2));
        return "shrink " + Utf8(name) + " to " + std::to_string(m_files[name].length) + " bytes";
    }
    if (roll < 62) {
        Write(name, RandomLength(random));
        return "rewrite " + Utf8(name) + " (" + std::to_string(m_files[name].length) + " bytes)";
    }
    if (roll < 75) {
        Touch(name);
        return "touch " + Utf8(name);
    }
    // Deletes only while more than kFewestFiles remain; otherwise falls through to rename.
    if (roll < 87 && present.size() > kFewestFiles) {
        Delete(name);
        return "delete " + Utf8(name);
    }
    // With no free name left, a touch stands in for the rename.
    if (!free.empty()) {
        const std::wstring to = free[Pick(random, free.size())];
        Rename(name, to);
        return "rename " + Utf8(name) + " to " + Utf8(to);
    }
    Touch(name);
    return "touch " + Utf8(name);
}

std::vector<std::string> SourceModel::Differences() const
{
    std::vector<std::string> failures;
    std::set<std::wstring> seen;
    for (const EntryFacts& entry : ListEntries(m_folder)) {
        seen.insert(entry.name);
        const auto file = m_files.find(entry.name);
        // A folder, or a name the model does not hold now, counts as appeared.
        if (file == m_files.end() || entry.folder) {
            failures.push_back("source folder: " + Utf8(entry.name) + " appeared there");
            continue;
        }
        // Time, length and full content must all match the current version.
        if (entry.time != file->second.time || entry.length != file->second.length ||
            ReadExactFile(PathOf(entry.name)) != Bytes(file->second))
            failures.push_back("source folder: " + Utf8(entry.name) + " was changed");
    }
    // Names the model holds but the listing lacks.
    for (const auto& file : m_files)
        if (!seen.count(file.first))
            failures.push_back("source folder: " + Utf8(file.first) + " is gone");
    return failures;
}
