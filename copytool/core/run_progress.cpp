/*
 * Keeps what the caption and taskbar button show. StartRun comes first, then StartFiles for each
 * job's file loop and StartFile for each file, with StartPass and AddBytes as bytes move and
 * StartPiece for pieces. EndRun resets everything but the error flag. The percent counts finished
 * files by their listed lengths, plus the file in work scaled from its work done to its listed
 * length.
 */
#include "run_progress.h"

#include <algorithm>

namespace {

// Clamped to 0..100, and a non-positive total gives 0: 30 done of 120 gives 25.
int PercentOf(long long done, long long total)
{
    if (total <= 0)
        return 0;
    return static_cast<int>(std::min<long long>(100, std::max<long long>(0, done) * 100 / total));
}

}  // namespace

void RunProgress::StartRun()
{
    *this = RunProgress();
    m_running = true;
}

void RunProgress::StartFiles(long long bytes)
{
    m_work = Work::None;
    m_name.clear();
    m_jobBytes = std::max<long long>(0, bytes);
    m_doneBefore = 0;
    m_fileLength = 0;
    m_fileWork = 0;
    m_fileDone = 0;
}

void RunProgress::StartFile(const std::string& name, long long length)
{
    // Once a file has been taken since StartFiles, that file now counts as done with its listed
    // length, whatever its work came to.
    if (m_work != Work::None)
        m_doneBefore += m_fileLength;
    m_work = Work::File;
    m_name = name;
    m_fileLength = std::max<long long>(0, length);
    m_fileWork = m_fileLength;
    m_fileDone = 0;
}

void RunProgress::StartPiece(const std::string& name, long long length, bool joined)
{
    m_name = name;
    if (joined) {
        m_work = Work::JoinedPiece;
        m_pieceLength = length;
        m_pieceDone = 0;
    } else {
        m_work = Work::DividedPiece;
    }
}

void RunProgress::StartPass(long long bytes)
{
    if (bytes <= 0)
        return;
    // A joined piece has counters of its own; a file or a divided piece grows the file's counters.
    long long& work = m_work == Work::JoinedPiece ? m_pieceLength : m_fileWork;
    long long& done = m_work == Work::JoinedPiece ? m_pieceDone : m_fileDone;
    // Done is scaled so that the share stays the same: 50 of 100 done, then a pass of 100 more,
    // gives 100 of 200, still half. The work > 0 test keeps the division away from zero.
    if (work > 0)
        done = static_cast<long long>(static_cast<double>(done) * static_cast<double>(work + bytes) /
                                      static_cast<double>(work));
    work += bytes;
}

void RunProgress::AddBytes(long long bytes)
{
    if (m_work == Work::JoinedPiece)
        m_pieceDone += bytes;
    else
        // A file that grew since it was listed counts no more than its listed work.
        m_fileDone = std::min(m_fileWork, m_fileDone + bytes);
}

void RunProgress::SetPromptWaiting(bool waiting)
{
    m_promptWaiting = waiting;
}

void RunProgress::EndRun(bool error)
{
    *this = RunProgress();
    m_error = error;
}

int RunProgress::Percent() const
{
    if (m_work == Work::JoinedPiece)
        return m_pieceLength == 0 ? 100 : PercentOf(m_pieceDone, m_pieceLength);
    // The file in work counts with its listed length, done in the share its
    // work is done (a division reads the file once and writes it once).
    const long long fileShare =
        m_fileWork <= 0 ? 0
                        : static_cast<long long>(static_cast<double>(m_fileLength) * static_cast<double>(m_fileDone) /
                                                 static_cast<double>(m_fileWork));
    // Example: a file listed with 1000 bytes, 2000 bytes of work and 1000 done adds 500.
    return PercentOf(m_doneBefore + fileShare, m_jobBytes);
}

std::string RunProgress::Caption(const std::string& title) const
{
    if (!m_running || m_work == Work::None)
        return title;
    const std::string percent = std::to_string(Percent()) + "%";
    if (m_work == Work::File)
        return percent + " " + m_name + " - " + title;
    return m_name + " " + percent + " - " + title;
}

TaskbarState RunProgress::Taskbar() const
{
    if (!m_running)
        return m_error ? TaskbarState::Error : TaskbarState::None;
    return m_promptWaiting ? TaskbarState::Paused : TaskbarState::Normal;
}
