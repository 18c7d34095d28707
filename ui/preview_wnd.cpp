#include "ui/preview_wnd.h"

#include "platform/gdi_stock.h"
#include "platform/paint_dc.h"
#include "platform/win_app.h"
#include "platform/window_class.h"

namespace {
constexpr UINT kClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
// The resources hold no such icon group, so the class has no icon.
constexpr UINT kIconGroup = 1;
constexpr const char* kProductName = "Velmora";
constexpr UINT kNameFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
}  // namespace

IMPLEMENT_DYNAMIC(CPreviewWnd, CWnd)

BEGIN_MESSAGE_MAP(CPreviewWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CPreviewWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) {
        // A stock brush: never deleted, it stays the class background for the process's life.
        const auto background = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        const HICON icon = AfxGetApp()->LoadIcon(kIconGroup);
        cs.lpszClass = AfxRegisterWndClass(kClassStyle, nullptr, background, icon);
        if (!cs.lpszClass) {
            return FALSE;
        }
    }
    return CWnd::PreCreateWindow(cs);
}

void CPreviewWnd::PostNcDestroy() {
    delete this;
}

void CPreviewWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Opaque background and the default font: each character on black.
    dc.SetBkColor(RGB(0, 0, 0));
    dc.SetTextColor(RGB(255, 255, 255));
    dc.DrawText(kProductName, &client, kNameFormat);
}
