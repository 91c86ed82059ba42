#pragma once
// One registered instance per scene-service type, reachable from anywhere through Instance().

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

/// Base of the game's scene services and UI models; T is the deriving class itself.
/// The first instance of T to run its creation step is registered; a later duplicate destroys
/// its whole scene object (at the end of the frame). A deriving class that overrides Awake calls
/// BaseSingleton<T>::Awake() first.
///
/// The registration lasts as long as the registered instance: when that instance is destroyed
/// (its scene ends, or the engine that ran it is gone) the type reads as never created, so the
/// next scene or engine run starts clean and finds its own objects by scene search again.
template <typename T>
class BaseSingleton : public engine::Behaviour {
public:
    /// The registered instance, or null. Before any instance of T has run its creation step this
    /// searches the loaded scenes for a T, inactive objects included, and keeps what it finds.
    static T* Instance() {
        if (!isAwake) instance = engine::GameObject::FindObjectOfType<T>(true);
        return instance.get();
    }

    /// True once an instance of T has run its creation step in the current run.
    static bool IsAwake() { return isAwake; }

    /// Registration: the first instance wins; a different later one removes its whole object.
    void Awake() override {
        if (!instance) {
            instance = static_cast<T*>(this);
        } else if (instance.get() != static_cast<T*>(this)) {
            engine::Object::Destroy(gameObject());
        }
        isAwake = true;
    }

    ~BaseSingleton() override {
        // Compared by id: the handle no longer resolves while the object is being torn down.
        if (instance.id() == id()) {
            instance.reset();
            isAwake = false;
        }
    }

private:
    static inline engine::Ref<T> instance;
    static inline bool isAwake = false;
};

}  // namespace game
