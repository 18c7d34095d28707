// What the idle host (--idle) is told on the command line: how long the user must be away
// before the show starts, and when and how the screen is locked after it.
#pragma once

#include <chrono>
#include <optional>
#include <string>

struct IdleHostOptions {
    // Without input this long, the show starts.
    std::chrono::milliseconds idleTime = std::chrono::minutes(10);
    // The user still away this long after the show started: the show ends and the lock
    // command runs. Without it, nothing is locked.
    std::optional<std::chrono::milliseconds> lockAfter;
    // Run by /bin/sh -c.
    std::string lockCommand = "loginctl lock-session";
};

// A number of minutes as the command line writes it: digits with a decimal point and digits
// after it if at all ("10", "0.05", ".5"; no sign, blank or exponent, and the point is always
// '.'), more than 0 and at most a day. The time is rounded up to a whole millisecond. nullopt
// for anything else.
std::optional<std::chrono::milliseconds> ParseMinutes(const char* text);
