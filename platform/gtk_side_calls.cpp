// The framework's calls that the GTK side answers, passed on to it. Without it, each gives
// what the call gives when the system has nothing to offer.
#include <cstdint>

#include "platform/file_dialog.h"
#include "platform/gtk_side.h"
#include "platform/shell.h"
#include "platform/sys_color.h"

namespace {
// The classic face grey, for a program that has no display to ask.
constexpr COLORREF kFallbackFace = RGB(0xF0, 0xF0, 0xF0);
constexpr std::uintptr_t kNoAssociation = 31;
}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR /*defaultExtension*/, LPCSTR fileName,
                         DWORD flags, LPCSTR filter, CWnd* parent)
    : m_bOpenFileDialog(openFileDialog), m_fileName(fileName ? fileName : ""), m_dwFlags(flags),
      m_filter(filter ? filter : ""), m_pParentWnd(parent) {}

int CFileDialog::DoModal() {
    const GtkSide* side = TheGtkSide();
    return side ? side->runFileDialog(*this) : IDCANCEL;
}

HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name) {
    const GtkSide* side = TheGtkSide();
    return side ? side->loadCursor(module, name) : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    const GtkSide* side = TheGtkSide();
    return side ? side->setCursor(cursor) : nullptr;
}

COLORREF GetSysColor(int index) {
    if (index != COLOR_BTNFACE) {
        return RGB(0, 0, 0);
    }
    const GtkSide* side = TheGtkSide();
    return side ? side->sysColor(index) : kFallbackFace;
}

HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                        LPCSTR directory, int show) {
    const GtkSide* side = TheGtkSide();
    return side ? side->shellExecute(owner, verb, file, parameters, directory, show)
                : reinterpret_cast<HINSTANCE>(kNoAssociation);
}
