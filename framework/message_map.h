// Message maps: a static table per class that binds window messages and
// control notifications to member handlers, chained to the base class's
// table. The macros keep the familiar shape:
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_WM_PAINT()
//       ON_BN_CLICKED(IDB_GO, OnGo)
//       ON_REGISTERED_MESSAGE(g_someMessage, OnSomeMessage)
//   END_MESSAGE_MAP()
#pragma once

#include <windows.h>
#include <shellapi.h>

class CCmdTarget;
typedef void (CCmdTarget::*VoidHandler)();
typedef HCURSOR (CCmdTarget::*CursorHandler)();
typedef void (CCmdTarget::*DropHandler)(HDROP);
typedef LRESULT (CCmdTarget::*MessageHandler)(WPARAM, LPARAM);

// The `message` of an entry for a registered message, whose number is
// known only at run time (RegisterWindowMessage): it is read from `registered`.
const UINT kRegisteredMessageEntry = 0xFFFFFFFF;

struct MessageMapEntry {
    UINT message;  // WM_COMMAND, WM_PAINT, WM_QUERYDRAGICON, WM_DROPFILES, kRegisteredMessageEntry; 0 ends the table
    UINT code;     // notification code of WM_COMMAND
    UINT id;       // control or command id of WM_COMMAND
    VoidHandler onVoid;
    CursorHandler onCursor;
    DropHandler onDrop;
    const UINT* registered;  // the registered message's number
    MessageHandler onMessage;
};

struct MessageMap {
    const MessageMap* base;
    const MessageMapEntry* entries;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // The entry for `message` (and for WM_COMMAND its code and id) in this
    // class's table or a base's, or null.
    const MessageMapEntry* FindEntry(UINT message, UINT code, UINT id) const;
    // Runs the handler of a WM_COMMAND; false when none is bound.
    bool OnCmdMsg(UINT id, UINT code);

protected:
    virtual const MessageMap* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP() \
protected:                    \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                       \
    const MessageMap* theClass::GetMessageMap() const                \
    {                                                                \
        typedef theClass ThisClass;                                  \
        static const MessageMap* const base = baseClass::GetMessageMap(); \
        static const MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                    \
    { 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr } \
    };                                                       \
    static const MessageMap map = { base, entries };         \
    return &map;                                             \
    }

#define ON_COMMAND(id, handler) \
    { WM_COMMAND, 0, id, static_cast<VoidHandler>(&ThisClass::handler), nullptr, nullptr, nullptr, nullptr },
#define ON_BN_CLICKED(id, handler) \
    { WM_COMMAND, BN_CLICKED, id, static_cast<VoidHandler>(&ThisClass::handler), nullptr, nullptr, nullptr, nullptr },
#define ON_EN_CHANGE(id, handler) \
    { WM_COMMAND, EN_CHANGE, id, static_cast<VoidHandler>(&ThisClass::handler), nullptr, nullptr, nullptr, nullptr },
#define ON_LBN_DBLCLK(id, handler) \
    { WM_COMMAND, LBN_DBLCLK, id, static_cast<VoidHandler>(&ThisClass::handler), nullptr, nullptr, nullptr, nullptr },
#define ON_WM_PAINT() \
    { WM_PAINT, 0, 0, static_cast<VoidHandler>(&ThisClass::OnPaint), nullptr, nullptr, nullptr, nullptr },
#define ON_WM_QUERYDRAGICON() \
    { WM_QUERYDRAGICON, 0, 0, nullptr, static_cast<CursorHandler>(&ThisClass::OnQueryDragIcon), nullptr, nullptr, nullptr },
// OnDropFiles(HDROP): files dropped on a window that accepts them (DragAcceptFiles).
#define ON_WM_DROPFILES() \
    { WM_DROPFILES, 0, 0, nullptr, nullptr, static_cast<DropHandler>(&ThisClass::OnDropFiles), nullptr, nullptr },
// A message registered with RegisterWindowMessage: `number` is the variable
// holding its number; the handler's result is the message's.
#define ON_REGISTERED_MESSAGE(number, handler) \
    { kRegisteredMessageEntry, 0, 0, nullptr, nullptr, nullptr, &number, static_cast<MessageHandler>(&ThisClass::handler) },
