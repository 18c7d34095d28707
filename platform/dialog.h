// The framework's dialog: built from a dialog template, run modally, with data exchange.
#pragma once

#include "platform/data_exchange.h"
#include "platform/wnd.h"

// Starts the GTK side, which opens the display its windows go to (a Wayland compositor or an X
// display, whichever answers, as GTK decides); false when there is none. The check and the
// dialog share GTK's own connection.
bool DialogDisplayOpens();

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    // parent null: the application's main window owns the dialog while it runs.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr)
        : m_nIDHelp(templateId), m_pParentWnd(parent) {}

    // Builds the dialog, runs it until EndDialog, destroys it. IDOK, IDCANCEL, or -1 when the
    // dialog could not be built.
    virtual int DoModal();
    // Ends the modal run with the result.
    void EndDialog(int result);
    // Runs DoDataExchange: TRUE from the controls into the members, FALSE the other way.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

protected:
    // Exchanges data toward the controls. TRUE: the first tab stop takes the focus.
    virtual BOOL OnInitDialog();
    // Exchanges from the controls, then ends with IDOK.
    virtual void OnOK();
    // Ends with IDCANCEL; no exchange.
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* /*pDX*/) {}

    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    UINT m_nIDHelp; // the template id
    CWnd* m_pParentWnd;
    int m_nModalResult = -1; // -1 while the dialog runs

    DECLARE_MESSAGE_MAP()

private:
    // The window that owns the dialog while it runs, or null.
    HWND OwnerWindow() const;
};
