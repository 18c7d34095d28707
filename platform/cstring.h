// The framework's string type: narrow UTF-8 text, or a path's file-system bytes.
#pragma once

#include <string>

using CString = std::string;
