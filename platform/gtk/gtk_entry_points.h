// What the GTK side offers the program, gathered into its table by gtk_side.cpp.
#pragma once

#include "platform/gtk_side.h"

int GtkMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
HWND CreateDialogWindow(const DialogTemplate& dialog, HWND owner);
void ShowDialogWindow(HWND dialog, bool focusFirst);
int RunGtkFileDialog(CFileDialog& dialog, HWND owner);
HCURSOR GtkLoadCursor(HINSTANCE module, LPCSTR name);
HCURSOR GtkSetCursor(HCURSOR cursor);
COLORREF GtkSysColor(int index);
HINSTANCE GioShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                          LPCSTR directory, int show);
