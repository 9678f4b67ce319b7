/*
 * Wraps CFile with a TextModeReader that pulls its bytes through ReadBytes; the reader exists only
 * while the file is open and is dropped before each open and close.
 */
#include "stdio_file.h"

bool CStdioFile::Open(const char* path, UINT flags, CFileException* error)
{
    m_reader.reset();
    if (!CFile::Open(path, flags, error))
        return false;
    m_reader.reset(new TextModeReader(*this));
    return true;
}

bool CStdioFile::ReadString(CString& line)
{
    std::string text;
    // With no file open there is no reader, so the call gives an empty line and false.
    if (!m_reader || !m_reader->ReadLine(text)) {
        line.Empty();
        return false;
    }
    line = CString(text.data(), static_cast<int>(text.size()));
    return true;
}

char* CStdioFile::ReadString(char* buffer, UINT size)
{
    if (!m_reader)
        return nullptr;
    return m_reader->ReadLine(buffer, static_cast<int>(size));
}

void CStdioFile::Close()
{
    m_reader.reset();
    CFile::Close();
}

void CStdioFile::Abort()
{
    m_reader.reset();
    CFile::Abort();
}

int CStdioFile::ReadBytes(char* buffer, int count)
{
    return static_cast<int>(Read(buffer, static_cast<UINT>(count)));
}
