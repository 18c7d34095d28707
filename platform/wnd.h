// The framework's window object.
#pragma once

#include "platform/windows_types.h"

class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd() = default;

    // The object for a handle: the one attached to it, else a temporary wrapper that the
    // framework owns and keeps for the life of the process.
    static CWnd* FromHandle(HWND handle);

    HWND m_hWnd = nullptr;
};
