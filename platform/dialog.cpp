/*
 * Runs a modal dialog in a window made by the GTK side. DoModal builds the window, sends
 * WM_INITDIALOG, then handles events until a result is set or the window is gone. The message map
 * routes IDOK and IDCANCEL to handlers that finish in EndDialog, which merely records a result;
 * DoModal destroys the window afterwards.
 */
#include "platform/dialog.h"

#include "platform/dialog_template.h"
#include "platform/gtk_side.h"
#include "platform/win_app.h"

bool DialogDisplayOpens() {
    return TheGtkSide()->start();
}

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

void CDialog::EndDialog(int result) {
    m_nModalResult = result;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

HWND CDialog::OwnerWindow() const {
    if (m_pParentWnd) {
        return m_pParentWnd->m_hWnd;
    }
    CWinApp* app = AfxGetApp();
    CWnd* main = app ? app->m_pMainWnd : nullptr;
    // A dialog that is itself the main window must not become its own owner.
    return main && main != this ? main->m_hWnd : nullptr;
}

int CDialog::DoModal() {
    const DialogTemplate* dialog = FindDialogTemplate(m_nIDHelp);
    if (!dialog || !DialogDisplayOpens()) {
        return -1;
    }
    const GtkSide* side = TheGtkSide();
    const HWND handle = side->createDialogWindow(*dialog, OwnerWindow());
    Attach(handle);
    // Reset before WM_INITDIALOG, since a handler may already call EndDialog; the window is then
    // never shown.
    m_nModalResult = -1;
    const bool focusFirst = SendMessage(WM_INITDIALOG, 0, 0) != 0;
    if (m_nModalResult == -1 && IsWindow(handle)) {
        side->showDialogWindow(handle, focusFirst);
    }
    // The window is modal and holds GTK's grab: its owner takes no input until it closes.
    while (m_nModalResult == -1 && IsWindow(handle)) {
        side->handleNextEvent();
    }
    ::DestroyWindow(handle);
    side->drainEvents();
    // Still -1 here means the window went away without EndDialog, which counts as a cancel.
    return m_nModalResult == -1 ? IDCANCEL : m_nModalResult;
}
