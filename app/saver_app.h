// The application: picks the run mode from the command line and runs it.
#pragma once

#include "display/show_run_end.h"
#include "platform/cstring.h"
#include "platform/posix/named_mutex.h"
#include "platform/win_app.h"
#include "ui/dlg_config.h"

class CSaverCommandLineInfo;
class CWnd;

// The exit statuses of every run. Only a show that loses its X connection ends from inside Xlib,
// with ExitCouldNotRun as well.
enum SaverExitStatus : int {
    ExitDone = 0,         // the mode ran, or had nothing to do
    ExitEndedByInput = 1, // a key, a button or the pointer ended the show
    ExitCouldNotRun = 2,  // no display, no OpenGL for the show, no window to draw into, a
                          // bad value on the command line, or no idle time from the desktop
};

class CSaverApp : public CWinApp, public AboutCommand {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

    // Runs the about box modally; the settings dialog calls it directly.
    void OnAppAbout() override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    BOOL RunSettings();
    BOOL StartPreview(CWnd* parent);
    BOOL RunShow(const CString& image);
    // The show on the Wayland compositor; false when it offers no way to draw it, and the X11
    // show is to be tried.
    bool RunShowOnWayland(const CString& path);
    // The exit status of a full-screen show that ended so.
    void EndedAs(ShowRunEnd end);
    BOOL RunShowInHostWindow(const CSaverCommandLineInfo& cmdInfo);
    // A value on the command line that cannot be used: says which, then the usage, on
    // standard error, and sets the exit status.
    void ReportBadValue(const CSaverCommandLineInfo& cmdInfo);

    // reached: whether the display the mode needs answers. When not, says so and sets the
    // exit status. Returns reached.
    bool DisplayReached(bool reached);
    // True when the display offers OpenGL, which the X11 show needs; else says so and sets
    // the exit status.
    bool OpenGlReached();
    // The picture of this run: the one the command line names, else the stored one.
    CString PicturePath(const CString& image);

    // Marks, between processes, that a show of this user's runs on its display; held until
    // the process ends.
    NamedMutex m_hMutex;
    int m_nExitCode = ExitDone;
};
