/*
 * Carries a dialog's traffic between GTK and window messages. ConnectSignals hooks GTK signals to
 * static callbacks, which get the control object back from the user data and either send a message
 * at once through Framework() or queue a WM_COMMAND with PostCommand. In the other direction,
 * messages that reach DefaultProc are answered from the widget through the virtual Text and
 * SetText. The callbacks read Handle(), so SetHandle has to come before ConnectSignals. Text
 * statics are painted here, with colours that the dialog supplies during the paint itself.
 */
#include "platform/gtk/dialog_controls_gtk.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <gdk/gdkkeysyms.h>

#include "platform/dc.h"
#include "platform/gtk/cursor_gtk.h"
#include "platform/gtk/dialog_font_gtk.h"
#include "platform/gtk/framework_gtk.h"
#include "platform/gtk/gtk_entry_points.h"
#include "platform/gtk/unbounded_entry_buffer.h"
#include "platform/sys_color.h"
#include "platform/window_messages.h"
#include "platform/window_styles.h"

namespace {
COLORREF ToColorRef(const GdkRGBA& color) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 128 and 1.0 gives 255.5,
    // cut to 255. The clamp keeps the cast within a byte.
    auto channel = [](double value) { return static_cast<BYTE>(std::clamp(value, 0.0, 1.0) * 255.0 + 0.5); };
    return RGB(channel(color.red), channel(color.green), channel(color.blue));
}

void SetSourceColor(cairo_t* cairo, COLORREF color) {
    cairo_set_source_rgb(cairo, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                         GetBValue(color) / 255.0);
}

guint16 Channel16(BYTE value) {
    // Multiplying by 257 repeats the byte in both halves, so the full range is reached: 255
    // becomes 65535 and 128 becomes 32896.
    return static_cast<guint16>(value * 257);
}

// One queued command, allocated by PostCommand and freed by the destroy notification it registers.
// It holds handles, not control objects, because the dialog can be destroyed while the command
// waits.
struct PostedCommand {
    HWND dialog;
    WPARAM wParam;
    LPARAM lParam;
};

gboolean DeliverCommand(gpointer data) {
    const auto* command = static_cast<const PostedCommand*>(data);
    // The dialog may have ended since: its handle is then gone and never comes back.
    if (Framework().isWindow(command->dialog)) {
        Framework().sendMessage(command->dialog, WM_COMMAND, command->wParam, command->lParam);
    }
    // Removing the source makes this a single delivery and triggers the notification that deletes
    // the command, so it must not be deleted here as well.
    return G_SOURCE_REMOVE;
}

GtkWidgetWindow* ControlOf(HWND handle) {
    // The cast yields null both for a handle without a native window and for a window that is not
    // a GTK control; callers test for it.
    return dynamic_cast<GtkWidgetWindow*>(Framework().nativeWindowOf(handle));
}

// The dialog's tab stops in template order.
std::vector<GtkWidgetWindow*> TabStops(HWND dialog) {
    std::vector<GtkWidgetWindow*> stops;
    for (HWND child : Framework().childWindows(dialog)) {
        GtkWidgetWindow* control = ControlOf(child);
        if (control && (control->Style() & WS_TABSTOP) && gtk_widget_get_sensitive(control->Widget())) {
            stops.push_back(control);
        }
    }
    return stops;
}

// Moves the focus one tab stop and wraps at both ends. With three stops, going forwards from index
// 2 gives 3 % 3 = 0, and backwards from index 0 gives (0 + 3 - 1) % 3 = 2; adding the size first
// keeps the unsigned index from going below zero. When the focus is on no tab stop, or nowhere,
// the first stop gets it in either direction.
void MoveFocus(HWND dialog, GtkWindow* window, bool backwards) {
    const std::vector<GtkWidgetWindow*> stops = TabStops(dialog);
    if (stops.empty()) {
        return;
    }
    GtkWidget* focus = gtk_window_get_focus(window);
    auto current = std::find_if(stops.begin(), stops.end(),
                                [focus](GtkWidgetWindow* stop) { return stop->Widget() == focus; });
    std::size_t next = 0;
    if (current != stops.end()) {
        const std::size_t index = static_cast<std::size_t>(current - stops.begin());
        next = backwards ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size();
    }
    gtk_widget_grab_focus(stops[next]->Widget());
}

