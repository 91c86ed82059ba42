#include "WorldModel.h"

#include "game/platform/TapAD.h"
#include "game/service/GameManager.h"

namespace game {

void WorldModel::Show() {
    WorldPanel* p = panel.get();
    if (!p) return;
    const GameManager* gm = GameManager::Instance();
    p->Init(gm ? gm->GetCurrentWorldType() : WorldType::主世界);
    p->Show();
    if (TapAD* ads = TapAD::Instance()) ads->ShowInterstitialAd();
}

void WorldModel::Hide() {
    if (WorldPanel* p = panel.get()) p->Hide();
}

}  // namespace game
