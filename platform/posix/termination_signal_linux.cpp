/*
 * Turns the two signals into a readable descriptor: blocking keeps them pending, and Raised polls
 * for one and consumes it.
 */
#include "platform/posix/termination_signal.h"

#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

TerminationSignal::TerminationSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, &m_previousMask);
    m_fd = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (m_fd < 0) {
        // Unreadable: the signals keep their default action, which still ends the show.
        pthread_sigmask(SIG_SETMASK, &m_previousMask, nullptr);
    }
}

TerminationSignal::~TerminationSignal() {
    if (m_fd >= 0) {
        close(m_fd);
        // The mask comes back only if the constructor left the signals blocked.
        pthread_sigmask(SIG_SETMASK, &m_previousMask, nullptr);
    }
}

bool TerminationSignal::Raised() {
    // The answer is remembered because reading takes the signal away: a later poll could find
    // nothing.
    if (m_raised || m_fd < 0) {
        return m_raised;
    }
    pollfd watched{m_fd, POLLIN, 0};
    if (poll(&watched, 1, 0) == 1) {
        signalfd_siginfo info;
        m_raised = read(m_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info);
    }
    return m_raised;
}
