#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/posix/named_mutex_places.h"

namespace {
// Room for the longest display text that still leaves the abstract socket's name, with the
// program's name and the user id, within the 107 bytes an address holds.
constexpr std::size_t kLongestDisplay = 64;

bool NameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '.' || c == ':' || c == '-' || c == '_' || c == '[' || c == ']';
}

// FNV-1a, 64 bits: a name for the text that no other display's text is given by chance.
std::string Digest(const std::string& text) {
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    }
    char digits[20];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("h") + digits;
}
}  // namespace

std::string MarkerName(const char* name, const std::string& display) {
    if (display.empty()) {
        return name;
    }
    bool plain = display.size() <= kLongestDisplay;
    for (const char c : display) {
        plain = plain && NameCharacter(c);
    }
    return std::string(name) + "-" + (plain ? display : Digest(display));
}
