// Painting a window: the paint structure, the bracket around painting, and the framework's
// paint DC that draws text with the colours of its CDC. The contexts are the display side's:
// platform/x11/ defines the four calls below, and the paint DC reaches them through the child
// windows' side (platform/child_window_side.h), so that the framework names none of them.
#pragma once

#include "platform/cstring.h"
#include "platform/dc.h"
#include "platform/gdi.h"

class CWnd;

// A context that draws into one window; what stands behind it belongs to the window's backend.
struct HDC__;
using HDC = HDC__*;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase; // the background still needs erasing
    RECT rcPaint;
};

// Begins painting the window: validates it, erases its background first when that is due
// (WM_ERASEBKGND with the context in wParam), and gives the context. Null when the window
// cannot be painted (it is gone, or its backend paints on its own).
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// DrawText formats.
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_SINGLELINE = 0x20;

// Draws count bytes of text (-1: up to the terminating zero) in the context's default font,
// each character on an opaque background, clipped to rect. DT_CENTER centres across;
// DT_VCENTER with DT_SINGLELINE centres the one line down. Returns the line's height.
int DrawTextA(HDC dc, LPCSTR text, int count, RECT* rect, UINT format, COLORREF textColor,
              COLORREF backgroundColor);

// Brackets one WM_PAINT: BeginPaint when made, EndPaint when destroyed.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    // Draws with this DC's text and background colours; see DrawTextA.
    int DrawText(const CString& text, RECT* rect, UINT format);

    HDC m_hDC = nullptr;
    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
};
