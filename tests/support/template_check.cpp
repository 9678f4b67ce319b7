/*
 * Compares a dialog template field by field with its table: first the dialog's own fields, then,
 * once the item counts match, each item in order under a trace naming its position and id. Style
 * bits are checked as subsets, except the type number of buttons and statics, which must be equal.
 */
#include "template_check.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog_driver.h"

namespace {

// The bits of an item's style that hold a type number rather than flags.
DWORD TypeMask(const std::wstring& className)
{
    // A type is a number, not a set of flags: a subset check would pass another type whose bits
    // include the wanted ones.
    if (_wcsicmp(className.c_str(), L"Button") == 0)
        return BS_TYPEMASK;
    if (_wcsicmp(className.c_str(), L"Static") == 0)
        return SS_TYPEMASK;
    return 0;
}

}  // namespace

void ExpectTemplate(const DialogTemplate& actual, const ExpectedDialog& dialog, const std::vector<ExpectedItem>& items)
{
    EXPECT_EQ(Wide(dialog.title), actual.title);
    EXPECT_EQ(dialog.cx, actual.cx);
    EXPECT_EQ(dialog.cy, actual.cy);
    EXPECT_EQ(dialog.pointSize, actual.pointSize);
    EXPECT_EQ(Wide(dialog.typeface), actual.typeface);
    EXPECT_EQ(dialog.styleOn, actual.style & dialog.styleOn);
    EXPECT_EQ(dialog.exStyleOn, actual.exStyle & dialog.exStyleOn);
    EXPECT_EQ(dialog.hasMenu, actual.hasMenu);

    // ASSERT returns on a count mismatch, so the loop never indexes past actual.items.
    ASSERT_EQ(items.size(), actual.items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const TemplateItem& item = actual.items[i];
        const ExpectedItem& want = items[i];
        SCOPED_TRACE("item " + std::to_string(i) + " (id " + std::to_string(want.id) + ")");
        // Compared as a signed 16-bit value, so an id of -1 in the table matches 0xFFFF in the
        // template.
        EXPECT_EQ(want.id, static_cast<short>(item.id));
        EXPECT_EQ(0, _wcsicmp(want.className, item.className.c_str())) << "class " << item.className.c_str();
        EXPECT_EQ(Wide(want.text), item.text);
        const DWORD type = TypeMask(want.className);
        EXPECT_EQ(want.styleOn & type, item.style & type) << "type";
        EXPECT_EQ(want.styleOn & ~type, item.style & want.styleOn & ~type) << "style";
        // The tab stop must match both ways: it is set exactly when the table sets it.
        EXPECT_EQ(want.styleOn & WS_TABSTOP, item.style & WS_TABSTOP) << "tab stop";
        EXPECT_EQ(0u, item.style & want.styleOff) << "style that must be clear";
        EXPECT_EQ(want.exStyleOn, item.exStyle & want.exStyleOn) << "extended style";
        EXPECT_TRUE(item.style & WS_VISIBLE);
        EXPECT_EQ(want.x, item.x);
        EXPECT_EQ(want.y, item.y);
        EXPECT_EQ(want.cx, item.cx);
        EXPECT_EQ(want.cy, item.cy);
    }
}
