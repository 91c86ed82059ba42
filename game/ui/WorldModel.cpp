#include "WorldModel.h"

#include "game/state/GameManager.h"

namespace game {

void WorldModel::Show() {
    WorldPanel* p = panel.get();
    if (!p) return;
    const GameManager* gm = GameManager::Instance();
    p->Init(gm ? gm->GetCurrentWorldType() : WorldType::主世界);
    p->Show();
    // The interstitial (TapAD::ShowInterstitialAd) connects here with the advertising service.
}

void WorldModel::Hide() {
    if (WorldPanel* p = panel.get()) p->Hide();
}

}  // namespace game
