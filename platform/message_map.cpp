/*
 * Looks up handlers in the chained message map tables, from the most derived class towards the
 * root, and runs the one found for a command. The root map has no base, which ends the walk.
 */
#include "platform/message_map.h"

namespace {
// The null handler ends the table, so the search needs no length.
constexpr AFX_MSGMAP_ENTRY kNoEntries[] = {{0, 0, 0, 0, nullptr}};
constexpr AFX_MSGMAP kRootMap = {nullptr, kNoEntries};
}  // namespace

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
            // The id range includes both ends, and the first match wins, so a derived class's
            // entry hides its base's.
            if (entry->nMessage == message && entry->nCode == code && entry->nID <= id &&
                id <= entry->nLastID) {
                return entry;
            }
        }
    }
    return nullptr;
}

const CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", nullptr};

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    return &kRootMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code) {
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), WM_COMMAND, code, id);
    if (!entry) {
        return FALSE;
    }
    // The id and code are packed into wParam as WM_COMMAND carries them; lParam is 0, as no
    // control handle is known here.
    entry->pfn(*this, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), 0);
    return TRUE;
}
