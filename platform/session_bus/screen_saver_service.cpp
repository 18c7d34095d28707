/*
 * Serves the screen saver interface on the bus and keeps count of who inhibits it. Method calls
 * arrive at OnMethodCall, which answers them and passes inhibitions on to Inhibit and UnInhibit.
 * Two maps are kept in step: one from cookie to caller, one from caller to its bus watch and its
 * number of cookies. When a withdrawal or a caller's leaving empties the first map, the observer
 * is told. The callbacks hold a plain pointer to the service, and the connection must outlive it.
 */
#include "platform/session_bus/screen_saver_service.h"

#include <cstring>

namespace {
constexpr const char* kName = "org.freedesktop.ScreenSaver";
constexpr const char* kInterface = "org.freedesktop.ScreenSaver";
constexpr const char* kPaths[] = {"/org/freedesktop/ScreenSaver", "/ScreenSaver"};

constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.ScreenSaver">
    <method name="Inhibit">
      <arg name="application_name" type="s" direction="in"/>
      <arg name="reason_for_inhibit" type="s" direction="in"/>
      <arg name="cookie" type="u" direction="out"/>
    </method>
    <method name="UnInhibit">
      <arg name="cookie" type="u" direction="in"/>
    </method>
    <method name="GetActive">
      <arg name="active" type="b" direction="out"/>
    </method>
    <method name="SimulateUserActivity"/>
    <signal name="ActiveChanged">
      <arg name="new_value" type="b"/>
    </signal>
  </interface>
</node>)";

GDBusInterfaceInfo* InterfaceInfo() {
    // Parsed once, kept for the life of the program.
    static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    return node->interfaces[0];
}
}  // namespace

ScreenSaverService::ScreenSaverService(GDBusConnection* bus, DesktopSessionObserver& observer)
    : m_bus(bus), m_observer(observer) {
    // No property handlers, as the interface declares no properties.
    static const GDBusInterfaceVTable vtable = {OnMethodCall, nullptr, nullptr, {}};
    for (std::size_t i = 0; i < 2; ++i) {
        // Registered before the name is asked for, so that a caller who finds the name also finds
        // the objects. A failed registration gives 0, which the destructor skips.
        m_objects[i] = g_dbus_connection_register_object(m_bus, kPaths[i], InterfaceInfo(),
                                                         &vtable, this, nullptr, nullptr);
    }
    // Never queued behind the desktop's own: where another program serves the name, it stays
    // that program's.
    m_name = g_bus_own_name_on_connection(m_bus, kName, G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
                                          OnNameAcquired, OnNameLost, this, nullptr);
}

ScreenSaverService::~ScreenSaverService() {
    // The name, the objects and the watches each have callbacks that use this service, so all are
    // given up before it goes.
    g_bus_unown_name(m_name);
    for (guint object : m_objects) {
        if (object != 0) {
            g_dbus_connection_unregister_object(m_bus, object);
        }
    }
    for (const auto& [sender, caller] : m_callers) {
        g_bus_unwatch_name(caller.watch);
    }
}

void ScreenSaverService::SetActive(bool active) {
    if (active == m_active) {
        return;
    }
    // Stored before the name is looked at, so that GetActive answers correctly if the name is
    // acquired later.
    m_active = active;
    if (!m_serving) {
        return;
    }
    // Sent on both paths, since a listener may be subscribed to either, and to no single receiver.
    for (const char* path : kPaths) {
        g_dbus_connection_emit_signal(m_bus, nullptr, path, kInterface, "ActiveChanged",
                                      g_variant_new("(b)", active), nullptr);
    }
}

