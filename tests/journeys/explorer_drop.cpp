/*
 * Hands a drop to another process through the hook library: the request buffer goes into a mapping
 * named for the window's process id, DropHookProc is hooked onto the window's thread, and the
 * registered message is sent. The mapping stays filled until the send returns, so the hook can
 * read it during the send.
 */
#include "explorer_drop.h"

#include "drop_request.h"

namespace {

// The hook library beside this test program.
HMODULE HookLibrary()
{
    // Loaded once and cached; a failed load leaves it null, so the next call tries again.
    static HMODULE library = nullptr;
    if (!library) {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring folder(path);
        folder.resize(folder.find_last_of(L"\\/") + 1);
        library = LoadLibraryW((folder + L"drop_hook.dll").c_str());
    }
    return library;
}

}  // namespace

bool DropFiles(HWND window, POINT point, const std::vector<std::wstring>& names)
{
    const HMODULE library = HookLibrary();
    const FARPROC proc = library ? GetProcAddress(library, "DropHookProc") : nullptr;
    if (!proc)
        return false;
    std::vector<char> bytes(sizeof(DropRequest));
    for (const std::wstring& name : names) {
        const char* text = reinterpret_cast<const char*>(name.c_str());
        bytes.insert(bytes.end(), text, text + (name.size() + 1) * sizeof(wchar_t));
    }
    // One more zero ends the list; for example, names "a" and "bc" take 4 and 6 bytes, which with
    // this 2 gives namesBytes of 12.
    bytes.insert(bytes.end(), sizeof(wchar_t), '\0');
    DropRequest* request = reinterpret_cast<DropRequest*>(bytes.data());
    request->point = point;
    request->namesBytes = static_cast<DWORD>(bytes.size() - sizeof(DropRequest));

    DWORD processId = 0;
    const DWORD threadId = GetWindowThreadProcessId(window, &processId);
    wchar_t name[64];
    DropRequestMapping(processId, name);
    const HANDLE mapping =
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(bytes.size()), name);
    if (!mapping)
        return false;
    void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0);
    if (view)
        CopyMemory(view, bytes.data(), bytes.size());
    bool sent = false;
    const HHOOK hook =
        view ? SetWindowsHookExW(WH_CALLWNDPROC, reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(proc)), library,
                                 threadId)
             : nullptr;
    if (hook) {
        DWORD_PTR result = 0;
        // The send waits at most ten seconds, so a hung target makes DropFiles return false.
        sent = SendMessageTimeoutW(window, RegisterWindowMessageW(kDropRequestMessage), 0, 0, SMTO_NORMAL, 10000,
                                   &result) != 0;
        UnhookWindowsHookEx(hook);
    }
    if (view)
        UnmapViewOfFile(view);
    CloseHandle(mapping);
    return sent;
}
