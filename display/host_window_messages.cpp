/*
 * Centres a block of text lines over a black fill; ReportedMessages is asked anew at each paint,
 * so the lines can change from one paint to the next.
 */
#include "display/host_window_messages.h"

#include "platform/gdi_stock.h"
#include "platform/message_box.h"
#include "platform/x11/host_window_paint.h"

namespace {
constexpr COLORREF kText = RGB(255, 255, 255);
constexpr COLORREF kBackground = RGB(0, 0, 0);
constexpr UINT kLineFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
}  // namespace

void PaintMessageLines(HDC dc, const RECT& client, const std::vector<std::string>& lines) {
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT measure{};
    // The empty string is passed for the returned height alone, which then spaces the rows.
    const int lineHeight = DrawTextA(dc, "", 0, &measure, kLineFormat, kText, kBackground);
    const int count = static_cast<int>(lines.size());
    // Three lines of 20 in a client area 100 high start 20 below its top. Lines too many to fit
    // start above it, so both ends lose about as much.
    int top = client.top + (client.bottom - client.top - count * lineHeight) / 2;
    for (const std::string& line : lines) {
        RECT row{client.left, top, client.right, top + lineHeight};
        DrawTextA(dc, line.c_str(), static_cast<int>(line.size()), &row, kLineFormat, kText,
                  kBackground);
        top += lineHeight;
    }
}

void ShowMessagesUntilEnd(HWND window, TerminationSignal& termination) {
    PaintHostWindowUntilEnd(window, termination, [](HDC dc, const RECT& client) {
        PaintMessageLines(dc, client, ReportedMessages());
    });
}
