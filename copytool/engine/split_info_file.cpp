/*
 * Writes and reads the split-information file beside a piece. For writing, the text from
 * split_info_format.h is converted to code-page bytes and written as one flushed file, which is
 * removed if the write fails. Reading parses the file and turns its name lines back into UTF-8.
 * The narrow ReadSplitInfo wraps the structured one for callers with fixed 1,024-byte buffers.
 */
#include "split_info_file.h"

#include <cstring>
#include <string>

#include "file.h"
#include "split_info_format.h"
#include "stdio_file.h"
#include "wide_text.h"

namespace {

const size_t kLineBufferSize = 1024;

void CopyLine(char* buffer, const std::string& line)
{
    // A longer line is cut to 1,023 bytes so the terminator always fits.
    const size_t length = line.size() < kLineBufferSize - 1 ? line.size() : kLineBufferSize - 1;
    std::memcpy(buffer, line.data(), length);
    buffer[length] = '\0';
}

}  // namespace

bool WriteSplitInfo(const char* destPath, const char* sourcePath, int nextPiece, long long bytesSoFar,
                    const SplitChecksums* checksums)
{
    std::string bytes;
    AnsiFromUtf8(checksums ? FormatSplitInfo(sourcePath, destPath, nextPiece, bytesSoFar, *checksums)
                           : FormatSplitInfo(sourcePath, destPath, nextPiece, bytesSoFar),
                 bytes);
    return WriteSplitInfo(destPath, bytes);
}

std::string SplitInfoBytes(const char* storedPath, int nextPiece, long long bytesSoFar, const SplitChecksums& checksums,
                           const std::string& exactName)
{
    std::string bytes;
    AnsiFromUtf8(FormatSplitInfo(storedPath, storedPath, nextPiece, bytesSoFar, checksums), bytes);
    return bytes + ExactNameLine(exactName);
}

bool WriteSplitInfo(const char* destPath, const std::string& bytes, CFileException* error)
{
    const std::string infoPath = std::string(destPath) + ".$I$";
    CFile file;
    // modeCreate empties any earlier file of this name, and shareExclusive keeps other handles out
    // while it is half-written.
    if (!file.Open(infoPath.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary,
                   error))
        return false;
    try {
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        // On the disk before the piece takes its name and before the user
        // is asked for the next disk (a drive may cache writes).
        file.Flush();
        file.Close();
    } catch (const CFileException& failure) {
        if (error)
            *error = failure;
        // A cut-off file could pass for a valid one on a later restore.
        file.Abort();
        // The path is UTF-8, so it is widened before deletion.
        DeleteFileW(WideFromUtf8(infoPath).c_str());
        return false;
    }
    return true;
}

bool ReadSplitInfoBytes(const char* infoPath, std::string& bytes)
{
    bytes.clear();
    CFile file;
    if (!file.Open(infoPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return false;
    char buffer[4096];
    try {
        // A single read of at most 4,096 bytes: anything after that is left out.
        bytes.assign(buffer, file.Read(buffer, sizeof buffer));
    } catch (const CFileException&) {
        file.Abort();
        bytes.clear();
        return false;
    }
    file.Abort();
    return true;
}

bool ReadSplitInfo(const char* infoPath, SplitInfo& info)
{
    // Reset first, so a failed open leaves a default SplitInfo.
    info = SplitInfo();
    CStdioFile file;
    if (!file.Open(infoPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText))
        return false;
    try {
        info = ParseSplitInfo(file.Reader());
        file.Close();
        // Names are stored as the code page's bytes; line 6 is UTF-8.
        info.nameLine = Utf8FromAnsi(info.nameLine);
        info.pieceLine = Utf8FromAnsi(info.pieceLine);
        if (!info.exactName.empty() && Utf8FromWide(WideFromUtf8(info.exactName)) != info.exactName)
            info.proof = SplitInfo::Proof::Damaged;
        return true;
    } catch (const CFileException&) {
        file.Abort();
        // On a read failure, no partly parsed fields are left behind.
        info = SplitInfo();
        return false;
    }
}

long long ReadSplitInfo(const char* infoPath, char* nameLine, char* pieceLine)
{
    SplitInfo info;
    const bool read = ReadSplitInfo(infoPath, info);
    // The buffers are filled even after a failed read, from the reset SplitInfo, so both are
    // empty.
    CopyLine(nameLine, info.nameLine);
    CopyLine(pieceLine, info.pieceLine);
    return read ? info.bytesSoFar : -1;
}
