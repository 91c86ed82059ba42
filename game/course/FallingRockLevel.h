#pragma once
// Drops a rock from the pool every few seconds, never twice in a row at the same point.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

/// Every `generateCD` seconds (plus one frame) takes a rock (pool kind 落石) and places it at one
/// of `generateRockPoints`, drawn at random but never the one used last. The first rock falls on
/// the second frame. Runs for as long as it is active.
class FallingRockLevel : public engine::Behaviour {
public:
    /// Where rocks appear (scene-set).
    std::vector<engine::Ref<engine::Transform>> generateRockPoints;
    /// Seconds between rocks (scene-set).
    float generateCD = 0;

    void Start() override;
    void Update() override;

    /// Index of the point the last rock fell from, -1 before the first.
    int LastIndex() const { return lastIdx; }

    static void Describe(engine::Fields<FallingRockLevel>& f) {
        Behaviour::Describe(f);
        f.Field("generateRockPoints", &FallingRockLevel::generateRockPoints)
            .Field("generateCD", &FallingRockLevel::generateCD);
    }

private:
    void DropRock();

    float timer = 0;
    int lastIdx = -1;
};

}  // namespace game
