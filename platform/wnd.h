// The framework's window object. Messages for a window reach its object's WindowProc, which
// looks them up in the message map and passes the rest to the window's own processing
// (DefWindowProc, or Default() for the message being handled).
#pragma once

#include "platform/cstring.h"
#include "platform/gdi_objects.h"
#include "platform/geometry.h"
#include "platform/message_map.h"
#include "platform/native_window.h"
#include "platform/windows_types.h"

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd() = default;
    // Detaches the window object from a window that is still there.
    ~CWnd() override;

    // The object for a handle: the one attached to it, else a temporary wrapper that the
    // framework owns and keeps for the life of the process.
    static CWnd* FromHandle(HWND handle);
    // The object attached to the handle, or null.
    static CWnd* FromHandlePermanent(HWND handle);

    // Makes this the window's object: its messages reach this object's message map first.
    BOOL Attach(HWND handle);
    HWND Detach();
    // Subclassing an existing window is attaching to it: the window's own processing stays
    // behind the object's message map.
    BOOL SubclassWindow(HWND handle) { return Attach(handle); }
    HWND GetSafeHwnd() const { return m_hWnd; }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    void GetWindowText(CString& text) const;
    void SetWindowText(LPCSTR text);
    void SetFont(CFont* font, BOOL redraw = TRUE);
    void GetClientRect(RECT* rect) const;
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }
    virtual BOOL DestroyWindow();

    HWND m_hWnd = nullptr;

protected:
    friend LRESULT AfxCallWndProc(CWnd& window, HWND handle, UINT message, WPARAM wParam,
                                  LPARAM lParam);

    // The message map, then DefWindowProc for what it does not take.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE when the message map took the message; result: what the handler returned.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The window's own processing of a message.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Passes the message being handled on to the window's own processing.
    LRESULT Default();
    // The last step of the window's destruction, after it is gone; the object may delete itself.
    virtual void PostNcDestroy() {}

private:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Hands a control's colour request back to the control; TRUE when it answered.
    BOOL ReflectCtlColor(WPARAM wParam, LPARAM lParam, LRESULT* result);
};

// Delivers one message to the window object: WindowProc, then for WM_NCDESTROY the object's
// detachment and PostNcDestroy. Default() refers to this message meanwhile.
LRESULT AfxCallWndProc(CWnd& window, HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
