#pragma once
// The world panel: travel to the main world, or spend one of today's challenge entries to enter
// the challenge world.

#include "Panel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/WorldType.h"

namespace game {

/// Refilled at every opening (WorldModel::Show); it has no state of its own.
class WorldPanel : public Panel {
public:
    /// Usable only outside the main world.
    engine::Ref<engine::Button> mainWorldBtn;
    /// Usable only outside the challenge world.
    engine::Ref<engine::Button> challengeBtn;
    /// "今日次数{0}/{1}": entries left today and entries per day.
    engine::Ref<engine::Text> challengeTxt;
    engine::Ref<engine::Button> closeBtn;

    /// The two world buttons by `worldType`, the entries label.
    void Init(WorldType worldType);
    /// GameManager::TransportMainWorld, then hides.
    void MainWorldBtnEvent();
    /// Spends an entry and enters the challenge world, then hides; with none left the tip
    /// "今日挑战次数不足" and the panel stays.
    void ChallengeBtnEvent();
    /// Hides the panel.
    void OnClickCloseBtnEvent();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<WorldPanel>& f);
};

}  // namespace game