void ScreenSaverService::OnMethodCall(GDBusConnection*, const gchar* sender, const gchar*,
                                      const gchar*, const gchar* method, GVariant* parameters,
                                      GDBusMethodInvocation* invocation, gpointer service) {
    auto& self = *static_cast<ScreenSaverService*>(service);
    // GDBus has checked the arguments against the introspection data before this runs, so they are
    // unpacked without a test.
    if (std::strcmp(method, "Inhibit") == 0) {
        g_dbus_method_invocation_return_value(invocation,
                                              g_variant_new("(u)", self.Inhibit(sender)));
    } else if (std::strcmp(method, "UnInhibit") == 0) {
        guint32 cookie = 0;
        g_variant_get(parameters, "(u)", &cookie);
        // An unknown cookie, or another caller's, changes nothing and still gets an empty reply.
        self.UnInhibit(sender, cookie);
        g_dbus_method_invocation_return_value(invocation, nullptr);
    } else if (std::strcmp(method, "GetActive") == 0) {
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", self.m_active));
    } else if (std::strcmp(method, "SimulateUserActivity") == 0) {
        // The caller has its reply before the observer acts on the activity.
        g_dbus_method_invocation_return_value(invocation, nullptr);
        self.m_observer.ActivitySimulated();
    }
}

void ScreenSaverService::OnNameAcquired(GDBusConnection*, const gchar*, gpointer service) {
    static_cast<ScreenSaverService*>(service)->m_serving = true;
}

void ScreenSaverService::OnNameLost(GDBusConnection*, const gchar*, gpointer service) {
    // Also called when the name could not be had in the first place, which leaves m_serving false.
    static_cast<ScreenSaverService*>(service)->m_serving = false;
}

void ScreenSaverService::OnCallerVanished(GDBusConnection*, const gchar* name, gpointer service) {
    // Forget takes a std::string, so it works on a copy of the name that stays valid after the
    // watch is removed.
    static_cast<ScreenSaverService*>(service)->Forget(name);
}

std::uint32_t ScreenSaverService::Inhibit(const std::string& sender) {
    // Cookies are never 0, and never one that is still held.
    do {
        // The counter wraps: after 4294967295 comes 0, which is skipped, then 1; if 1 is still
        // held, the new cookie is 2.
        ++m_lastCookie;
    } while (m_lastCookie == 0 || m_inhibitions.count(m_lastCookie) != 0);
    m_inhibitions.emplace(m_lastCookie, sender);
    // A new caller starts with watch 0 and no inhibitions, so a program that inhibits twice has
    // one watch and a count of 2.
    Caller& caller = m_callers[sender];
    if (caller.watch == 0) {
        // Told at once when the caller has left already.
        caller.watch = g_bus_watch_name_on_connection(m_bus, sender.c_str(),
                                                      G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr,
                                                      OnCallerVanished, this, nullptr);
    }
    ++caller.inhibitions;
    return m_lastCookie;
}

void ScreenSaverService::UnInhibit(const std::string& sender, std::uint32_t cookie) {
    // Only the program that asked withdraws its inhibition.
    const auto held = m_inhibitions.find(cookie);
    if (held == m_inhibitions.end() || held->second != sender) {
        return;
    }
    m_inhibitions.erase(held);
    const auto caller = m_callers.find(sender);
    // The caller is always found, because a held cookie keeps its entry in m_callers. After the
    // last cookie there is nothing left to clean up if the program leaves, so its watch goes too.
    if (--caller->second.inhibitions == 0) {
        g_bus_unwatch_name(caller->second.watch);
        m_callers.erase(caller);
    }
    InhibitionsGone();
}

void ScreenSaverService::Forget(const std::string& sender) {
    const auto caller = m_callers.find(sender);
    if (caller == m_callers.end()) {
        return;
    }
    g_bus_unwatch_name(caller->second.watch);
    m_callers.erase(caller);
    // Erases all of the caller's cookies at once; its count went with its entry above.
    std::erase_if(m_inhibitions, [&sender](const auto& held) { return held.second == sender; });
    InhibitionsGone();
}

void ScreenSaverService::InhibitionsGone() {
    // With two programs inhibiting, the first to withdraw reports nothing and the second reports
    // the end.
    if (m_inhibitions.empty()) {
        m_observer.InhibitionsEnded();
    }
}
