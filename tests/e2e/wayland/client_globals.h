/* What the tests' Wayland clients share: the connection, and the globals they bind from the
 * registry by their interface. */
#ifndef VELMORA_TESTS_CLIENT_GLOBALS_H
#define VELMORA_TESTS_CLIENT_GLOBALS_H

#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include <wayland-client.h>

/* A global a client binds (at version 1), and where the bound proxy goes. */
struct wanted_global {
    const struct wl_interface* interface;
    void** bound;
};

struct wanted_globals {
    const struct wanted_global* list;
    size_t count;
};

static void bind_wanted(void* data, struct wl_registry* registry, uint32_t name,
                        const char* interface, uint32_t version) {
    (void)version;
    const struct wanted_globals* wanted = data;
    for (size_t i = 0; i < wanted->count; ++i) {
        if (strcmp(interface, wanted->list[i].interface->name) == 0) {
            *wanted->list[i].bound = wl_registry_bind(registry, name, wanted->list[i].interface, 1);
        }
    }
}

static void ignore_removal(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

/* Connects, and binds each of the count globals of wanted that the compositor offers (the
 * others stay NULL); NULL, said on standard error, without a compositor. */
static struct wl_display* connect_with_globals(const struct wanted_global* wanted, size_t count,
                                               struct wl_registry** registry) {
    static const struct wl_registry_listener listener = {bind_wanted, ignore_removal};
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fputs("no compositor\n", stderr);
        return NULL;
    }
    /* The registry keeps announcing globals as long as it lives. */
    static struct wanted_globals globals;
    globals = (struct wanted_globals){wanted, count};
    *registry = wl_display_get_registry(display);
    wl_registry_add_listener(*registry, &listener, &globals);
    wl_display_roundtrip(display);
    return display;
}

#endif
