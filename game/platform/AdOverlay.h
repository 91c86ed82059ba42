#pragma once
// The advertising stand-in's screen: a full-screen, clearly fake advertisement drawn over
// everything, with the label "广告", a countdown and a close button that appears part-way.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/ad/AdDisplay.h"

namespace game {

class TapAD;

/// Lives under the TapAD object (kept across scene loads) on a canvas sorted above every other.
/// Installs itself as the stand-in's display while it belongs to the registered TapAD. While an
/// advertisement shows, its full-screen blocker takes every touch and the desktop keys are off.
class AdOverlay : public engine::Behaviour, public sdk::AdDisplay {
public:
    /// The TapAD this overlay belongs to.
    engine::Ref<TapAD> tapAD;
    /// The whole advertisement screen; inactive while none shows.
    engine::Ref<engine::GameObject> adPanel;
    engine::Ref<engine::Text> countdownTxt;
    engine::Ref<engine::Text> hintTxt;
    /// Shown once the advertisement may be closed.
    engine::Ref<engine::Button> adCloseBtn;
    /// The rewarded video's and the interstitial's fake content (one is shown).
    engine::Ref<engine::GameObject> rewardContent;
    engine::Ref<engine::GameObject> interstitialContent;

    void OnAdOpened(sdk::AdKind kind, float durationSeconds) override;
    void OnAdProgress(float elapsedSeconds, float durationSeconds, bool closable) override;
    void OnAdClosed() override;
    /// The close button: asks the stand-in to close the advertisement.
    void AdCloseBtnEvent();

    /// Makes room in the labels for their longest texts.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<AdOverlay>& f);

private:
    void SetDesktopInput(bool on);
    float ClosableAfter() const;
    sdk::AdKind kind = sdk::AdKind::Interstitial;
    bool desktopWasOn = true;
    bool open = false;
};

}  // namespace game
