#include "app/saver_app.h"

#include <cstdlib>

#include "app/saver_command_line_info.h"
#include "app/settings_store.h"
#include "display/host_window_run.h"
#include "display/saver_run.h"
#include "platform/pointer.h"

namespace {
constexpr const char* kGuardName = "Velmora";
constexpr const char* kMakerKey = "Harvessa";
}  // namespace

BOOL CSaverApp::InitInstance() {
    CWinApp::InitInstance();
    SetRegistryKey(kMakerKey);

    CSaverCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    cmdInfo.TakeHostWindowFrom(std::getenv("XSCREENSAVER_WINDOW"));
    switch (cmdInfo.m_nMode) {
    case ModeConfig:
        return RunSettings();
    case ModePreview:
        return StartPreview(cmdInfo.m_pParentWnd);
    case ModeHostWindow:
        return RunShowInHostWindow(cmdInfo.m_hHostWnd);
    default:
        return RunShow();
    }
}

int CSaverApp::ExitInstance() {
    return CWinApp::ExitInstance();
}

BOOL CSaverApp::RunSettings() {
    // The settings dialog is not built yet: end quietly.
    return FALSE;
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

BOOL CSaverApp::RunShowInHostWindow(HWND window) {
    // No guard: such hosts run one show per monitor, and end each one themselves.
    CString path;
    ReadImagePath(*this, path);
    if (path.empty()) {
        return FALSE;
    }
    RunSaverInWindow(path.c_str(), window);
    return TRUE;
}
