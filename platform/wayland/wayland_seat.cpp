/*
 * Turns a seat's events into two kinds of report to the sink: a press that ends the show, and the
 * pointer's place on a surface. The capabilities event creates and releases the pointer and the
 * keyboard, whose listeners get the WaylandSeat back through their data argument. Enter, leave and
 * motion work on m_pointerSurface, which is null while the pointer is over none of the program's
 * surfaces. Hiding the cursor uses the serial kept from the last enter, so it has to follow an
 * enter.
 */
#include "platform/wayland/wayland_seat.h"

#include <utility>

#include <unistd.h>

#include "platform/input_rules.h"

const wl_seat_listener WaylandSeat::kSeatListener = {
    .capabilities = [](void* data, wl_seat*, uint32_t capabilities) {
        static_cast<WaylandSeat*>(data)->Capabilities(capabilities);
    },
    .name = [](void*, wl_seat*, const char*) {},
};

const wl_pointer_listener WaylandSeat::kPointerListener = {
    .enter = [](void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x,
                wl_fixed_t y) {
        auto* self = static_cast<WaylandSeat*>(data);
        // Kept because motion events do not name the surface they are on.
        self->m_pointerSurface = surface;
        self->m_enterSerial = serial;
        self->HideCursor();
        self->m_sink.PointerAt(surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
    },
    .leave = [](void* data, wl_pointer*, uint32_t, wl_surface*) {
        static_cast<WaylandSeat*>(data)->m_pointerSurface = nullptr;
    },
    .motion = [](void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
        auto* self = static_cast<WaylandSeat*>(data);
        if (self->m_pointerSurface) {
            // The exchange clears the request, so one HideCursorAgain costs one extra hide and not
            // one at every motion.
            if (std::exchange(self->m_hideAtMotion, false)) {
                self->HideCursor();
            }
            self->m_sink.PointerAt(self->m_pointerSurface, wl_fixed_to_double(x),
                                   wl_fixed_to_double(y));
        }
    },
    .button = [](void* data, wl_pointer*, uint32_t, uint32_t, uint32_t, uint32_t state) {
        if (InputEndsShow(state == WL_POINTER_BUTTON_STATE_PRESSED ? InputAction::ButtonDown
                                                                   : InputAction::ButtonUp)) {
            static_cast<WaylandSeat*>(data)->m_sink.Pressed();
        }
    },
    .axis = [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {},
    .frame = [](void*, wl_pointer*) {},
    .axis_source = [](void*, wl_pointer*, uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, uint32_t, uint32_t) {},
    .axis_discrete = [](void*, wl_pointer*, uint32_t, int32_t) {},
    .axis_value120 = [](void*, wl_pointer*, uint32_t, int32_t) {},
};

// The key map's descriptor belongs to the client once it arrives, so it is closed though nobody
// reads it; left open, one would leak with each key map sent.
const wl_keyboard_listener WaylandSeat::kKeyboardListener = {
    // The key map is not needed: any key ends the show.
    .keymap = [](void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { close(fd); },
    .enter = [](void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {},
    .leave = [](void*, wl_keyboard*, uint32_t, wl_surface*) {},
    .key = [](void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t state) {
        if (InputEndsShow(state == WL_KEYBOARD_KEY_STATE_PRESSED ? InputAction::KeyDown
                                                                 : InputAction::KeyUp)) {
            static_cast<WaylandSeat*>(data)->m_sink.Pressed();
        }
    },
    .modifiers = [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
    .repeat_info = [](void*, wl_keyboard*, int32_t, int32_t) {},
};

WaylandSeat::WaylandSeat(wl_seat* seat, std::uint32_t version, Sink& sink)
    : m_seat(seat), m_version(version), m_sink(sink) {
    wl_seat_add_listener(m_seat, &kSeatListener, this);
}

WaylandSeat::~WaylandSeat() {
    // The devices go before the seat they came from. They inherit the version the seat was bound
    // at, so m_version decides for all three between the release request and dropping just the
    // proxy.
    ReleaseKeyboard();
    ReleasePointer();
    ReleaseObject(m_seat, m_version, wl_seat_release, wl_seat_destroy);
}

// Compares the pointer only, so it does nothing for a surface the pointer is not on. Without it,
// motion would go on being reported with the address of a destroyed surface.
void WaylandSeat::Forget(wl_surface* surface) {
    if (m_pointerSurface == surface) {
        m_pointerSurface = nullptr;
    }
}

void WaylandSeat::HideCursorAgain() {
    if (m_pointerSurface) {
        HideCursor();
        m_hideAtMotion = true;
    }
}

// Needs a live m_pointer. Enter comes from that pointer, and HideCursorAgain checks
// m_pointerSurface, which ReleasePointer clears together with the pointer.
void WaylandSeat::HideCursor() {
    // No cursor surface: the pointer is not drawn over the show.
    wl_pointer_set_cursor(m_pointer, m_enterSerial, nullptr, 0, 0);
}

// Each event carries the whole set, not a change to it. A repeated set makes no second device, and
// a bit that is missing releases the device: after pointer and keyboard, an event with the pointer
// alone drops the keyboard and leaves the pointer as it is.
void WaylandSeat::Capabilities(std::uint32_t capabilities) {
    const bool hasPointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    if (hasPointer && !m_pointer) {
        m_pointer = wl_seat_get_pointer(m_seat);
        wl_pointer_add_listener(m_pointer, &kPointerListener, this);
    } else if (!hasPointer) {
        ReleasePointer();
    }
    const bool hasKeyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    if (hasKeyboard && !m_keyboard) {
        m_keyboard = wl_seat_get_keyboard(m_seat);
        wl_keyboard_add_listener(m_keyboard, &kKeyboardListener, this);
    } else if (!hasKeyboard) {
        ReleaseKeyboard();
    }
}

void WaylandSeat::ReleasePointer() {
    ReleaseObject(m_pointer, m_version, wl_pointer_release, wl_pointer_destroy);
    m_pointerSurface = nullptr;
}

void WaylandSeat::ReleaseKeyboard() {
    ReleaseObject(m_keyboard, m_version, wl_keyboard_release, wl_keyboard_destroy);
}
