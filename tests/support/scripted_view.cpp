#include "scripted_view.h"

void ScriptedView::Answer(std::vector<bool> answers, std::function<void(int)> beforeAnswer)
{
    m_answers = std::move(answers);
    m_beforeAnswer = std::move(beforeAnswer);
    m_fallback = false;
    prompts.clear();
}

std::vector<PromptKind> ScriptedView::PromptKinds() const
{
    std::vector<PromptKind> kinds;
    for (const SeenPrompt& prompt : prompts)
        kinds.push_back(prompt.kind);
    return kinds;
}

bool ScriptedView::AskOperator(PromptKind kind, const char* text, long long number1, long long number2)
{
    const int index = static_cast<int>(prompts.size());
    prompts.push_back({ kind, text ? text : "", number1, number2 });
    if (m_beforeAnswer)
        m_beforeAnswer(index);
    return static_cast<size_t>(index) < m_answers.size() ? m_answers[static_cast<size_t>(index)] : m_fallback;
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
        listed.push_back(file.shownName);
}

void ScriptedView::RemoveEntry(int index)
{
    removed.push_back(listed.at(static_cast<size_t>(index)));
    listed.erase(listed.begin() + index);
}

void ScriptedView::ShowJobEnd(const char* status)
{
    ++jobEnds;
    statuses.push_back(status);
}
