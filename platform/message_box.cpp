#include "platform/message_box.h"

#include <cstdio>

#include "platform/gtk_side.h"
#include "platform/posix/translation.h"

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (KeepInsteadOfBox(text, caption, type)) {
        return IDOK;
    }
    text = Translate(text);
    caption = Translate(caption);
    if (ReportInsteadOfBox(text)) {
        return IDOK;
    }
    if (const GtkSide* side = TheGtkSide()) {
        return side->messageBox(owner, text, caption, type);
    }
    std::fprintf(stderr, "velmora: %s\n", text);
    return IDOK;
}
