#pragma once
// A spinning platform that carries the player and the NPC runners standing on it.

#include "AutoRotate.h"
#include "CarriedRiders.h"

namespace game {

class MyCharacterController;

/// Spins like every AutoRotate. While the player touches it, the player's outSideSpeed is the
/// platform's surface velocity under the player (rotSpeed × the horizontal offset from the
/// platform's centre); when the contact ends (a jump off, a fall) it is set back to zero. One
/// player at a time; NPC runners (through ICarried) get their own surface velocity the same way.
class RotatingPlatform : public AutoRotate {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    /// Leaves no speed behind on anyone still remembered when the platform goes away.
    void OnDisable() override;

    /// The player on the platform, or null.
    MyCharacterController* Character() const;
    /// NPC runners on the platform.
    size_t RunnerCount() const { return runners.Count(); }

    static void Describe(engine::Fields<RotatingPlatform>& f) { AutoRotate::Describe(f); }

private:
    /// The surface velocity at `position`.
    engine::Vector3 SurfaceSpeedAt(const engine::Vector3& position) const;

    engine::Ref<MyCharacterController> character;
    CarriedRiders runners;
};

}  // namespace game
