// org.freedesktop.ScreenSaver on the session bus, served where no other program owns the name,
// on both object paths its callers use: /org/freedesktop/ScreenSaver and /ScreenSaver.
// Each inhibition lasts until its program withdraws it or leaves the bus.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <gio/gio.h>

#include "platform/desktop_session.h"

class ScreenSaverService {
public:
    ScreenSaverService(GDBusConnection* bus, DesktopSessionObserver& observer);
    ScreenSaverService(const ScreenSaverService&) = delete;
    ScreenSaverService& operator=(const ScreenSaverService&) = delete;
    ~ScreenSaverService();

    // True while the name is this program's.
    bool Serving() const { return m_serving; }
    bool Inhibited() const { return !m_inhibitions.empty(); }
    // GetActive's answer; ActiveChanged when it changes.
    void SetActive(bool active);

private:
    struct Caller {
        guint watch = 0;
        int inhibitions = 0;
    };

    static void OnMethodCall(GDBusConnection*, const gchar* sender, const gchar*, const gchar*,
                             const gchar* method, GVariant* parameters,
                             GDBusMethodInvocation* invocation, gpointer service);
    static void OnNameAcquired(GDBusConnection*, const gchar*, gpointer service);
    static void OnNameLost(GDBusConnection*, const gchar*, gpointer service);
    static void OnCallerVanished(GDBusConnection*, const gchar* name, gpointer service);

    std::uint32_t Inhibit(const std::string& sender);
    void UnInhibit(const std::string& sender, std::uint32_t cookie);
    // The caller has left: every inhibition of its goes.
    void Forget(const std::string& sender);
    void InhibitionsGone();

    GDBusConnection* m_bus;
    DesktopSessionObserver& m_observer;
    guint m_objects[2] = {0, 0};
    guint m_name = 0;
    bool m_serving = false;
    bool m_active = false;
    std::uint32_t m_lastCookie = 0;
    std::map<std::uint32_t, std::string> m_inhibitions;  // cookie → the caller's unique name
    std::map<std::string, Caller> m_callers;
};
