// Lifetime: reference-counted objects, owning and observing handles, and the per-frame release pool.
// Main thread only.
#pragma once

#include <memory>
#include <utility>

namespace engine {

// An object starts with one reference, its creator's. make() hands that one to the release pool; a singleton made
// with new, or an object on the stack, keeps it and so is never deleted by a handle.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Second step of make(), where virtual calls work. False discards the object.
    virtual bool init() { return true; }

    void addRef() const { ++m_references; }
    void dropRef() const;
    int referenceCount() const { return m_references; }

    // True until the object starts to die; the flag outlives it.
    const std::shared_ptr<bool>& aliveFlag() const;

private:
    friend class Scheduler;

    mutable int m_references = 1;
    mutable std::shared_ptr<bool> m_alive;
    bool m_timersPaused = false;
};

// Keeps an object alive. Converts to and from a plain pointer.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_object(object), m_counted(object) { hold(); }
    Ref(const Ref& other) : m_object(other.m_object), m_counted(other.m_counted) { hold(); }
    Ref(Ref&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)), m_counted(std::exchange(other.m_counted, nullptr)) {}
    ~Ref() {
        if (m_counted) m_counted->dropRef();
    }
    Ref& operator=(Ref other) noexcept {
        std::swap(m_object, other.m_object);
        std::swap(m_counted, other.m_counted);
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    operator T*() const { return m_object; }

private:
    void hold() {
        if (m_counted) m_counted->addRef();
    }

    T* m_object = nullptr;
    const Object* m_counted = nullptr;  // Lets a header hold a Ref to a class that it only declares.
};

// Observes an object; reads as null once it has died.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) : m_object(object), m_alive(object ? object->aliveFlag() : nullptr) {}

    T* get() const { return m_alive && *m_alive ? m_object : nullptr; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    T* m_object = nullptr;
    std::shared_ptr<bool> m_alive;
};

// Holds references until the end of the frame.
class ReleasePool {
public:
    // Takes over one reference.
    static void adopt(const Object* object);
    // Keeps the object alive for the rest of this frame.
    static void keep(const Object* object);
    static void drain();
};

// Constructs and initialises an object that dies with the frame unless somebody holds it. Null when init() fails.
template <typename T, typename... Args>
T* make(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    ReleasePool::adopt(object);
    return static_cast<Object*>(object)->init() ? object : nullptr;
}

}  // namespace engine
