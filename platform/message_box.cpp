/*
 * Translates a message and shows it in a GTK box, or only reports it, in which case the GTK side
 * is not loaded.
 */
#include "platform/message_box.h"

#include "platform/gtk_side.h"
#include "platform/posix/translation.h"

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    text = Translate(text);
    caption = Translate(caption);
    if (ReportInsteadOfBox(text)) {
        return IDOK;
    }
    return TheGtkSide()->messageBox(owner, text, caption, type);
}
