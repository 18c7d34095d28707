// The dialogs' face colour follows the theme, and is not read again on every paint.
#include <cstdlib>

#include <dlfcn.h>

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "platform/sys_color.h"
#include "tests/support/private_x_server.h"

namespace {

int Brightness(COLORREF colour) {
    return (GetRValue(colour) + GetGValue(colour) + GetBValue(colour)) / 3;
}

COLORREF Face() {
    return GetSysColor(COLOR_BTNFACE);
}

int windowsMade = 0;

}  // namespace

// Stands in for GTK's own, so that the test sees each window the program makes.
extern "C" GtkWidget* gtk_window_new(GtkWindowType type) {
    using WindowNew = GtkWidget* (*)(GtkWindowType);
    static const auto real = reinterpret_cast<WindowNew>(dlsym(RTLD_NEXT, "gtk_window_new"));
    ++windowsMade;
    return real(type);
}

namespace {

TEST(FaceColour, FollowsTheThemeAndIsReadOnlyAfterItChanges) {
    unsetenv("GTK_THEME");
    setenv("NO_AT_BRIDGE", "1", 1);
    static PrivateXServer server;
    ASSERT_TRUE(server.Started()) << "Xvfb did not start";

    const COLORREF light = Face(); // starts GTK, with Adwaita
    EXPECT_GT(Brightness(light), 200);

    // Reading the colour makes and destroys a hidden window: a paint must not.
    windowsMade = 0;
    for (int paint = 0; paint < 50; ++paint) {
        ASSERT_EQ(Face(), light);
    }
    EXPECT_EQ(windowsMade, 0);

    GtkSettings* settings = gtk_settings_get_default();
    g_object_set(settings, "gtk-application-prefer-dark-theme", TRUE, nullptr);
    EXPECT_LT(Brightness(Face()), 100) << "dark variant";
    g_object_set(settings, "gtk-application-prefer-dark-theme", FALSE, nullptr);
    EXPECT_EQ(Face(), light);

    g_object_set(settings, "gtk-theme-name", "HighContrastInverse", nullptr);
    EXPECT_LT(Brightness(Face()), 100) << "another theme";
    g_object_set(settings, "gtk-theme-name", "Adwaita", nullptr);
    EXPECT_EQ(Face(), light);
    EXPECT_EQ(windowsMade, 4) << "one reading for each change";
}

}  // namespace
