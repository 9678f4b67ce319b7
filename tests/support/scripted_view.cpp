/*
 * Stands in for the window during a run: the runner's calls are recorded into public vectors and
 * counters, and prompts are answered from a list set by Answer. StartRun clears the records and
 * resets the look and prompt counts. Note snapshots the RunProgress model after progress reports,
 * prompts and the end. ReportRunEnd drops the answers, so they serve one run only.
 */
#include "scripted_view.h"

#include "run_status.h"

void ScriptedView::Answer(std::vector<bool> answers, std::function<void(int)> beforeAnswer)
{
    m_answers = std::move(answers);
    m_beforeAnswer = std::move(beforeAnswer);
    // A new list also withdraws AnswerOk, so prompts past the list get Cancel again.
    m_fallback = false;
    m_asked = 0;
}

void ScriptedView::StartRun()
{
    prompts.clear();
    statuses.clear();
    jobsShown.clear();
    removed.clear();
    jobStarts = 0;
    jobEnds = 0;
    progress.clear();
    ends.clear();
    // Restarts StopRequested's count, so stopBeforeLook counts from this run's first file.
    m_looks = 0;
    m_asked = 0;
    m_progress.StartRun();
}

std::vector<PromptKind> ScriptedView::PromptKinds() const
{
    std::vector<PromptKind> kinds;
    for (const SeenPrompt& prompt : prompts)
        kinds.push_back(prompt.kind);
    return kinds;
}

std::vector<std::string> ScriptedView::PromptTexts() const
{
    std::vector<std::string> texts;
    for (const SeenPrompt& prompt : prompts)
        texts.push_back(prompt.text);
    return texts;
}

void ScriptedView::Note(SeenProgress::Report report)
{
    progress.push_back({ report, m_progress.Percent(), m_progress.Caption(kTitle), m_progress.Taskbar() });
}

bool ScriptedView::AskOperator(PromptKind kind, const char* text, long long number1, long long number2)
{
    // The index counts prompts since the last Answer: with answers {true, false}, the third prompt
    // has index 2 and gets the fallback.
    const int index = m_asked++;
    prompts.push_back({ kind, text ? text : "", number1, number2 });
    // Both the Prompt snapshot and the beforeAnswer hook see the prompt as waiting.
    m_progress.SetPromptWaiting(true);
    Note(SeenProgress::Prompt);
    if (m_beforeAnswer)
        m_beforeAnswer(index);
    m_progress.SetPromptWaiting(false);
    return static_cast<size_t>(index) < m_answers.size() ? m_answers[static_cast<size_t>(index)] : m_fallback;
}

void ScriptedView::ReportStep(RunStep step)
{
    if (step == RunStep::JobStarted)
        ++jobStarts;
    if (step == RunStep::JobFinished)
        ++jobEnds;
    statuses.push_back(StatusText(step));
    if (afterStep)
        afterStep(step);
}

void ScriptedView::ReportPieceStarted(PieceWork work, const char* name, long long length)
{
    if (work == PieceWork::Joined)
        statuses.push_back(kJoiningStatus);
    m_progress.StartPiece(name, length, work == PieceWork::Joined);
    Note(SeenProgress::Piece);
}

void ScriptedView::ReportPassStarted(long long bytes)
{
    // Takes no snapshot; the pass start shows only in later snapshots.
    m_progress.StartPass(bytes);
}

void ScriptedView::ReportBytes(long long bytes)
{
    m_progress.AddBytes(bytes);
    Note(SeenProgress::Bytes);
}

void ScriptedView::ShowJob(const JobEntry& job)
{
    jobsShown.push_back(job.source);
    shown = job;
}

void ScriptedView::ShowListing(const SourceListing& listing)
{
    listed.clear();
    for (const SourceListing::File& file : listing.files)
        listed.push_back(file.name);
}

void ScriptedView::RemoveEntry(int index)
{
    // at throws std::out_of_range on a bad index before anything is erased.
    removed.push_back(listed.at(static_cast<size_t>(index)));
    listed.erase(listed.begin() + index);
}

void ScriptedView::ReportFilesStarted(long long bytes)
{
    m_progress.StartFiles(bytes);
    Note(SeenProgress::Files);
}

void ScriptedView::ReportFile(int index, const SourceListing::File* file)
{
    // A negative index or a missing file leaves the progress and the snapshots unchanged.
    if (index < 0 || !file)
        return;
    m_progress.StartFile(file->name, file->entry.length);
    Note(SeenProgress::File);
}

void ScriptedView::ReportRunEnd(RunEnd end)
{
    ends.push_back(end);
    m_progress.EndRun(IsErrorEnd(end));
    Note(SeenProgress::End);
    // Drops the answers and AnswerOk, so prompts after the end are answered with Cancel.
    Answer({});
}
