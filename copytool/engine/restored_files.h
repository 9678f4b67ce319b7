// The files restore chains rebuilt in this run, each in its job's
// destination folder: a later disk's file or set of that name (an older
// division's first piece left there) does not replace one of them.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "path_names.h"

class RestoredFiles {
public:
    void Clear() { m_files.clear(); }
    bool Empty() const { return m_files.empty(); }
    // Job `job` restored the file at `path`.
    void Add(int job, const std::string& path) { m_files.insert({ job, NameKey(path) }); }
    bool Has(int job, const std::string& path) const
    {
        return m_files.count({ job, NameKey(path) }) != 0;
    }

private:
    std::set<std::pair<int, std::string>> m_files;
};
