// The user's source folder as the session knows it: a handful of files,
// each with the versions it has had. Every change writes the real file and
// stamps it from a logical clock that moves on by at least 2 s per change,
// so a last-write time names exactly one content: any copy with that name
// and time must hold those bytes.
#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

struct Version {
    long long length = 0;
    unsigned seed = 0;  // the bytes are PatternBytes(length, seed)
    long long time = 0;
};

class SourceModel {
public:
    // `folder` (exact path, created if missing) holds nothing else.
    SourceModel(std::wstring folder, long long startTime);

    const std::wstring& Folder() const { return m_folder; }
    std::wstring PathOf(const std::wstring& name) const { return m_folder + L"\\" + name; }
    const std::map<std::wstring, Version>& Files() const { return m_files; }
    bool EverHad(const std::wstring& name) const { return m_history.count(name) != 0; }
    std::vector<std::wstring> NamesEverHad() const;
    // The version `name` had when it was last written at `time`, or null.
    const Version* Find(const std::wstring& name, long long time) const;
    // Every version `name` has had, by time; empty for a name it never had.
    std::vector<Version> Versions(const std::wstring& name) const;
    static std::string Bytes(const Version& version);

    // The names a file may have: plain, double-byte Japanese (one with a
    // backslash as its second byte), names the code page 932 cannot hold
    // (accented letters, Korean, an emoji, alone or among Japanese; two
    // whose stand-ins differ only by their checksum; one without an
    // extension and one whose extension is outside the code page), the name
    // 932 shows for one of them ("cafe.txt" for "café.txt"), and names like
    // the program's own work names.
    static const std::vector<std::wstring>& NamePool();

    // One change a user makes (create, grow past a disk, shrink, rewrite,
    // touch, delete, rename), written to the folder; its description.
    std::string ChangeAtRandom(std::mt19937& random);

    // The changes themselves, for fixed cases.
    void Write(const std::wstring& name, long long length);
    void Touch(const std::wstring& name);
    void Delete(const std::wstring& name);
    void Rename(const std::wstring& from, const std::wstring& to);

    // Failures where the folder differs from the model: any file changed,
    // missing or added (the program never writes there).
    std::vector<std::string> Differences() const;

private:
    void Record(const std::wstring& name, const Version& version);
    long long NextTime();
    long long RandomLength(std::mt19937& random) const;
    std::vector<std::wstring> FreeNames() const;

    std::wstring m_folder;
    long long m_clock;
    unsigned m_seeds = 0;
    std::map<std::wstring, Version> m_files;
    std::map<std::wstring, std::map<long long, Version>> m_history;
};

// Random helpers over one generator, so a seed replays the same session.
size_t Pick(std::mt19937& random, size_t count);
bool Chance(std::mt19937& random, double probability);
long long Between(std::mt19937& random, long long low, long long high);
