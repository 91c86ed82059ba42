#pragma once
// The lucky spin's logic: the weighted draw, the spin's total rotation and the prizes.

#include <memory>
#include <vector>

#include "LuckySpinPanel.h"
#include "Model.h"
#include "engine/core/AnimationCurve.h"
#include "engine/render/Sprite.h"

namespace game {

/// Six sectors, drawn by `gridProbability` before the wheel moves; the prizes are handed out when
/// the spin ends. Opens from the main menu and from the bag's use button on a ticket.
class LuckySpinModel : public Model<LuckySpinModel, LuckySpinPanel> {
public:
    /// Elapsed fraction of the spin time → fraction of the total rotation (scene-set).
    engine::AnimationCurve rotateSpeedAnimCurve;
    /// Extra whole turns: rotateMinAngleNum ≤ n < rotateMaxAngleNum (scene-set).
    int rotateMaxAngleNum = 0;
    int rotateMinAngleNum = 0;
    /// Seconds a spin takes (scene-set).
    float rotateTime = 0;
    /// Chance of each sector, in sector order (scene-set).
    std::vector<float> gridProbability;
    /// Picture and shown count of each sector's prize (scene-set).
    std::vector<std::shared_ptr<engine::Sprite>> gridSprites;
    std::vector<int> gridNums;
    /// Total rotation of the spin running or last run, degrees.
    float targetAngle = 0;
    /// From a paid pull until the wheel has shown its result.
    bool isRotating = false;
    /// Sectors drawn for the current pull, in drawing order.
    std::vector<int> rewardList;

    /// New reward list (kept while a spin runs), show the panel, ask for an interstitial.
    void ShowPanel();
    void HidePanel();
    /// Draws `pullCount` sectors, hands out their prizes in drawing order (the same save as the
    /// tickets) and starts the spin towards the first; nothing while one runs.
    void StartRotateLuckySpine(int pullCount);
    /// One weighted draw; 0 when the chances add up to less than the random value.
    int GetRandomRewardIndex() const;
    /// End of the spin: the result view of the prizes already handed out, then a short vibration.
    void OnRotateComplete();
    /// Hands out one sector's prize (nothing for an index outside 0..5).
    void SendReward(int selectedIdx);

    static void Describe(engine::Fields<LuckySpinModel>& f);
};

}  // namespace game
