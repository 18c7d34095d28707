// The one stored setting: the full path of the picture, section "Config", entry "Image".
#pragma once

#include "platform/cstring.h"

class CWinApp;

// path: the stored path, or empty when none is stored.
void ReadImagePath(CWinApp& app, CString& path);
// False when the setting could not be stored.
bool WriteImagePath(CWinApp& app, const CString& path);
