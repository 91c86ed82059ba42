#pragma once
// A boat shuttling between two end markers, turning on the spot at each end, carrying its riders.

#include <span>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "CarriedRiders.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class MyCharacterController;

/// On a dynamic Rigidbody that must not tip, sink or be pushed (rotation and height frozen, heavy,
/// no gravity: the prefab's settings). Every physics step it tests the axis `useLimitAxis` against
/// the two end markers and, heading to an end it has reached or passed, starts the turn-around:
/// it stops, turns 180° by 100 × the physics step in degrees each frame (2° at 0.02 s) and
/// cruises back. A turn is never started while one runs, so an overshoot turns it once. Riders touching it
/// (the player, NPC runners through ICarried) get its velocity as their external speed; leaving
/// the boat (a jump off) sets theirs back to zero.
class Boat : public engine::Behaviour {
public:
    enum class UseLimitAxis { X = 0, Y = 1, Z = 2 };

    /// The low and the high end along the axis (scene-set).
    engine::Ref<engine::Transform> mnPos;
    engine::Ref<engine::Transform> mxPos;
    /// Cruising speed, m/s (scene-set).
    float moveSpeed = 0;
    /// The world axis the ends are tested on (scene-set).
    UseLimitAxis useLimitAxis = UseLimitAxis::X;
    /// The boat cruises; the scene sets the starting value, the turn-around clears and sets it.
    bool canMove = false;

    void Awake() override;
    /// End test, then Move().
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    /// Riders keep no speed from a boat that goes away; a turn stopped by deactivation is forgotten.
    void OnDisable() override;

    /// If canMove: velocity ← forward × moveSpeed.
    void Move();
    /// canMove ← false, velocity ← zero.
    void StopMove();
    /// Starts the turn-around when none runs and the boat has reached the end it heads to.
    void JudgeTurnAround(float curVal, float mnVal, float mxVal, bool dirIsLeft);
    /// The turn-around routine (one step per frame).
    engine::Routine TurnAround();

    /// A turn-around is running.
    bool IsTurning() const { return static_cast<bool>(turnHandle); }
    /// The player on board, or null.
    MyCharacterController* BoatCharacter() const;
    /// NPC runners on board.
    size_t NpcCount() const { return npcControllerList.Count(); }

    static void Describe(engine::Fields<Boat>& f);

private:
    engine::Ref<engine::Rigidbody> rb;
    engine::Coroutine turnHandle;
    engine::Ref<MyCharacterController> boatCharacter;
    /// The runners on board (their NPCController, through ICarried).
    CarriedRiders npcControllerList;
};

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::Boat::UseLimitAxis> {
    static std::span<const std::pair<game::Boat::UseLimitAxis, const char*>> Get() {
        static constexpr std::pair<game::Boat::UseLimitAxis, const char*> kNames[] = {
            {game::Boat::UseLimitAxis::X, "X"}, {game::Boat::UseLimitAxis::Y, "Y"}, {game::Boat::UseLimitAxis::Z, "Z"}};
        return kNames;
    }
};

}  // namespace engine
