/*
 * Expands "%1" to "%9" and "%%" in one pass over the pattern, copying every other character as it
 * stands.
 */
#include "fill_inserts.h"

#include <vector>

std::wstring FillInserts(const std::wstring& pattern, std::initializer_list<std::wstring> values)
{
    const std::vector<std::wstring> inserts(values);
    std::wstring text;
    text.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A "%" at the very end sees L'\0' here and is copied as itself.
        const wchar_t next = i + 1 < pattern.size() ? pattern[i + 1] : L'\0';
        if (pattern[i] == L'%' && next == L'%') {
            text += L'%';
            ++i;
        } else if (pattern[i] == L'%' && next >= L'1' && next <= L'9') {
            const size_t index = static_cast<size_t>(next - L'1');
            // "%4" with three values gives index 3: both characters are dropped and nothing is
            // inserted.
            if (index < inserts.size())
                text += inserts[index];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}
