/*
 * Asks mutter for an idle watch and turns its signals into calls on an observer. Opening connects
 * to the session bus, subscribes to WatchFired and adds the idle watch with a blocking call; what
 * follows runs from callbacks on the main loop. Each fired id goes to a MutterWatches, which tells
 * the observer and has a user-active watch added when the user goes away. The callbacks hold a
 * plain pointer to the source, so its destructor cuts them off before the members go.
 */
#include "platform/session_bus/mutter_idle_source.h"

#include "platform/session_bus/gio_owner.h"
#include "platform/session_bus/mutter_watches.h"

namespace {
constexpr const char* kName = "org.gnome.Mutter.IdleMonitor";
constexpr const char* kPath = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr const char* kInterface = "org.gnome.Mutter.IdleMonitor";
// The first answer comes at once from a running mutter; nothing waits on the later ones.
constexpr int kAnswerTimeoutMs = 5000;

class MutterIdleSource final : public IdleSource {
public:
    MutterIdleSource(GObjectOwner<GDBusConnection> bus, IdleObserver& observer)
        : m_bus(std::move(bus)), m_observer(observer), m_cancel(g_cancellable_new()) {
        // Before the idle watch is added, so that none of its signals is missed.
        m_subscription = g_dbus_connection_signal_subscribe(
            m_bus.get(), kName, kInterface, "WatchFired", kPath, nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE, WatchFired, this, nullptr);
    }

    ~MutterIdleSource() override {
        // A pending AddUserActiveWatch call then finishes with an error even if its reply is
        // already here, so its callback returns before it touches this object.
        g_cancellable_cancel(m_cancel.get());
        if (m_nameWatch != 0) {
            g_bus_unwatch_name(m_nameWatch);
        }
        g_dbus_connection_signal_unsubscribe(m_bus.get(), m_subscription);
        // Null when Start failed, and then mutter holds no watch of this source.
        if (m_watches) {
            RemoveWatch(m_idleWatch);
            RemoveWatch(m_watches->PendingUserActiveWatch());
        }
    }

    // False when mutter does not answer.
    bool Start(std::chrono::milliseconds idleTime) {
        // Blocks, so the caller learns at once whether mutter is there; the flag keeps the bus
        // from starting it. The time goes out as 64-bit milliseconds, five minutes as 300000, and
        // the cast gives the variadic call the width that "t" reads.
        GVariantOwner reply(g_dbus_connection_call_sync(
            m_bus.get(), kName, kPath, kInterface, "AddIdleWatch",
            g_variant_new("(t)", static_cast<guint64>(idleTime.count())), G_VARIANT_TYPE("(u)"),
            G_DBUS_CALL_FLAGS_NO_AUTO_START, kAnswerTimeoutMs, nullptr, nullptr));
        if (!reply) {
            return false;
        }
        g_variant_get(reply.get(), "(u)", &m_idleWatch);
        // A WatchFired that arrives during the blocking call waits for the main loop, so it finds
        // m_watches set.
        m_watches = std::make_unique<MutterWatches>(m_idleWatch, m_observer,
                                                    [this] { AddUserActiveWatch(); });
        // Mutter leaving the bus, or the bus going, ends the session.
        m_nameWatch = g_bus_watch_name_on_connection(m_bus.get(), kName, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                                     nullptr, NameVanished, this, nullptr);
        return true;
    }

private:
    static void WatchFired(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                           GVariant* parameters, gpointer data) {
        auto* source = static_cast<MutterIdleSource*>(data);
        // The type is checked first because g_variant_get needs a value that matches its format.
        if (!source->m_watches || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(u)"))) {
            return;
        }
        guint32 id = 0;
        g_variant_get(parameters, "(u)", &id);
        // With idle watch 7, id 7 reports the user idle and asks for a user-active watch; if that
        // one is 8, id 8 reports the user active again. An id that is neither is ignored.
        source->m_watches->Fired(id);
    }

    static void NameVanished(GDBusConnection*, const gchar*, gpointer data) {
        auto* source = static_cast<MutterIdleSource*>(data);
        // Unwatched and set to 0 here, so that the destructor does not unwatch it a second time.
        // The observer is told last, when nothing more of the source is used.
        g_bus_unwatch_name(source->m_nameWatch);
        source->m_nameWatch = 0;
        source->m_observer.SessionEnded();
    }

    // Does not block, since it is called from within a signal's handling. Until the reply brings
    // the id, PendingUserActiveWatch stays 0.
    void AddUserActiveWatch() {
        g_dbus_connection_call(m_bus.get(), kName, kPath, kInterface, "AddUserActiveWatch", nullptr,
                               G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, -1,
                               m_cancel.get(), UserActiveWatchAdded, this);
    }

    // Runs after the source has gone too, then as cancelled.
    static void UserActiveWatchAdded(GObject* bus, GAsyncResult* result, gpointer data) {
        GError* error = nullptr;
        GVariantOwner reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error));
        const GErrorOwner failure(error);
        if (!reply) {
            // Not cancelled: mutter going, which its name's watch reports.
            return;
        }
        guint32 id = 0;
        g_variant_get(reply.get(), "(u)", &id);
        // Only a successful reply gets here, so the source still exists. So does m_watches, whose
        // Fired started the call.
        static_cast<MutterIdleSource*>(data)->m_watches->UserActiveWatchAdded(id);
    }

    void RemoveWatch(guint32 id) {
        // 0 stands for no watch, as when no user-active watch is pending. No callback is given, so
        // the call needs nothing of the source once it is sent.
        if (id != 0) {
            g_dbus_connection_call(m_bus.get(), kName, kPath, kInterface, "RemoveWatch",
                                   g_variant_new("(u)", id), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                   -1, nullptr, nullptr, nullptr);
        }
    }

    GObjectOwner<GDBusConnection> m_bus;
    IdleObserver& m_observer;
    GObjectOwner<GCancellable> m_cancel;
    guint m_subscription = 0;
    guint m_nameWatch = 0;
    guint32 m_idleWatch = 0;
    std::unique_ptr<MutterWatches> m_watches;
};
}  // namespace

std::unique_ptr<IdleSource> OpenMutterIdleSource(std::chrono::milliseconds idleTime,
                                                 IdleObserver& observer) {
    GObjectOwner<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!bus) {
        return nullptr;
    }
    auto source = std::make_unique<MutterIdleSource>(std::move(bus), observer);
    // On failure the source is destroyed here, which ends its signal subscription.
    if (!source->Start(idleTime)) {
        return nullptr;
    }
    return source;
}
