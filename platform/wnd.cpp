/*
 * Ties window handles to CWnd objects and carries messages through them. AfxCallWndProc records
 * the message and calls WindowProc, which offers it to OnWndMsg (commands, reflected colour
 * requests, then the message map) and falls back to DefWindowProc and the native window. Handle
 * lookups prefer the attached object and otherwise create a wrapper held here.
 */
#include "platform/wnd.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/child_window_side.h"
#include "platform/dc.h"
#include "platform/win_app.h"

namespace {
std::map<HWND, std::unique_ptr<CWnd>>& TemporaryWrappers() {
    static std::map<HWND, std::unique_ptr<CWnd>> wrappers;
    return wrappers;
}

struct CurrentMessage {
    HWND handle = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
// The message being delivered, shared by AfxCallWndProc, which sets and restores it, and
// Default(), which reads it.
CurrentMessage g_currentMessage;
}  // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::~CWnd() {
    // A temporary wrapper holds a handle too, but is not its permanent object, so destroying one
    // leaves the real attachment alone.
    if (m_hWnd && PermanentWindowOf(m_hWnd) == this) {
        Detach();
    }
}

CWnd* CWnd::FromHandle(HWND handle) {
    if (!handle) {
        return nullptr;
    }
    if (CWnd* permanent = FromHandlePermanent(handle)) {
        return permanent;
    }
    // Indexing inserts an empty slot for a new handle; later lookups of that handle return the
    // same wrapper.
    std::unique_ptr<CWnd>& wrapper = TemporaryWrappers()[handle];
    if (!wrapper) {
        wrapper = std::make_unique<CWnd>();
        // Set directly, not through Attach, so that the handle stays free for a real object to
        // attach to.
        wrapper->m_hWnd = handle;
    }
    return wrapper.get();
}

CWnd* CWnd::FromHandlePermanent(HWND handle) {
    return PermanentWindowOf(handle);
}

BOOL CWnd::Attach(HWND handle) {
    // Keeps the pairing one to one: an object holds one window, and a window has one permanent
    // object.
    if (m_hWnd || !IsWindow(handle) || PermanentWindowOf(handle)) {
        return FALSE;
    }
    m_hWnd = handle;
    SetPermanentWindow(handle, this);
    return TRUE;
}

HWND CWnd::Detach() {
    HWND handle = m_hWnd;
    if (handle && PermanentWindowOf(handle) == this) {
        SetPermanentWindow(handle, nullptr);
    }
    m_hWnd = nullptr;
    return handle;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(m_hWnd, message, wParam, lParam);
}

CWnd* CWnd::GetDlgItem(int id) const {
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

void CWnd::GetWindowText(CString& text) const {
    const auto length = static_cast<std::size_t>(SendMessageA(m_hWnd, WM_GETTEXTLENGTH, 0, 0));
    // One byte more than the length for the terminator: "abc" gives length 3 and a buffer of 4.
    std::vector<char> buffer(length + 1, '\0');
    const auto copied = static_cast<std::size_t>(SendMessageA(
        m_hWnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data())));
    // The smaller count keeps the terminator out even if the copy reports it.
    text.assign(buffer.data(), std::min(copied, length));
}

void CWnd::SetWindowText(LPCSTR text) {
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? static_cast<HFONT>(*font) : nullptr),
                redraw);
}

void CWnd::GetClientRect(RECT* rect) const {
    NativeWindow* native = NativeWindowOf(m_hWnd);
    if (native) {
        *rect = native->ClientRect();
    } else if (const ChildWindowSide* side = TheChildWindowSide();
               !side || !side->clientRect(m_hWnd, *rect)) { // another program's window
        *rect = CRect();
    }
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase) {
    if (NativeWindow* native = NativeWindowOf(m_hWnd)) {
        native->Invalidate(rect, erase != FALSE);
    }
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND) {
        *result = 0;
        return OnCommand(wParam, lParam);
    }
    // A control that gives no brush leaves the request to this window's own message map below.
    if (message == WM_CTLCOLORSTATIC && ReflectCtlColor(wParam, lParam, result)) {
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, 0, 0);
    if (!entry) {
        return FALSE;
    }
    *result = entry->pfn(*this, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM /*control*/) {
    // The low word is the command id, the high word the notification code: 0x0000E140 is
    // ID_APP_ABOUT with BN_CLICKED (0).
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

// wParam: the painting DC (CDC*); lParam: the control's handle.
BOOL CWnd::ReflectCtlColor(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    HWND control = reinterpret_cast<HWND>(lParam);
    if (!PermanentWindowOf(control)) {
        return FALSE;
    }
    // Lives on this stack frame, so the control may use it only while the send lasts.
    AFX_CTLCOLOR request{control, reinterpret_cast<CDC*>(wParam), CTLCOLOR_STATIC};
    const LRESULT brush = SendMessageA(control, WM_REFLECT_BASE + WM_CTLCOLOR, 0,
                                       reinterpret_cast<LPARAM>(&request));
    // A zero brush counts as no answer.
    if (!brush) {
        return FALSE;
    }
    *result = brush;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    NativeWindow* native = NativeWindowOf(m_hWnd);
    return native ? native->DefaultProc(m_hWnd, message, wParam, lParam) : 0;
}

LRESULT CWnd::Default() {
    // Passes on the parameters as delivered, whatever the handler did with its own copies.
    return DefWindowProc(g_currentMessage.message, g_currentMessage.wParam, g_currentMessage.lParam);
}

LRESULT AfxCallWndProc(CWnd& window, HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    // A handler can cause another delivery before it returns; restoring the outer message
    // afterwards keeps its later Default() call correct.
    const CurrentMessage outer = g_currentMessage;
    g_currentMessage = {handle, message, wParam, lParam};
    const LRESULT result = window.WindowProc(message, wParam, lParam);
    g_currentMessage = outer;
    if (message == WM_NCDESTROY) {
        // The application no longer has this main window: nothing may reach the object after
        // PostNcDestroy, which may delete it.
        if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == &window) {
            app->m_pMainWnd = nullptr;
        }
        // Detached only after WindowProc, so WM_NCDESTROY handlers still have the handle, and
        // before PostNcDestroy, so a destructor run there finds none.
        window.Detach();
        window.PostNcDestroy();
    }
    return result;
}
