/*
 * Turns minutes written in decimal into whole milliseconds with integer arithmetic, so no binary
 * fraction can shift the result. The text is split at the first point, both halves are checked
 * before either is converted, and the range is tested on their rounded sum.
 */
#include "app/idle_host_options.h"

#include <cstdint>
#include <string_view>

namespace {
constexpr std::uint64_t kMillisecondsPerMinute = 60'000;
constexpr std::uint64_t kLongest = 24 * 60 * kMillisecondsPerMinute;
// Fraction digits counted exactly; any later non-zero digit only rounds the time up.
constexpr std::size_t kExactFractionDigits = 9;

// True for empty text too, so ".5" passes with an empty whole part; ParseMinutes refuses a missing
// number itself.
bool AllDigits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}
}  // namespace

std::optional<std::chrono::milliseconds> ParseMinutes(const char* text) {
    const std::string_view written(text);
    const std::size_t point = written.find('.');
    std::string_view whole = written.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : written.substr(point + 1);
    const bool pointWithoutDigits = point != std::string_view::npos && fraction.empty();
    if ((whole.empty() && fraction.empty()) || pointWithoutDigits || !AllDigits(whole) ||
        !AllDigits(fraction)) {
        return std::nullopt;
    }
    // Leading zeros go first so that the length measures size: "0010" becomes "10", and "000",
    // where the search gives npos, becomes empty.
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() > 4) {
        return std::nullopt;  // 10000 minutes and more: days
    }
    std::uint64_t milliseconds = 0;
    for (char c : whole) {
        milliseconds = milliseconds * 10 + static_cast<std::uint64_t>(c - '0');
    }
    milliseconds *= kMillisecondsPerMinute;

    std::uint64_t numerator = 0;
    std::uint64_t denominator = 1;
    bool beyondExact = false;
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        if (i < kExactFractionDigits) {
            numerator = numerator * 10 + static_cast<std::uint64_t>(fraction[i] - '0');
            denominator *= 10;
        } else if (fraction[i] != '0') {
            beyondExact = true;
        }
    }
    // Nine digits at most keep numerator below 10^9, so the product fits 64 bits. "0.05" gives 5 *
    // 60000 / 100 = 3000.
    const std::uint64_t scaled = numerator * kMillisecondsPerMinute;
    // Rounded up: a fraction just above a whole millisecond is the next one.
    milliseconds += scaled / denominator + (scaled % denominator != 0 || beyondExact ? 1 : 0);

    // Tested after rounding: "1440.0000001" has become 86400001 and is refused.
    if (milliseconds == 0 || milliseconds > kLongest) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(milliseconds);
}
