// The operator prompts as the user sees them: the real message boxes, read
// and answered the way a person would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "copy_dlg.h"
#include "dialog_driver.h"
#include "run_host.h"

namespace {

class PromptTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    void TearDown() override { dialog.DestroyWindow(); }

    // The operator of a run: the host of the dialog's runs.
    CopyOperator& Person() { return m_host; }

    CCopyDlg dialog;

private:
    RunHost m_host{ dialog };
};

std::vector<int> ButtonIds(const SeenBox& box)
{
    std::vector<int> ids;
    for (const SeenButton& button : box.buttons)
        ids.push_back(button.id);
    return ids;
}

int DefaultButton(const SeenBox& box)
{
    for (const SeenButton& button : box.buttons)
        if (button.isDefault)
            return button.id;
    return 0;
}

// The prompts speak the user's interface language: Japanese to the
// character on a Japanese interface, English on any other (the test command
// runs these under both).
TEST_F(PromptTest, EveryKindShowsItsTextButtonsAndIcon)
{
    struct Case {
        PromptKind kind;
        const char* text;
        long long number1, number2;
        std::wstring japanese;
        std::wstring english;
        bool question;  // OK and Cancel with the exclamation icon; else OK with the stop icon
    };
    const Case cases[] = {
        { PromptKind::FileTooLarge, "", 1500000, -8192,
          L"ファイル容量(1500000)に対して転送先ディスク残り容量(-8192)が不足しています。"
          L"ディスクを交換してください。そのままで[OK]をクリックすると\xFF0C分割コピーをおこないます。",
          L"The file (1500000 bytes) does not fit in the space left on the destination disk (-8192 bytes).\n\n"
          L"Insert another disk and click OK. To divide the file across several disks, click OK without changing "
          L"the disk.",
          true },
        // Past 32 bits the numbers are shown whole.
        { PromptKind::FileTooLarge, "", 4700000000LL, 107374182400LL,
          L"ファイル容量(4700000000)に対して転送先ディスク残り容量(107374182400)が不足しています。"
          L"ディスクを交換してください。そのままで[OK]をクリックすると\xFF0C分割コピーをおこないます。",
          L"The file (4700000000 bytes) does not fit in the space left on the destination disk (107374182400 "
          L"bytes).\n\nInsert another disk and click OK. To divide the file across several disks, click OK without "
          L"changing the disk.",
          true },
        { PromptKind::DiskFull, "", 0, 12345, L"転送先ディスク残り容量がなくなりました。ディスクを交換してください。",
          L"The destination disk is full.\n\nInsert another disk and click OK.", true },
        { PromptKind::NextPieceDisk, "REPORT.DOC.002", 0, 0,
          L"REPORT.DOC.002の入っているディスクに交換してください。結合処理を行います。",
          L"Insert the disk that holds REPORT.DOC.002 and click OK to join it.", true },
        // A name (UTF-8) is shown as its characters, also one the code page
        // cannot hold, and a percent sign in it as it is.
        { PromptKind::NextPieceDisk, "表.001", 0, 0, L"表.001の入っているディスクに交換してください。結合処理を行います。",
          L"Insert the disk that holds 表.001 and click OK to join it.", true },
        { PromptKind::DataWrong, "café%1.001", 0, 0, L"caf\u00E9%1.001のデータが正しくありません。処理を中止します。",
          L"The data in caf\u00E9%1.001 is not correct. The restore was stopped.", false },
        { PromptKind::JoinPositionWrong, "", 0, 0, L"結合位置が正しくありません。処理を中止します。",
          L"The piece does not join the file at the right place. The restore was stopped.", false },
        { PromptKind::JoinDiskFull, "", 0, 0, L"結合先ディスク容量不足。処理を中止します。",
          L"There is not enough space on the disk to join the file. The restore was stopped.", false },
        { PromptKind::FileIoError, "", 0, 0, L"ファイル入出力エラー。処理を中止しました。",
          L"A file could not be opened, read or written. Copying was stopped.", false },
        { PromptKind::SplitInfoExists, "", 0, 0,
          L"分割情報ファイル(*.$I$)がすでに存在しています。他のディスクに交換してください。",
          L"This disk already holds a split-information file (*.$I$).\n\nInsert another disk and click OK.", true },
        { PromptKind::DataWrong, "REPORT.DOC.001", 0, 0, L"REPORT.DOC.001のデータが正しくありません。処理を中止します。",
          L"The data in REPORT.DOC.001 is not correct. The restore was stopped.", false },
    };
    const bool japanese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
    for (const Case& c : cases) {
        SCOPED_TRACE(PromptName(c.kind));
        // Cancel where there is one, to see it reported; OK-only boxes take OK.
        BoxAnswerer answerer({ c.question ? IDCANCEL : IDOK });
        const bool ok = Person().AskOperator(c.kind, c.text, c.number1, c.number2);
        const std::vector<SeenBox> seen = answerer.Seen();
        ASSERT_EQ(1u, seen.size());
        EXPECT_EQ(L"ZELTRA", seen[0].caption);
        EXPECT_EQ(japanese ? c.japanese : c.english, seen[0].text);
        EXPECT_EQ(c.kind, KindOfBox(seen[0])) << "the other tests know this box by its kind";
        const std::vector<int> buttons = c.question ? std::vector<int>{ IDOK, IDCANCEL } : std::vector<int>{ IDOK };
        EXPECT_EQ(buttons, ButtonIds(seen[0]));
        EXPECT_EQ(IDOK, DefaultButton(seen[0]));
        EXPECT_EQ(c.question, seen[0].exclamationIcon);
        EXPECT_EQ(!c.question, seen[0].stopIcon);
        EXPECT_EQ(!c.question, ok);
    }
}

