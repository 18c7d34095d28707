// Dialogs on GTK: a top-level window with a GtkFixed, each template control a widget at its
// rectangle converted from dialog units, run in a nested main loop while modal.
#include <algorithm>
#include <memory>
#include <vector>
#include <string>

#include <gtk/gtk.h>

#include "platform/dialog.h"
#include "platform/gtk/dialog_controls_gtk.h"
#include "platform/gtk/dialog_font_gtk.h"
#include "platform/gtk/framework_gtk.h"
#include "platform/gtk/gtk_entry_points.h"
#include "platform/gtk/gtk_session.h"
#include "platform/gtk/icon_pixbuf_gtk.h"
#include "platform/gtk/window_registry.h"
#include "platform/posix/translation.h"
#include "platform/window_styles.h"

namespace {
// A unique_ptr skips its deleter when it holds null, so the null that IconPixbuf gives for an
// unknown group never reaches g_object_unref.
struct PixbufUnref {
    void operator()(GdkPixbuf* pixbuf) const { g_object_unref(pixbuf); }
};

// The window's widget name and the selector in its style sheet both come from here, which keeps
// the rules to this template's dialog: id 7 gives "velmora-dialog-7", matched as
// "#velmora-dialog-7".
std::string DialogWidgetName(UINT templateId) {
    return "velmora-dialog-" + std::to_string(templateId);
}

// The dialog font on every widget, and no theme minimum sizes, so that each control gets
// exactly its template rectangle. Installed once per template.
void InstallDialogStyle(const DialogTemplate& dialog, const LOGFONTA& font) {
    // The key is the template id alone. Providers are added to the whole screen and stay there, so
    // building the same dialog again must not add another; the font size of the first call stays
    // in force for that id.
    static std::vector<UINT> installed;
    if (std::find(installed.begin(), installed.end(), dialog.id) != installed.end()) {
        return;
    }
    installed.push_back(dialog.id);
    const std::string scope = "#" + DialogWidgetName(dialog.id);
    // A negative lfHeight states the character height in pixels, and the sign is turned for CSS:
    // -12 becomes "font-size: 12px".
    const std::string css =
        scope + ", " + scope + " * { font-family: " + kDialogFontFamilies +
        "; font-size: " + std::to_string(-font.lfHeight) + "px; }\n" +
        scope + " button, " + scope + " entry { min-height: 0; min-width: 0; padding: 0 2px; }\n" +
        scope + " button label { padding: 0; margin: 0; }\n";
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen holds its own reference to the provider, so the one from gtk_css_provider_new is
    // given up here.
    g_object_unref(provider);
}

// iconSize: the side of an icon static's picture, pixels.
std::unique_ptr<GtkWidgetWindow> MakeControl(const DialogItemTemplate& item, int iconSize) {
    const std::string windowClass = item.windowClass;
    if (windowClass == "button") {
        return std::make_unique<GtkButtonControl>(Translate(item.text), item.style);
    }
    if (windowClass == "edit") {
        return std::make_unique<GtkEditControl>(Translate(item.text), item.style);
    }
    // The static's kind is a number in the low bits, not a set of flags, so it is masked before
    // the comparison: SS_ICON is 3, and a bare & would also match SS_CENTER (1) and SS_RIGHT (2).
    // Any class other than button and edit gets this far.
    if ((item.style & SS_TYPEMASK) == SS_ICON) {
        // The control is built from a borrowed pointer; this reference is dropped as the block
        // ends.
        std::unique_ptr<GdkPixbuf, PixbufUnref> icon(IconPixbuf(item.resourceId, iconSize));
        return std::make_unique<GtkStaticIcon>(icon.get(), item.style);
    }
    return std::make_unique<GtkStaticText>(Translate(item.text), item.style);
}

// Hands the control over to the framework's window table and makes it live. The raw pointer is
// taken first because control is empty after the move, and the handle is set before the signals
// are connected, so that a handler finds it in place.
HWND Enter(std::unique_ptr<GtkWidgetWindow> control, HWND parent, int id) {
    GtkWidgetWindow* native = control.get();
    const HWND handle = Framework().addWindow(std::move(control), parent, id);
    native->SetHandle(handle);
    native->ConnectSignals();
    return handle;
}

}  // namespace

