// The seat: its keyboard and pointer, read only for what ends the show. The pointer is hidden
// over the program's surfaces (no cursor surface): at every enter, and again whenever the
// compositor may have shown its own cursor there.
#pragma once

#include <cstdint>

#include "platform/wayland/wayland_object.h"
#include "wayland-client-protocol.h"

class WaylandSeat {
public:
    class Sink {
    public:
        // A key or a button did what ends the show (InputEndsShow).
        virtual void Pressed() = 0;
        // The pointer is at (x, y) on surface, in its logical coordinates.
        virtual void PointerAt(wl_surface* surface, double x, double y) = 0;

    protected:
        ~Sink() = default;
    };

    WaylandSeat(wl_seat* seat, std::uint32_t version, Sink& sink);
    WaylandSeat(const WaylandSeat&) = delete;
    WaylandSeat& operator=(const WaylandSeat&) = delete;
    ~WaylandSeat();

    // The surface is about to go: motion reported from here on is not on it.
    void Forget(wl_surface* surface);
    // The outputs changed, and the compositor may have put its cursor back over the show (sway
    // does): it is hidden again now, and at the pointer's next motion.
    void HideCursorAgain();

private:
    static const wl_seat_listener kSeatListener;
    static const wl_pointer_listener kPointerListener;
    static const wl_keyboard_listener kKeyboardListener;

    void Capabilities(std::uint32_t capabilities);
    void HideCursor();
    void ReleasePointer();
    void ReleaseKeyboard();

    wl_seat* m_seat;
    std::uint32_t m_version;
    Sink& m_sink;
    wl_pointer* m_pointer = nullptr;
    wl_keyboard* m_keyboard = nullptr;
    wl_surface* m_pointerSurface = nullptr;
    std::uint32_t m_enterSerial = 0;   // of the pointer's last enter, which set_cursor names
    bool m_hideAtMotion = false;
};
