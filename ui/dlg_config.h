// The settings dialog: shows the stored picture path, lets the user choose another file, and
// stores the path on OK.
#pragma once

#include "platform/dialog.h"

// The application's about command, which the dialog's about button calls on the application
// object that runs the dialog; ui/ knows the application only as this.
class AboutCommand {
public:
    virtual void OnAppAbout() = 0;

protected:
    ~AboutCommand() = default;
};

class CDlgConfig : public CDialog {
    DECLARE_DYNAMIC(CDlgConfig)

public:
    explicit CDlgConfig(AboutCommand& application, CWnd* pParent = nullptr);

    CString m_strImagePath;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnButtonOk();
    void OnButtonSelect();
    void OnButtonAbout();

    DECLARE_MESSAGE_MAP()

private:
    AboutCommand& m_application;
};
