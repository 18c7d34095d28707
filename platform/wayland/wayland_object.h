// The owner of one Wayland protocol object: destroys it with the request that ends it, once,
// when the owner goes or takes another.
#pragma once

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
    T* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    Destroy m_destroy;
    T* m_object;
};
