/*
 * Reads in blocks of 4096 bytes: RawNext gives raw bytes and stops at Ctrl-Z, Next folds CR LF to
 * LF, and Peek holds one translated byte. Two one-value slots, where -2 means empty, keep a
 * look-ahead and the byte after a lone CR between calls.
 */
#include "text_reader.h"

namespace {
const int kCtrlZ = 0x1A;
}

int TextModeReader::RawNext()
{
    if (m_pushedBack != -2) {
        const int c = m_pushedBack;
        m_pushedBack = -2;
        return c;
    }
    if (m_atEnd)
        return -1;
    if (m_pos == m_end) {
        m_pos = 0;
        m_end = m_source.ReadBytes(m_buffer, static_cast<int>(sizeof m_buffer));
        if (m_end <= 0) {
            m_end = 0;
            m_atEnd = true;
            return -1;
        }
    }
    const int c = static_cast<unsigned char>(m_buffer[m_pos++]);
    // Ctrl-Z sets m_atEnd, so later bytes in the buffer and in the source are never returned.
    if (c == kCtrlZ) {
        m_atEnd = true;
        return -1;
    }
    return c;
}

int TextModeReader::Next()
{
    if (m_peeked != -2) {
        const int c = m_peeked;
        m_peeked = -2;
        return c;
    }
    const int c = RawNext();
    if (c == '\r') {
        const int following = RawNext();
        if (following == '\n')
            return '\n';
        // For CR followed by "x", the "x" is kept here for the next RawNext, so the CR stays in
        // the text.
        m_pushedBack = following;
    }
    return c;
}

int TextModeReader::Peek()
{
    if (m_peeked == -2)
        m_peeked = Next();
    return m_peeked;
}

bool TextModeReader::ReadLine(std::string& line)
{
    line.clear();
    if (Peek() == -1)
        return false;
    for (int c = Next(); c != -1 && c != '\n'; c = Next())
        line += static_cast<char>(c);
    return true;
}

char* TextModeReader::ReadLine(char* buffer, int size)
{
    if (size <= 0 || Peek() == -1)
        return nullptr;
    int n = 0;
    // With size 5 and "abcdef\n", four bytes are stored and the rest waits for the next call.
    while (n < size - 1) {
        const int c = Next();
        if (c == -1)
            break;
        buffer[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    buffer[n] = '\0';
    return buffer;
}

bool TextModeReader::SkipLineEnd()
{
    if (Peek() != '\n')
        return false;
    Next();
    return true;
}
