// What the session's other programs say holds a show back, each asked on the spot and for at
// most a moment, never starting a service that is not running: logind's LockedHint of this
// session, the desktop's own org.freedesktop.ScreenSaver, GNOME's session inhibiting idle.
// A bus or a program that does not answer holds nothing back.
#pragma once

#include <gio/gio.h>

// LockedHint of logind's session of this program ("auto": its own, else its user's display
// session), on the system bus.
bool SessionLocked(GDBusConnection* systemBus);
// GetActive of the program that serves org.freedesktop.ScreenSaver on the session bus.
bool DesktopScreenSaverActive(GDBusConnection* sessionBus);
// org.gnome.SessionManager's IsInhibited with the idle flag.
bool GnomeSessionInhibitsIdle(GDBusConnection* sessionBus);
