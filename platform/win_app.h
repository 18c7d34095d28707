// platform/ is the toolkit-free core of the framework the program is written against: the
// application object and loop, windows, message maps, dialogs' logic, data exchange and GDI
// objects. app/, ui/ and the sides call it; it calls posix/, and its sides only through the
// tables it declares: the child windows' side (x11/) and, on demand, the GTK side (gtk/).
// The framework's application object: one static instance per program, started by AfxWinMain.
#pragma once

#include "platform/command_line_info.h"
#include "platform/cstring.h"
#include "platform/icon.h"
#include "platform/message_map.h"
#include "platform/posix/profile_store.h"
#include "platform/windows_types.h"

class CWnd;

// The framework's about command.
constexpr UINT ID_APP_ABOUT = 0xE140;

class CWinApp : public CCmdTarget {
public:
    // appName null: the title comes from the string resource AFX_IDS_APP_TITLE, when
    // AfxWinMain starts the application.
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;

    // FALSE ends the program; TRUE runs the message loop.
    virtual BOOL InitInstance();
    // The process's exit status.
    virtual int ExitInstance();
    // The message loop: returns at once without a main window, else once it is destroyed.
    virtual int Run();

    // From here on, profile strings live in the maker's folder named key.
    void SetRegistryKey(LPCSTR key);
    // Calls info.ParseParam once for each command-line parameter, in order.
    void ParseCommandLine(CCommandLineInfo& info);

    // The program's icon group id; null when the resources have none.
    HICON LoadIcon(UINT id) const;

    CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR fallback = "");
    BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value);

    CString m_strAppName;
    CWnd* m_pMainWnd = nullptr;

private:
    friend int AfxWinMain(int argc, char** argv);

    ProfileLocation m_profile;
    int m_argc = 0;
    char** m_argv = nullptr;
};

// The program's one application object.
CWinApp* AfxGetApp();

// Runs the application object: InitInstance, then the message loop or not, then ExitInstance.
// The program has given the framework its resources (UseProgramResources) before.
int AfxWinMain(int argc, char** argv);
