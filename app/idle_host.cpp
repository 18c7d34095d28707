#include "app/idle_host.h"

IdleHost::IdleHost(const IdleHostOptions& options, IdleHostActions& actions)
    : m_options(options), m_actions(actions), m_quietSince(actions.Now()) {}

void IdleHost::UserIdle() {
    m_userAway = true;
    if (m_phase == Phase::Waiting) {
        CountOrShow();
    }
}

void IdleHost::UserActive() {
    m_userAway = false;
    switch (m_phase) {
    case Phase::Counting:
        m_actions.CancelTimer();
        m_phase = Phase::Waiting;
        break;
    case Phase::Showing:
        // Input before the lock's time cancels the lock; the show ends by itself.
        m_actions.CancelTimer();
        break;
    default:
        break;
    }
}

void IdleHost::ActivitySimulated() {
    m_quietSince = m_actions.Now();
    switch (m_phase) {
    case Phase::Counting:
        Count(m_options.idleTime);
        break;
    case Phase::Showing:
        m_actions.CancelTimer();
        m_actions.EndShow();
        m_phase = Phase::EndingForActivity;
        break;
    default:
        break;
    }
}

void IdleHost::InhibitionsEnded() {
    m_quietSince = m_actions.Now();
    if (m_phase == Phase::Counting) {
        Count(m_options.idleTime);
    }
}

void IdleHost::TimerFired() {
    switch (m_phase) {
    case Phase::Counting:
        TryShow();
        break;
    case Phase::Showing:
        // The lock's time: the show goes first, so that it never draws behind the lock.
        m_actions.EndShow();
        m_phase = Phase::EndingForLock;
        break;
    default:
        break;
    }
}

void IdleHost::ShowEnded() {
    const Phase phase = m_phase;
    if (phase != Phase::Showing && phase != Phase::EndingForActivity &&
        phase != Phase::EndingForLock && phase != Phase::Ending) {
        return;
    }
    ShowGone();
    switch (phase) {
    case Phase::EndingForActivity:
        if (m_userAway) {
            CountOrShow();
        }
        break;
    case Phase::EndingForLock:
        if (m_actions.StartLock()) {
            m_phase = Phase::Locking;
        }
        break;
    case Phase::Ending:
        m_actions.Quit();
        break;
    default:
        // Ended by input, or by itself while the user is still away (a picture it could not
        // show, another show running): the next show waits for the next idle period.
        break;
    }
}

void IdleHost::LockEnded() {
    if (m_phase == Phase::Locking) {
        // Whatever the user did at the lock, the next show waits for the next idle period.
        m_phase = Phase::Waiting;
    }
}

void IdleHost::Terminate() {
    switch (m_phase) {
    case Phase::Showing:
    case Phase::EndingForActivity:
    case Phase::EndingForLock:
        m_actions.CancelTimer();
        if (m_phase == Phase::Showing) {
            m_actions.EndShow();
        }
        m_phase = Phase::Ending;
        break;
    default:
        m_actions.CancelTimer();
        m_actions.Quit();
        break;
    }
}

void IdleHost::CountOrShow() {
    const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(
        m_actions.Now() - m_quietSince);
    if (quiet < m_options.idleTime) {
        Count(m_options.idleTime - quiet);
    } else {
        TryShow();
    }
}

void IdleHost::Count(std::chrono::milliseconds remaining) {
    m_actions.SetTimer(remaining);
    m_phase = Phase::Counting;
}

void IdleHost::TryShow() {
    if (m_actions.ShowHeldBack()) {
        // Not every hold-back says when it ends: look again after another idle period.
        Count(m_options.idleTime);
        return;
    }
    m_phase = Phase::Waiting;
    if (!m_actions.PictureStored()) {
        if (!m_saidNothingStored) {
            m_actions.SayNothingStored();
            m_saidNothingStored = true;
        }
        return;
    }
    m_saidNothingStored = false;
    if (!m_actions.StartShow()) {
        return;
    }
    m_phase = Phase::Showing;
    m_actions.ShowActive(true);
    if (m_options.lockAfter) {
        m_actions.SetTimer(*m_options.lockAfter);
    }
}

void IdleHost::ShowGone() {
    m_actions.CancelTimer();
    m_actions.ShowActive(false);
    m_phase = Phase::Waiting;
}