// Prompt 6 keeps its sentence as its first line; below it, on lines of
// their own, the file (with the disk of a set it is on) and the system's
// words for the error.
TEST_F(PromptTest, FileErrorNamesTheFileItsDiskAndWhy)
{
    const bool japanese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
    const std::wstring sentence = japanese ? L"ファイル入出力エラー。処理を中止しました。"
                                           : L"A file could not be opened, read or written. Copying was stopped.";
    const std::wstring crc = SystemWords(ERROR_CRC);
    const std::wstring sharing = SystemWords(ERROR_SHARING_VIOLATION);
    ASSERT_FALSE(crc.empty());
    ASSERT_NE(crc, sharing);
    const struct Case {
        const char* path;
        long long error;
        long long disk;
        std::wstring details;  // below the sentence and an empty line
    } cases[] = {
        { "A:\\OUT\\BIG.DAT.001", ERROR_CRC, 2,
          std::wstring(L"A:\\OUT\\BIG.DAT.001 ") + (japanese ? L"(2枚目のディスク)" : L"(disk 2 of the set)") + L"\n" + crc },
        { "C:\\表\\café%1.txt", ERROR_SHARING_VIOLATION, 0, L"C:\\表\\caf\u00E9%1.txt\n" + sharing },
        { "C:\\OUT\\REPORT.DOC", 0, 0, L"C:\\OUT\\REPORT.DOC" },
        { "", ERROR_CRC, 0, crc },
        // A code the system has no words for is given as its number.
        { "C:\\X", 60999, 0, std::wstring(L"C:\\X\n") + (japanese ? L"エラー 60999" : L"Error 60999") },
        { "", 0, 0, L"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        BoxAnswerer answerer({ IDOK });
        EXPECT_TRUE(Person().AskOperator(PromptKind::FileIoError, c.path, c.error, c.disk));
        const std::vector<SeenBox> seen = answerer.Seen();
        ASSERT_EQ(1u, seen.size());
        EXPECT_EQ(c.details.empty() ? sentence : sentence + L"\n\n" + c.details, seen[0].text);
        EXPECT_EQ(PromptKind::FileIoError, KindOfBox(seen[0]));
        EXPECT_EQ(c.details, FileErrorDetailsOf(seen[0]));
    }
}

TEST_F(PromptTest, OkGoesOnAndAnythingElseStops)
{
    for (PromptKind kind :
         { PromptKind::FileTooLarge, PromptKind::DiskFull, PromptKind::NextPieceDisk, PromptKind::SplitInfoExists }) {
        SCOPED_TRACE(PromptName(kind));
        BoxAnswerer answerer({ IDOK, IDCANCEL });
        EXPECT_TRUE(Person().AskOperator(kind, "X.001", 1, 2));
        EXPECT_FALSE(Person().AskOperator(kind, "X.001", 1, 2));
        EXPECT_EQ(2u, answerer.Count());
    }
    // The Escape key on a question counts as Cancel.
    {
        BoxAnswerer answerer({}, [](int) {
            const HWND box = FindMessageBox();
            PostMessageW(box, WM_KEYDOWN, VK_ESCAPE, 0);
            for (int wait = 0; wait < 300 && IsWindow(box); ++wait)
                Sleep(10);
        });
        EXPECT_FALSE(Person().AskOperator(PromptKind::DiskFull));
    }
}

TEST_F(PromptTest, UnknownKindShowsNothing)
{
    BoxAnswerer answerer({}, {}, IDOK);
    for (int kind : { 0, 9, -1 }) {
        EXPECT_TRUE(Person().AskOperator(static_cast<PromptKind>(kind), "X", 1, 2));
    }
    Sleep(100);
    EXPECT_EQ(0u, answerer.Count());
}

// Messages this thread's windows were sent, in order.
std::vector<std::pair<HWND, UINT>> g_sent;
LRESULT CALLBACK RecordSent(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && (message->message == WM_PAINT || message->message == WM_DESTROY))
        g_sent.emplace_back(message->hwnd, message->message);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(PromptTest, DialogIsRepaintedAsSoonAsTheBoxCloses)
{
    ShowWindow(dialog.m_hWnd, SW_SHOW);
    UpdateWindow(dialog.m_hWnd);
    HWND box = nullptr;
    g_sent.clear();
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordSent, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    {
        BoxAnswerer answerer({ IDOK }, [this, &box](int) {
            box = FindMessageBox();
            // The owner is the main dialog.
            EXPECT_EQ(dialog.m_hWnd, GetWindow(box, GW_OWNER));
        });
        Person().AskOperator(PromptKind::FileIoError);
    }
    UnhookWindowsHookEx(hook);
    ASSERT_NE(nullptr, box);

    // After the box's own window is destroyed, and before AskOperator
    // returned, the dialog was painted.
    size_t destroyed = g_sent.size();
    for (size_t i = 0; i < g_sent.size(); ++i)
        if (g_sent[i].first == box && g_sent[i].second == WM_DESTROY)
            destroyed = i;
    ASSERT_LT(destroyed, g_sent.size());
    bool painted = false;
    for (size_t i = destroyed + 1; i < g_sent.size(); ++i)
        painted = painted || (g_sent[i].first == dialog.m_hWnd && g_sent[i].second == WM_PAINT);
    EXPECT_TRUE(painted) << g_sent.size() << " messages recorded, box destroyed at " << destroyed;
}

}  // namespace
