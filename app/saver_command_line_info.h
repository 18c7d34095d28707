// Reads the host's flags c, p and s and the host's window handle; for screen-saver hosts that
// hand over a window to draw the show in, -root (also --root), -window-id N (also --window-id N)
// and the XSCREENSAVER_WINDOW environment variable; -image PATH (also --image PATH), the
// picture of this run; --idle [MINUTES] with --lock-after MINUTES and --lock-command CMD, the
// idle host; and --help and --version.
#pragma once

#include <optional>
#include <string>

#include "app/idle_host_options.h"
#include "app/saver_mode.h"
#include "platform/command_line_info.h"
#include "platform/cstring.h"
#include "platform/windows_types.h"

class CWnd;

class CSaverCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* param, bool flag, bool last) override;

    // The host's window as named in the environment (value null or empty: not set). It is used
    // with -root, or when no flag chose a mode; then a value that names no window is a host's
    // window that cannot be drawn into. -root with such a value keeps the root window.
    void TakeHostWindowFrom(const char* environmentValue);

    // ModeHostWindow with -window-id's value, or XSCREENSAVER_WINDOW's alone, missing or no
    // window id: no window to draw into.
    bool HostWindowUnreadable() const;

    int m_nMode = ModeConfig;
    // The host's window, given as the last parameter in decimal; a framework-owned wrapper.
    CWnd* m_pParentWnd = nullptr;
    // ModeHostWindow: the window to draw the show in; null for the root window or none.
    HWND m_hHostWnd = nullptr;
    // -image's picture, in place of the stored one for this run; empty when not given.
    CString m_strImagePath;
    // --idle's minutes, --lock-after's and --lock-command's values (read in every mode).
    IdleHostOptions m_idleHost;
    // The first option whose value is bad ("--idle x") or missing ("--lock-after" last), and
    // that value as written (nullopt: missing); m_strBadOption is empty when all are good.
    std::string m_strBadOption;
    std::optional<std::string> m_strBadValue;

private:
    void ParseFlag(const char* flag);
    void ChooseMode(int mode);

    enum class Value { None, WindowId, ImagePath, IdleMinutes, LockAfter, LockCommand };

    // value: LockAfter or LockCommand; whole: the parameter as written.
    void TakeLockValue(Value value, const char* whole);
    void RecordBadValue(const char* option, std::optional<std::string> value);

    bool m_bModeFlagSeen = false;   // a flag chose a mode
    bool m_bRootWindow = false;     // ModeHostWindow: -root, not -window-id, named the window
    Value m_nextValue = Value::None; // what the next parameter is
};

// A window id in hexadecimal ("0x" or "0X" first) or decimal, nothing else around it; null
// when it is no such number, is 0 or does not fit in 32 bits.
HWND ParseWindowId(const char* text);