int DefaultButtonId(HWND dialog) {
    for (HWND child : Framework().childWindows(dialog)) {
        GtkWidgetWindow* control = ControlOf(child);
        // The low four bits of a button's style hold its kind, so they are compared as a number
        // and not tested as a flag. The first match in child order wins.
        if (control && GTK_IS_BUTTON(control->Widget()) &&
            (control->Style() & 0xF) == BS_DEFPUSHBUTTON) {
            return Framework().getDlgCtrlID(child);
        }
    }
    return IDOK;
}

// Runs before the window hands the key to the focused widget. TRUE therefore keeps the key from
// that widget, and FALSE lets GTK carry on as usual.
gboolean OnDialogKey(GtkWidget* window, GdkEventKey* event, gpointer data) {
    auto* frame = static_cast<GtkDialogFrame*>(data);
    const HWND dialog = frame->Handle();
    const bool modifiers = (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != 0;
    switch (event->keyval) {
    case GDK_KEY_Escape:
        PostCommand(dialog, IDCANCEL, BN_CLICKED);
        return TRUE;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
        // A push button with the focus takes Enter itself; elsewhere it is the default button's.
        if (GTK_IS_BUTTON(gtk_window_get_focus(GTK_WINDOW(window)))) {
            return FALSE;
        }
        PostCommand(dialog, DefaultButtonId(dialog), BN_CLICKED);
        return TRUE;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
        if (modifiers) {
            return FALSE;
        }
        // Shift+Tab can arrive as a keyval of its own or as Tab with the shift bit set; both mean
        // backwards.
        MoveFocus(dialog, GTK_WINDOW(window),
                  event->keyval == GDK_KEY_ISO_Left_Tab || (event->state & GDK_SHIFT_MASK));
        return TRUE;
    default:
        return FALSE;
    }
}

gboolean OnDialogDelete(GtkWidget*, GdkEvent*, gpointer data) {
    Framework().sendMessage(static_cast<GtkDialogFrame*>(data)->Handle(), WM_CLOSE, 0, 0);
    // TRUE also stops GTK's default answer to the signal, which would destroy the window while the
    // dialog is still using it.
    return TRUE; // the dialog ends through its own handling, which destroys the window
}

void OnButtonClicked(GtkButton*, gpointer data) {
    const HWND control = static_cast<GtkButtonControl*>(data)->Handle();
    PostCommand(Framework().getParent(control), Framework().getDlgCtrlID(control), BN_CLICKED);
}

// Asks the control which cursor to show. The scope has to be alive during the send, since a
// SetCursor call in the handler takes its target window from it. A zero result means that no
// handler chose a cursor, so the one set earlier is cleared and the parent window's shows through.
void SendSetCursor(GtkWidget* widget, HWND control) {
    GdkWindow* window = gtk_widget_get_window(widget);
    CursorRequestScope scope(window);
    const LRESULT shown = Framework().sendMessage(
        control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    if (!shown) {
        gdk_window_set_cursor(window, nullptr); // the dialog's usual cursor
    }
}

gboolean OnStaticCrossing(GtkWidget* widget, GdkEventCrossing* event, gpointer data) {
    if (event->type == GDK_ENTER_NOTIFY) {
        SendSetCursor(widget, static_cast<GtkStaticText*>(data)->Handle());
    }
    return FALSE;
}

gboolean OnStaticMotion(GtkWidget* widget, GdkEventMotion*, gpointer data) {
    SendSetCursor(widget, static_cast<GtkStaticText*>(data)->Handle());
    return FALSE;
}

gboolean OnStaticPress(GtkWidget*, GdkEventButton* event, gpointer data) {
    // GTK reports a double click as two ordinary presses plus a separate double-press event.
    // Dropping the latter leaves one WM_LBUTTONDOWN for each physical press.
    if (event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_PRIMARY) {
        return FALSE;
    }
    // The coordinates go through short so that the sign survives in the 16-bit halves: 12.7
    // becomes 12, and -3 would travel as 0xFFFD.
    Framework().sendMessage(static_cast<GtkStaticText*>(data)->Handle(), WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(static_cast<WORD>(static_cast<short>(event->x)),
                            static_cast<WORD>(static_cast<short>(event->y))));
    return TRUE;
}

struct LayoutUnref {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
struct FontDescriptionFree {
    void operator()(PangoFontDescription* description) const {
        pango_font_description_free(description);
    }
};
}  // namespace

// The paint of a text static: colours from the dialog (and the control, through reflection),
// the background brush if one came back, then the text, wrapped at word boundaries and clipped.
gboolean DrawStaticText(GtkWidget* widget, cairo_t* cairo, gpointer data) {
    auto* control = static_cast<GtkStaticText*>(data);
    const HWND self = control->Handle();
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    GdkRGBA foreground;
    gtk_style_context_get_color(style, gtk_style_context_get_state(style), &foreground);

    // This context only carries colours. It starts with the theme's text colour and the button
    // face, the handler of WM_CTLCOLORSTATIC may change them through the pointer in wParam, and
    // they are read back below; reading them before the send would miss the dialog's choice.
    CDC dc(ToColorRef(foreground), GtkSysColor(COLOR_BTNFACE));
    const auto brush = reinterpret_cast<HBRUSH>(
        Framework().sendMessage(Framework().getParent(self), WM_CTLCOLORSTATIC,
                                reinterpret_cast<WPARAM>(&dc), reinterpret_cast<LPARAM>(self)));
    COLORREF fill = 0;
    // Without a live brush nothing is filled, and what lies behind the widget stays visible around
    // the text.
    if (Framework().brushColor(brush, fill)) {
        SetSourceColor(cairo, fill);
        cairo_paint(cairo);
    }

    std::unique_ptr<PangoLayout, LayoutUnref> layout(
        gtk_widget_create_pango_layout(widget, control->m_text.c_str()));
    const LOGFONTA* font = Framework().fontDescription(control->Font());
    // With no font set, the layout keeps the one it took from the widget's style.
    if (font) {
        std::unique_ptr<PangoFontDescription, FontDescriptionFree> description(PangoFontFor(*font));
        pango_layout_set_font_description(layout.get(), description.get());
    }
    // Pango measures in 1/1024 pixel, so a widget 200 pixels wide gives 204800. A word too long
    // for a line of its own is broken between characters.
    pango_layout_set_width(layout.get(), gtk_widget_get_allocated_width(widget) * PANGO_SCALE);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);

    // The background attribute colours only the area behind the text, unlike the brush, which
    // covers the whole widget. The list owns the attributes inserted into it, and the layout takes
    // its own reference to the list, so ours is dropped after it is set.
    PangoAttrList* attributes = pango_attr_list_new();
    const COLORREF back = dc.GetBkColor();
    pango_attr_list_insert(attributes, pango_attr_background_new(Channel16(GetRValue(back)),
                                                                  Channel16(GetGValue(back)),
                                                                  Channel16(GetBValue(back))));
    // A Pango font description has no underline, so it is added to the text as an attribute.
    if (font && font->lfUnderline) {
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    }
    pango_layout_set_attributes(layout.get(), attributes);
    pango_attr_list_unref(attributes);

    // The brush fill left its own colour as the cairo source, so the text colour must be set after
    // it.
    SetSourceColor(cairo, dc.GetTextColor());
    pango_cairo_show_layout(cairo, layout.get());
    return TRUE;
}

// The id goes in the low word and the code in the high word: id 5 with code 1 packs as 0x00010005.
// The control's handle is looked up now, at posting time, while the idle priority lets waiting
// input and redraws go first.
void PostCommand(HWND dialog, int id, UINT code) {
    auto* command = new PostedCommand{
        dialog, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
        reinterpret_cast<LPARAM>(Framework().getDlgItem(dialog, id))};
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, DeliverCommand, command,
                    [](gpointer data) { delete static_cast<PostedCommand*>(data); });
}

