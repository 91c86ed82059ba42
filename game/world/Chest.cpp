/*
 * Takes a chest from closed to opened to paid, governed by the opened flag. OpenChest sets the
 * flag and schedules GetReward after the clip length read in Awake; GetReward settles the type,
 * and SetReward pays coins through GameManager or an item through BagModel. RefreshChestPos goes
 * through CloseLid, which cancels a pending payment and clears the flag, so the chest can be
 * opened again.
 */
#include "Chest.h"

#include <memory>
#include <random>

#include "engine/anim/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/core/AudioManager.h"
#include "game/service/GameManager.h"
#include "game/state/BagItem.h"
#include "game/ui/BagModel.h"
#include "game/ui/TipsModel.h"

namespace game {

namespace {

void ShowTip(const std::string& text) {
    if (TipsModel* tips = TipsModel::Instance()) tips->ShowSuccessPanel(text);
}

// One generator shared by all chests, created at first use. Until SeedPlaces is called it runs
// from the engine's default seed.
std::mt19937_64& PlaceGenerator() {
    static std::mt19937_64 generator{engine::Random::kDefaultSeed};
    return generator;
}

void AddToBag(BagItemType type, int configIdx, bool canMerge, int num) {
    if (BagModel* bag = BagModel::Instance())
        bag->AddBagItem(std::make_shared<BagItem>(type, configIdx, canMerge), num);
    else
        engine::Debug::LogError("场景中没有 BagModel：宝箱奖励 {0} 放不进背包", configIdx);
}

}  // namespace

void Chest::Describe(engine::Fields<Chest>& f) {
    Behaviour::Describe(f);
    f.Field("isRandomRewardType", &Chest::isRandomRewardType);
    f.Field("rewardType", &Chest::rewardType);
    f.Field("isFixedPos", &Chest::isFixedPos);
    f.Field("refreshPoints", &Chest::refreshPoints);
    f.Field("eggType", &Chest::eggType);
    f.Field("animationName", &Chest::animationName);
}

void Chest::SeedPlaces(uint64_t seed) { PlaceGenerator().seed(seed); }

void Chest::Awake() {
    anim = GetComponentInChildren<engine::Animation>();
    // Without an Animation animLength stays 0, so the reward is scheduled with no delay.
    if (engine::Animation* a = anim.get())
        animLength = a->GetClipLength(animationName);
    else
        engine::Debug::LogError("宝箱 {0} 没有 Animation：打开时没有动画", name());
}

void Chest::CloseLid() {
    if (!opened) return;  // never opened since the last refresh: the lid is down
    CancelInvoke();       // a restart during the opening cancels its payment with it
    // Cleared before the animation checks, so a chest without a usable clip can be opened again
    // too.
    opened = false;
    engine::Animation* a = anim.get();
    if (!a || !a->GetClip(animationName)) return;
    // The opening's first frame is the closed lid.
    a->Play(animationName);
    // A step of zero applies that first frame before Stop ends the clip.
    a->Step(0.0f);
    a->Stop();
}

void Chest::RefreshChestPos() {
    CloseLid();
    if (isFixedPos) return;
    if (refreshPoints.empty()) {
        engine::Debug::LogWarning("宝箱 {0} 没有刷新点：留在原处", name());
        return;
    }
    // Both bounds are inclusive, hence the minus one: three points give 0 to 2. The empty list has
    // to be ruled out first, since it would give an upper bound of -1.
    std::uniform_int_distribution<int> place(0, static_cast<int>(refreshPoints.size()) - 1);
    const int pick = place(PlaceGenerator());
    engine::Transform* point = refreshPoints[static_cast<size_t>(pick)].get();
    // An empty slot in the list leaves the chest where it stands.
    if (!point) return;
    transform()->SetPositionAndRotation(point->position(), point->rotation());
}

void Chest::OpenChest() {
    if (opened) return;  // one payment per opening
    // Set before the delay starts, so a second tap during the animation cannot schedule a second
    // reward.
    opened = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::拾取);
    if (engine::Animation* a = anim.get()) a->Play(animationName);
    // The callback holds an engine Ref and looks the chest up again when it fires, so a chest
    // destroyed during the delay pays nothing.
    Invoke([self = engine::Ref<Chest>(this)] {
        if (Chest* chest = self.get()) chest->GetReward();
    }, animLength);
}

void Chest::GetReward() {
    if (!isRandomRewardType) {
        SetReward(rewardType);
        return;
    }
    // The drawn number is cast straight to RewardType, so this range and the enum's values must
    // change together.
    SetReward(static_cast<RewardType>(engine::Random::Range(0, 3)));
}

void Chest::SetReward(RewardType type) {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        engine::Debug::LogError("场景中没有 GameManager：宝箱 {0} 无法发放奖励", name());
        return;
    }
    switch (type) {
        case RewardType::金币:
            gm->AddCoin(coinNum);
            ShowTip(engine::Debug::Format("获得金币x{0}", coinNum));
            return;
        case RewardType::道具: {
            const int count = static_cast<int>(gm->GetAllPropConfig().size());
            // With no rows there is no index to draw. The coin case never redirects, so this
            // nested call ends there.
            if (count == 0) {
                engine::Debug::LogError("道具表为空：宝箱 {0} 改发金币", name());
                SetReward(RewardType::金币);
                return;
            }
            const int idx = engine::Random::Range(0, count);
            // Props are added as mergeable with propNum pieces, while an egg goes in as a single
            // item that does not merge.
            AddToBag(BagItemType::Prop, idx, true, propNum);
            ShowTip(engine::Debug::Format("获得{0}x{1}", gm->GetPropConfigInfoByIndex(idx)->propName, propNum));
            return;
        }
        case RewardType::宠物蛋: {
            const int idx = gm->GetRandowmEgg(eggType);
            if (idx < 0) {  // logged by the draw; the opening still pays
                SetReward(RewardType::金币);
                return;
            }
            AddToBag(BagItemType::Egg, idx, false, 1);
            ShowTip(engine::Debug::Format("获得{0}宠物蛋x1", EggTypeName(eggType)));
            return;
        }
    }
}

}  // namespace game
