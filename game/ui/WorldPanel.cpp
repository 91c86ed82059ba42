#include "WorldPanel.h"

#include <fmt/format.h>

#include "TipsModel.h"
#include "game/core/GameDefine.h"
#include "game/service/GameManager.h"

namespace game {

namespace {

int MaxChallengeNum() {
    if (const GameDefine* define = GameDefine::Instance()) return define->maxChallengeNum;
    return 5;  // GameDefine's own default, for a scene without it
}

}  // namespace

void WorldPanel::Describe(engine::Fields<WorldPanel>& f) {
    Panel::Describe(f);
    f.Field("mainWorldBtn", &WorldPanel::mainWorldBtn);
    f.Field("challengeBtn", &WorldPanel::challengeBtn);
    f.Field("challengeTxt", &WorldPanel::challengeTxt);
    f.Field("closeBtn", &WorldPanel::closeBtn);
}

void WorldPanel::OnEnable() {
    if (engine::Button* b = mainWorldBtn.get()) b->onClick.Add(this, &WorldPanel::MainWorldBtnEvent);
    if (engine::Button* b = challengeBtn.get()) b->onClick.Add(this, &WorldPanel::ChallengeBtnEvent);
    if (engine::Button* b = closeBtn.get()) b->onClick.Add(this, &WorldPanel::OnClickCloseBtnEvent);
}

void WorldPanel::OnDisable() {
    if (engine::Button* b = mainWorldBtn.get()) b->onClick.Remove(this, &WorldPanel::MainWorldBtnEvent);
    if (engine::Button* b = challengeBtn.get()) b->onClick.Remove(this, &WorldPanel::ChallengeBtnEvent);
    if (engine::Button* b = closeBtn.get()) b->onClick.Remove(this, &WorldPanel::OnClickCloseBtnEvent);
    Panel::OnDisable();
}

void WorldPanel::Init(WorldType worldType) {
    if (engine::Button* b = mainWorldBtn.get()) b->SetInteractable(worldType != WorldType::主世界);
    if (engine::Button* b = challengeBtn.get()) b->SetInteractable(worldType != WorldType::挑战世界);
    const GameManager* gm = GameManager::Instance();
    if (engine::Text* label = challengeTxt.get())
        label->SetText(fmt::format("今日次数{0}/{1}", gm ? gm->GetChallengeWorldNum() : 0, MaxChallengeNum()));
}

void WorldPanel::MainWorldBtnEvent() {
    if (GameManager* gm = GameManager::Instance()) gm->TransportMainWorld();
    Hide();
}

void WorldPanel::ChallengeBtnEvent() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (!gm->UseChallengeWorldNum()) {
        if (TipsModel* tips = TipsModel::Instance()) tips->ShowSuccessPanel("今日挑战次数不足");
        return;
    }
    gm->TransportChallengeWorld();
    if (engine::Text* label = challengeTxt.get())
        label->SetText(fmt::format("{0}/{1}", gm->GetChallengeWorldNum(), MaxChallengeNum()));
    Hide();
}

void WorldPanel::OnClickCloseBtnEvent() { Hide(); }

}  // namespace game
