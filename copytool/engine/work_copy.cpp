/*
 * Holds the handles of one copy, the source and its new work file. The owner calls Open, then
 * MoveBytes, then Keep once it will stamp and name the copy. The destructor closes both handles
 * and, unless Keep was called, deletes the copy through its handle.
 */
#include "work_copy.h"

WorkCopy::~WorkCopy()
{
    source.Abort();
    if (m_kept)
        copy.Abort();
    else
        copy.AbortAndDelete();
}

bool WorkCopy::Open(const char* sourcePath, const std::string& workPath, CFileException* error)
{
    if (!source.Open(sourcePath, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary, error))
        return false;
    // An empty work path fails without setting `error`, and the source handle is released.
    if (workPath.empty() || !copy.Open(workPath.c_str(),
                                       CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary,
                                       error)) {
        source.Abort();
        return false;
    }
    return true;
}

TransferEnd WorkCopy::MoveBytes(const char* destPath, long long clusterBytes, long long fileSizeLimit,
                                TransferKind kind, Crc32c* checksum, CopyOperator* progress)
{
    long long remaining = source.GetLength();
    // `written` starts at 0 because the work copy is a new file.
    TransferTarget target = { copy, destPath, clusterBytes, fileSizeLimit, kind, 0, checksum, progress };
    const TransferEnd end = Transfer(source, remaining, target);
    // The copy is flushed only when the whole source went in. A RoomUsedUp copy is never kept, so
    // the destructor deletes it.
    if (end == TransferEnd::SourceDone)
        copy.Flush();
    return end;
}

void WorkCopy::Keep()
{
    source.Close();
    m_kept = true;
}
