#pragma once
// The start scene's stand-in until the login and compliance start-up exists: it loads one build
// index on its first frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace game {

/// Placeholder for the login flow. Requests the load of `buildIndex` (the game scene) in Start;
/// the engine performs it at the end of that frame.
class LoadSceneOnStart : public engine::Behaviour {
public:
    /// Build index to load (scene-set; 1 is the game scene).
    int buildIndex = 1;

    void Start() override;

    static void Describe(engine::Fields<LoadSceneOnStart>& f);
};

}  // namespace game
