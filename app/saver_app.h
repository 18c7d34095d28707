// The application: picks the run mode from the command line and runs it.
#pragma once

#include "platform/posix/named_mutex.h"
#include "platform/win_app.h"

class CWnd;

class CSaverApp : public CWinApp {
public:
    BOOL InitInstance() override;

    // Runs the about box modally; the settings dialog calls it directly.
    void OnAppAbout();

protected:
    DECLARE_MESSAGE_MAP()

private:
    BOOL RunSettings();
    BOOL StartPreview(CWnd* parent);
    BOOL RunShow();
    BOOL RunShowInHostWindow(HWND window);

    // Marks, between processes, that a show runs; held until the process ends.
    NamedMutex m_hMutex;
};
