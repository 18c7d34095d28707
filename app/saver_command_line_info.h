// Reads the host's flags c, p and s and the host's window handle.
#pragma once

#include "app/saver_mode.h"
#include "platform/command_line_info.h"

class CWnd;

class CSaverCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* param, bool flag, bool last) override;

    int m_nMode = ModeConfig;
    // The host's window, given as the last parameter in decimal; a framework-owned wrapper.
    CWnd* m_pParentWnd = nullptr;
};
