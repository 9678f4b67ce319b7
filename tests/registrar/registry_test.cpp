// Execute and Remove in this process, against Wine's real registry, with
// their message boxes answered as a person would.
#include <gtest/gtest.h>

#include "assoc_dlg.h"
#include "dialog_driver.h"
#include "registrar_texts.h"
#include "registry_access.h"

namespace {

using Names = std::vector<std::string>;

// The boxes speak the interface's language (the test command runs these
// under a Japanese and an English one).
const std::wstring kRegistered = InUiLanguage(kRegisteredText);
const std::wstring kAskRemove = InUiLanguage(kAskRemoveText);

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemoveScriptType();
        ASSERT_TRUE(dialog.Create());
    }
    void TearDown() override
    {
        dialog.DestroyWindow();
        RemoveScriptType();
    }

    void TypePath(const char* path) { SetDlgItemTextW(dialog.m_hWnd, IDE_EXE_PATH, Wide(path).c_str()); }
    // Clicks a button of the window and answers its boxes in turn.
    std::vector<SeenBox> Click(int id, std::vector<int> answers)
    {
        BoxAnswerer answerer(std::move(answers));
        SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog.m_hWnd, id)));
        return answerer.Seen();
    }
    // The registration for `path`, and nothing else under its keys.
    void ExpectRegisteredFor(const std::string& path)
    {
        EXPECT_EQ("ZLTfile", DefaultValue(".ZLT"));
        EXPECT_EQ("ZLT Script", DefaultValue("ZLTfile"));
        EXPECT_EQ(path + " ,2", DefaultValue("ZLTfile\\DefaultIcon"));
        EXPECT_EQ("\"" + path + "\"  \"%1\"", DefaultValue("ZLTfile\\Shell\\open\\command"));
        for (const char* key : { ".ZLT", "ZLTfile", "ZLTfile\\DefaultIcon", "ZLTfile\\Shell", "ZLTfile\\Shell\\open",
                                 "ZLTfile\\Shell\\open\\command" }) {
            SCOPED_TRACE(key);
            const bool hasValue = std::string(key) != "ZLTfile\\Shell" && std::string(key) != "ZLTfile\\Shell\\open";
            EXPECT_EQ(hasValue ? Names{ "" } : Names{}, ValueNames(key));
        }
        EXPECT_EQ(Names{}, SubkeyNames(".ZLT"));
        EXPECT_EQ((Names{ "DefaultIcon", "Shell" }), SubkeyNames("ZLTfile"));
        EXPECT_EQ(Names{ "open" }, SubkeyNames("ZLTfile\\Shell"));
        EXPECT_EQ(Names{ "command" }, SubkeyNames("ZLTfile\\Shell\\open"));
    }
    static void ExpectNotice(const SeenBox& box)
    {
        EXPECT_EQ(kRegistered, box.text);
        EXPECT_EQ(L"", box.caption);
        ASSERT_EQ(1u, box.buttons.size());
        EXPECT_EQ(IDOK, box.buttons[0].id);
        EXPECT_FALSE(box.hasIcon);
    }
    // A failure box: stop icon, OK, the failed key named, and what to do
    // about a refusal.
    static void ExpectFailure(const SeenBox& box, const UiText& what, const wchar_t* key)
    {
        EXPECT_EQ(InUiLanguage(what) + L"\nHKEY_CLASSES_ROOT\\" + key + L"\n" + InUiLanguage(kNoRightText), box.text);
        EXPECT_EQ(L"", box.caption);
        EXPECT_TRUE(box.stopIcon);
        ASSERT_EQ(1u, box.buttons.size());
        EXPECT_EQ(IDOK, box.buttons[0].id);
    }

    CAssocDlg dialog;
};

TEST_F(RegistryTest, ExecuteWritesTheFourValuesForThePathAsTyped)
{
    const char* const paths[] = {
        "C:\\TOOLS\\ZELTRA.EXE",
        "",                                    // nothing prevents an empty path
        "C:\\Program Files\\Tools\\ZELTRA.EXE",  // blanks: the quotes keep it whole
        " D:\\no such\\x.exe ",               // not trimmed, not tested
        "C:\\表\\ZELTRA.EXE",                  // 表: 95 5C under code page 932
        "C:\\café\\ZELTRA.EXE",                // é: outside that code page, written exactly
    };
    for (const char* path : paths) {
        SCOPED_TRACE(std::string("path [") + path + "]");
        RemoveScriptType();
        TypePath(path);
        const std::vector<SeenBox> boxes = Click(IDOK, { IDOK });
        ExpectRegisteredFor(path);
        ASSERT_EQ(1u, boxes.size());
        ExpectNotice(boxes[0]);
        EXPECT_TRUE(IsWindow(dialog.m_hWnd)) << "Execute leaves the window open";
    }
}

TEST_F(RegistryTest, ExecuteTwiceLeavesTheSameValuesAndNotifiesTwice)
{
    TypePath("C:\\TOOLS\\ZELTRA.EXE");
    const std::vector<SeenBox> first = Click(IDOK, { IDOK });
    const std::vector<SeenBox> second = Click(IDOK, { IDOK });
    ExpectRegisteredFor("C:\\TOOLS\\ZELTRA.EXE");
    ASSERT_EQ(1u, first.size());
    ASSERT_EQ(1u, second.size());
    ExpectNotice(second[0]);
}

