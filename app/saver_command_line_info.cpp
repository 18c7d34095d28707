#include "app/saver_command_line_info.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <strings.h>
#include <utility>

#include "platform/wnd.h"

namespace {
// An option as screen-saver hosts write it, "-name" or "--name"; the flag comes with its first
// '-' taken off.
bool IsHostOption(const char* flag, const char* name) {
    return strcasecmp(flag[0] == '-' ? flag + 1 : flag, name) == 0;
}

// A long option of Linux programs: only "--name".
bool IsLongOption(const char* flag, const char* name) {
    return flag[0] == '-' && strcasecmp(flag + 1, name) == 0;
}

// "-1" and "-.5" arrive as flags: after --idle they are its (bad) minutes, not options.
bool WrittenAsNumber(const char* flagText) {
    return std::isdigit(static_cast<unsigned char>(flagText[0])) || flagText[0] == '.';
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
    const Value pending = std::exchange(m_nextValue, Value::None);
    switch (pending) {
    case Value::ImagePath:
        // A path that begins with '/' or '-' arrives as a flag, that character taken off: the
        // picture's path is the whole parameter.
        m_strImagePath = flag ? param - 1 : param;
        return;
    case Value::WindowId:
        if (!flag) {
            m_hHostWnd = ParseWindowId(param);
            return;
        }
        break;
    case Value::IdleMinutes:
        // The minutes may be left out: an option that follows is no value.
        if (!flag || WrittenAsNumber(param)) {
            const char* minutes = flag ? param - 1 : param;
            if (const auto time = ParseMinutes(minutes)) {
                m_idleHost.idleTime = *time;
            } else {
                RecordBadValue("--idle", minutes);
            }
            return;
        }
        break;
    case Value::LockAfter:
    case Value::LockCommand:
        // Like -image's picture, the value is the whole parameter, whatever it begins with.
        TakeLockValue(pending, flag ? param - 1 : param);
        return;
    case Value::None:
        break;
    }
    if (flag) {
        ParseFlag(param);
        if (last && m_nextValue == Value::LockAfter) {
            RecordBadValue("--lock-after", std::nullopt);
        } else if (last && m_nextValue == Value::LockCommand) {
            RecordBadValue("--lock-command", std::nullopt);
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

void CSaverCommandLineInfo::ParseFlag(const char* flag) {
    if (strcasecmp(flag, "c") == 0) {
        ChooseMode(ModeConfig);
    } else if (strcasecmp(flag, "p") == 0) {
        ChooseMode(ModePreview);
    } else if (strcasecmp(flag, "s") == 0) {
        ChooseMode(ModeShow);
    } else if (IsHostOption(flag, "root")) {
        ChooseMode(ModeHostWindow);
        m_bRootWindow = true;
        m_hHostWnd = nullptr;
    } else if (IsHostOption(flag, "window-id")) {
        ChooseMode(ModeHostWindow);
        m_bRootWindow = false;
        m_hHostWnd = nullptr;
        m_nextValue = Value::WindowId;
    } else if (IsHostOption(flag, "image")) {
        m_nextValue = Value::ImagePath;
    } else if (IsLongOption(flag, "idle")) {
        ChooseMode(ModeIdleHost);
        m_nextValue = Value::IdleMinutes;
    } else if (IsLongOption(flag, "lock-after")) {
        m_nextValue = Value::LockAfter;
    } else if (IsLongOption(flag, "lock-command")) {
        m_nextValue = Value::LockCommand;
    } else if (IsLongOption(flag, "help")) {
        ChooseMode(ModeUsage);
    } else if (IsLongOption(flag, "version")) {
        ChooseMode(ModeVersion);
    }
}

void CSaverCommandLineInfo::ChooseMode(int mode) {
    // --help and --version answer whatever else the command line says.
    if (m_nMode != ModeUsage && m_nMode != ModeVersion) {
        m_nMode = mode;
    }
    m_bModeFlagSeen = true;
}

void CSaverCommandLineInfo::TakeHostWindowFrom(const char* environmentValue) {
    const bool rootOrNoMode = !m_bModeFlagSeen || (m_nMode == ModeHostWindow && m_bRootWindow);
    // Set but empty is no value: what a desktop leaves behind, not a host asking for its window.
    if (environmentValue == nullptr || *environmentValue == '\0' || !rootOrNoMode) {
        return;
    }
    if (HWND window = ParseWindowId(environmentValue)) {
        m_nMode = ModeHostWindow;
        m_hHostWnd = window;
    } else if (!m_bModeFlagSeen) {
        // Set, so a host asks for its window; unreadable, so there is none to draw into. The
        // settings dialog in its place would wait for a user who may be locked out.
        m_nMode = ModeHostWindow;
        m_hHostWnd = nullptr;
    }
}

bool CSaverCommandLineInfo::HostWindowUnreadable() const {
    return m_nMode == ModeHostWindow && m_hHostWnd == nullptr && !m_bRootWindow;
}

void CSaverCommandLineInfo::TakeLockValue(Value value, const char* whole) {
    if (value == Value::LockAfter) {
        if (const auto time = ParseMinutes(whole)) {
            m_idleHost.lockAfter = *time;
        } else {
            RecordBadValue("--lock-after", whole);
        }
    } else if (*whole == '\0') {
        RecordBadValue("--lock-command", whole);
    } else {
        m_idleHost.lockCommand = whole;
    }
}

void CSaverCommandLineInfo::RecordBadValue(const char* option, std::optional<std::string> value) {
    if (m_strBadOption.empty()) {
        m_strBadOption = option;
        m_strBadValue = std::move(value);
    }
}
