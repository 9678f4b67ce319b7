// The built ZELTRARg.EXE started as a user starts it, driven from outside.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "dialog_driver.h"
#include "dialog_template.h"
#include "program_driver.h"
#include "registrar_texts.h"
#include "registry_access.h"

namespace {

const wchar_t kCaption[] = L"ZELTRARg\x3000v.1.1";

// The texts of the window's controls without an id (-1), in tab order.
std::vector<std::wstring> TextsWithoutId(HWND window)
{
    std::vector<std::wstring> texts;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (static_cast<short>(GetDlgCtrlID(child)) != -1)
            continue;
        wchar_t text[512] = {};
        DWORD_PTR result = 0;
        SendMessageTimeoutW(child, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 10000, &result);
        texts.push_back(text);
    }
    return texts;
}

// The window and its box speak the interface's language (the test command
// runs this under a Japanese and an English one).
TEST(RegistrarProgramTest, OffersZeltraBesideItAndEnterRegistersIt)
{
    // The interface language follows the locale the test command gives; a
    // run meant for English that got Japanese would test Japanese twice.
    if (const char* acp = std::getenv("EXPECTED_ACP")) {
        ASSERT_EQ(std::strcmp(acp, "1252") != 0, JapaneseInterface());
    }
    const ScriptTypeRemoved removed;
    const std::string exe = RegistrarExePath();
    const std::string expected = exe.substr(0, exe.rfind('\\') + 1) + "ZELTRA.EXE";

    RunningProgram program(exe, "");
    const HWND window = program.WaitForWindow(kCaption);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(expected, ControlText(window, 1001));
    EXPECT_EQ(0, SendDlgItemMessageA(window, 1002, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(GetDlgItem(window, 1001), program.FocusWindow());
    EXPECT_EQ((std::vector<std::wstring>{ InUiLanguage(kIntroText), InUiLanguage(kPathGroupText),
                                          InUiLanguage(kListHintText) }),
              TextsWithoutId(window));
    EXPECT_EQ("&Execute", ControlText(window, IDOK));
    EXPECT_EQ("Close", ControlText(window, IDCANCEL));
    EXPECT_EQ("Remove", ControlText(window, 1004));

    // Enter in the path field is Execute: the notice, and the window stays.
    {
        BoxAnswerer answerer({ IDOK }, {}, IDOK, program.ProcessId());
        PostMessageA(GetDlgItem(window, 1001), WM_KEYDOWN, VK_RETURN, 0);
        ASSERT_TRUE(PumpUntil([&] { return answerer.Count() == 1 && FindMessageBox(program.ProcessId()) == nullptr; },
                              10000));
        EXPECT_EQ(InUiLanguage(kRegisteredText), answerer.Seen()[0].text);
        EXPECT_EQ(L"", answerer.Seen()[0].caption);
    }
    EXPECT_EQ("\"" + expected + "\"  \"%1\"", DefaultValue("ZLTfile\\Shell\\open\\command"));
    EXPECT_FALSE(program.WaitForExit(300));
    EXPECT_TRUE(IsWindow(window));

    PostMessageA(GetDlgItem(window, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_TRUE(program.WaitForExit(10000));
    EXPECT_EQ(1u, program.WindowsSeen());
}

}  // namespace
