// SIGTERM and SIGINT, kept from their default action and read between frames instead, so that
// a show drawn into a host's window ends cleanly when the host ends it.
#pragma once

#include <signal.h>

class TerminationSignal {
public:
    // Blocks the two signals for this thread and every thread it starts from here on: create it
    // before the GL driver starts its threads.
    TerminationSignal();
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;
    // Gives back the signal mask as it was; a signal still pending then takes its default action.
    ~TerminationSignal();

    // True once either signal has arrived. Never waits.
    bool Raised();
    // Readable once either signal has arrived, for a wait on it with others; -1 when the
    // signals kept their default action.
    int Descriptor() const { return m_fd; }

private:
    sigset_t m_previousMask{};
    int m_fd = -1;
    bool m_raised = false;
};
