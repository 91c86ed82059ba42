#pragma once
// The HUD's model: the sink into which the game-state service, the character and the checkpoint
// doors push new values, and the per-frame poll of the two prop timers.

#include <unordered_map>

#include "MainUIHUDPanel.h"
#include "Model.h"
#include "game/state/StateEvents.h"

namespace game {

/// Scene singleton, reached through MainUIHUDModel::Instance(). Shows its panel on its first
/// frame; the HUD is never hidden by game code.
class MainUIHUDModel : public Model<MainUIHUDModel, MainUIHUDPanel> {
public:
    /// NPC character-configuration index → that NPC's avatar index; emptied by ShowLevelProgerss.
    std::unordered_map<int, int> npcAvatorDic;
    /// Whole seconds of the two props last sent to the panel.
    int lastEnergyPropTime = -999;
    int lastSpeedAddTime = -999;

    /// Subscribes InitPropNum to GameManager::InitGameDataEvent, the level progress to its
    /// LevelStartedEvent, and the coins, counters and jump figure to the rules' events.
    void OnEnable() override;
    void OnDisable() override;
    /// First frame: shows the panel.
    void Start() override;
    /// Polls the stamina and speed prop timers; a change of their whole seconds updates the badges.
    void Update() override;

    /// Shows the panel again (nothing when it is open or opening).
    void ShowPanel();
    /// The character's displayed speed (characterSpeedUINum).
    void UpdateCharacterSpeedTxt(float val);
    /// The sum of the wing and pet jump bonuses.
    void UpdateCharacterJumpTxt(float val);
    /// The current stamina.
    void UpdateCharacterEnergy(float val);
    /// The maximum stamina; shown truncated toward zero.
    void UpdateMaxEnergy(float val);
    /// The new coin total and the change (negative for a spend; 0 shows no hint).
    void UpdateCoinTxt(int sum, int addNum);
    void UpdateReviveCouponTxt(int val);
    void UpdateLotteryTicket(int val);
    /// Forwarders to the panel's badges.
    void ShowEnergyPropObj(int time);
    void ShowSpeedAddPropObj(int time);
    /// One marker per checkpoint door (start-up, before any NPC spawns), then an empty avatar map.
    void ShowLevelProgerss();
    /// An avatar for a spawned NPC: `npcConfigIdx` its skin, `idx` its place in the NPC list.
    void GenerateNPCAvator(int npcConfigIdx, int idx);
    /// -1 at start-up; a door's index when the player passes it.
    void UpdatePlayerLevelProgress(int checkPointIdx);
    /// An NPC (by skin index) reached door `checkPointIdx`, or -1 for the start of the bar.
    void UpdateNPCLevelProgress(int configIdx, int checkPointIdx);
    /// Shows or hides an NPC's avatar (by skin index): the runners are made while the scene starts
    /// and each avatar shows when its runner sets off.
    void ShowNPCAvator(int configIdx, bool shown);
    /// The counts at start-up (InitGameDataEvent): coins, coupons, tickets, without a coin hint.
    void InitPropNum();

private:
    void OnCounterChanged(RecordCounter counter, int value);
    void OnLevelStarted();
    void OnNPCMade(int configIdx, int idx);
    void OnNPCSetOff(int configIdx, int doorIdx);
    /// The avatar index of the NPC wearing skin `configIdx`, or -1 (logged) when it has none.
    int AvatorIndexOf(int configIdx) const;
};

}  // namespace game
