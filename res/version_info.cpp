// The version resource (id 1, Japanese, code page 932).
#include "platform/posix/translation.h"
#include "platform/version_info.h"

namespace {
constexpr VersionString kStrings[] = {
    {"CompanyName", "Harvessa"},
    {"FileDescription", N_("Velmora スクリーンセーバー")},
    {"FileVersion", "1.0.0.1"},
    {"InternalName", "Velmora.exe"},
    {"LegalCopyright", "Copyright (C) 2026 Harvessa"},
    {"OriginalFilename", "Velmora.exe"},
    {"ProductName", "Velmora"},
    {"ProductVersion", "1.0.0.1"},
};

constexpr DWORD VOS__WINDOWS32 = 4;
constexpr DWORD VFT_APP = 1;

// The key "041103a4" is the language 0x0411 (1041) followed by the code page 0x03A4 (932) and must
// agree with the two numbers after the strings. The two {1, 0, 0, 1} likewise repeat FileVersion
// and ProductVersion.
constexpr VersionInfo kVersion = {
    1, 1041, {1, 0, 0, 1}, {1, 0, 0, 1}, 0x3F, 0, VOS__WINDOWS32, VFT_APP, 0,
    "041103a4", kStrings, 0x0411, 0x03A4,
};
}  // namespace

const VersionInfo& ProgramVersionInfo() {
    return kVersion;
}
