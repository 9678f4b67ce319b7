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

bool WriteSplitInfo(const char* destPath, const char* sourcePath, int nextPiece, long long bytesSoFar)
{
    const std::string bytes = FormatSplitInfo(sourcePath, destPath, nextPiece, bytesSoFar);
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

long long ReadSplitInfo(const char* infoPath, char* nameLine, char* pieceLine)
{
    nameLine[0] = '\0';
    pieceLine[0] = '\0';
    CStdioFile file;
    if (!file.Open(infoPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText))
        return -1;
    try {
        const SplitInfo info = ParseSplitInfo(file.Reader());
        file.Close();
        CopyLine(nameLine, info.nameLine);
        CopyLine(pieceLine, info.pieceLine);
        return info.bytesSoFar;
    } catch (const CFileException&) {
        file.Abort();
        nameLine[0] = '\0';
        pieceLine[0] = '\0';
        return -1;
    }
}
