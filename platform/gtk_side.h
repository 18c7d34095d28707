// The seam between the program and its GTK side. The GTK side is a module of its own
// (velmora-gtk.so beside the program, or in its lib/velmora/ or lib/<triplet>/velmora/ folder
// once installed), loaded on the first dialog or box, so that a show that shows none never
// loads GTK.
#pragma once

#include "platform/cursor.h"
#include "platform/gdi.h"
#include "platform/windows_types.h"

class CFileDialog;
struct DialogTemplate;

struct GtkSide {
    // A box as MessageBoxA shows it.
    int (*messageBox)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
    // Starts GTK; false when there is no display to open.
    bool (*start)();
    // The dialog's window and its controls, built hidden from the template.
    HWND (*createDialogWindow)(const DialogTemplate& dialog, HWND owner);
    // Shows the dialog; focusFirst: the first tab stop takes the focus.
    void (*showDialogWindow)(HWND dialog, bool focusFirst);
    // Handles the next event, waiting for one.
    void (*handleNextEvent)();
    // Handles what is pending, so that a closed window is gone from the screen.
    void (*drainEvents)();
    // CFileDialog::DoModal.
    int (*runFileDialog)(CFileDialog& dialog);
    HCURSOR (*loadCursor)(HINSTANCE module, LPCSTR name);
    HCURSOR (*setCursor)(HCURSOR cursor);
    COLORREF (*sysColor)(int index);
    HINSTANCE (*shellExecute)(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                              LPCSTR directory, int show);
};

// The GTK side, loaded on the first call; never null. When it cannot be had the program says
// why in one line on standard error and ends with status 2: it cannot show what it must.
const GtkSide* TheGtkSide();

// The module's one entry point.
extern "C" const GtkSide* velmora_gtk_side();