TEST_F(RegistryTest, ExecuteTakesOverAnExtensionThatNamedAnotherClass)
{
    WriteDefaultValue(".ZLT", "OtherFile");
    WriteDefaultValue("OtherFile", "Other Script");
    TypePath("C:\\NEW\\ZELTRA.EXE");
    Click(IDOK, { IDOK });
    ExpectRegisteredFor("C:\\NEW\\ZELTRA.EXE");
    EXPECT_EQ("Other Script", DefaultValue("OtherFile")) << "the other class is left alone";
    DeleteTree("OtherFile");
}

TEST_F(RegistryTest, RemoveAsksFirstAndOnOkDeletesBothKeysWithEverythingBelow)
{
    struct Case {
        const char* name;
        int answer;
        bool registeredAfter;
    };
    for (const Case& c : { Case{ "Cancel", IDCANCEL, true }, Case{ "OK", IDOK, false } }) {
        SCOPED_TRACE(c.name);
        TypePath("C:\\TOOLS\\ZELTRA.EXE");
        Click(IDOK, { IDOK });
        // Entries someone else added below the keys go too.
        WriteDefaultValue("ZLTfile\\Shell\\edit\\command", "notepad.exe \"%1\"");
        TypePath("C:\\ANYTHING\\ELSE.EXE");  // the path does not change what is removed

        const std::vector<SeenBox> boxes = Click(IDB_REMOVE, { c.answer });
        ASSERT_EQ(1u, boxes.size()) << "nothing is shown after the question";
        EXPECT_EQ(kAskRemove, boxes[0].text);
        EXPECT_EQ(L"", boxes[0].caption);
        ASSERT_EQ(2u, boxes[0].buttons.size());
        EXPECT_EQ(IDOK, boxes[0].buttons[0].id);
        EXPECT_EQ(IDCANCEL, boxes[0].buttons[1].id);
        EXPECT_TRUE(boxes[0].exclamationIcon);
        EXPECT_EQ(c.registeredAfter, KeyExists(".ZLT"));
        EXPECT_EQ(c.registeredAfter, KeyExists("ZLTfile"));
        if (c.registeredAfter) {
            EXPECT_EQ("notepad.exe \"%1\"", DefaultValue("ZLTfile\\Shell\\edit\\command"));
        }
    }
}

TEST_F(RegistryTest, RemoveWhenNothingIsRegisteredShowsOnlyTheQuestion)
{
    ASSERT_FALSE(KeyExists(".ZLT"));
    const std::vector<SeenBox> boxes = Click(IDB_REMOVE, { IDOK });
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(kAskRemove, boxes[0].text);
    EXPECT_FALSE(KeyExists(".ZLT"));
    EXPECT_FALSE(KeyExists("ZLTfile"));
}

// Keys this user may not change: a failure has a box of its own and is
// never reported as success.
TEST_F(RegistryTest, RefusedWriteIsReportedInsteadOfTheNotice)
{
    {
        DeniedKey denied(".ZLT", KEY_SET_VALUE);
        TypePath("C:\\TOOLS\\ZELTRA.EXE");
        const std::vector<SeenBox> boxes = Click(IDOK, { IDOK });
        ASSERT_EQ(1u, boxes.size());
        ExpectFailure(boxes[0], kRegisterFailedText, L".ZLT");
        EXPECT_EQ("<absent>", DefaultValue(".ZLT"));
        EXPECT_FALSE(KeyExists("ZLTfile")) << "Execute stops at the first refusal";
    }
    // Refused half-way: the class key.
    DeleteTree(".ZLT");
    {
        DeniedKey denied("ZLTfile\\DefaultIcon", KEY_SET_VALUE);
        const std::vector<SeenBox> boxes = Click(IDOK, { IDOK });
        ASSERT_EQ(1u, boxes.size());
        ExpectFailure(boxes[0], kRegisterFailedText, L"ZLTfile\\DefaultIcon");
        EXPECT_FALSE(KeyExists("ZLTfile\\Shell"));
    }
}

TEST_F(RegistryTest, RefusedDeletionIsReported)
{
    TypePath("C:\\TOOLS\\ZELTRA.EXE");
    Click(IDOK, { IDOK });
    // A key below the class that this user may not look into cannot be
    // emptied, so the class cannot go.
    DeniedKey denied("ZLTfile\\Shell", KEY_ENUMERATE_SUB_KEYS);
    const std::vector<SeenBox> boxes = Click(IDB_REMOVE, { IDOK, IDOK });
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(kAskRemove, boxes[0].text);
    ExpectFailure(boxes[1], kRemoveFailedText, L"ZLTfile");
    EXPECT_EQ("\"C:\\TOOLS\\ZELTRA.EXE\"  \"%1\"", DefaultValue("ZLTfile\\Shell\\open\\command"));
    EXPECT_EQ("ZLTfile", DefaultValue(".ZLT")) << "Remove stops at the first refusal";
}

}  // namespace
