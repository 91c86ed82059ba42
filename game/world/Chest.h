#pragma once
// A treasure chest along the course: a tap opens it, and once its lid is open it pays coins, an
// egg or a prop. It stays open (and pays no more) until its next refresh, which closes it and may
// move it to another of its places.

#include <cstdint>
#include <string>
#include <vector>

#include "RewardType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/state/EggType.h"

namespace engine {
class Animation;
class Transform;
}  // namespace engine

namespace game {

/// On the chest's root, with its collider on the chest layer and an Animation holding the opening clip.
class Chest : public engine::Behaviour {
public:
    /// Draw the reward type at every opening.
    bool isRandomRewardType = false;
    RewardType rewardType = RewardType::金币;
    /// The chest never moves.
    bool isFixedPos = false;
    /// Possible places (position and rotation).
    std::vector<engine::Ref<engine::Transform>> refreshPoints;
    /// Rarity of an egg reward.
    EggType eggType = EggType::普通;
    std::string animationName = "Open";
    int coinNum = 100;
    int propNum = 1;
    /// Found at creation; its clip's length is the delay before the reward.
    engine::Ref<engine::Animation> anim;
    float animLength = 0.0f;

    /// Finds the animation and reads the opening clip's length.
    void Awake() override;
    /// Closes the lid and, unless fixed, stands on a random one of refreshPoints. Called by
    /// GameManager at start-up and when the character restarts from the spawn portal.
    void RefreshChestPos();
    /// A tap: the 拾取 sound, the opening animation, the reward after animLength. Ignored while
    /// opening and once open, until the next refresh.
    void OpenChest();
    /// The reward of one opening: rewardType, or a random type when isRandomRewardType.
    void GetReward();
    /// Pays `type` and announces it through the tips panel.
    void SetReward(RewardType type);
    /// Opening or open: a tap pays nothing.
    bool IsOpened() const { return opened; }
    /// Restarts the places' own sequence (GameManager at creation, from the run's seed). The places
    /// are drawn apart from the engine's sequence, so a restart's moves leave the course's hazards
    /// and runners with the same draws as without chests.
    static void SeedPlaces(uint64_t seed);

    static void Describe(engine::Fields<Chest>& f);

private:
    void CloseLid();
    bool opened = false;
};

}  // namespace game
