// The program's version information, as the version resource holds it.
#pragma once

#include <span>

#include "platform/windows_types.h"

struct VersionString {
    LPCSTR name;
    LPCSTR value;
};

struct VersionInfo {
    UINT id;
    WORD language;
    WORD fileVersion[4];
    WORD productVersion[4];
    DWORD fileFlagsMask;
    DWORD fileFlags;
    DWORD fileOS;
    DWORD fileType;
    DWORD fileSubtype;
    LPCSTR stringBlock; // language and code page, in hexadecimal
    std::span<const VersionString> strings;
    WORD translationLanguage;
    WORD translationCodePage;
};

const VersionInfo& ProgramVersionInfo();