// Builds the dialog's window and its controls, hidden; each control has the dialog font.
HWND CreateDialogWindow(const DialogTemplate& dialog, HWND owner) {
    // One resolution feeds the font, the base units measured from that font, and the icon size, so
    // that text, rectangles and pictures scale together.
    const int dotsPerInch = TextDotsPerInch();
    const LOGFONTA font = Framework().dialogLogFont(dialog.font, dotsPerInch);
    const DialogBaseUnits units = MeasureBaseUnits(font);
    InstallDialogStyle(dialog, font);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_set_name(window, DialogWidgetName(dialog.id).c_str());
    gtk_window_set_title(GTK_WINDOW(window), Translate(dialog.title));
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
    GtkWindow* ownerWindow = GtkWindowForHandle(owner);
    if (ownerWindow) {
        gtk_window_set_transient_for(GTK_WINDOW(window), ownerWindow);
    }
    // Centring on a parent relies on the transient parent set just above; without an owner window
    // the dialog goes to the middle of the screen.
    gtk_window_set_position(GTK_WINDOW(window),
                            ownerWindow ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    GtkWidget* fixed = gtk_fixed_new();
    const CRect client = Framework().dialogUnitsToPixels(units, 0, 0, dialog.cx, dialog.cy);
    // A window that cannot be resized takes the size its content asks for, so this request is what
    // gives the client area the template's cx by cy.
    gtk_widget_set_size_request(fixed, client.Width(), client.Height());
    gtk_container_add(GTK_CONTAINER(window), fixed);

    HFONT dialogFont = Framework().createFontIndirect(&font);
    auto frame = std::make_unique<GtkDialogFrame>(window, fixed, dialog.style, dialogFont);
    // Fetched before the move, since frame is empty once Enter has taken it.
    GtkFixed* place = frame->Fixed();
    // The frame is entered before any control, because its handle is the parent under which each
    // control is added; ShowDialogWindow later finds the controls through that handle.
    const HWND handle = Enter(std::move(frame), owner, 0);

    for (const DialogItemTemplate& item : dialog.items) {
        std::unique_ptr<GtkWidgetWindow> control =
            MakeControl(item, Framework().dialogIconSize(dotsPerInch));
        GtkWidget* widget = control->Widget();
        CRect rect = Framework().dialogUnitsToPixels(units, item.x, item.y, item.cx, item.cy);
        if (GTK_IS_IMAGE(widget)) {
            // An icon static takes the icon's own size at its template position.
            int width = 0;
            int height = 0;
            gtk_widget_get_preferred_width(widget, &width, nullptr);
            gtk_widget_get_preferred_height(widget, &height, nullptr);
            rect.right = rect.left + width;
            rect.bottom = rect.top + height;
        }
        gtk_widget_set_size_request(widget, rect.Width(), rect.Height());
        gtk_fixed_put(place, widget, rect.left, rect.top);
        // From here on control is empty, so its widget was fetched and placed beforehand.
        const HWND child = Enter(std::move(control), handle, item.id);
        // All controls share the one font object that the frame was given. FALSE asks for no
        // redraw, as nothing is on the screen yet.
        Framework().sendMessage(child, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFont), FALSE);
    }
    return handle;
}

// The default push button is the window's default.
void ShowDialogWindow(HWND dialog, bool focusFirst) {
    auto* frame = dynamic_cast<GtkDialogFrame*>(Framework().nativeWindowOf(dialog));
    GtkWidget* firstStop = nullptr;
    // One pass finds both the first tab stop and the default button. The first WS_TABSTOP child is
    // kept, whereas a later widget that can be the default replaces an earlier one.
    for (HWND child : Framework().childWindows(dialog)) {
        auto* control = dynamic_cast<GtkWidgetWindow*>(Framework().nativeWindowOf(child));
        if (!firstStop && (control->Style() & WS_TABSTOP)) {
            firstStop = control->Widget();
        }
        if (gtk_widget_get_can_default(control->Widget())) {
            gtk_window_set_default(frame->Window(), control->Widget());
        }
    }
    gtk_widget_show_all(frame->Widget());
    // Without a tab stop, or with focusFirst false, the focus stays where GTK puts it.
    if (focusFirst && firstStop) {
        gtk_widget_grab_focus(firstStop);
    }
    gtk_window_present(frame->Window());
}
