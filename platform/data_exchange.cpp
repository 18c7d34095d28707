/*
 * Moves data between a dialog's members and its controls, found by id; when a control is missing,
 * the exchange does nothing and the member keeps its value.
 */
#include "platform/data_exchange.h"

#include "platform/wnd.h"

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    CWnd* control = pDX->m_pDlgWnd->GetDlgItem(id);
    if (!control) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        control->GetWindowText(value);
    } else {
        control->SetWindowText(value.c_str());
    }
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    // An attached control is left alone, so repeated exchanges subclass it only once.
    if (control.m_hWnd) {
        return;
    }
    if (CWnd* existing = pDX->m_pDlgWnd->GetDlgItem(id)) {
        control.SubclassWindow(existing->m_hWnd);
    }
}
