// Text-mode reading of a byte stream as the C runtime's text mode reads a
// file: a CR LF pair reads as LF, a lone CR stays, and a Ctrl-Z byte (0x1A)
// ends the file. Portable: the bytes come from a ByteSource.
#pragma once

#include <string>

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to `count` bytes; 0 means the end of the data. A failing
    // source throws (CFileException on Windows).
    virtual int ReadBytes(char* buffer, int count) = 0;
};

class TextModeReader {
public:
    explicit TextModeReader(ByteSource& source) : m_source(source) {}

    // Reads one line of any length without its line end. False at the end
    // of the file when nothing was read.
    bool ReadLine(std::string& line);

    // Reads at most `size` - 1 bytes, stopping after the first LF, which is
    // kept; the text is NUL-terminated. Null at the end of the file when
    // nothing was read (the buffer is then left as it was).
    char* ReadLine(char* buffer, int size);

    // Consumes a line end when it is the next thing in the stream.
    bool SkipLineEnd();

private:
    // Next translated byte, or -1 at the end of the file.
    int Next();
    int Peek();
    int RawNext();

    ByteSource& m_source;
    char m_buffer[4096];
    int m_pos = 0;
    int m_end = 0;
    bool m_atEnd = false;
    int m_peeked = -2;    // translated byte looked at ahead; -2: none
    int m_pushedBack = -2;  // raw byte read after a lone CR; -2: none
};
