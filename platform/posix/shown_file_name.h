// A file's path as a line of text can show it.
#pragma once

#include <string>

// The path in UTF-8, bytes that are not UTF-8 (in the file names' encoding) shown as U+FFFD.
std::string ShownFileName(const char* path);
