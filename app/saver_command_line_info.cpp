#include "app/saver_command_line_info.h"

#include <cstdint>
#include <cstdlib>
#include <strings.h>

#include "platform/wnd.h"

void CSaverCommandLineInfo::ParseParam(const char* param, bool flag, bool last) {
    if (flag) {
        if (strcasecmp(param, "c") == 0) {
            m_nMode = ModeConfig;
        } else if (strcasecmp(param, "p") == 0) {
            m_nMode = ModePreview;
        } else if (strcasecmp(param, "s") == 0) {
            m_nMode = ModeShow;
        }
        return;
    }
    if (last) {
        // atoi's rules: leading blanks and a sign, digits up to the first non-digit. strtol
        // gives the same without atoi's undefined overflow; the handle is 32 bits wide.
        const auto handle = static_cast<std::int32_t>(std::strtol(param, nullptr, 10));
        if (handle != 0) {
            m_pParentWnd = CWnd::FromHandle(
                reinterpret_cast<HWND>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(handle))));
        }
    }
}
