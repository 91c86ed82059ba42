#pragma once
// The death screen: back to the start, revival with a coupon or by a rewarded advertisement in the
// main world; only the way back to the main world in the challenge world.

#include "Panel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/WorldType.h"

namespace game {

class CharacterDiePanel : public Panel {
public:
    /// Return to the spawn portal (main world).
    engine::Ref<engine::Button> backHomeBtn;
    /// Revive with one coupon (main world, not in advertisement mode).
    engine::Ref<engine::Button> reviveBtn;
    /// Revive by a rewarded advertisement (main world, no coupon and more than 180 s of play).
    engine::Ref<engine::Button> adReviveBtn;
    /// Return to the main world (challenge world).
    engine::Ref<engine::Button> backMainWorldBtn;
    /// Look only: the coupon count on the revive button ("x{0}") and the line under the title.
    engine::Ref<engine::Text> couponNumTxt;
    engine::Ref<engine::Text> infoTxt;

    /// Play time, in whole seconds, above which a player without coupons is offered the advertisement.
    static constexpr int adReviveOnlineSeconds = 180;

    CharacterDiePanel() { animDuration = 0.3f; }

    /// Chooses the visible buttons from the world, the coupon count and the play time now.
    void Init(WorldType worldType);
    /// Room in the labels for their longest texts.
    void Prepare() override;
    /// ReStartCharacter(), then hide.
    void BackHomeBtnEvent();
    /// One coupon: revives when it is spent, else the tip "复活券不足" and the panel stays.
    void RevertiveBtnEvent();
    /// Shows the rewarded advertisement with Revive as its reward action; the panel stays.
    void AdReviveBtnEvent();
    /// TransportMainWorld(), then ReStartCharacter(), then hide.
    void BackMainWorldBtnEvent();
    /// ReviveCharacter() at the current checkpoint, then hide. Does nothing once the character is
    /// no longer dead (a late advertisement reward after a restart).
    void Revive();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<CharacterDiePanel>& f);
};

}  // namespace game
