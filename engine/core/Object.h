#pragma once
// Base of everything that lives in a scene, and the checked handles that refer to it.

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

/// Identity of a live object: a slot and the generation that was current when it was made.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

/// Scene objects and components. Never copied; owned by their scene (objects) or object (components).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Stable for the object's lifetime; never reused while any handle could still see the object.
    ObjectId id() const { return id_; }
    /// A positive number unique among live objects (the slot index plus one).
    int GetInstanceID() const { return static_cast<int>(id_.index) + 1; }

    /// The live object for `id`, or null once it has been destroyed.
    static Object* Resolve(ObjectId id);

    /// Schedules destruction at the end of the frame (or after `delay` seconds of scaled time).
    /// A game object takes its children and components with it.
    static void Destroy(Object* object, float delay = 0.0f);
    /// Keeps a root object (and its children) when a new scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    /// True once Destroy has been called; the object still reads as present until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

private:
    friend class Scene;
    friend class Engine;
    ObjectId id_;
    bool destroyRequested_ = false;
};

/// A checked reference: reads as null once its object has been destroyed. Copyable and cheap.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit, like a pointer
        if (object) id_ = static_cast<const Object*>(object)->id();
    }
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}  // NOLINT

    /// The object, or null if absent or destroyed.
    T* get() const { return id_.generation == 0 ? nullptr : static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: lets a Ref pass where a pointer is expected

    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

private:
    ObjectId id_;
};

template <typename T, typename U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
    return static_cast<const void*>(a.get()) == static_cast<const void*>(b.get());
}
template <typename T>
bool operator==(const Ref<T>& a, std::nullptr_t) {
    return a.get() == nullptr;
}

}  // namespace engine
