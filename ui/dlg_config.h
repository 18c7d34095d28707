// The settings dialog: shows the stored picture path, lets the user choose another file, and
// stores the path on OK.
#pragma once

#include "platform/dialog.h"

class CDlgConfig : public CDialog {
    DECLARE_DYNAMIC(CDlgConfig)

public:
    explicit CDlgConfig(CWnd* pParent = nullptr);

    CString m_strImagePath;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnButtonOk();
    void OnButtonSelect();
    void OnButtonAbout();

    DECLARE_MESSAGE_MAP()
};
