// The compositor answers in time, or its connection counts as lost: a compositor that takes the
// connection and never answers (a stopped one, a socket nobody serves) must not keep the show
// waiting for ever, with the guard held.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/wayland/wayland_object.h"
#include "wayland-client-protocol.h"

// How long the compositor may leave the show without an answer.
inline constexpr std::chrono::seconds kCompositorAnswersWithin{5};

// Bounds the calls that wait on the compositor inside libwayland and the EGL driver, where no
// wait can be given a timeout (the start's round trips, EGL's start-up, the driver's waits for
// a buffer while a frame is drawn): once armed, unless disarmed within
// kCompositorAnswersWithin, it shuts the connection's socket down from a thread of its own,
// and every such wait then fails as on a lost connection.
class ConnectionDeadline {
public:
    explicit ConnectionDeadline(wl_display* display);
    ConnectionDeadline(const ConnectionDeadline&) = delete;
    ConnectionDeadline& operator=(const ConnectionDeadline&) = delete;
    ~ConnectionDeadline();

    // What follows must be over within kCompositorAnswersWithin from now.
    void Arm();
    void Disarm();
    // True once the deadline passed and the connection was shut down.
    bool Passed() const;

private:
    using Clock = std::chrono::steady_clock;

    void Watch(int fd);

    mutable std::mutex m_mutex;
    std::condition_variable m_ended;
    Clock::time_point m_deadline = Clock::time_point::max();   // max: disarmed
    bool m_over = false;
    bool m_passed = false;
    std::thread m_thread;
};

// During the show: a sync asked at most once a second, whose answer must come within
// kCompositorAnswersWithin. The caller polls the connection until NextLook.
class AnswerCheck {
public:
    using Clock = std::chrono::steady_clock;

    explicit AnswerCheck(wl_display* display);

    // Asks for an answer once a second has passed since the last one came and none is awaited.
    void AskIfDue(Clock::time_point now);
    // True when the answer awaited is late: the compositor no longer answers.
    bool Late(Clock::time_point now) const;
    // When AskIfDue or Late next has something to do.
    Clock::time_point NextLook() const;

private:
    static const wl_callback_listener kListener;

    wl_display* m_display;
    WaylandObject<wl_callback> m_sync{wl_callback_destroy};
    Clock::time_point m_askedAt;
    Clock::time_point m_answeredAt;
};
