/* A video player's request not to blank, for the tests: a small window (an xdg toplevel of one
 * colour) with an idle inhibitor on its surface (zwp_idle_inhibit_manager_v1), as mpv, Firefox
 * and Chromium make one. Answers "ok" once the window is mapped and the inhibitor made, and
 * keeps both until its standard input closes. */
#define _GNU_SOURCE
#include <poll.h>
#include <stdio.h>
#include <sys/mman.h>
#include <unistd.h>

#include "client_globals.h"
#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

/* One number serves as both width and height, so the buffer is square and make_buffer needs no
   size from its caller. */
enum { SIZE = 64 };

/* As statics these start out NULL, and connect_with_globals fills in those the compositor offers,
   so a NULL after it returns means that the interface is missing. */
static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct xdg_wm_base* shell;
static struct zwp_idle_inhibit_manager_v1* inhibit_manager;
/* Set by surface_configure, which runs inside wl_display_dispatch; main dispatches events until it
   is set before it attaches a buffer. */
static int configured;

static void ping(void* data, struct xdg_wm_base* base, uint32_t serial) {
    (void)data;
    /* The pong must carry the serial of the ping it answers, or the compositor may take the client
       for one that hangs. */
    xdg_wm_base_pong(base, serial);
}

static const struct xdg_wm_base_listener shell_listener = {ping};

static void surface_configure(void* data, struct xdg_surface* surface, uint32_t serial) {
    (void)data;
    /* xdg-shell demands this acknowledgement before the first buffer is committed; main's second
       commit relies on it. */
    xdg_surface_ack_configure(surface, serial);
    configured = 1;
}

static const struct xdg_surface_listener surface_listener = {surface_configure};

/* One buffer of SIZE × SIZE opaque pixels of one colour. */
static struct wl_buffer* make_buffer(void) {
    /* XRGB8888 takes 4 bytes a pixel: 64 × 4 = 256 bytes a row, and 256 × 64 = 16384 in all. */
    const int stride = SIZE * 4;
    const int bytes = stride * SIZE;
    int fd = memfd_create("velmora-idle-inhibitor", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, bytes) != 0) {
        return NULL;
    }
    /* The mapping is shared so that the pixels land in the memory file, which the compositor reads
       through its own descriptor; a private mapping would leave it zeros there. */
    uint32_t* pixels = mmap(NULL, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        return NULL;
    }
    for (int i = 0; i < SIZE * SIZE; ++i) {
        pixels[i] = 0xff2060a0;
    }
    munmap(pixels, bytes);
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, bytes);
    struct wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, SIZE, SIZE, stride,
                                                         WL_SHM_FORMAT_XRGB8888);
    /* The buffer keeps the pool's memory alive, and libwayland duplicated the descriptor when the
       request was made, so neither is needed here any longer. */
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

int main(void) {
    const struct wanted_global wanted[] = {
        {&wl_compositor_interface, (void**)&compositor},
        {&wl_shm_interface, (void**)&shm},
        {&xdg_wm_base_interface, (void**)&shell},
        {&zwp_idle_inhibit_manager_v1_interface, (void**)&inhibit_manager},
    };
    struct wl_registry* registry;
    struct wl_display* display =
        connect_with_globals(wanted, sizeof wanted / sizeof wanted[0], &registry);
    if (!display) {
        return 1;
    }
    if (!compositor || !shm || !shell || !inhibit_manager) {
        fputs("no idle inhibitors here\n", stderr);
        return 1;
    }
    xdg_wm_base_add_listener(shell, &shell_listener, NULL);
    struct wl_surface* surface = wl_compositor_create_surface(compositor);
    struct xdg_surface* xdg = xdg_wm_base_get_xdg_surface(shell, surface);
    xdg_surface_add_listener(xdg, &surface_listener, NULL);
    struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdg);
    xdg_toplevel_set_title(toplevel, "video player");
    /* This commit carries no buffer on purpose: it asks for the first configure event, and
       attaching a buffer before that is a protocol error. */
    wl_surface_commit(surface);
    while (!configured && wl_display_dispatch(display) >= 0) {
    }
    struct wl_buffer* buffer = make_buffer();
    if (!buffer) {
        fputs("no buffer\n", stderr);
        return 1;
    }
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_commit(surface);
    struct zwp_idle_inhibitor_v1* inhibitor =
        zwp_idle_inhibit_manager_v1_create_inhibitor(inhibit_manager, surface);
    /* Returns once the compositor has handled the requests so far, so "ok" is not said ahead of
       the mapping commit and the inhibitor. */
    wl_display_roundtrip(display);
    puts("ok");
    /* Standard output is fully buffered when it is a pipe, so without the flush a waiting test
       would not see the answer. */
    fflush(stdout);

    /* Until standard input closes; the compositor's pings are answered meanwhile. */
    char ignored[64];
    /* Queued events run first, then the requests they caused are sent; otherwise a pong could sit
       in the buffer while poll sleeps. */
    while (wl_display_dispatch_pending(display) >= 0 && wl_display_flush(display) >= 0) {
        struct pollfd watched[2] = {{0, POLLIN, 0}, {wl_display_get_fd(display), POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            break;
        }
        /* What arrives is thrown away; a read of 0 is the end of input, a negative one an error,
           and both end the wait. */
        if (watched[0].revents && read(0, ignored, sizeof ignored) <= 0) {
            break;
        }
        if (watched[1].revents && wl_display_dispatch(display) < 0) {
            break;
        }
    }
    /* Objects go before what they were made from: the toplevel role before its xdg_surface, that
       before the wl_surface, and the shell after its surfaces, as xdg-shell requires. */
    zwp_idle_inhibitor_v1_destroy(inhibitor);
    xdg_toplevel_destroy(toplevel);
    xdg_surface_destroy(xdg);
    wl_surface_destroy(surface);
    wl_buffer_destroy(buffer);
    zwp_idle_inhibit_manager_v1_destroy(inhibit_manager);
    xdg_wm_base_destroy(shell);
    wl_shm_destroy(shm);
    wl_compositor_destroy(compositor);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
