// CStdioFile: a file read as text, the way the C runtime's text mode reads
// it (CR LF as LF, Ctrl-Z as the end). Read failures throw CFileException.
#pragma once

#include <memory>

#include "file.h"
#include "text_reader.h"

class CStdioFile : public CFile, private ByteSource {
public:
    bool Open(const char* path, UINT flags, CFileException* error = nullptr);

    // One line of any length without its line end; false at the end of the file.
    bool ReadString(CString& line);
    // At most `size` - 1 bytes of one line, the LF kept when it fits; null at the end of the file.
    char* ReadString(char* buffer, UINT size);

    // The text-mode reader of the open file, for format parsers.
    TextModeReader& Reader() { return *m_reader; }

    void Close() override;
    void Abort() override;

private:
    int ReadBytes(char* buffer, int count) override;

    std::unique_ptr<TextModeReader> m_reader;
};
