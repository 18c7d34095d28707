#include "app/saver_app.h"

#include "app/saver_command_line_info.h"
#include "app/settings_store.h"
#include "display/saver_run.h"
#include "platform/pointer.h"
#include "ui/dlg_about.h"
#include "ui/dlg_config.h"

namespace {
constexpr const char* kGuardName = "Velmora";
constexpr const char* kMakerKey = "Harvessa";
}  // namespace

BEGIN_MESSAGE_MAP(CSaverApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

BOOL CSaverApp::InitInstance() {
    CWinApp::InitInstance();
    SetRegistryKey(kMakerKey);

    CSaverCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    switch (cmdInfo.m_nMode) {
    case ModeConfig:
        return RunSettings();
    case ModePreview:
        return StartPreview(cmdInfo.m_pParentWnd);
    default:
        return RunShow();
    }
}

int CSaverApp::ExitInstance() {
    return CWinApp::ExitInstance();
}

BOOL CSaverApp::RunSettings() {
    CDlgConfig dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

void CSaverApp::OnAppAbout() {
    CDlgAbout about;
    about.DoModal();
}

BOOL CSaverApp::StartPreview(CWnd* /*parent*/) {
    // The preview window is not built yet: end quietly.
    return FALSE;
}

BOOL CSaverApp::RunShow() {
    if (m_hMutex.Take(kGuardName) == NamedMutex::Outcome::HeldElsewhere) {
        return FALSE;
    }
    CString path;
    ReadImagePath(*this, path);
    if (path.empty()) {
        return FALSE;
    }
    if (!GetCursorPos(&StartPointerPos)) {
        StartPointerPos = {0, 0};
    }

    char title[] = "Velmora"; // glutInit may take options out of the list, so it is writable
    char* argv[] = {title, path.data(), nullptr};
    RunSaver(2, argv);
    // Only a refused or failed picture comes back here; with no main window the program ends.
    return TRUE;
}
