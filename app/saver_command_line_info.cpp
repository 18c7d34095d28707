#include "app/saver_command_line_info.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <strings.h>

#include "platform/wnd.h"

namespace {
// The flags of hosts that hand over a window; "-window-id" is "--window-id" with one '-' gone.
bool IsWindowIdFlag(const char* param) {
    return strcasecmp(param, "window-id") == 0 || strcasecmp(param, "-window-id") == 0;
}
}  // namespace

HWND ParseWindowId(const char* text) {
    int base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text += 2;
    }
    // strtoul would allow blanks, a sign and an empty hexadecimal tail: only digits count.
    if (!std::isxdigit(static_cast<unsigned char>(text[0])) ||
        (base == 10 && !std::isdigit(static_cast<unsigned char>(text[0])))) {
        return nullptr;
    }
    char* end = nullptr;
    const unsigned long long id = std::strtoull(text, &end, base);
    if (*end != '\0' || id == 0 || id > UINT32_MAX) {
        return nullptr;
    }
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(id));
}

void CSaverCommandLineInfo::ParseParam(const char* param, bool flag, bool last) {
    if (m_bWindowIdNext) {
        m_bWindowIdNext = false;
        if (!flag) {
            m_hHostWnd = ParseWindowId(param);
            return;
        }
    }
    if (flag) {
        if (strcasecmp(param, "c") == 0) {
            m_nMode = ModeConfig;
        } else if (strcasecmp(param, "p") == 0) {
            m_nMode = ModePreview;
        } else if (strcasecmp(param, "s") == 0) {
            m_nMode = ModeShow;
        } else if (strcasecmp(param, "root") == 0) {
            m_nMode = ModeHostWindow;
        } else if (IsWindowIdFlag(param)) {
            m_nMode = ModeHostWindow;
            m_bWindowIdNext = true;
        } else {
            return;
        }
        m_bModeFlagSeen = true;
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

void CSaverCommandLineInfo::TakeHostWindowFrom(const char* environmentValue) {
    if (environmentValue == nullptr || m_hHostWnd != nullptr ||
        (m_bModeFlagSeen && m_nMode != ModeHostWindow)) {
        return;
    }
    if (HWND window = ParseWindowId(environmentValue)) {
        m_nMode = ModeHostWindow;
        m_hHostWnd = window;
    }
}