// Every control --------------------------------------------------------------------------------

GtkWidgetWindow::GtkWidgetWindow(GtkWidget* widget, DWORD style)
    : m_widget(GTK_WIDGET(g_object_ref_sink(widget))), m_style(style) {}

GtkWidgetWindow::~GtkWidgetWindow() {
    // The handlers go first, because destroying the widget can emit signals and the derived part
    // of this object is already gone. They are found by comparing the user data with this pointer,
    // so ConnectSignals must pass this, and GtkWidgetWindow must stay at the start of the derived
    // objects. Our own reference keeps the widget valid until the last line, even if its parent
    // destroyed it earlier.
    g_signal_handlers_disconnect_matched(m_widget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    gtk_widget_destroy(m_widget);
    g_object_unref(m_widget);
}

LRESULT GtkWidgetWindow::DefaultProc(HWND /*self*/, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(Text().size());
    case WM_GETTEXT: {
        // wParam is the buffer's size including the terminating zero. Zero has to leave early, as
        // wParam - 1 would wrap to a huge count. With room for 4, "Cancel" is cut to "Can" and the
        // result is 3.
        if (wParam == 0) {
            return 0;
        }
        const CString text = Text();
        const std::size_t copied = std::min<std::size_t>(text.size(), wParam - 1);
        char* buffer = reinterpret_cast<char*>(lParam);
        std::memcpy(buffer, text.data(), copied);
        buffer[copied] = '\0';
        return static_cast<LRESULT>(copied);
    }
    case WM_SETTEXT:
        SetText(reinterpret_cast<LPCSTR>(lParam));
        return TRUE;
    case WM_SETFONT:
        // Only the handle is kept; the control does not own the font and does not delete it.
        m_font = reinterpret_cast<HFONT>(wParam);
        if (lParam) {
            gtk_widget_queue_draw(m_widget);
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    default:
        return 0;
    }
}

CRect GtkWidgetWindow::ClientRect() const {
    int width = gtk_widget_get_allocated_width(m_widget);
    int height = gtk_widget_get_allocated_height(m_widget);
    // Before it is realized the widget may have no real allocation yet, so the requested size
    // stands in. An unset request is -1, which the clamp below turns into 0.
    if (!gtk_widget_get_realized(m_widget)) {
        gtk_widget_get_size_request(m_widget, &width, &height);
    }
    return CRect(0, 0, std::max(width, 0), std::max(height, 0));
}

void GtkWidgetWindow::Invalidate(const RECT* rect, bool /*erase: every paint starts afresh*/) {
    if (rect) {
        // GTK wants a position and a size, not two corners: (10, 5, 50, 25) becomes 40 by 20 at
        // (10, 5).
        gtk_widget_queue_draw_area(m_widget, rect->left, rect->top, rect->right - rect->left,
                                   rect->bottom - rect->top);
    } else {
        gtk_widget_queue_draw(m_widget);
    }
}

// The dialog frame -----------------------------------------------------------------------------

GtkDialogFrame::GtkDialogFrame(GtkWidget* window, GtkWidget* fixed, DWORD style, HFONT dialogFont)
    : GtkWidgetWindow(window, style), m_fixed(fixed), m_dialogFont(dialogFont) {}

GtkDialogFrame::~GtkDialogFrame() {
    // The frame takes over the font passed to its constructor, so the creator must not delete it
    // too.
    Framework().deleteObject(m_dialogFont);
}

void GtkDialogFrame::ConnectSignals() {
    g_signal_connect(Widget(), "key-press-event", G_CALLBACK(OnDialogKey), this);
    g_signal_connect(Widget(), "delete-event", G_CALLBACK(OnDialogDelete), this);
}

LRESULT GtkDialogFrame::DefaultProc(HWND self, UINT message, WPARAM wParam, LPARAM lParam) {
    // Closing only queues the same command as Escape; the window stays until the dialog's handler
    // ends it.
    if (message == WM_CLOSE) {
        PostCommand(self, IDCANCEL, BN_CLICKED);
        return 0;
    }
    return GtkWidgetWindow::DefaultProc(self, message, wParam, lParam);
}

CString GtkDialogFrame::Text() const {
    const char* title = gtk_window_get_title(Window());
    return title ? title : "";
}

void GtkDialogFrame::SetText(LPCSTR text) {
    gtk_window_set_title(Window(), text);
}

// Push buttons ---------------------------------------------------------------------------------

GtkButtonControl::GtkButtonControl(LPCSTR text, DWORD style)
    : GtkWidgetWindow(gtk_button_new_with_label(text ? text : ""), style) {
    // This only allows the widget to be a default button. Which button Enter presses from
    // elsewhere is decided by DefaultButtonId.
    if ((style & 0xF) == BS_DEFPUSHBUTTON) {
        gtk_widget_set_can_default(Widget(), TRUE);
    }
}

void GtkButtonControl::ConnectSignals() {
    // GTK emits this signal for keyboard activation as well as for the mouse, which is why
    // OnDialogKey can leave Enter to a focused button.
    g_signal_connect(Widget(), "clicked", G_CALLBACK(OnButtonClicked), this);
}

CString GtkButtonControl::Text() const {
    const char* label = gtk_button_get_label(GTK_BUTTON(Widget()));
    return label ? label : "";
}

void GtkButtonControl::SetText(LPCSTR text) {
    gtk_button_set_label(GTK_BUTTON(Widget()), text);
}

// Fields ---------------------------------------------------------------------------------------

namespace {
GtkWidget* NewUnboundedEntry() {
    GtkEntryBuffer* buffer = NewUnboundedEntryBuffer();
    GtkWidget* entry = gtk_entry_new_with_buffer(buffer);
    // The entry holds its own reference to the buffer, so after this the buffer lives exactly as
    // long as the entry needs it.
    g_object_unref(buffer);
    return entry;
}

// Narrow texts are UTF-8; the one kind that may not be is a file name, shown as GLib shows one.
CString DisplayForm(const CString& text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        return text;
    }
    // The conversion loses the original bytes, so its result is for showing only and SetText keeps
    // the source in m_text.
    std::unique_ptr<char, decltype(&g_free)> shown(g_filename_display_name(text.c_str()), g_free);
    return shown.get();
}
}  // namespace

