#include "platform/wayland/compositor_answers.h"

#include <sys/socket.h>

#include <wayland-client.h>

namespace {
constexpr std::chrono::seconds kAskEvery{1};
}  // namespace

StartDeadline::StartDeadline(wl_display* display)
    : m_thread(&StartDeadline::Watch, this, wl_display_get_fd(display),
               std::chrono::steady_clock::now() + kCompositorAnswersWithin) {}

bool StartDeadline::End() {
    if (m_thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_over = true;
        }
        m_ended.notify_one();
        m_thread.join();
    }
    return m_passed;
}

void StartDeadline::Watch(int fd, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_ended.wait_until(lock, deadline, [this] { return m_over; })) {
        // The descriptor stays open (the display owns it): only its traffic ends, so that the
        // waits return and the connection reads as lost.
        m_passed = true;
        shutdown(fd, SHUT_RDWR);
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
