// The owner of one Wayland protocol object: destroys it with the request that ends it, once,
// when the owner goes or takes another.
#pragma once

#include <cstdint>
#include <utility>

template <typename T>
class WaylandObject {
public:
    using Destroy = void (*)(T*);

    explicit WaylandObject(Destroy destroy, T* object = nullptr)
        : m_destroy(destroy), m_object(object) {}
    WaylandObject(const WaylandObject&) = delete;
    WaylandObject& operator=(const WaylandObject&) = delete;
    ~WaylandObject() { reset(); }

    void reset(T* object = nullptr) {
        if (T* old = std::exchange(m_object, object)) {
            m_destroy(old);
        }
    }
    // Another object, ended by another request.
    void reset(T* object, Destroy destroy) {
        reset(object);
        m_destroy = destroy;
    }
    T* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    Destroy m_destroy;
    T* m_object;
};

// Lets an object go that has a release request from version 3 on (seats, pointers, keyboards,
// outputs); before that only the proxy can go. Nulls object.
template <typename T>
void ReleaseObject(T*& object, std::uint32_t version, void (*release)(T*), void (*destroy)(T*)) {
    constexpr std::uint32_t kReleaseSince = 3;
    if (T* old = std::exchange(object, nullptr)) {
        (version >= kReleaseSince ? release : destroy)(old);
    }
}
