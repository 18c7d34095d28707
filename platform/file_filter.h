// The file-open dialog's filters, given as "description|patterns|...||" with patterns separated
// by ';' (blanks around them allowed).
#pragma once

#include <string>
#include <vector>

struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
};

// The description|patterns pairs up to the closing empty pair (or the end of the text).
std::vector<FileFilter> ParseFileFilter(const char* filter);
// True when the file name matches one of the filter's patterns, ignoring case.
bool MatchesFileFilter(const FileFilter& filter, const char* name);
