// The about box: the program's icon, name and version, copyright, and the maker's link.
#pragma once

#include "platform/dialog.h"
#include "ui/link_static.h"

class CDlgAbout : public CDialog {
public:
    CDlgAbout();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()

private:
    CLinkStatic m_link;
};
