#pragma once
// The runners (not the player) a carrier has on board, and handing them its velocity.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/player/ICarried.h"

namespace game {

/// Kept by the boat and the rotating platforms. Storage for kSlots riders is made at creation, so
/// boarding during play allocates nothing until more ride at once.
class CarriedRiders {
public:
    static constexpr size_t kSlots = 64;

    CarriedRiders() { riders.reserve(kSlots); }

    /// The rider on `hit` (its ICarried), added once however many of its colliders touch; null when
    /// `hit` carries none.
    ICarried* Board(engine::GameObject* hit);
    /// `hit`'s rider gets its external speed back to zero and leaves; false when `hit` carries none.
    bool Leave(engine::GameObject* hit);
    /// Every rider still there, with `speedOf(rider, riderPosition)` as its external speed.
    template <typename F>
    void Carry(F&& speedOf) {
        for (const engine::Ref<engine::Component>& ref : riders)
            if (engine::Component* c = ref.get()) dynamic_cast<ICarried*>(c)->SetOutSideSpeed(speedOf(c->transform()->position()));
    }
    /// Everyone gets zero and leaves (the carrier goes away).
    void Clear();
    size_t Count() const { return riders.size(); }

private:
    std::vector<engine::Ref<engine::Component>> riders;
};

}  // namespace game
