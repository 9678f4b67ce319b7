// A job table in heap blocks of exactly its capacity, so that
// AddressSanitizer stops any write past its last entry.
#pragma once

#include <cstring>
#include <memory>

#include "job_script.h"

struct HostJobTable {
    explicit HostJobTable(int capacity)
        : newerOnly(new int[capacity]), restore(new int[capacity]),
          source(new char[capacity][512]), dest(new char[capacity][512]), capacity(capacity)
    {
        for (int i = 0; i < capacity; ++i) {
            newerOnly[i] = restore[i] = 7;
            std::strcpy(source[i], "OLD SOURCE");
            std::strcpy(dest[i], "OLD DEST");
        }
    }

    JobTableView View() { return { newerOnly.get(), restore.get(), source.get(), dest.get(), capacity }; }

    std::unique_ptr<int[]> newerOnly;
    std::unique_ptr<int[]> restore;
    std::unique_ptr<char[][512]> source;
    std::unique_ptr<char[][512]> dest;
    int capacity;
};
