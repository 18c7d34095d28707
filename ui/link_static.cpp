#include "ui/link_static.h"

#include "platform/shell.h"
#include "platform/sys_color.h"

namespace {
constexpr COLORREF kLinkBlue = 0xFF0000;
}

IMPLEMENT_DYNAMIC(CLinkStatic, CStatic)

BEGIN_MESSAGE_MAP(CLinkStatic, CStatic)
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// The desktop's pointing hand stands in for the help viewer's: the system gives the arrow
// where its theme has no hand.
CLinkStatic::CLinkStatic() : m_hCursor(LoadCursorA(nullptr, IDC_HAND)) {
    m_brush.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
}

CLinkStatic::~CLinkStatic() {
    m_brush.DeleteObject();
    m_font.DeleteObject();
}

BOOL CLinkStatic::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/) {
    ::SetCursor(m_hCursor);
    return TRUE;
}

void CLinkStatic::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {
    CString address;
    GetWindowText(address);
    ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    Default();
}

HBRUSH CLinkStatic::CtlColor(CDC* pDC, UINT /*nCtlColor*/) {
    if (!m_font.GetSafeHandle()) {
        LOGFONTA description{};
        const auto current = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        // A control without a font of its own underlines the default one.
        if (GetObjectA(current, sizeof(description), &description) == 0) {
            description.lfHeight = -12;
        }
        description.lfUnderline = 1;
        m_font.CreateFontIndirect(&description);
        SetFont(&m_font, FALSE);
        InvalidateRect(nullptr, TRUE);
    }
    pDC->SetTextColor(kLinkBlue);
    pDC->SetBkColor(GetSysColor(COLOR_BTNFACE));
    return m_brush;
}
