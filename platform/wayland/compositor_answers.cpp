#include "platform/wayland/compositor_answers.h"

#include <algorithm>

#include <sys/socket.h>

#include <wayland-client.h>

namespace {
constexpr std::chrono::seconds kAskEvery{1};
}  // namespace

ConnectionDeadline::ConnectionDeadline(wl_display* display)
    : m_thread(&ConnectionDeadline::Watch, this, wl_display_get_fd(display)) {}

ConnectionDeadline::~ConnectionDeadline() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_over = true;
    }
    m_ended.notify_one();
    m_thread.join();
}

// Neither wakes the watch: it looks again by itself at least as soon as a deadline set now
// could pass, so that a frame's arming costs no more than the lock.
void ConnectionDeadline::Arm() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_deadline = Clock::now() + kCompositorAnswersWithin;
}

void ConnectionDeadline::Disarm() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_deadline = Clock::time_point::max();
}

bool ConnectionDeadline::Passed() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_passed;
}

void ConnectionDeadline::Watch(int fd) {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_over && !m_passed) {
        const Clock::time_point now = Clock::now();
        if (now >= m_deadline) {
            // The descriptor stays open (the display owns it): only its traffic ends, so that
            // the waits return and the connection reads as lost.
            m_passed = true;
            shutdown(fd, SHUT_RDWR);
        } else {
            m_ended.wait_until(lock, std::min(m_deadline, now + kCompositorAnswersWithin));
        }
    }
}

const wl_callback_listener AnswerCheck::kListener = {
    .done = [](void* data, wl_callback*, uint32_t) {
        auto* self = static_cast<AnswerCheck*>(data);
        self->m_sync.reset();
        self->m_answeredAt = Clock::now();
    },
};

AnswerCheck::AnswerCheck(wl_display* display)
    : m_display(display), m_answeredAt(Clock::now()) {}

void AnswerCheck::AskIfDue(Clock::time_point now) {
    if (m_sync || now < m_answeredAt + kAskEvery) {
        return;
    }
    m_sync.reset(wl_display_sync(m_display));
    wl_callback_add_listener(m_sync.get(), &kListener, this);
    m_askedAt = now;
}

bool AnswerCheck::Late(Clock::time_point now) const {
    return m_sync && now >= m_askedAt + kCompositorAnswersWithin;
}

AnswerCheck::Clock::time_point AnswerCheck::NextLook() const {
    return m_sync ? m_askedAt + kCompositorAnswersWithin : m_answeredAt + kAskEvery;
}
