/*
 * Gives CCmdTarget a root table holding only the terminator, and walks the chain of tables from
 * the most derived class up, so a derived entry is found before a base's.
 */
#include "message_map.h"

const MessageMap* CCmdTarget::GetMessageMap() const
{
    static const MessageMapEntry entries[] = { { 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr } };
    static const MessageMap map = { nullptr, entries };
    return &map;
}

const MessageMapEntry* CCmdTarget::FindEntry(UINT message, UINT code, UINT id) const
{
    for (const MessageMap* map = GetMessageMap(); map; map = map->base) {
        for (const MessageMapEntry* entry = map->entries; entry->message != 0; ++entry) {
            const UINT number = entry->registered ? *entry->registered : entry->message;
            // A registered entry whose variable still holds 0 never matches.
            if (number != message || number == 0)
                continue;
            if (message == WM_COMMAND && (entry->code != code || entry->id != id))
                continue;
            return entry;
        }
    }
    return nullptr;
}

bool CCmdTarget::OnCmdMsg(UINT id, UINT code)
{
    const MessageMapEntry* entry = FindEntry(WM_COMMAND, code, id);
    // An entry that binds another handler field leaves onVoid null and counts as unbound here.
    if (!entry || !entry->onVoid)
        return false;
    (this->*entry->onVoid)();
    return true;
}
