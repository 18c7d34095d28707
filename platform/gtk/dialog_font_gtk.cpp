/*
 * Turns a font description into a Pango font and measures that font for dialog layout.
 * MeasureBaseUnits builds its font with PangoFontFor, the same function the painting of text
 * statics uses, so measured and drawn text agree.
 */
#include "platform/gtk/dialog_font_gtk.h"

#include <cmath>
#include <memory>

#include <gdk/gdk.h>

#include "platform/gtk/framework_gtk.h"

namespace {
constexpr int kDefaultDotsPerInch = 96;

template <typename T>
struct GUnref {
    void operator()(T* object) const { g_object_unref(object); }
};
struct FontDescriptionFree {
    void operator()(PangoFontDescription* description) const {
        pango_font_description_free(description);
    }
};
struct FontMetricsUnref {
    void operator()(PangoFontMetrics* metrics) const { pango_font_metrics_unref(metrics); }
};
}  // namespace

int TextDotsPerInch() {
    const double resolution = gdk_screen_get_resolution(gdk_screen_get_default());
    // GDK reports a negative resolution when none is set. Otherwise it is rounded: 143.6 gives
    // 144.
    return resolution > 0 ? static_cast<int>(std::lround(resolution)) : kDefaultDotsPerInch;
}

PangoFontDescription* PangoFontFor(const LOGFONTA& font) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, kDialogFontFamilies);
    // The sign is dropped and 0 falls back to 12 pixels. An absolute size is in device units, so
    // -16 becomes 16 * 1024 and the screen's resolution is not applied again.
    const int pixels = font.lfHeight < 0 ? -font.lfHeight : (font.lfHeight > 0 ? font.lfHeight : 12);
    pango_font_description_set_absolute_size(description, pixels * PANGO_SCALE);
    // Both weight scales use 400 for normal and 700 for bold, so the number passes straight
    // through.
    pango_font_description_set_weight(
        description, static_cast<PangoWeight>(font.lfWeight > 0 ? font.lfWeight : FW_NORMAL));
    pango_font_description_set_style(description, font.lfItalic ? PANGO_STYLE_ITALIC
                                                                : PANGO_STYLE_NORMAL);
    return description;
}

DialogBaseUnits MeasureBaseUnits(const LOGFONTA& font) {
    std::unique_ptr<PangoContext, GUnref<PangoContext>> context(gdk_pango_context_get());
    std::unique_ptr<PangoFontDescription, FontDescriptionFree> description(PangoFontFor(font));
    std::unique_ptr<PangoLayout, GUnref<PangoLayout>> layout(pango_layout_new(context.get()));
    pango_layout_set_font_description(layout.get(), description.get());
    // The width of all 52 letters goes to averageCharWidth; the layout's height is not used.
    pango_layout_set_text(layout.get(), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1);
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout.get(), &width, &height);

    std::unique_ptr<PangoFontMetrics, FontMetricsUnref> metrics(
        pango_context_get_metrics(context.get(), description.get(), nullptr));
    const int ascent = pango_font_metrics_get_ascent(metrics.get());
    const int descent = pango_font_metrics_get_descent(metrics.get());
    // The sum is rounded once: 12.4 and 3.3 pixels make 15.7 and give 16, while rounding each
    // first would give 15.
    return {Framework().averageCharWidth(width), PANGO_PIXELS(ascent + descent)};
}
