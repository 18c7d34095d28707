// The preview: the product name, white on black, filling the screen-saver host's preview area.
// The object lives on the heap and deletes itself once its window has gone with the host's.
#pragma once

#include "platform/wnd.h"

class CPreviewWnd : public CWnd {
    DECLARE_DYNAMIC(CPreviewWnd)

public:
    CPreviewWnd() = default;

protected:
    // Supplies the class: redrawn whole on every change of size, black, no cursor of its own.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    void OnPaint();

    DECLARE_MESSAGE_MAP()
};
