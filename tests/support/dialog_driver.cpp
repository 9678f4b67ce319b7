/*
 * Works message boxes from outside the dialog. VisibleWindows and FindMessageBox find a standard
 * message box among a process's top-level windows, and ReadMessageBox reads its caption, text,
 * buttons and icon into a SeenBox. BoxAnswerer runs a background thread that loops through find,
 * read, decide and post a button click. PumpUntil keeps the calling thread's own messages flowing
 * while a box is up, and the functions at the end classify a read box by caption and text through
 * ReadPromptText.
 */
#include "dialog_driver.h"

#include <cwchar>
#include <utility>

namespace {

std::wstring WindowTextW(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    // One extra character for the terminator that GetWindowTextW writes, trimmed afterwards.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(window, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

std::wstring ClassName(HWND window)
{
    // Class names longer than 63 characters come back truncated.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

BOOL CALLBACK CollectVisibleProc(HWND window, LPARAM lParam)
{
    // The pair carries the process id to match and the list to fill.
    auto* search = reinterpret_cast<std::pair<DWORD, std::vector<HWND>>*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->first && IsWindowVisible(window))
        search->second.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectChildProc(HWND child, LPARAM lParam)
{
    auto* box = reinterpret_cast<SeenBox*>(lParam);
    const std::wstring name = ClassName(child);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (name == L"Button") {
        // The low four style bits are the button type; BS_DEFPUSHBUTTON marks the default button.
        box->buttons.push_back({ GetDlgCtrlID(child), WindowTextW(child), (style & 0x0F) == BS_DEFPUSHBUTTON });
    } else if (name == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
        const HICON icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        if (icon) {
            box->hasIcon = true;
            // Shared system icons loaded with a null instance return the same handle, so equality
            // tells which one the box shows.
            box->exclamationIcon = icon == LoadIconW(nullptr, MAKEINTRESOURCEW(32515));
            box->stopIcon = icon == LoadIconW(nullptr, MAKEINTRESOURCEW(32513));
        }
    }
    return TRUE;
}

}  // namespace

std::vector<HWND> VisibleWindows(DWORD processId)
{
    std::pair<DWORD, std::vector<HWND>> search(processId, {});
    // The callback always returns TRUE, so every top-level window is visited.
    EnumWindows(CollectVisibleProc, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

HWND FindMessageBox(DWORD processId)
{
    // A message box is a dialog with its text in the static control 0xFFFF.
    for (const HWND window : VisibleWindows(processId)) {
        // "#32770" is the dialog window class.
        if (ClassName(window) == L"#32770" && GetDlgItem(window, 0xFFFF) != nullptr)
            return window;
    }
    return nullptr;
}

SeenBox ReadMessageBox(HWND box)
{
    SeenBox seen;
    seen.caption = WindowTextW(box);
    seen.text = WindowTextW(GetDlgItem(box, 0xFFFF));
    EnumChildWindows(box, CollectChildProc, reinterpret_cast<LPARAM>(&seen));
    return seen;
}

BoxAnswerer::BoxAnswerer(std::vector<int> answers, std::function<void(int)> beforeAnswer, int fallback, DWORD processId)
    : m_answers(std::move(answers)), m_beforeAnswer(std::move(beforeAnswer)), m_fallback(fallback), m_processId(processId)
{
    // Started in the body, after every member is set, since Run reads them at once.
    m_thread = std::thread([this] { Run(); });
}

BoxAnswerer::BoxAnswerer(std::function<int(const SeenBox&, int)> decide, DWORD processId)
    : m_decide(std::move(decide)), m_processId(processId)
{
    m_thread = std::thread([this] { Run(); });
}

BoxAnswerer::~BoxAnswerer()
{
    // Run sees m_stop at the top of its loop and in the wait after posting an answer, so join
    // returns once the current step ends.
    m_stop = true;
    m_thread.join();
}

std::vector<SeenBox> BoxAnswerer::Seen()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
}

size_t BoxAnswerer::Count()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen.size();
}

void BoxAnswerer::Run()
{
    // Counts only boxes that were recorded and answered, not ones that vanished first.
    int index = 0;
    while (!m_stop) {
        const HWND box = FindMessageBox(m_processId);
        if (!box) {
            Sleep(1);
            continue;
        }
        // Let the box finish its initialisation: under load its text and
        // buttons may come some milliseconds after the window.
        Sleep(2);
        SeenBox seen = ReadMessageBox(box);
        // Up to about 1 s more, rereading every 10 ms while the text or the buttons are still
        // missing.
        for (int wait = 0; wait < 1000 && (seen.text.empty() || seen.buttons.empty()) && IsWindow(box); wait += 10) {
            Sleep(10);
            seen = ReadMessageBox(box);
        }
        // A box that went before it could be read (its program was ended
        // from outside) is no box to answer.
        if (!IsWindow(box))
            continue;
        // Runs before the box is recorded and answered, while it still waits.
        if (m_beforeAnswer)
            m_beforeAnswer(index);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_seen.push_back(seen);
        }
        // decide takes precedence; otherwise the list is used and then fallback. With answers
        // {IDOK}, box 0 gets IDOK and box 1 gets fallback.
        const int answer = m_decide ? m_decide(seen, index)
                           : index < static_cast<int>(m_answers.size()) ? m_answers[static_cast<size_t>(index)]
                                                                         : m_fallback;
        ++index;
        // Posting WM_COMMAND with the button's id and handle acts as a click without blocking this
        // thread on the box's owner.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, answer)));
        // Waits up to about 5 s for the box to close, so the same box is not found and answered
        // twice.
        for (int wait = 0; wait < 5000 && IsWindow(box) && !m_stop; ++wait)
            Sleep(1);
    }
}

void PumpMessages(int milliseconds)
{
    PumpUntil([] { return false; }, milliseconds);
}

bool PumpUntil(const std::function<bool()>& done, int milliseconds)
{
    // Unsigned subtraction of tick counts stays correct across the counter's wrap.
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Checked after pumping, so at least one pass runs even with zero milliseconds.
        if (done())
            return true;
        if (static_cast<int>(GetTickCount() - start) >= milliseconds)
            return false;
        Sleep(5);
    }
}

PromptKind KindOfBox(const SeenBox& box)
{
    // Only boxes with this caption can be prompts; every other box is kNotAPrompt without reading
    // its text.
    if (box.caption != L"ZELTRA")
        return kNotAPrompt;
    return ReadPromptText(box.text, ExpectedPromptLanguage());
}

std::vector<PromptKind> KindsOfBoxes(const std::vector<SeenBox>& boxes)
{
    std::vector<PromptKind> kinds;
    for (const SeenBox& box : boxes)
        kinds.push_back(KindOfBox(box));
    return kinds;
}

std::wstring PieceNameOf(const SeenBox& box)
{
    std::wstring name;
    const PromptKind kind = box.caption == L"ZELTRA" ? ReadPromptText(box.text, ExpectedPromptLanguage(), &name)
                                                     : kNotAPrompt;
    // ReadPromptText fills the name; it is kept only for the two kinds that name a piece.
    return kind == PromptKind::NextPieceDisk || kind == PromptKind::DataWrong ? name : L"";
}

std::wstring FileErrorDetailsOf(const SeenBox& box)
{
    std::wstring details;
    const PromptKind kind = box.caption == L"ZELTRA" ? ReadPromptText(box.text, ExpectedPromptLanguage(), &details)
                                                     : kNotAPrompt;
    // The details text is returned only when the box reads as FileIoError.
    return kind == PromptKind::FileIoError ? details : L"";
}
