// Data exchange between a dialog's members and its controls, in either direction.
#pragma once

#include "platform/cstring.h"
#include "platform/windows_types.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate; // TRUE: from the controls into the members
    CWnd* m_pDlgWnd;
};

// The text of control id, either way.
void DDX_Text(CDataExchange* pDX, int id, CString& value);
// Attaches control to the dialog's existing control id at the first exchange.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
