// The values put into a string table's text: "%1" to "%9" in any order,
// "%%" for a percent sign, and a value's own percent signs left alone.
#include <gtest/gtest.h>

#include "fill_inserts.h"

namespace {

TEST(FillInsertsTest, PutsEachValueWhereItsNumberStands)
{
    const struct Case {
        const wchar_t* pattern;
        std::wstring expected;
    } cases[] = {
        { L"%1の入っているディスクに交換してください。", L"REPORT.DOC.001の入っているディスクに交換してください。" },
        { L"The file (%1 bytes) does not fit (%2 bytes).", L"The file (REPORT.DOC.001 bytes) does not fit (-8192 bytes)." },
        { L"%2 before %1", L"-8192 before REPORT.DOC.001" },
        { L"100%% of %1", L"100% of REPORT.DOC.001" },
        { L"no values", L"no values" },
        { L"%3 has no value", L" has no value" },
        { L"a lone % and %x stay", L"a lone % and %x stay" },
        { L"ends in %", L"ends in %" },
        { L"", L"" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, FillInserts(c.pattern, { L"REPORT.DOC.001", L"-8192" })) << "pattern: " << c.pattern;
}

TEST(FillInsertsTest, AValuesOwnPercentSignsAreNotReadAsPlaces)
{
    EXPECT_EQ(L"café%1%2.001 is missing", FillInserts(L"%1 is missing", { L"café%1%2.001", L"x" }));
}

}  // namespace
