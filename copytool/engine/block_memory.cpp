#include "block_memory.h"

#include <windows.h>

#include <atomic>

#include "file.h"

namespace {

// One block of memory kept between transfers. A second transfer at the same
// time (another run in this process) maps its own, and the one given back
// last is kept.
class KeptMemory {
public:
    ~KeptMemory() { Release(m_kept.exchange(nullptr)); }

    char* Take() { return m_kept.exchange(nullptr); }

    void Keep(char* bytes) { Release(m_kept.exchange(bytes)); }

    static void Release(char* bytes)
    {
        if (bytes)
            VirtualFree(bytes, 0, MEM_RELEASE);
    }

private:
    std::atomic<char*> m_kept{ nullptr };
};

KeptMemory g_kept;

}  // namespace

BlockMemory::BlockMemory() : m_bytes(g_kept.Take())
{
    if (!m_bytes)
        m_bytes = static_cast<char*>(VirtualAlloc(nullptr, kBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!m_bytes)
        throw CFileException(CFileException::generic, ERROR_NOT_ENOUGH_MEMORY, "");
}

BlockMemory::~BlockMemory()
{
    g_kept.Keep(m_bytes);
}
