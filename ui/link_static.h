// The about box's link: a static control drawn blue and underlined on the dialog's face colour,
// with the hand cursor over it; a left click opens its text with the desktop's handler.
#pragma once

#include "platform/cursor.h"
#include "platform/dc.h"
#include "platform/gdi_objects.h"
#include "platform/static.h"

class CLinkStatic : public CStatic {
    DECLARE_DYNAMIC(CLinkStatic)

public:
    // Makes the cursor and the face-coloured brush; the underlined font waits for the first
    // colour request.
    CLinkStatic();
    // Frees the brush, then the font.
    ~CLinkStatic() override;

protected:
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()

private:
    CFont m_font;
    CBrush m_brush;
    HCURSOR m_hCursor;
};
