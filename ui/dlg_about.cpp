/*
 * Ties the about box's link control to m_link, whose class handles its clicks.
 */
#include "ui/dlg_about.h"

#include "res/resource_ids.h"

BEGIN_MESSAGE_MAP(CDlgAbout, CDialog)
END_MESSAGE_MAP()

CDlgAbout::CDlgAbout() : CDialog(IDD_ABOUTBOX) {}

void CDlgAbout::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LINK, m_link);
}
