/* A pointer device for the tests, on wlroots' virtual-pointer protocol: reads one command a line
 * from standard input, sends it, waits for the compositor to have taken it in and answers "ok".
 *
 *   abs X Y WIDTH HEIGHT   move to (X, Y) of a layout WIDTH × HEIGHT large
 *   move DX DY             move by (DX, DY) logical pixels
 *   click BUTTON           press and release a button (272: the left one)
 *
 * The device lives as long as the program, so that clients keep their wl_pointer between
 * commands. */
#include <stdio.h>

#include "client_globals.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

int main(void) {
    struct zwlr_virtual_pointer_manager_v1* manager = NULL;
    const struct wanted_global wanted[] = {
        {&zwlr_virtual_pointer_manager_v1_interface, (void**)&manager},
    };
    struct wl_registry* registry;
    struct wl_display* display = connect_with_globals(wanted, 1, &registry);
    if (!display) {
        return 1;
    }
    if (!manager) {
        fputs("no virtual pointers here\n", stderr);
        return 1;
    }
    struct zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, NULL);
    wl_display_roundtrip(display);
    puts("ok");
    fflush(stdout);

    char line[256];
    uint32_t time = 0;
    while (fgets(line, sizeof line, stdin)) {
        int x, y, width, height, button;
        time += 10;
        if (sscanf(line, "abs %d %d %d %d", &x, &y, &width, &height) == 4) {
            zwlr_virtual_pointer_v1_motion_absolute(pointer, time, x, y, width, height);
        } else if (sscanf(line, "move %d %d", &x, &y) == 2) {
            zwlr_virtual_pointer_v1_motion(pointer, time, wl_fixed_from_int(x),
                                           wl_fixed_from_int(y));
        } else if (sscanf(line, "click %d", &button) == 1) {
            zwlr_virtual_pointer_v1_button(pointer, time, button, WL_POINTER_BUTTON_STATE_PRESSED);
            zwlr_virtual_pointer_v1_frame(pointer);
            zwlr_virtual_pointer_v1_button(pointer, time + 1, button,
                                           WL_POINTER_BUTTON_STATE_RELEASED);
        } else {
            fprintf(stderr, "unknown command: %s", line);
            return 1;
        }
        zwlr_virtual_pointer_v1_frame(pointer);
        wl_display_roundtrip(display);
        puts("ok");
        fflush(stdout);
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(manager);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
