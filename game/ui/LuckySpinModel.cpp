#include "LuckySpinModel.h"

#include "BagModel.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/platform/TapAD.h"
#include "game/service/GameManager.h"

namespace game {

void LuckySpinModel::Describe(engine::Fields<LuckySpinModel>& f) {
    Behaviour::Describe(f);
    f.Field("rotateSpeedAnimCurve", &LuckySpinModel::rotateSpeedAnimCurve);
    f.Field("rotateMaxAngleNum", &LuckySpinModel::rotateMaxAngleNum);
    f.Field("rotateMinAngleNum", &LuckySpinModel::rotateMinAngleNum);
    f.Field("rotateTime", &LuckySpinModel::rotateTime);
    f.Field("gridProbability", &LuckySpinModel::gridProbability);
    f.Field("gridSprites", &LuckySpinModel::gridSprites);
    f.Field("gridNums", &LuckySpinModel::gridNums);
}

void LuckySpinModel::ShowPanel() {
    // A spin still turning owns its list: its end hands out exactly these prizes.
    if (!isRotating) rewardList.clear();
    if (LuckySpinPanel* p = panel.get()) p->Show();
    if (TapAD* ads = TapAD::Instance()) ads->ShowInterstitialAd();
}

void LuckySpinModel::HidePanel() {
    if (LuckySpinPanel* p = panel.get()) p->Hide();
}

int LuckySpinModel::GetRandomRewardIndex() const {
    const float r = engine::Random::Range(0.0f, 1.0f);
    float sum = 0;
    for (size_t i = 0; i < gridProbability.size(); ++i) {
        sum += gridProbability[i];
        if (r <= sum) return static_cast<int>(i);
    }
    return 0;
}

void LuckySpinModel::StartRotateLuckySpine(int pullCount) {
    LuckySpinPanel* p = panel.get();
    if (isRotating || !p || pullCount < 1) return;
    isRotating = true;
    rewardList.clear();
    for (int i = 0; i < pullCount; ++i) rewardList.push_back(GetRandomRewardIndex());
    // The prizes go into the record now, with the tickets just spent, so both reach the save of
    // this frame: a quit while the wheel turns must not lose the tickets without their prizes.
    const std::vector<int> rewards = rewardList;  // a prize's own calls must not change the walk
    for (int sector : rewards) SendReward(sector);
    const int targetIndex = rewardList.front();
    const int extraRound = rotateMaxAngleNum > rotateMinAngleNum
                               ? engine::Random::Range(rotateMinAngleNum, rotateMaxAngleNum)
                               : rotateMinAngleNum;
    targetAngle = p->CalculateTargetAngle(targetIndex, extraRound);
    p->StartRotateLuckySpine(targetAngle, rotateTime, rotateSpeedAnimCurve, [this] { OnRotateComplete(); });
}

void LuckySpinModel::OnRotateComplete() {
    isRotating = false;
    if (rewardList.empty()) return;
    auto spriteOf = [this](int sector) {
        return sector >= 0 && sector < static_cast<int>(gridSprites.size()) ? gridSprites[sector] : nullptr;
    };
    auto numOf = [this](int sector) {
        return sector >= 0 && sector < static_cast<int>(gridNums.size()) ? gridNums[sector] : 0;
    };
    if (LuckySpinPanel* p = panel.get()) {
        if (rewardList.size() == 10) {
            std::vector<std::shared_ptr<engine::Sprite>> sprites;
            std::vector<int> nums;
            for (int sector : rewardList) {
                sprites.push_back(spriteOf(sector));
                nums.push_back(numOf(sector));
            }
            p->ShowTenPullResultPanel(sprites, nums);
        } else {
            p->ShowSinglePullResultPanel(spriteOf(rewardList.front()), numOf(rewardList.front()));
        }
    }
    if (GameManager* gm = GameManager::Instance()) gm->VibrateShort();
}

void LuckySpinModel::SendReward(int selectedIdx) {
    GameManager* gm = GameManager::Instance();
    BagModel* bag = BagModel::Instance();
    if (!gm) return;
    switch (selectedIdx) {
        case 0:
            if (bag)
                bag->AddBagItem(
                    std::make_shared<BagItem>(BagItemType::Egg, gm->GetRandowmEgg(GameManager::EggType::神话), false),
                    1);
            break;
        case 1:
            if (bag) bag->AddBagItem(std::make_shared<BagItem>(BagItemType::Prop, BagModel::lotteryTicketIdx, true), 1);
            break;
        case 2:
            if (bag)
                bag->AddBagItem(
                    std::make_shared<BagItem>(BagItemType::Egg, gm->GetRandowmEgg(GameManager::EggType::传说), false),
                    1);
            break;
        case 3:
            if (bag) bag->AddBagItem(std::make_shared<BagItem>(BagItemType::Prop, BagModel::reviveCouponIdx, true), 1);
            break;
        case 4:
            // An owned wing is not owned twice; a new one is saved like every other prize.
            if (!gm->IsHaveWing(4)) {
                gm->AddWing(4);
                gm->SaveGameDataEvent.Invoke();
            }
            break;
        case 5:
            gm->AddCoin(200);
            break;
        default:
            engine::Debug::LogWarning("转盘格子 {0} 没有奖励", selectedIdx);
            break;
    }
}

}  // namespace game
