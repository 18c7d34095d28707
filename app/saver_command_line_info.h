// Reads the host's flags c, p and s and the host's window handle; and, for screen-saver hosts
// that hand over a window to draw the show in, -root, -window-id N (also --window-id N) and
// the XSCREENSAVER_WINDOW environment variable.
#pragma once

#include "app/saver_mode.h"
#include "platform/command_line_info.h"
#include "platform/windows_types.h"

class CWnd;

class CSaverCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* param, bool flag, bool last) override;

    // The host's window as named in the environment (value null: not set). It is used with
    // -root, or when no flag chose a mode, unless -window-id named a window of its own.
    void TakeHostWindowFrom(const char* environmentValue);

    int m_nMode = ModeConfig;
    // The host's window, given as the last parameter in decimal; a framework-owned wrapper.
    CWnd* m_pParentWnd = nullptr;
    // ModeHostWindow: the window to draw the show in; null for the root window.
    HWND m_hHostWnd = nullptr;

private:
    bool m_bModeFlagSeen = false;   // a flag chose a mode
    bool m_bWindowIdNext = false;   // the next parameter is -window-id's window
};

// A window id in hexadecimal ("0x" or "0X" first) or decimal, nothing else around it; null
// when it is no such number, is 0 or does not fit in 32 bits.
HWND ParseWindowId(const char* text);
