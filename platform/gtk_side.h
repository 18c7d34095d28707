// The seam between the program and its GTK side. The GTK side is a module of its own
// (velmora-gtk.so beside the program, or in its lib/velmora/ or lib/<triplet>/velmora/ folder
// once installed), loaded on the first dialog or box, so that a show that shows none never
// loads GTK. The seam is narrow both ways: the program calls the module through the table its
// entry returns, and the module calls the framework only through the table the program hands
// that entry, so that the program exports nothing and the module only its entry.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/cursor.h"
#include "platform/dialog_units.h"
#include "platform/file_filter.h"
#include "platform/gdi.h"
#include "platform/windows_types.h"

class CFileDialog;
class NativeWindow;
struct DialogTemplate;
struct IconResource;

// What the GTK side calls of the framework: each is the framework's function of that name.
struct FrameworkCalls {
    // The window table and messages (platform/native_window.h).
    HWND (*addWindow)(std::unique_ptr<NativeWindow> native, HWND parent, int id);
    NativeWindow* (*nativeWindowOf)(HWND handle);
    HWND (*getParent)(HWND handle);
    HWND (*getDlgItem)(HWND parent, int id);
    int (*getDlgCtrlID)(HWND handle);
    std::vector<HWND> (*childWindows)(HWND parent);
    BOOL (*isWindow)(HWND handle);
    LRESULT (*sendMessage)(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    // GDI objects (platform/gdi.h).
    HFONT (*createFontIndirect)(const LOGFONTA* description);
    BOOL (*deleteObject)(HGDIOBJ object);
    const LOGFONTA* (*fontDescription)(HFONT font);
    bool (*brushColor)(HBRUSH brush, COLORREF& color);
    // Dialog units (platform/dialog_units.h).
    int (*averageCharWidth)(int widthOfLetters);
    CRect (*dialogUnitsToPixels)(const DialogBaseUnits& units, int x, int y, int cx, int cy);
    LOGFONTA (*dialogLogFont)(const DialogFont& font, int dotsPerInch);
    int (*dialogIconSize)(int dotsPerInch);
    // The file chooser's filters (platform/file_filter.h).
    std::vector<FileFilter> (*parseFileFilter)(const char* filter);
    bool (*matchesFileFilter)(const FileFilter& filter, const char* name);
    // The program's icon (platform/icon_resource.h, platform/icon_pixels.h).
    const IconResource* (*findIconGroup)(UINT groupId);
    std::vector<std::uint32_t> (*iconArgb)(const IconResource& icon, int size);
};

// The framework's table, as the program hands it to the GTK side.
const FrameworkCalls& FrameworkCallsForGtkSide();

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
    // CFileDialog::DoModal, owned by the parent's window (or none).
    int (*runFileDialog)(CFileDialog& dialog, HWND owner);
    HCURSOR (*loadCursor)(HINSTANCE module, LPCSTR name);
    HCURSOR (*setCursor)(HCURSOR cursor);
    COLORREF (*sysColor)(int index);
    HINSTANCE (*shellExecute)(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                              LPCSTR directory, int show);
};

// The GTK side, loaded on the first call; never null. When it cannot be had the program says
// why in one line on standard error and ends with status 2: it cannot show what it must.
const GtkSide* TheGtkSide();

// The module's one entry point, and the one name it exports: the framework's calls in, the GTK
// side's out.
extern "C" const GtkSide* velmora_gtk_side(const FrameworkCalls* framework);
