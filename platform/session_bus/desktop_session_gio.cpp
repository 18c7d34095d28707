/*
 * Answers whether the show must be held back, from the program's own screen saver service and from
 * what the desktop reports over the two buses. The service's inhibitions are looked at first, then
 * the desktop's screen saver, GNOME's session and the session lock, stopping at the first yes.
 * Without a session bus there is no service, and SetShowActive does nothing.
 */
#include "platform/desktop_session.h"

#include <memory>

#include "platform/session_bus/gio_owner.h"
#include "platform/session_bus/screen_saver_service.h"
#include "platform/session_bus/session_locks.h"

namespace {
// A failed connection gives an empty owner; the error itself is dropped.
GObjectOwner<GDBusConnection> Bus(GBusType type) {
    return GObjectOwner<GDBusConnection>(g_bus_get_sync(type, nullptr, nullptr));
}

class GioDesktopSession final : public DesktopSession {
public:
    explicit GioDesktopSession(DesktopSessionObserver& observer)
        : m_sessionBus(Bus(G_BUS_TYPE_SESSION)), m_systemBus(Bus(G_BUS_TYPE_SYSTEM)) {
        if (m_sessionBus) {
            m_service = std::make_unique<ScreenSaverService>(m_sessionBus.get(), observer);
        }
    }

    bool ShowHeldBack() override {
        // Known in this process, so a held inhibition is answered without asking other programs.
        if (m_service && m_service->Inhibited()) {
            return true;
        }
        // Where another program serves the name, its screen saver may be locking the screen.
        const bool desktopServes = m_service && !m_service->Serving();
        return (desktopServes && DesktopScreenSaverActive(m_sessionBus.get())) ||
               GnomeSessionInhibitsIdle(m_sessionBus.get()) || SessionLocked(m_systemBus.get());
    }

    void SetShowActive(bool active) override {
        if (m_service) {
            m_service->SetActive(active);
        }
    }

private:
    // The service keeps a plain pointer to the session bus. Members are destroyed in reverse
    // order, so it must stay declared after the connection it uses while it goes.
    GObjectOwner<GDBusConnection> m_sessionBus;
    GObjectOwner<GDBusConnection> m_systemBus;
    std::unique_ptr<ScreenSaverService> m_service;
};
}  // namespace

std::unique_ptr<DesktopSession> ConnectDesktopSession(DesktopSessionObserver& observer) {
    return std::make_unique<GioDesktopSession>(observer);
}
