/*
 * Sleeps in ppoll until the X connection or a second descriptor is readable or a deadline passes.
 */
#include "platform/x11/x11_display.h"

#include <algorithm>

#include <poll.h>

void WaitForConnection(Display* display, int alsoWatched,
                       std::optional<std::chrono::steady_clock::time_point> until) {
    // Events Xlib has read already are not on the socket any more.
    if (XEventsQueued(display, QueuedAfterFlush) > 0) {
        return;
    }
    timespec timeout{};
    if (until) {
        // A past deadline gives 0, so ppoll returns at once; 1,500,000,000 ns becomes 1 s and
        // 500,000,000 ns.
        const long long left = std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::nanoseconds>(
                   *until - std::chrono::steady_clock::now()).count());
        timeout = {static_cast<time_t>(left / 1'000'000'000),
                   static_cast<long>(left % 1'000'000'000)};
    }
    // ppoll ignores a negative descriptor, so -1 needs no separate case.
    pollfd watched[] = {{ConnectionNumber(display), POLLIN, 0}, {alsoWatched, POLLIN, 0}};
    ppoll(watched, 2, until ? &timeout : nullptr, nullptr);
}
