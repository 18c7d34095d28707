// The framework's static (text or icon) control. It adds no behaviour to the window object: a
// class derived from it attaches to an existing static control and handles its messages.
#pragma once

#include "platform/wnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
};
