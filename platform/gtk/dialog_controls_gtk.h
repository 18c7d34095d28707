// The windows of a dialog on GTK: the frame (a top-level window holding a GtkFixed) and the
// controls placed on it. Each turns its GTK signals into the messages a dialog's controls send,
// and answers the messages that a control answers itself.
#pragma once

#include <gtk/gtk.h>

#include "platform/cstring.h"
#include "platform/gdi.h"
#include "platform/native_window.h"

class GtkWidgetWindow : public NativeWindow {
public:
    // Takes a reference to the widget; the destructor destroys it.
    GtkWidgetWindow(GtkWidget* widget, DWORD style);
    ~GtkWidgetWindow() override;

    GtkWidget* Widget() const { return m_widget; }
    DWORD Style() const { return m_style; }
    HWND Handle() const { return m_self; }
    void SetHandle(HWND handle) { m_self = handle; }
    // Connects the widget's signals to the messages; called once the handle is known.
    virtual void ConnectSignals() {}

    // Text, font and the rest of what a control answers itself.
    LRESULT DefaultProc(HWND self, UINT message, WPARAM wParam, LPARAM lParam) override;
    CRect ClientRect() const override;
    void Invalidate(const RECT* rect, bool erase) override;

protected:
    virtual CString Text() const = 0;
    virtual void SetText(LPCSTR text) = 0;
    HFONT Font() const { return m_font; }

private:
    GtkWidget* m_widget;
    DWORD m_style;
    HWND m_self = nullptr;
    HFONT m_font = nullptr;
};

// The dialog's own window. It owns the dialog font that its controls are given.
class GtkDialogFrame : public GtkWidgetWindow {
public:
    GtkDialogFrame(GtkWidget* window, GtkWidget* fixed, DWORD style, HFONT dialogFont);
    ~GtkDialogFrame() override;

    GtkWindow* Window() const { return GTK_WINDOW(Widget()); }
    GtkFixed* Fixed() const { return GTK_FIXED(m_fixed); }
    HFONT DialogFont() const { return m_dialogFont; }
    // The close box and the dialog keys.
    void ConnectSignals() override;

    LRESULT DefaultProc(HWND self, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    CString Text() const override;
    void SetText(LPCSTR text) override;

private:
    GtkWidget* m_fixed;
    HFONT m_dialogFont;
};

class GtkButtonControl : public GtkWidgetWindow {
public:
    GtkButtonControl(LPCSTR text, DWORD style);
    void ConnectSignals() override;

protected:
    CString Text() const override;
    void SetText(LPCSTR text) override;
};

// A read-only or editable one-line field, of any length. Its text is kept byte for byte as it
// was set; the field shows text that is not UTF-8 in its display form (each byte that is not
// part of a character as a replacement character), and gives back the bytes it was set to until
// its shown text is changed.
class GtkEditControl : public GtkWidgetWindow {
public:
    GtkEditControl(LPCSTR text, DWORD style);

protected:
    CString Text() const override;
    void SetText(LPCSTR text) override;

private:
    CString m_text;  // as set
    CString m_shown; // what the field showed for it
};

// A text static, painted by the program itself: each paint asks the dialog for colours (the
// reflected colour request), then draws in the control's font. With SS_NOTIFY it also gets the
// pointer: WM_SETCURSOR and WM_LBUTTONDOWN.
class GtkStaticText : public GtkWidgetWindow {
public:
    GtkStaticText(LPCSTR text, DWORD style);
    void ConnectSignals() override;

protected:
    CString Text() const override;
    void SetText(LPCSTR text) override;

private:
    friend gboolean DrawStaticText(GtkWidget* widget, cairo_t* cairo, gpointer self);
    CString m_text;
};

// An SS_ICON static: the icon at its own size.
class GtkStaticIcon : public GtkWidgetWindow {
public:
    GtkStaticIcon(GdkPixbuf* icon, DWORD style);

protected:
    CString Text() const override { return {}; }
    void SetText(LPCSTR /*text*/) override {}
};

// Sends WM_COMMAND (code, id, control) to the dialog from an idle callback, so that what the
// handler opens runs outside the GTK signal that reported the click or key.
void PostCommand(HWND dialog, int id, UINT code);
