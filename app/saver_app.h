// The application: picks the run mode from the command line and runs it.
#pragma once

#include "platform/cstring.h"
#include "platform/posix/named_mutex.h"
#include "platform/win_app.h"

class CSaverCommandLineInfo;
class CWnd;

// The exit statuses of every run that ends through the framework; a show ended by input ends
// with 1 from its input handler instead.
enum SaverExitStatus : int {
    ExitDone = 0,        // the mode ran, or had nothing to do
    ExitCouldNotRun = 2, // no display, no OpenGL for the show, or no window to draw into
};

class CSaverApp : public CWinApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

    // Runs the about box modally; the settings dialog calls it directly.
    void OnAppAbout();

protected:
    DECLARE_MESSAGE_MAP()

private:
    BOOL RunSettings();
    BOOL StartPreview(CWnd* parent);
    BOOL RunShow(const CString& image);
    BOOL RunShowInHostWindow(const CSaverCommandLineInfo& cmdInfo);

    // True when a display can be reached; else says why not and sets the exit status.
    bool DisplayReached();
    // The same for OpenGL on that display, which the full-screen show needs.
    bool OpenGlReached();
    // The picture of this run: the one the command line names, else the stored one.
    CString PicturePath(const CString& image);

    // Marks, between processes, that a show runs; held until the process ends.
    NamedMutex m_hMutex;
    int m_nExitCode = ExitDone;
};
