// The framework's calls that the GTK side answers, passed on to it.
#include "platform/file_dialog.h"
#include "platform/gtk_side.h"
#include "platform/shell.h"
#include "platform/sys_color.h"
#include "platform/wnd.h"

// Null strings are stored as empty ones, so that RunGtkFileDialog can use them without a check.
CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR /*defaultExtension*/, LPCSTR fileName,
                         DWORD flags, LPCSTR filter, CWnd* parent)
    : m_bOpenFileDialog(openFileDialog), m_fileName(fileName ? fileName : ""), m_dwFlags(flags),
      m_filter(filter ? filter : ""), m_pParentWnd(parent) {}

// The request passes itself along, and the chosen path comes back in m_pathName.
int CFileDialog::DoModal() {
    return TheGtkSide()->runFileDialog(*this, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
}

HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name) {
    return TheGtkSide()->loadCursor(module, name);
}

HCURSOR SetCursor(HCURSOR cursor) {
    return TheGtkSide()->setCursor(cursor);
}

COLORREF GetSysColor(int index) {
    // Only the button face colour is asked of GTK; any other index answers black without loading
    // the module.
    if (index != COLOR_BTNFACE) {
        return RGB(0, 0, 0);
    }
    return TheGtkSide()->sysColor(index);
}

// The arguments pass through unchanged; if nothing has used the GTK side yet, this call loads it.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                        LPCSTR directory, int show) {
    return TheGtkSide()->shellExecute(owner, verb, file, parameters, directory, show);
}
