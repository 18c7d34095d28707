// The ids of the program's dialogs, controls and icon, and the texts that more than one
// resource holds.
#pragma once

#include "platform/windows_types.h"

constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_CONFIG = 1000;
constexpr WORD IDR_MAINFRAME = 128;

constexpr int IDC_LINK = 1000;
constexpr int IDC_IMAGE_PATH = 1001;
constexpr int IDC_SELECT = 1002;
constexpr int IDC_ABOUT = 1003;

constexpr BYTE DEFAULT_CHARSET_ID = 1;

// The maker's web address, a placeholder that names no real site.
inline constexpr const char* kMakerAddress = "https://harvessa.example/";
