#pragma once
// A floor tile that fades away a moment after the player steps on it and comes back after a pause.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

namespace game {

/// On a floor tile with a renderer (transparent material honouring "_BaseColor" alpha) and a
/// collider. The player's first contact starts one cycle: fading (changeTime, still solid) → gone
/// (emptyTime, not solid) → reappearing (changeTime, solid from its start) → visible. Contacts
/// during the cycle start nothing; NPC runners never start it.
class AutoDisplayGround : public engine::Behaviour {
public:
    /// Duration of the fade-out and of the fade-in, seconds (scene-set).
    float changeTime = 1.0f;
    /// Seconds the tile stays gone.
    float emptyTime = 1.0f;
    /// Fade clock: changeTime = fully visible, 0 = gone.
    float timer = 0.0f;

    /// Takes the renderer and collider of the tile and creates the colour block.
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// Switched off mid-cycle the routines are gone: the tile comes back whole and solid, ready
    /// for the next step on it.
    void OnDisable() override;

    bool IsFadingOut() const { return static_cast<bool>(fadeOut_); }
    bool IsFadingIn() const { return static_cast<bool>(fadeIn_); }
    /// Alpha last written to the tile's colour (1 before the first cycle).
    float alpha() const { return alpha_; }

    static void Describe(engine::Fields<AutoDisplayGround>& f);

private:
    engine::Routine FadeOut();
    engine::Routine FadeIn();
    void ApplyAlpha(float alpha);

    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Collider> coll;
    engine::MaterialPropertyBlock groundBlock;
    engine::Coroutine fadeOut_;
    engine::Coroutine fadeIn_;
    bool fadeInDone_ = false;
    float alpha_ = 1.0f;
};

}  // namespace game
