/*
 * Lets the user type or pick a picture path and keeps it in the settings store. The path travels
 * between store, m_strImagePath and the edit control: opening the dialog loads it, and OK reads
 * the control back and saves it. Picking a file changes only the member and the control, so
 * nothing is stored until OK.
 */
#include "ui/dlg_config.h"

#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/posix/translation.h"
#include "platform/win_app.h"
#include "res/resource_ids.h"
#include "ui/settings_store.h"

namespace {
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ENABLESIZING;
constexpr const char* kPictureFilter =
    // TRANSLATORS: pairs of a description and its patterns, each followed by "|"; translate
    // the descriptions only.
    N_("JPEGファイル (*.jpg;*jpeg)|*.jpg; *.jpeg|BMPファイル (*.bmp)|*.bmp||");
constexpr const char* kNotSaved =
    N_("設定を保存できませんでした。\n"
       "設定フォルダーに書き込めるか確かめてから、もう一度 OK を押してください。");

// Dereferences the result unchecked, so the application object must exist before the dialog opens.
CWinApp& App() {
    return *AfxGetApp();
}
}  // namespace

IMPLEMENT_DYNAMIC(CDlgConfig, CDialog)

BEGIN_MESSAGE_MAP(CDlgConfig, CDialog)
    ON_BN_CLICKED(IDOK, OnButtonOk)
    ON_BN_CLICKED(IDC_SELECT, OnButtonSelect)
    ON_BN_CLICKED(IDC_ABOUT, OnButtonAbout)
END_MESSAGE_MAP()

CDlgConfig::CDlgConfig(AboutCommand& application, CWnd* pParent)
    : CDialog(IDD_CONFIG, pParent), m_application(application) {}

// Runs in both directions: UpdateData(TRUE) copies control to member, UpdateData(FALSE) member to
// control.
void CDlgConfig::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_IMAGE_PATH, m_strImagePath);
}

BOOL CDlgConfig::OnInitDialog() {
    CDialog::OnInitDialog();
    ReadImagePath(App(), m_strImagePath);
    UpdateData(FALSE);
    return TRUE;
}

void CDlgConfig::OnButtonOk() {
    // Without this, text typed since the last transfer would be missing from the save.
    UpdateData(TRUE);
    // A path that could not be stored is reported, and the dialog stays open for another try.
    if (!WriteImagePath(App(), CString(m_strImagePath))) {
        MessageBoxA(m_hWnd, kNotSaved, App().m_strAppName.c_str(), MB_OK);
        return;
    }
    OnOK();
}

void CDlgConfig::OnButtonSelect() {
    CFileDialog dialog(TRUE, nullptr, nullptr, kOpenFlags, Translate(kPictureFilter), this);
    if (dialog.DoModal() == IDOK) {
        // Replaces typed text too; cancelling the picker leaves member and control as they were.
        m_strImagePath = dialog.GetPathName();
        UpdateData(FALSE);
    }
}

void CDlgConfig::OnButtonAbout() {
    m_application.OnAppAbout();
}
