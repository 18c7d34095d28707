/*
 * Parses the dialog's filter text into descriptions with their patterns, and tests file names
 * against them. The text is cut at '|' into fields, taken in pairs, and each pair's second field
 * is cut again at ';'.
 */
#include "platform/file_filter.h"

#include <fnmatch.h>

namespace {
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        // Empty parts are kept, because the closing empty pair is recognised by them; an empty
        // text yields one empty part.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}
}  // namespace

std::vector<FileFilter> ParseFileFilter(const char* filter) {
    std::vector<FileFilter> filters;
    if (!filter) {
        return filters;
    }
    const std::vector<std::string> fields = Split(filter, '|');
    // "Images|*.jpg; *.png||" splits into four fields: one filter with two patterns, then the
    // empty pair that stops the loop. A field left without a partner is ignored.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        if (fields[i].empty() && fields[i + 1].empty()) {
            break;
        }
        FileFilter entry{fields[i], {}};
        for (const std::string& pattern : Split(fields[i + 1], ';')) {
            // Blank patterns are dropped; a filter left with none matches no name.
            if (std::string trimmed = Trimmed(pattern); !trimmed.empty()) {
                entry.patterns.push_back(std::move(trimmed));
            }
        }
        filters.push_back(std::move(entry));
    }
    return filters;
}

bool MatchesFileFilter(const FileFilter& filter, const char* name) {
    for (const std::string& pattern : filter.patterns) {
        // fnmatch returns 0 on a match. FNM_PERIOD is not set, so "*" also matches names with a
        // leading dot.
        if (fnmatch(pattern.c_str(), name, FNM_CASEFOLD) == 0) {
            return true;
        }
    }
    return false;
}
