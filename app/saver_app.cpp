#include "app/saver_app.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/idle_host_run.h"
#include "app/program_texts.h"
#include "app/saver_command_line_info.h"
#include "app/show_display.h"
#include "display/host_window_run.h"
#include "display/saver_run.h"
#include "display/wayland_run.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/window_styles.h"
#include "platform/x11/display_check.h"
#include "platform/wayland/wayland_probe.h"
#include "platform/x11/pointer.h"
#include "platform/x11/x11_display.h"
#include "ui/dlg_about.h"
#include "ui/dlg_config.h"
#include "ui/preview_wnd.h"
#include "ui/settings_store.h"

namespace {
constexpr const char* kGuardName = "Velmora";
constexpr const char* kMakerKey = "Harvessa";
constexpr const char* kPreviewName = "Velmora";

// The show is drawn natively on a Wayland compositor that answers, unless VELMORA_BACKEND asks
// for X11 (Xwayland, say); elsewhere on X11.
bool ShowOnWayland() {
    return !X11ShowAsked() && ProbeWaylandDisplay() != nullptr;
}
}  // namespace

BEGIN_MESSAGE_MAP(CSaverApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

BOOL CSaverApp::InitInstance() {
    CWinApp::InitInstance();
    SetRegistryKey(kMakerKey);

    CSaverCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    cmdInfo.TakeHostWindowFrom(std::getenv("XSCREENSAVER_WINDOW"));
    if (cmdInfo.m_nMode != ModeUsage && cmdInfo.m_nMode != ModeVersion &&
        !cmdInfo.m_strBadOption.empty()) {
        ReportBadValue(cmdInfo);
        return FALSE;
    }
    switch (cmdInfo.m_nMode) {
    case ModeUsage:
        std::fputs(Translate(kUsage), stdout);
        std::fputs(Translate(kIdleUsage), stdout);
        return FALSE;
    case ModeVersion:
        std::printf("velmora %s\n", VELMORA_VERSION);
        return FALSE;
    case ModeConfig:
        return RunSettings();
    case ModePreview:
        return StartPreview(cmdInfo.m_pParentWnd);
    case ModeIdleHost:
        m_nExitCode = RunIdleHost(*this, cmdInfo.m_idleHost);
        return FALSE;
    default:
        break;
    }
    return cmdInfo.m_nMode == ModeHostWindow ? RunShowInHostWindow(cmdInfo)
                                             : RunShow(cmdInfo.m_strImagePath);
}

int CSaverApp::ExitInstance() {
    CWinApp::ExitInstance();
    return m_nExitCode;
}

void CSaverApp::ReportBadValue(const CSaverCommandLineInfo& cmdInfo) {
    if (cmdInfo.m_strBadValue) {
        std::fprintf(stderr, "velmora: %s %s: %s\n\n", cmdInfo.m_strBadOption.c_str(),
                     cmdInfo.m_strBadValue->c_str(), Translate(kBadValue));
    } else {
        std::fprintf(stderr, "velmora: %s: %s\n\n", cmdInfo.m_strBadOption.c_str(),
                     Translate(kMissingValue));
    }
    std::fputs(Translate(kUsage), stderr);
    std::fputs(Translate(kIdleUsage), stderr);
    m_nExitCode = ExitCouldNotRun;
}

bool CSaverApp::DisplayReached(bool reached) {
    if (reached) {
        return true;
    }
    // With no display no box can open: the message goes to standard error.
    ReportMessagesOnStandardError();
    MessageBoxA(nullptr, kCannotOpenDisplay, nullptr, MB_OK);
    m_nExitCode = ExitCouldNotRun;
    return false;
}

bool CSaverApp::OpenGlReached() {
    if (DisplayOffersOpenGl()) {
        return true;
    }
    MessageBoxA(nullptr, kNoOpenGl, nullptr, MB_OK);
    m_nExitCode = ExitCouldNotRun;
    return false;
}

CString CSaverApp::PicturePath(const CString& image) {
    if (!image.empty()) {
        return image;
    }
    CString path;
    ReadImagePath(*this, path);
    return path;
}

BOOL CSaverApp::RunSettings() {
    if (!DisplayReached(DialogDisplayOpens())) {
        return FALSE;
    }
    CDlgConfig dialog(*this);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

void CSaverApp::OnAppAbout() {
    CDlgAbout about;
    about.DoModal();
}

BOOL CSaverApp::StartPreview(CWnd* parent) {
    // The connection the preview's window is made on.
    if (!DisplayReached(X11Display() != nullptr)) {
        return FALSE;
    }
    // Without a host window to draw into, the program ends at once, with no window.
    if (!parent) {
        return FALSE;
    }
    CRect client;
    parent->GetClientRect(&client);
    auto preview = std::make_unique<CPreviewWnd>();
    if (!preview->CreateEx(0, nullptr, kPreviewName, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                           client, parent, 0)) {
        return FALSE; // the handle names no window
    }
    // From here the window owns the object: it deletes itself when the host's window goes.
    m_pMainWnd = preview.release();
    return TRUE;
}

BOOL CSaverApp::RunShow(const CString& image) {
    // One show per user and display, whatever the environment's folders.
    if (m_hMutex.Take(kGuardName, ShowDisplayIdentity()) == NamedMutex::Outcome::HeldElsewhere) {
        return FALSE;
    }
    CString path = PicturePath(image);
    if (path.empty()) {
        return FALSE;
    }
    if (ShowOnWayland() && RunShowOnWayland(path)) {
        return FALSE;
    }
    if (!DisplayReached(DisplayCanBeOpened()) || !OpenGlReached()) {
        return FALSE;
    }
    POINT startPointerPos{};
    if (!GetCursorPos(&startPointerPos)) {
        startPointerPos = {0, 0};
    }

    char title[] = "Velmora"; // glutInit may take options out of the list, so it is writable
    char* argv[] = {title, path.data(), nullptr};
    // A refused picture has had its boxes, and with no main window the program ends.
    EndedAs(RunSaver(2, argv, startPointerPos));
    return TRUE;
}

bool CSaverApp::RunShowOnWayland(const CString& path) {
    const ShowRunEnd end = RunSaverOnWayland(path.c_str());
    // A compositor that cannot take the show may still have an X server beside it.
    if (end == ShowRunEnd::NoDisplay) {
        return false;
    }
    EndedAs(end);
    return true;
}

void CSaverApp::EndedAs(ShowRunEnd end) {
    switch (end) {
    case ShowRunEnd::Refused:
    case ShowRunEnd::NoDisplay:
        break;  // the boxes were the end of it
    case ShowRunEnd::Lost:
        DisplayReached(false);
        break;
    case ShowRunEnd::Input:
        m_nExitCode = ExitEndedByInput;
        break;
    }
}

BOOL CSaverApp::RunShowInHostWindow(const CSaverCommandLineInfo& cmdInfo) {
    // Nobody can answer a box inside a host's window.
    ReportMessagesOnStandardError();
    if (cmdInfo.HostWindowUnreadable()) {
        MessageBoxA(nullptr, kWindowUnusable, nullptr, MB_OK);
        m_nExitCode = ExitCouldNotRun;
        return FALSE;
    }
    if (!DisplayReached(DisplayCanBeOpened())) {
        return FALSE;
    }
    // No guard: such hosts run one show per monitor, and end each one themselves. With nothing
    // stored, the window says how to choose a picture.
    const CString path = PicturePath(cmdInfo.m_strImagePath);
    RunSaverInWindow(path.c_str(), cmdInfo.m_hHostWnd);
    return FALSE;
}
