/*
 * Draws text and filled rectangles into an X window through the function table that TheXftLibrary
 * returns. OpenX11DC gathers the window's visual and colormap, a font and an Xft draw into one
 * context; DrawTextA and FillRect draw with it, and CloseX11DC releases it. Colours and the clip
 * are held by scoped objects, so they last no longer than the drawing call that made them.
 */
#include "platform/x11/x11_dc.h"

#include <cstring>

#include "platform/x11/xft_library.h"

// The default font stands in for the platform's system font: the desktop's sans-serif face at
// that font's height of 16 pixels, one that has the program's Japanese texts.
namespace {
constexpr const char* kDefaultFont = "sans-serif:pixelsize=16:lang=ja";
}  // namespace

// The context owns draw and font, which CloseX11DC releases; display, visual and colormap are
// borrowed. The table behind xft is static, so the reference outlives the context.
struct HDC__ {
    const XftLibrary& xft;
    Display* display;
    Visual* visual;
    Colormap colormap;
    XftDraw* draw;
    XftFont* font;
};

namespace {
// An Xft colour for the context's visual, freed with the object.
class ScopedXftColor {
public:
    ScopedXftColor(const HDC__& dc, COLORREF color) : m_dc(dc) {
        // Multiplying by 257 widens 8 bits to 16 and keeps both ends of the range: 255 becomes
        // 65535 and 0 stays 0. The alpha of 0xFFFF makes the colour opaque.
        const XRenderColor value{static_cast<unsigned short>(GetRValue(color) * 257),
                                 static_cast<unsigned short>(GetGValue(color) * 257),
                                 static_cast<unsigned short>(GetBValue(color) * 257), 0xFFFF};
        m_allocated = m_dc.xft.colorAllocValue(m_dc.display, m_dc.visual, m_dc.colormap, &value,
                                               &m_color);
    }
    // A copy would free the same colour twice.
    ScopedXftColor(const ScopedXftColor&) = delete;
    ScopedXftColor& operator=(const ScopedXftColor&) = delete;
    ~ScopedXftColor() {
        if (m_allocated) {
            m_dc.xft.colorFree(m_dc.display, m_dc.visual, m_dc.colormap, &m_color);
        }
    }

    bool Valid() const { return m_allocated; }
    const XftColor* Get() const { return &m_color; }

private:
    const HDC__& m_dc;
    XftColor m_color{};
    bool m_allocated = false;
};

bool IsEmpty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

void Fill(const HDC__& dc, COLORREF color, int x, int y, int width, int height) {
    const ScopedXftColor fill(dc, color);
    if (fill.Valid() && width > 0 && height > 0) {
        dc.xft.drawRect(dc.draw, fill.Get(), x, y, static_cast<unsigned>(width),
                        static_cast<unsigned>(height));
    }
}

// Keeps the context's drawing inside rect for the object's life.
class ScopedClip {
public:
    ScopedClip(const HDC__& dc, const RECT& rect) : m_dc(dc) {
        XRectangle clip{static_cast<short>(rect.left), static_cast<short>(rect.top),
                        static_cast<unsigned short>(rect.right - rect.left),
                        static_cast<unsigned short>(rect.bottom - rect.top)};
        m_dc.xft.drawSetClipRectangles(m_dc.draw, 0, 0, &clip, 1);
    }
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;
    // A null region lifts the clip altogether and does not bring back an earlier one, so these
    // objects must not be nested on one context.
    ~ScopedClip() { m_dc.xft.drawSetClip(m_dc.draw, nullptr); }

private:
    const HDC__& m_dc;
};
}  // namespace

HDC OpenX11DC(Display* display, Window window) {
    const XftLibrary* xft = TheXftLibrary();
    if (!xft) {
        return nullptr;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return nullptr;
    }
    XftFont* font =
        xft->fontOpenName(display, XScreenNumberOfScreen(attributes.screen), kDefaultFont);
    if (!font) {
        return nullptr;
    }
    XftDraw* draw = xft->drawCreate(display, window, attributes.visual, attributes.colormap);
    if (!draw) {
        // No context exists yet to own the font, so it is closed here.
        xft->fontClose(display, font);
        return nullptr;
    }
    return new HDC__{*xft, display, attributes.visual, attributes.colormap, draw, font};
}

void CloseX11DC(HDC dc) {
    if (dc) {
        dc->xft.drawDestroy(dc->draw);
        dc->xft.fontClose(dc->display, dc->font);
        delete dc;
    }
}

int DrawTextA(HDC dc, LPCSTR text, int count, RECT* rect, UINT format, COLORREF textColor,
              COLORREF backgroundColor) {
    // A negative count means that text ends with a null character; otherwise count is the length
    // in bytes of UTF-8, not in characters.
    const int length = count < 0 ? static_cast<int>(std::strlen(text)) : count;
    const auto* bytes = reinterpret_cast<const FcChar8*>(text);
    XGlyphInfo extents;
    dc->xft.textExtentsUtf8(dc->display, dc->font, bytes, length, &extents);
    // xOff is how far the pen advances, so spaces at either end count towards the centring and the
    // background.
    const int textWidth = extents.xOff;
    const int lineHeight = dc->font->ascent + dc->font->descent;
    // An empty rectangle draws nothing but still yields the line height. Returning here also keeps
    // negative sizes from the clip, whose unsigned fields would wrap them.
    if (IsEmpty(*rect)) {
        return lineHeight;
    }

    int x = rect->left;
    int y = rect->top;
    if (format & DT_CENTER) {
        // In a rectangle 100 wide, text 60 wide moves x by 20; text 140 wide moves it by -20, and
        // the clip cuts both ends alike.
        x += (rect->right - rect->left - textWidth) / 2;
    }
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) {
        y += (rect->bottom - rect->top - lineHeight) / 2;
    }
    const ScopedClip clip(*dc, *rect);
    Fill(*dc, backgroundColor, x, y, textWidth, lineHeight);
    const ScopedXftColor ink(*dc, textColor);
    if (ink.Valid()) {
        // Xft places text by its baseline while y is the top of the line: with y at 10 and an
        // ascent of 14, the baseline is at 24.
        dc->xft.drawStringUtf8(dc->draw, ink.Get(), dc->font, x, y + dc->font->ascent, bytes,
                               length);
    }
    return lineHeight;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    COLORREF color = 0;
    // X11ChildWindow passes this result on as its answer to WM_ERASEBKGND, where 0 makes
    // BeginPaint leave fErase TRUE.
    if (!BrushColor(brush, color) || IsEmpty(*rect)) {
        return 0;
    }
    Fill(*dc, color, rect->left, rect->top, rect->right - rect->left,
         rect->bottom - rect->top);
    return 1;
}
