#include "app/show_backend.h"

#include <string_view>

namespace {
// ASCII only: the value is a name, and the user's locale must not change what it reads as.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool BackendAsksForX11(const char* value) {
    if (!value) {
        return false;
    }
    std::string_view name(value);
    while (!name.empty() && IsBlank(name.front())) {
        name.remove_prefix(1);
    }
    while (!name.empty() && IsBlank(name.back())) {
        name.remove_suffix(1);
    }
    constexpr std::string_view kX11 = "x11";
    if (name.size() != kX11.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kX11.size(); ++i) {
        if (Lower(name[i]) != kX11[i]) {
            return false;
        }
    }
    return true;
}
