/*
 * Keeps the one application object and runs the program through it. Constructing a CWinApp
 * registers it in g_app; AfxWinMain then fetches it, completes its name and arguments, and calls
 * InitInstance and Run. The profile functions work on m_profile, whose application name follows
 * m_strAppName.
 */
#include "platform/win_app.h"

#include "platform/icon_resource.h"
#include "platform/message_loop.h"
#include "platform/posix/translation.h"
#include "platform/resources.h"
#include "platform/wnd.h"

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp(LPCSTR appName) {
    g_app = this;
    if (appName) {
        m_strAppName = appName;
        m_profile.application = m_strAppName;
    }
}

// Clears the pointer only if it is still this object's, as one constructed later has replaced it.
CWinApp::~CWinApp() {
    if (g_app == this) {
        g_app = nullptr;
    }
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return 0;
}

// Without a main window there is no loop to run, and the program goes straight to its exit code.
int CWinApp::Run() {
    if (m_pMainWnd) {
        RunMessageLoop(*m_pMainWnd);
    }
    return ExitInstance();
}

void CWinApp::SetRegistryKey(LPCSTR key) {
    m_profile.registryKey = key;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    SplitCommandLine(m_argc, m_argv, info);
}

HICON CWinApp::LoadIcon(UINT id) const {
    return FindIconGroup(id);
}

CString CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR fallback) {
    return ReadProfileString(m_profile, section, entry, fallback);
}

BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) {
    return ::WriteProfileString(m_profile, section, entry, value) ? TRUE : FALSE;
}

CWinApp* AfxGetApp() {
    return g_app;
}

// Needs a CWinApp constructed beforehand, since the pointer is used unchecked. InitInstance
// returning FALSE skips Run, but ExitInstance still supplies the exit code.
int AfxWinMain(int argc, char** argv) {
    UseUserLanguage();
    CWinApp* app = AfxGetApp();
    // The resources come with the program's start, after the application object was made.
    if (app->m_strAppName.empty()) {
        if (LPCSTR title = LoadResourceString(AFX_IDS_APP_TITLE)) {
            app->m_strAppName = title;
        }
        app->m_profile.application = app->m_strAppName;
    }
    app->m_argc = argc;
    app->m_argv = argv;
    if (!app->InitInstance()) {
        return app->ExitInstance();
    }
    return app->Run();
}
