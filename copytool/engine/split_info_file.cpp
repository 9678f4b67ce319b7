#include "split_info_file.h"

#include <cstring>
#include <string>

#include "file.h"
#include "split_info_format.h"
#include "stdio_file.h"

namespace {

const size_t kLineBufferSize = 1024;

void CopyLine(char* buffer, const std::string& line)
{
    const size_t length = line.size() < kLineBufferSize - 1 ? line.size() : kLineBufferSize - 1;
    std::memcpy(buffer, line.data(), length);
    buffer[length] = '\0';
}

}  // namespace

bool WriteSplitInfo(const char* destPath, const char* sourcePath, int nextPiece, long long bytesSoFar,
                    const SplitChecksums* checksums)
{
    return WriteSplitInfo(destPath, checksums ? FormatSplitInfo(sourcePath, destPath, nextPiece, bytesSoFar, *checksums)
                                              : FormatSplitInfo(sourcePath, destPath, nextPiece, bytesSoFar));
}

bool WriteSplitInfo(const char* destPath, const std::string& bytes)
{
    const std::string infoPath = std::string(destPath) + ".$I$";
    CFile file;
    if (!file.Open(infoPath.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary))
        return false;
    try {
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        // On the disk before the piece takes its name and before the user
        // is asked for the next disk (a drive may cache writes).
        file.Flush();
        file.Close();
    } catch (const CFileException&) {
        // A cut-off file could pass for a valid one on a later restore.
        file.Abort();
        DeleteFileA(infoPath.c_str());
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
    info = SplitInfo();
    CStdioFile file;
    if (!file.Open(infoPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText))
        return false;
    try {
        info = ParseSplitInfo(file.Reader());
        file.Close();
        return true;
    } catch (const CFileException&) {
        file.Abort();
        info = SplitInfo();
        return false;
    }
}

long long ReadSplitInfo(const char* infoPath, char* nameLine, char* pieceLine)
{
    SplitInfo info;
    const bool read = ReadSplitInfo(infoPath, info);
    CopyLine(nameLine, info.nameLine);
    CopyLine(pieceLine, info.pieceLine);
    return read ? info.bytesSoFar : -1;
}
