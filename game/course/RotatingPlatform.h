#pragma once
// A spinning platform that carries the player standing on it.

#include "AutoRotate.h"

namespace game {

class MyCharacterController;

/// Spins like every AutoRotate. While the player touches it, the player's outSideSpeed is the
/// platform's surface velocity under the player (rotSpeed × the horizontal offset from the
/// platform's centre); when the contact ends (a jump off, a fall) it is set back to zero. One
/// character at a time; NPC runners are not carried.
class RotatingPlatform : public AutoRotate {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    /// Leaves no speed behind on a character still remembered when the platform goes away.
    void OnDisable() override;

    /// The player on the platform, or null.
    MyCharacterController* Character() const;

    static void Describe(engine::Fields<RotatingPlatform>& f) { AutoRotate::Describe(f); }

private:
    engine::Ref<MyCharacterController> character;
};

}  // namespace game
