// The preview's window class: what the host's preview area gets beyond the picture on screen.
#include <gtest/gtest.h>

#include "platform/gdi_stock.h"
#include "platform/win_app.h"
#include "platform/window_class.h"
#include "ui/preview_wnd.h"

namespace {
class PreviewUnderTest : public CPreviewWnd {
public:
    using CPreviewWnd::PreCreateWindow;
};

CREATESTRUCT CreationWithClass(LPCSTR className) {
    CREATESTRUCT cs{};
    cs.lpszClass = className;
    return cs;
}

TEST(PreviewWindowClass, RedrawnWholeOnResizeBlackWithoutCursorOrIcon) {
    CWinApp app("Velmora");
    PreviewUnderTest preview;
    CREATESTRUCT cs = CreationWithClass(nullptr);
    ASSERT_TRUE(preview.PreCreateWindow(cs));
    const WndClassAttributes* windowClass = FindWndClass(cs.lpszClass);
    ASSERT_NE(windowClass, nullptr);
    EXPECT_EQ(windowClass->style, 11u); // CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS
    EXPECT_EQ(windowClass->cursor, nullptr);
    EXPECT_EQ(windowClass->background, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(windowClass->icon, nullptr); // the resources have no icon group 1

    // A second window asks for the same class and gets it again.
    CREATESTRUCT again = CreationWithClass(nullptr);
    ASSERT_TRUE(preview.PreCreateWindow(again));
    EXPECT_STREQ(again.lpszClass, cs.lpszClass);
}

TEST(PreviewWindowClass, AClassNamedByTheCallerIsKept) {
    CWinApp app("Velmora");
    PreviewUnderTest preview;
    CREATESTRUCT cs = CreationWithClass("Given");
    ASSERT_TRUE(preview.PreCreateWindow(cs));
    EXPECT_STREQ(cs.lpszClass, "Given");
}
}  // namespace
