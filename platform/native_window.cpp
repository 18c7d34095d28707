/*
 * Keeps one table from window handle to record, through which lookup, message delivery and
 * destruction go. A record owns the platform's window and merely points to the attached window
 * object, if there is one. SendMessageA prefers that object over the native window, and
 * DestroyWindow uses the same delivery for its two notices before it erases the record.
 */
#include "platform/native_window.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "platform/window_messages.h"
#include "platform/wnd.h"

namespace {
struct WindowRecord {
    std::unique_ptr<NativeWindow> native;
    HWND parent = nullptr;
    int id = 0;
    CWnd* permanent = nullptr;
    // Number of entry from g_nextOrder; the map itself sorts by handle, which need not follow the
    // order of entry.
    std::uint64_t order = 0;
};

std::map<HWND, WindowRecord>& Windows() {
    static std::map<HWND, WindowRecord> windows;
    return windows;
}

// Handles of the program's own windows lie above every 32-bit X id.
std::uintptr_t g_nextHandle = std::uintptr_t{1} << 32;
std::uint64_t g_nextOrder = 0;

WindowRecord* Find(HWND handle) {
    auto found = Windows().find(handle);
    return found == Windows().end() ? nullptr : &found->second;
}
}  // namespace

HWND AddWindow(std::unique_ptr<NativeWindow> native, HWND parent, int id) {
    HWND handle = reinterpret_cast<HWND>(g_nextHandle++);
    AddWindowWithHandle(handle, std::move(native), parent, id);
    return handle;
}

void AddWindowWithHandle(HWND handle, std::unique_ptr<NativeWindow> native, HWND parent, int id) {
    // Entering a handle that is already in the table replaces its record, which destroys the
    // earlier native window and drops the attached object.
    Windows()[handle] = WindowRecord{std::move(native), parent, id, nullptr, g_nextOrder++};
}

NativeWindow* NativeWindowOf(HWND handle) {
    WindowRecord* record = Find(handle);
    return record ? record->native.get() : nullptr;
}

CWnd* PermanentWindowOf(HWND handle) {
    WindowRecord* record = Find(handle);
    return record ? record->permanent : nullptr;
}

void SetPermanentWindow(HWND handle, CWnd* window) {
    if (WindowRecord* record = Find(handle)) {
        record->permanent = window;
    }
}

HWND GetParent(HWND handle) {
    WindowRecord* record = Find(handle);
    return record ? record->parent : nullptr;
}

HWND GetDlgItem(HWND parent, int id) {
    for (HWND child : ChildWindows(parent)) {
        if (Find(child)->id == id) {
            return child;
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND handle) {
    WindowRecord* record = Find(handle);
    return record ? record->id : 0;
}

std::vector<HWND> ChildWindows(HWND parent) {
    std::vector<std::pair<std::uint64_t, HWND>> children;
    for (const auto& [handle, record] : Windows()) {
        // A null parent gives no children, although records entered without a parent store null
        // there too.
        if (parent && record.parent == parent) {
            children.emplace_back(record.order, handle);
        }
    }
    // Pairs compare by entry number first: children numbered 7, 3 and 5 come out as 3, 5, 7.
    std::sort(children.begin(), children.end());
    std::vector<HWND> handles;
    for (const auto& child : children) {
        handles.push_back(child.second);
    }
    return handles;
}

BOOL IsWindow(HWND handle) {
    return Find(handle) ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND handle) {
    if (!Find(handle)) {
        return FALSE;
    }
    SendMessageA(handle, WM_DESTROY, 0, 0);
    // ChildWindows returns a list of its own, so the recursive calls can erase records without
    // upsetting this loop.
    for (HWND child : ChildWindows(handle)) {
        DestroyWindow(child);
    }
    SendMessageA(handle, WM_NCDESTROY, 0, 0);
    // Taken out of the table before the platform's window goes, so that nothing reaches the
    // handle while it is being destroyed.
    auto found = Windows().find(handle);
    // Looked up afresh, because the handlers run above may already have destroyed this window.
    if (found != Windows().end()) {
        // Moved out so that the native window outlives the erase and is destroyed at the end of
        // this block.
        std::unique_ptr<NativeWindow> native = std::move(found->second.native);
        Windows().erase(found);
    }
    return TRUE;
}

LRESULT SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* record = Find(handle);
    if (!record) {
        return 0;
    }
    if (record->permanent) {
        return AfxCallWndProc(*record->permanent, handle, message, wParam, lParam);
    }
    return record->native->DefaultProc(handle, message, wParam, lParam);
}
