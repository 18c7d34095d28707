/*
 * Ties a paint context to the lifetime of a CPaintDC object, and draws text with its explicit
 * length and the colours current at that moment.
 */
#include "platform/paint_dc.h"

#include "platform/wnd.h"

// A new context draws black text on white.
CPaintDC::CPaintDC(CWnd* window)
    : CDC(RGB(0, 0, 0), RGB(255, 255, 255)), m_hWnd(window->m_hWnd) {
    m_hDC = BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC() {
    // Null when BeginPaint gave no context, and then there is nothing to end.
    if (m_hDC) {
        EndPaint(m_hWnd, &m_ps);
    }
}

int CPaintDC::DrawText(const CString& text, RECT* rect, UINT format) {
    if (!m_hDC) {
        return 0;
    }
    return DrawTextA(m_hDC, text.c_str(), static_cast<int>(text.size()), rect, format,
                     GetTextColor(), GetBkColor());
}
