#include "platform/session_bus/mutter_idle_source.h"

#include <cstdint>

#include "platform/session_bus/gio_owner.h"

namespace {
constexpr const char* kName = "org.gnome.Mutter.IdleMonitor";
constexpr const char* kPath = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr const char* kInterface = "org.gnome.Mutter.IdleMonitor";
constexpr int kAnswerTimeoutMs = 5000;

// The monitor's answer to a method, or null when it gave none.
GVariantOwner Call(GDBusConnection* bus, const char* method, GVariant* parameters,
                   const char* answerType) {
    return GVariantOwner(g_dbus_connection_call_sync(
        bus, kName, kPath, kInterface, method, parameters, G_VARIANT_TYPE(answerType),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, kAnswerTimeoutMs, nullptr, nullptr));
}

// The watch's id, 0 when it could not be added.
guint32 AddWatch(GDBusConnection* bus, const char* method, GVariant* parameters) {
    GVariantOwner reply = Call(bus, method, parameters, "(u)");
    guint32 id = 0;
    if (reply) {
        g_variant_get(reply.get(), "(u)", &id);
    }
    return id;
}

// The idle watch stays and fires at each idle period; a user-active watch fires once, on the
// first input after it was added.
class MutterIdleSource final : public IdleSource {
public:
    MutterIdleSource(GObjectOwner<GDBusConnection> bus, std::chrono::milliseconds idleTime,
                     IdleObserver& observer)
        : m_bus(std::move(bus)), m_idleTime(static_cast<std::uint64_t>(idleTime.count())),
          m_observer(observer) {
        m_signal = g_dbus_connection_signal_subscribe(
            m_bus.get(), kName, kInterface, "WatchFired", kPath, nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE, OnWatchFired, this, nullptr);
        m_monitorWatch = g_bus_watch_name_on_connection(m_bus.get(), kName,
                                                        G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr,
                                                        OnMonitorVanished, this, nullptr);
    }

    ~MutterIdleSource() override {
        g_bus_unwatch_name(m_monitorWatch);
        g_dbus_connection_signal_unsubscribe(m_bus.get(), m_signal);
        for (guint32 watch : {m_idleWatch, m_activeWatch}) {
            if (watch != 0 && !m_ended) {
                Call(m_bus.get(), "RemoveWatch", g_variant_new("(u)", watch), "()");
            }
        }
    }

    bool Start() {
        m_idleWatch = AddWatch(m_bus.get(), "AddIdleWatch", g_variant_new("(t)", m_idleTime));
        return m_idleWatch != 0;
    }

private:
    static void OnWatchFired(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                             const gchar*, GVariant* parameters, gpointer source) {
        guint32 id = 0;
        g_variant_get(parameters, "(u)", &id);
        static_cast<MutterIdleSource*>(source)->Fired(id);
    }

    static void OnMonitorVanished(GDBusConnection*, const gchar*, gpointer source) {
        auto& self = *static_cast<MutterIdleSource*>(source);
        if (!self.m_ended) {
            self.m_ended = true;
            self.m_observer.SessionEnded();
        }
    }

    void Fired(guint32 id) {
        if (id == m_idleWatch && !m_away) {
            m_away = true;
            m_activeWatch = AddWatch(m_bus.get(), "AddUserActiveWatch", nullptr);
            m_observer.UserIdle();
            // Input between the idle watch and the active watch is not reported by the latter.
            if (UserHereSince(m_idleTime)) {
                Back();
            }
        } else if (id == m_activeWatch && m_away) {
            m_activeWatch = 0;  // fired once, and gone
            Back();
        }
    }

    void Back() {
        if (m_activeWatch != 0) {
            Call(m_bus.get(), "RemoveWatch", g_variant_new("(u)", m_activeWatch), "()");
            m_activeWatch = 0;
        }
        m_away = false;
        m_observer.UserActive();
    }

    // True when the monitor's idle time is shorter than the idle time: input came.
    bool UserHereSince(std::uint64_t idleTime) {
        GVariantOwner reply = Call(m_bus.get(), "GetIdletime", nullptr, "(t)");
        guint64 idle = 0;
        if (reply) {
            g_variant_get(reply.get(), "(t)", &idle);
        }
        return reply && idle < idleTime;
    }

    GObjectOwner<GDBusConnection> m_bus;
    std::uint64_t m_idleTime;
    IdleObserver& m_observer;
    guint m_signal = 0;
    guint m_monitorWatch = 0;
    guint32 m_idleWatch = 0;
    guint32 m_activeWatch = 0;
    bool m_away = false;
    bool m_ended = false;
};
}  // namespace

std::unique_ptr<IdleSource> OpenMutterIdleSource(std::chrono::milliseconds idleTime,
                                                 IdleObserver& observer) {
    GObjectOwner<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!bus) {
        return nullptr;
    }
    auto source = std::make_unique<MutterIdleSource>(std::move(bus), idleTime, observer);
    if (!source->Start()) {
        return nullptr;
    }
    return source;
}
