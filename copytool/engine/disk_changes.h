// The questions at which the person may change a disk (prompts 1, 2, 3 and
// 7): each is asked here and counted, so that what a job listed or measured
// before one is known to hold no longer.
#pragma once

#include "copy_operator.h"

class DiskChanges {
public:
    explicit DiskChanges(CopyOperator& person) : m_person(person) {}

    // Asks; true when the person answered OK.
    bool Ask(PromptKind kind, const char* text = "", long long number1 = 0, long long number2 = 0)
    {
        ++m_count;
        return m_person.AskOperator(kind, text, number1, number2);
    }
    // Grows with every question: a view gathered at one count holds until it moves.
    unsigned Count() const { return m_count; }

private:
    CopyOperator& m_person;
    unsigned m_count = 0;
};