GtkEditControl::GtkEditControl(LPCSTR text, DWORD style)
    : GtkWidgetWindow(NewUnboundedEntry(), style) {
    GtkEntry* entry = GTK_ENTRY(Widget());
    // An entry normally asks for room for many characters, and a size request cannot go below that
    // minimum; one character lets narrow fields keep their width.
    gtk_entry_set_width_chars(entry, 1);
    gtk_entry_set_has_frame(entry, (style & WS_BORDER) != 0);
    gtk_editable_set_editable(GTK_EDITABLE(entry), (style & ES_READONLY) == 0);
    SetText(text);
}

CString GtkEditControl::Text() const {
    const char* shown = gtk_entry_get_text(GTK_ENTRY(Widget()));
    // Contents are compared instead of tracking edits, so text that is changed and then typed back
    // again also returns the original bytes.
    return shown == m_shown ? m_text : CString(shown);
}

void GtkEditControl::SetText(LPCSTR text) {
    m_text = text ? text : "";
    GtkEntry* entry = GTK_ENTRY(Widget());
    gtk_entry_set_text(entry, DisplayForm(m_text).c_str());
    // Read back from the entry, not taken from the string passed in, so that the comparison in
    // Text() holds even if the entry stored something different.
    m_shown = gtk_entry_get_text(entry);
}

