#include "platform/paint_dc.h"

#include "platform/child_window_side.h"
#include "platform/wnd.h"

// A new context draws black text on white. The windows painted this way are the child
// windows' side's.
CPaintDC::CPaintDC(CWnd* window)
    : CDC(RGB(0, 0, 0), RGB(255, 255, 255)), m_hWnd(window->m_hWnd) {
    const ChildWindowSide* side = TheChildWindowSide();
    m_hDC = side ? side->beginPaint(m_hWnd, &m_ps) : nullptr;
}

CPaintDC::~CPaintDC() {
    if (m_hDC) {
        TheChildWindowSide()->endPaint(m_hWnd, &m_ps);
    }
}

int CPaintDC::DrawText(const CString& text, RECT* rect, UINT format) {
    if (!m_hDC) {
        return 0;
    }
    return TheChildWindowSide()->drawText(m_hDC, text.c_str(), static_cast<int>(text.size()), rect,
                                          format, GetTextColor(), GetBkColor());
}
