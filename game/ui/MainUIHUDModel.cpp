#include "MainUIHUDModel.h"

#include <cmath>
#include <limits>

#include "GameStateReader.h"
#include "engine/core/Debug.h"
#include "game/service/GameManager.h"

namespace game {

namespace {
/// Toward zero, like a cast, but defined for every float (NaN reads 0, the ends saturate).
int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
}  // namespace

void MainUIHUDModel::OnEnable() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->InitGameDataEvent.Add(this, &MainUIHUDModel::InitPropNum);
    gm->LevelStartedEvent.Add(this, &MainUIHUDModel::OnLevelStarted);
    gm->NPCMadeEvent.Add(this, &MainUIHUDModel::OnNPCMade);
    gm->NPCSetOffEvent.Add(this, &MainUIHUDModel::OnNPCSetOff);
    gm->events.CoinsChangedEvent.Add(this, &MainUIHUDModel::UpdateCoinTxt);
    gm->events.CounterChangedEvent.Add(this, &MainUIHUDModel::OnCounterChanged);
    gm->events.JumpBuffChangedEvent.Add(this, &MainUIHUDModel::UpdateCharacterJumpTxt);
}

void MainUIHUDModel::OnDisable() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->InitGameDataEvent.Remove(this, &MainUIHUDModel::InitPropNum);
    gm->LevelStartedEvent.Remove(this, &MainUIHUDModel::OnLevelStarted);
    gm->NPCMadeEvent.Remove(this, &MainUIHUDModel::OnNPCMade);
    gm->NPCSetOffEvent.Remove(this, &MainUIHUDModel::OnNPCSetOff);
    gm->events.CoinsChangedEvent.Remove(this, &MainUIHUDModel::UpdateCoinTxt);
    gm->events.CounterChangedEvent.Remove(this, &MainUIHUDModel::OnCounterChanged);
    gm->events.JumpBuffChangedEvent.Remove(this, &MainUIHUDModel::UpdateCharacterJumpTxt);
}

void MainUIHUDModel::OnCounterChanged(RecordCounter counter, int value) {
    switch (counter) {
        case RecordCounter::ReviveCoupon: UpdateReviveCouponTxt(value); break;
        case RecordCounter::LotteryTicket: UpdateLotteryTicket(value); break;
    }
}

void MainUIHUDModel::OnLevelStarted() {
    ShowLevelProgerss();
    UpdatePlayerLevelProgress(-1);
}

void MainUIHUDModel::OnNPCMade(int configIdx, int idx) {
    GenerateNPCAvator(configIdx, idx);
    ShowNPCAvator(configIdx, false);
}

void MainUIHUDModel::OnNPCSetOff(int configIdx, int doorIdx) {
    ShowNPCAvator(configIdx, true);
    UpdateNPCLevelProgress(configIdx, doorIdx);
}

void MainUIHUDModel::Start() { ShowPanel(); }

void MainUIHUDModel::Update() {
    MainUIHUDPanel* p = panel.get();
    if (!p) return;
    const int energyTime = TruncateToInt(GameStateReader::EnergyPropRemainTime());
    if (energyTime != lastEnergyPropTime) {
        lastEnergyPropTime = energyTime;
        p->ShowEnergyPropObj(energyTime);
    }
    const int speedTime = TruncateToInt(GameStateReader::SpeedAddPropRemainTime());
    if (speedTime != lastSpeedAddTime) {
        lastSpeedAddTime = speedTime;
        p->ShowSpeedAddPropObj(speedTime);
    }
}

void MainUIHUDModel::ShowPanel() {
    if (MainUIHUDPanel* p = panel.get()) p->Show();
}

void MainUIHUDModel::UpdateCharacterSpeedTxt(float val) {
    if (MainUIHUDPanel* p = panel.get()) p->UpdateCharacterSpeedTxt(val);
}

void MainUIHUDModel::UpdateCharacterJumpTxt(float val) {
    if (MainUIHUDPanel* p = panel.get()) p->UpdateCharacterJumpTxt(val);
}

void MainUIHUDModel::UpdateCharacterEnergy(float val) {
    if (MainUIHUDPanel* p = panel.get()) p->UpdateCharacterEnergy(val);
}

void MainUIHUDModel::UpdateMaxEnergy(float val) {
    if (MainUIHUDPanel* p = panel.get()) p->UpdateMaxEnergy(TruncateToInt(val));
}

void MainUIHUDModel::UpdateCoinTxt(int sum, int addNum) {
    if (MainUIHUDPanel* p = panel.get()) p->UpdateCoinTxt(sum, addNum);
}

void MainUIHUDModel::UpdateReviveCouponTxt(int val) {
    if (MainUIHUDPanel* p = panel.get()) p->UpdateReviveCouponTxt(val);
}

void MainUIHUDModel::UpdateLotteryTicket(int val) {
    if (MainUIHUDPanel* p = panel.get()) p->UpdateLotteryTicketTxt(val);
}

void MainUIHUDModel::ShowEnergyPropObj(int time) {
    if (MainUIHUDPanel* p = panel.get()) p->ShowEnergyPropObj(time);
}

void MainUIHUDModel::ShowSpeedAddPropObj(int time) {
    if (MainUIHUDPanel* p = panel.get()) p->ShowSpeedAddPropObj(time);
}

void MainUIHUDModel::ShowLevelProgerss() {
    if (MainUIHUDPanel* p = panel.get()) p->ShowLevelProgerss(GameStateReader::AllCheckPointNum());
    npcAvatorDic.clear();
}

void MainUIHUDModel::GenerateNPCAvator(int npcConfigIdx, int idx) {
    npcAvatorDic[npcConfigIdx] = idx;
    if (MainUIHUDPanel* p = panel.get()) p->GenerateNPCAvator(npcConfigIdx);
}

void MainUIHUDModel::UpdatePlayerLevelProgress(int checkPointIdx) {
    if (MainUIHUDPanel* p = panel.get()) p->UpdatePlayerLevelProgress(checkPointIdx);
}

int MainUIHUDModel::AvatorIndexOf(int configIdx) const {
    const auto it = npcAvatorDic.find(configIdx);
    if (it != npcAvatorDic.end()) return it->second;
    engine::Debug::LogWarning("NPC（皮肤 {0}）没有进度条头像：先调用 GenerateNPCAvator", configIdx);
    return -1;
}

void MainUIHUDModel::UpdateNPCLevelProgress(int configIdx, int checkPointIdx) {
    const int idx = AvatorIndexOf(configIdx);
    if (MainUIHUDPanel* p = panel.get(); p && idx >= 0) p->UpdateNPCLevelProgress(idx, checkPointIdx);
}

void MainUIHUDModel::InitPropNum() {
    MainUIHUDPanel* p = panel.get();
    if (!p) return;
    p->UpdateCoinTxt(GameStateReader::CoinNum(), 0);
    p->UpdateReviveCouponTxt(GameStateReader::ReviveCouponNum());
    p->UpdateLotteryTicketTxt(GameStateReader::LotteryTicketNum());
}

void MainUIHUDModel::ShowNPCAvator(int configIdx, bool shown) {
    const int idx = AvatorIndexOf(configIdx);
    if (MainUIHUDPanel* p = panel.get(); p && idx >= 0) p->ShowNPCAvator(idx, shown);
}

}  // namespace game