// Text statics ---------------------------------------------------------------------------------

GtkStaticText::GtkStaticText(LPCSTR text, DWORD style)
    : GtkWidgetWindow(gtk_drawing_area_new(), style), m_text(text ? text : "") {
    // A drawing area tells assistive tools nothing about what is painted on it, so the role and
    // name are supplied by hand.
    AtkObject* accessible = gtk_widget_get_accessible(Widget());
    atk_object_set_role(accessible, ATK_ROLE_LABEL);
    atk_object_set_name(accessible, m_text.c_str());
    if (style & SS_NOTIFY) {
        // A drawing area does not ask for these events by itself; without the mask the handlers
        // from ConnectSignals would not be called. Both places test SS_NOTIFY and must stay in
        // step.
        gtk_widget_add_events(Widget(), GDK_BUTTON_PRESS_MASK | GDK_ENTER_NOTIFY_MASK |
                                            GDK_POINTER_MOTION_MASK);
    }
}

void GtkStaticText::ConnectSignals() {
    g_signal_connect(Widget(), "draw", G_CALLBACK(DrawStaticText), this);
    if (Style() & SS_NOTIFY) {
        g_signal_connect(Widget(), "enter-notify-event", G_CALLBACK(OnStaticCrossing), this);
        g_signal_connect(Widget(), "motion-notify-event", G_CALLBACK(OnStaticMotion), this);
        g_signal_connect(Widget(), "button-press-event", G_CALLBACK(OnStaticPress), this);
    }
}

CString GtkStaticText::Text() const {
    return m_text;
}

void GtkStaticText::SetText(LPCSTR text) {
    // The text lives in three places: the member that painting reads, the accessible name and the
    // pixels. GTK knows of no link between them, so each is updated here.
    m_text = text ? text : "";
    atk_object_set_name(gtk_widget_get_accessible(Widget()), m_text.c_str());
    gtk_widget_queue_draw(Widget());
}

// Icon statics ---------------------------------------------------------------------------------

GtkStaticIcon::GtkStaticIcon(GdkPixbuf* icon, DWORD style)
    : GtkWidgetWindow(gtk_image_new_from_pixbuf(icon), style) {}
