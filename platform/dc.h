// A device context: the colours that text is drawn with. The backend that paints sets them up,
// lets the window's handlers change them, then draws with them.
#pragma once

#include "platform/gdi.h"

class CDC {
public:
    CDC(COLORREF textColor, COLORREF bkColor) : m_textColor(textColor), m_bkColor(bkColor) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() = default;

    // Each returns the colour it replaces.
    COLORREF SetTextColor(COLORREF color) { return Exchange(m_textColor, color); }
    COLORREF SetBkColor(COLORREF color) { return Exchange(m_bkColor, color); }
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF GetBkColor() const { return m_bkColor; }

private:
    static COLORREF Exchange(COLORREF& held, COLORREF color) {
        const COLORREF previous = held;
        held = color;
        return previous;
    }

    COLORREF m_textColor;
    COLORREF m_bkColor;
};
