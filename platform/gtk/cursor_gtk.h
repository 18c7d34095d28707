// Where SetCursor shows its cursor on GTK: the GDK window under the pointer whose WM_SETCURSOR
// is being handled.
#pragma once

#include <gdk/gdk.h>

class CursorRequestScope {
public:
    explicit CursorRequestScope(GdkWindow* window);
    CursorRequestScope(const CursorRequestScope&) = delete;
    CursorRequestScope& operator=(const CursorRequestScope&) = delete;
    ~CursorRequestScope();

private:
    GdkWindow* m_outer;
};
