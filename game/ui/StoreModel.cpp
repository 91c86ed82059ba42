#include "StoreModel.h"

#include "ServiceWithRecord.h"
#include "TipsModel.h"
#include "WingModel.h"
#include "engine/core/Debug.h"
#include "game/platform/TapAD.h"
#include "game/service/GameManager.h"
#include "game/service/GameManagerLedger.h"

namespace game {

namespace {
constexpr int kCoinTipKey = 1;

void NotEnoughCoins() {
    if (TipsModel* tips = TipsModel::Instance()) tips->ShowPropNoEnougthPanel(kCoinTipKey);
}

void Success(std::string_view text) {
    if (TipsModel* tips = TipsModel::Instance()) tips->ShowSuccessPanel(std::string(text));
}
}  // namespace

void StoreModel::OnEnable() {
    if (GameManager* gm = GameManager::Instance()) gm->InitGameDataEvent.Add(this, &StoreModel::InitData);
}

void StoreModel::OnDisable() {
    if (GameManager* gm = GameManager::Instance()) gm->InitGameDataEvent.Remove(this, &StoreModel::InitData);
}

bool StoreModel::WithRules(const std::function<void(StoreRules&, GameManager&)>& op) {
    GameManager* gm = ServiceWithRecord("商店");
    if (!gm) return false;
    GameManagerLedger ledger(*gm);
    StoreRules rules(*gm->gameData, gm->GetAllCharacterConfig(), gm->GetAllWingConfig(), gm->GetAllEggConfig(), ledger);
    op(rules, *gm);
    return true;
}

// --- lists ----------------------------------------------------------------------------------

void StoreModel::InitData() {
    StorePanel* p = panel.get();
    const GameManager* gm = GameManager::Instance();
    if (!p || !gm) return;
    p->InitCharacterItem(static_cast<int>(gm->GetAllCharacterConfig().size()));
    p->InitWingItem(static_cast<int>(gm->GetAllWingConfig().size()));
}

void StoreModel::UpdateCharacterShow() {
    StorePanel* p = panel.get();
    const GameManager* gm = GameManager::Instance();
    if (!p || !gm) return;
    const auto& rows = gm->GetAllCharacterConfig();
    for (size_t i = 0; i < rows.size(); ++i) p->UpdateSingleCharacterShow(static_cast<int>(i), rows[i].characterName);
}

void StoreModel::UpdateWingShow() {
    StorePanel* p = panel.get();
    const GameManager* gm = GameManager::Instance();
    if (!p || !gm) return;
    const auto& rows = gm->GetAllWingConfig();
    for (size_t i = 0; i < rows.size(); ++i) p->UpdateSingleWingShow(static_cast<int>(i), rows[i].Price, rows[i].wingName);
}

void StoreModel::ShowPanel() {
    StorePanel* p = panel.get();
    if (!p) return;
    p->Show();
    UpdateCharacterShow();
    UpdateWingShow();
    // What changed while the store was closed (a wing from the wheel, one put on at a showcase)
    // shows on both pages at once.
    RefreshCharacterButtons();
    RefreshWingButtons();
    p->MarkSelectedCharacter(currentSelectedCharacterIdx);
    p->MarkSelectedWing(currentSelectedWingIdx);
    if (TapAD* ads = TapAD::Instance()) ads->ShowInterstitialAd();
}

void StoreModel::ShowWingPanel() {
    ShowPanel();
    if (StorePanel* p = panel.get()) p->SelectWingTabItem();
}

// --- selection --------------------------------------------------------------------------------

void StoreModel::SetCurrentSelectedCharacterItem(int idx) {
    currentSelectedCharacterIdx = idx;
    RefreshCharacterButtons();
}

void StoreModel::SetCurrentSelectedWingItem(int idx) {
    currentSelectedWingIdx = idx;
    RefreshWingButtons();
}

bool StoreModel::SelectedWingIsWorn() const {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->gameData && gm->gameData->characterData.currentWingIdx == currentSelectedWingIdx;
}

void StoreModel::RefreshCharacterButtons() {
    WithRules([this](StoreRules& rules, GameManager& gm) {
        if (StorePanel* p = panel.get()) {
            p->UpdateCharacterButton(rules.OwnsSkin(currentSelectedCharacterIdx), rules.SkinPrice(currentSelectedCharacterIdx));
            p->ShowOwnedMarks(gm.gameData->haveSkinList, gm.gameData->haveWingList);
        }
    });
}

void StoreModel::RefreshWingButtons() {
    WithRules([this](StoreRules& rules, GameManager& gm) {
        if (StorePanel* p = panel.get()) {
            p->UpdateWingButton(rules.OwnsWing(currentSelectedWingIdx), rules.WingPrice(currentSelectedWingIdx));
            p->ShowOwnedMarks(gm.gameData->haveSkinList, gm.gameData->haveWingList);
        }
    });
}

// --- operations ---------------------------------------------------------------------------------

void StoreModel::BuyGood(StoreGood good) {
    WithRules([good](StoreRules& rules, GameManager&) {
        switch (rules.BuyGood(good)) {
            case StoreResult::Bought:
                Success(StoreGoodOf(good).successText);
                break;
            case StoreResult::NotEnoughCoins:
                NotEnoughCoins();
                break;
            default:
                break;
        }
    });
}

void StoreModel::BuyCharacter() {
    WithRules([this](StoreRules& rules, GameManager&) {
        const StoreResult result = rules.BuySkin(currentSelectedCharacterIdx);
        if (result == StoreResult::NotEnoughCoins) NotEnoughCoins();
        if (result == StoreResult::Bought) Success("购买成功");
    });
    RefreshCharacterButtons();
}

void StoreModel::UseCharacter() {
    WithRules([this](StoreRules& rules, GameManager& gm) {
        if (rules.OwnsSkin(currentSelectedCharacterIdx))
            gm.SetCharacterSkin(currentSelectedCharacterIdx);
        else
            engine::Debug::LogWarning("皮肤 {0} 尚未拥有，不能穿上", currentSelectedCharacterIdx);
    });
    RefreshCharacterButtons();
}

void StoreModel::BuyWing() {
    WithRules([this](StoreRules& rules, GameManager& gm) {
        const StoreResult result = rules.BuyWing(currentSelectedWingIdx);
        if (result == StoreResult::NotEnoughCoins) NotEnoughCoins();
        if (result != StoreResult::Bought) return;
        Success("购买成功");
        gm.UpdateAllWingPlane();
    });
    RefreshWingButtons();
}

void StoreModel::UseWing() {
    WithRules([this](StoreRules& rules, GameManager& gm) {
        switch (rules.UseWing(currentSelectedWingIdx)) {
            case WingUse::Equip:
                gm.SetWing(currentSelectedWingIdx);
                break;
            case WingUse::TakeOff:
                gm.RemoveWing();
                break;
            case WingUse::NotOwned:
                engine::Debug::LogWarning("翅膀 {0} 尚未拥有，不能装备", currentSelectedWingIdx);
                break;
        }
    });
    RefreshWingButtons();
}

void StoreModel::AdGetCoin() {
    TapAD* ads = TapAD::Instance();
    if (!ads) {
        engine::Debug::LogError("场景中没有 TapAD，看广告领金币不可用");
        return;
    }
    const engine::Ref<StoreModel> self(this);
    ads->ShowRewardAd([self] {
        if (StoreModel* store = self.get()) store->GetCoin();
    });
}

void StoreModel::GetCoin() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->AddCoin(200);
    Success("获得金币x200");
}

}  // namespace game
