// The last step of a drop from Explorer, done inside the program that
// takes it. When Explorer's drag ends over a window of another program
// that has no drop target of its own, the system looks for the window
// under the mouse that accepts files (DragAcceptFiles), or its nearest
// parent that does; that window's thread gets a DROPFILES block in a global
// memory block of its own process, with the point in its client area, by
// a posted WM_DROPFILES. The program reads it with DragQueryFile and
// DragQueryPoint and frees it with DragFinish. A drop over no window that
// accepts files is no drop at all.
//
// This library is loaded into the program under test as the module of a
// hook on its window's thread (SetWindowsHookEx, WH_CALLWNDPROC). The test
// writes the drop point and the names into a file mapping and sends the
// window the request message; the hook, on the window's thread, makes the
// block and posts the drop as the system would. The window itself ignores
// the request message. (Not WM_COPYDATA: Wine calls this hook with its
// data still in the sender's address space.)
#include <windows.h>
#include <shlobj.h>

#include "drop_request.h"

namespace {

// The window under `point` (on the screen) that accepts files, or null.
HWND AcceptingWindowAt(POINT point)
{
    for (HWND window = WindowFromPoint(point); window; window = GetParent(window)) {
        if (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)
            return window;
    }
    return nullptr;
}

// Posts the drop that the request mapping of this process holds.
void PostDrop()
{
    wchar_t name[64];
    DropRequestMapping(GetCurrentProcessId(), name);
    const HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, name);
    if (!mapping)
        return;
    if (const DropRequest* request = static_cast<const DropRequest*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0))) {
        POINT point = request->point;
        const HWND window = AcceptingWindowAt(point);
        ScreenToClient(window, &point);
        const HGLOBAL block = window ? GlobalAlloc(GHND, sizeof(DROPFILES) + request->namesBytes) : nullptr;
        if (DROPFILES* drop = block ? static_cast<DROPFILES*>(GlobalLock(block)) : nullptr) {
            drop->pFiles = sizeof(DROPFILES);
            drop->pt = point;
            drop->fNC = FALSE;
            drop->fWide = TRUE;
            CopyMemory(drop + 1, request + 1, request->namesBytes);
            GlobalUnlock(block);
            if (!PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0))
                GlobalFree(block);
        }
        UnmapViewOfFile(request);
    }
    CloseHandle(mapping);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK DropHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    static const UINT requestMessage = RegisterWindowMessageW(kDropRequestMessage);
    const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == requestMessage)
        PostDrop();
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
