// A ByteSource over bytes in memory, for the host tests and fuzz targets.
// It hands out at most `chunk` bytes per read, so small chunks push line
// ends and CR LF pairs across the reader's buffer edges.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "text_reader.h"

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string bytes, int chunk = 1 << 20)
        : m_bytes(std::move(bytes)), m_chunk(chunk) {}

    int ReadBytes(char* buffer, int count) override
    {
        const size_t left = m_bytes.size() - m_pos;
        const size_t n = std::min({ left, static_cast<size_t>(count), static_cast<size_t>(m_chunk) });
        std::memcpy(buffer, m_bytes.data() + m_pos, n);
        m_pos += n;
        return static_cast<int>(n);
    }

    // Bytes not yet handed out.
    size_t Left() const { return m_bytes.size() - m_pos; }

private:
    std::string m_bytes;
    int m_chunk;
    size_t m_pos = 0;
};
