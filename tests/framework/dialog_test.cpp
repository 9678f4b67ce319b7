// The dialog base on a real dialog from a template: message map, data
// exchange in both directions, notifications ignored during an exchange,
// modal ends.
#include <gtest/gtest.h>

#include "app.h"
#include "ddx.h"
#include "dialog.h"
#include "dialog_driver.h"
#include "test_app.h"
#include "test_dialog.h"

namespace {

// Binds a list, a text, the selected list string and a check to the IDD_TEST controls, and counts
// the calls to its two handlers.
class TestDialog : public CDialog {
public:
    TestDialog() : CDialog(IDD_TEST) {}

    void OnChangeName() { ++m_nameChanges; }
    void OnAction() { ++m_actions; }

    CListBox m_list;
    CString m_strName;
    CString m_strEntry;
    int m_bOption = 0;
    int m_nameChanges = 0;
    int m_actions = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        // Attaches m_list to the list box, so SetUp can fill it through m_list right after Create.
        DDX_Control(dx, IDL_ENTRIES, m_list);
        DDX_Text(dx, IDE_NAME, m_strName);
        DDX_LBString(dx, IDL_ENTRIES, m_strEntry);
        DDX_Check(dx, IDX_OPTION, m_bOption);
    }

    DECLARE_MESSAGE_MAP()
};

// Sends EN_CHANGE from the name edit and BN_CLICKED from the action button to the two counters.
BEGIN_MESSAGE_MAP(TestDialog, CDialog)
    ON_EN_CHANGE(IDE_NAME, OnChangeName)
    ON_BN_CLICKED(IDB_ACTION, OnAction)
END_MESSAGE_MAP()

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create());
        // The cases below count on index 0 being Alpha, 1 beta and 2 BETAMAX.
        dialog.m_list.InsertString(-1, "Alpha");
        dialog.m_list.InsertString(-1, "beta");
        dialog.m_list.InsertString(-1, "BETAMAX");
    }
    void TearDown() override { dialog.DestroyWindow(); }

    HWND Item(int id) { return GetDlgItem(dialog.m_hWnd, id); }

    TestDialog dialog;
};

TEST_F(DialogTest, NotificationsAreIgnoredWhileDataIsExchanged)
{
    const int before = dialog.m_nameChanges;
    dialog.m_strName = "written by the exchange";
    // Writing the text raises EN_CHANGE, but the dialog drops notifications during an exchange, so
    // the count does not move.
    dialog.UpdateData(FALSE);
    EXPECT_EQ(before, dialog.m_nameChanges);

    // Outside an exchange the same notification is counted.
    SetWindowTextA(Item(IDE_NAME), "typed");
    EXPECT_EQ(before + 1, dialog.m_nameChanges);
    dialog.UpdateData(TRUE);
    EXPECT_STREQ("typed", dialog.m_strName);

    // Clicking the button shows that handlers run again once the exchange is over.
    SendMessageA(Item(IDB_ACTION), BM_CLICK, 0, 0);
    EXPECT_EQ(1, dialog.m_actions);
}

TEST_F(DialogTest, TextIsWrittenOnlyWhenItDiffers)
{
    SetWindowTextA(Item(IDE_NAME), "same");
    // Setting the edit's text clears its modify flag, so a flag still set after UpdateData proves
    // that the equal text was not written.
    SendMessageA(Item(IDE_NAME), EM_SETMODIFY, TRUE, 0);
    dialog.m_strName = "same";
    dialog.UpdateData(FALSE);
    EXPECT_TRUE(SendMessageA(Item(IDE_NAME), EM_GETMODIFY, 0, 0)) << "an equal text must not be set again";
}

TEST_F(DialogTest, ListStringSelectsTheFirstEntryBeginningWithTheText)
{
    struct Case {
        int selectedBefore;
        const char* text;
        int selectedAfter;
    };
    // A selection of -1 means none. Case { 2, "", 0 }: the empty text matches Alpha first, so the
    // selection moves from 2 to 0.
    const Case cases[] = {
        { -1, "BET", 1 },     // first match from the top, without regard to case
        { 0, "betam", 2 },
        { 2, "alpha", 0 },
        { 1, "gamma", 1 },    // no match: the selection stays
        { -1, "gamma", -1 },
        { 2, "", 0 },         // every entry begins with the empty text
    };
    for (const Case& c : cases) {
        dialog.m_list.SetCurSel(c.selectedBefore);
        dialog.m_strEntry = c.text;
        dialog.UpdateData(FALSE);
        EXPECT_EQ(c.selectedAfter, dialog.m_list.GetCurSel()) << c.text;
    }
}

TEST_F(DialogTest, ReadingTakesSelectionAndCheck)
{
    dialog.m_list.SetCurSel(-1);
    SendMessageA(Item(IDX_OPTION), BM_SETCHECK, BST_CHECKED, 0);
    dialog.UpdateData(TRUE);
    // With nothing selected, reading yields an empty string.
    EXPECT_STREQ("", dialog.m_strEntry);
    EXPECT_EQ(1, dialog.m_bOption);

    dialog.m_bOption = 0;
    dialog.UpdateData(FALSE);
    EXPECT_EQ(BST_UNCHECKED, SendMessageA(Item(IDX_OPTION), BM_GETCHECK, 0, 0));
    dialog.m_list.SetCurSel(2);
    dialog.UpdateData(TRUE);
    EXPECT_STREQ("BETAMAX", dialog.m_strEntry);
}

// The Help command, and F1 (WM_HELP), which the dialog turns into it.
TEST_F(DialogTest, HelpGoesToTheApplication)
{
    ASSERT_EQ(&TheTestApp(), AfxGetApp());
    const int before = TheTestApp().HelpRequests();
    // Sent as a command with no control handle, the way a menu or accelerator sends one.
    SendMessageA(dialog.m_hWnd, WM_COMMAND, 57670, 0);
    EXPECT_EQ(before + 1, TheTestApp().HelpRequests());
    HELPINFO help = {};
    help.cbSize = sizeof help;
    SendMessageA(dialog.m_hWnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
    EXPECT_EQ(before + 2, TheTestApp().HelpRequests());
}

// Each way of closing a modal dialog ends DoModal with Cancel.
TEST(ModalDialogTest, CancelEscapeAndCloseEndTheModalRun)
{
    // Posted, not sent, so each message arrives only once DoModal's own message loop is running.
    const std::vector<std::function<void(HWND)>> closers = {
        [](HWND dlg) { PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(dlg, IDCANCEL)); },
        [](HWND dlg) { PostMessageA(GetDlgItem(dlg, IDE_NAME), WM_KEYDOWN, VK_ESCAPE, 0); },
        [](HWND dlg) { PostMessageA(dlg, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (const auto& close : closers) {
        // Calls the closer after the base OnInitDialog, when m_hWnd and its controls exist.
        struct Closing : TestDialog {
            std::function<void(HWND)> close;
            BOOL OnInitDialog() override
            {
                TestDialog::OnInitDialog();
                close(m_hWnd);
                return TRUE;
            }
        } dialog;
        dialog.close = close;
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
    }
}

}  // namespace
