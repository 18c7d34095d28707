/*
 * Asks other programs yes-or-no questions over D-Bus. Each public function only supplies a name,
 * path, method and arguments; the shared helper makes the blocking call and unpacks the boolean.
 * Any failure comes back as false, so a caller cannot tell a plain no from a service that is
 * absent or slow. Nothing is kept between calls.
 */
#include "platform/session_bus/session_locks.h"

#include "platform/session_bus/gio_owner.h"

namespace {
// Long enough for a busy service, short enough that a player calling the idle host meanwhile
// hardly waits.
constexpr int kAnswerTimeoutMs = 1000;
// org.gnome.SessionManager's inhibitor flag for the session's idle.
constexpr guint32 kGnomeInhibitIdle = 8;

// The one boolean a method answers with; false when it does not answer.
bool AnswersTrue(GDBusConnection* bus, const char* name, const char* path, const char* interface,
                 const char* method, GVariant* parameters, const char* answerType) {
    if (!bus) {
        return false;
    }
    // GIO checks the reply against answerType and fails the call on a mismatch, so the unpacking
    // below can rely on its outer shape.
    GVariantOwner reply(g_dbus_connection_call_sync(
        bus, name, path, interface, method, parameters, G_VARIANT_TYPE(answerType),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, kAnswerTimeoutMs, nullptr, nullptr));
    if (!reply) {
        return false;
    }
    gboolean value = FALSE;
    if (g_str_equal(answerType, "(v)")) {
        GVariantOwner boxed(g_variant_get_child_value(reply.get(), 0));
        GVariantOwner inner(g_variant_get_variant(boxed.get()));
        // "(v)" says nothing of what the variant holds, so the type is checked before the boolean
        // is read.
        if (!g_variant_is_of_type(inner.get(), G_VARIANT_TYPE_BOOLEAN)) {
            return false;
        }
        value = g_variant_get_boolean(inner.get());
    } else {
        // GVariant writes a gboolean, which is wider than bool; value has that type for this
        // reason.
        g_variant_get(reply.get(), "(b)", &value);
    }
    return value;
}
}  // namespace

bool SessionLocked(GDBusConnection* systemBus) {
    return AnswersTrue(systemBus, "org.freedesktop.login1", "/org/freedesktop/login1/session/auto",
                       "org.freedesktop.DBus.Properties", "Get",
                       g_variant_new("(ss)", "org.freedesktop.login1.Session", "LockedHint"), "(v)");
}

bool DesktopScreenSaverActive(GDBusConnection* sessionBus) {
    return AnswersTrue(sessionBus, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                       "org.freedesktop.ScreenSaver", "GetActive", nullptr, "(b)");
}

bool GnomeSessionInhibitsIdle(GDBusConnection* sessionBus) {
    return AnswersTrue(sessionBus, "org.gnome.SessionManager", "/org/gnome/SessionManager",
                       "org.gnome.SessionManager", "IsInhibited",
                       g_variant_new("(u)", kGnomeInhibitIdle), "(b)");
}
