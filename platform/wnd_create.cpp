// Window creation. The one kind of window created this way is a child of another program's
// window (the host's preview area), made by the child windows' side; the dialogs make their
// windows from their templates.
#include <cstdint>

#include "platform/child_window_side.h"
#include "platform/window_class.h"
#include "platform/wnd.h"

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, void* param) {
    CREATESTRUCT cs{param,
                    reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)),
                    parent ? parent->m_hWnd : nullptr,
                    static_cast<int>(rect.bottom - rect.top),
                    static_cast<int>(rect.right - rect.left),
                    static_cast<int>(rect.top),
                    static_cast<int>(rect.left),
                    static_cast<LONG>(style),
                    windowName,
                    className,
                    exStyle};
    if (!PreCreateWindow(cs)) {
        return FALSE;
    }
    const WndClassAttributes* windowClass = FindWndClass(cs.lpszClass);
    const ChildWindowSide* side = TheChildWindowSide();
    if (!windowClass || !side || !cs.hwndParent || NativeWindowOf(cs.hwndParent)) {
        return FALSE;
    }
    const HWND handle = side->createChildWindow(cs, *windowClass);
    return handle && Attach(handle);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& /*cs*/) {
    return TRUE;
}
