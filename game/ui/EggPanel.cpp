/*
 * Switches the panel between the list of eggs to pick from and the view of the egg being
 * incubated, and fills their widgets. Data comes in through the Show and Update methods, and three
 * of the buttons pass their clicks on as events, so the bag and the machine are not touched here.
 * Egg icons are borrowed from PoolManger and go back to it when the list is next built. Widget
 * references are tested before use, so an unassigned one is skipped and the rest still works.
 */
#include "EggPanel.h"

#include <cmath>

#include <fmt/format.h>

#include "EggItemUI.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/core/PoolManger.h"
#include "game/service/GameManager.h"

namespace game {

void EggPanel::Describe(engine::Fields<EggPanel>& f) {
    Panel::Describe(f);
    f.Field("sartIncubationPanel", &EggPanel::sartIncubationPanel);
    f.Field("inIncubationPanel", &EggPanel::inIncubationPanel);
    f.Field("startIncubationBtn", &EggPanel::startIncubationBtn);
    f.Field("closeBtn", &EggPanel::closeBtn);
    f.Field("incubationEggIcon", &EggPanel::incubationEggIcon);
    f.Field("incubationEggNameTxt", &EggPanel::incubationEggNameTxt);
    f.Field("incubationSlider", &EggPanel::incubationSlider);
    f.Field("incubationTipTxt", &EggPanel::incubationTipTxt);
    f.Field("finishIncubationBtn", &EggPanel::finishIncubationBtn);
    f.Field("stopIncubationBtn", &EggPanel::stopIncubationBtn);
    f.Field("eggParent", &EggPanel::eggParent);
    f.Field("toggleGroup", &EggPanel::toggleGroup);
    f.Field("tipContextTxt", &EggPanel::tipContextTxt);
    f.Field("emptyEggListTip", &EggPanel::emptyEggListTip);
}

void EggPanel::OnEnable() {
    if (engine::Button* b = startIncubationBtn.get()) b->onClick.Add(this, &EggPanel::OnClickStartIncubationBtnEvent);
    if (engine::Button* b = closeBtn.get()) b->onClick.Add(this, &EggPanel::OnClickCloseBtnEvent);
    if (engine::Button* b = finishIncubationBtn.get()) b->onClick.Add(this, &EggPanel::OnClickFinishIncubationBtnEvent);
    if (engine::Button* b = stopIncubationBtn.get()) b->onClick.Add(this, &EggPanel::OnClickStopIncubationBtnEvent);
}

// Takes off the same four handlers that OnEnable adds. A button added to one of the two lists
// needs its line in the other, or its handler stays registered while the panel is disabled.
void EggPanel::OnDisable() {
    if (engine::Button* b = startIncubationBtn.get())
        b->onClick.Remove(this, &EggPanel::OnClickStartIncubationBtnEvent);
    if (engine::Button* b = closeBtn.get()) b->onClick.Remove(this, &EggPanel::OnClickCloseBtnEvent);
    if (engine::Button* b = finishIncubationBtn.get())
        b->onClick.Remove(this, &EggPanel::OnClickFinishIncubationBtnEvent);
    if (engine::Button* b = stopIncubationBtn.get())
        b->onClick.Remove(this, &EggPanel::OnClickStopIncubationBtnEvent);
    Panel::OnDisable();
}

// --- start view ---------------------------------------------------------------------------------

void EggPanel::ClearEggList() {
    engine::Transform* parent = eggParent.get();
    PoolManger* pool = PoolManger::Instance();
    if (!parent || !pool) return;
    // Walks from the last child down, so the indices still to be visited stay valid even if
    // recycling takes the child out of the parent.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        // The toggle is switched off before the icon goes back, so that it is not reused looking
        // selected. No change event is raised, since this is not a choice by the player.
        if (EggItemUI* icon = child->GetComponent<EggItemUI>())
            if (engine::Toggle* t = icon->toggle.get()) t->SetIsOnWithoutNotify(false);
        pool->RecycleGameObject(PoolType::孵蛋界面UI物品, child, true);
    }
}

// Rebuilds the list from scratch on each call: old icons go back to the pool before new ones are
// taken. A null list and an empty one look the same to the player, with no icons and the empty tip
// shown.
void EggPanel::ShowSartIncubationPanel(const std::vector<std::shared_ptr<BagItem>>* eggItemList) {
    ClearEggList();
    PoolManger* pool = PoolManger::Instance();
    engine::Transform* parent = eggParent.get();
    if (eggItemList && pool && parent) {
        for (const std::shared_ptr<BagItem>& entry : *eggItemList) {
            engine::GameObject* obj = pool->GetPoolObject(PoolType::孵蛋界面UI物品, true);
            // When the pool gives nothing, the listing stops but the view still opens with the
            // icons placed so far.
            if (!obj) break;  // the pool has logged why
            obj->transform()->SetParent(parent, false);
            obj->SetActive(true);
            if (EggItemUI* icon = obj->GetComponent<EggItemUI>()) icon->Init(entry, toggleGroup.get());
        }
    } else if (eggItemList && !eggItemList->empty()) {
        engine::Debug::LogWarning("孵蛋面板缺少蛋列表或对象池，无法列出蛋");
    }
    // Decided by the list and not by the icons created, so a failed pool does not tell a player
    // who owns eggs that there are none.
    if (engine::GameObject* tip = emptyEggListTip.get()) tip->SetActive(!eggItemList || eggItemList->empty());
    if (engine::Transform* view = inIncubationPanel.get()) view->gameObject()->SetActive(false);
    if (engine::Transform* view = sartIncubationPanel.get()) view->gameObject()->SetActive(true);
    sartIncubationPanelIsOpen = true;
    inIncubationPanelIsOpen = false;
    Show();
}

// The button depends on the selection alone, the text also on the config row. An entry without a
// row therefore shows an empty description but can still be started; null clears both.
void EggPanel::ShowSelection(const BagItem* selected) {
    const GameManager* gm = GameManager::Instance();
    const GameConfig::EggConfigInfoClass* row =
        selected && gm ? gm->GetEggConfigInfoByIndex(selected->configIdx) : nullptr;
    if (engine::Text* txt = tipContextTxt.get()) txt->SetText(row ? row->description : std::string());
    if (engine::Button* b = startIncubationBtn.get()) b->gameObject()->SetActive(selected != nullptr);
}

// --- in-incubation view -------------------------------------------------------------------------

void EggPanel::ShowInIncubationPanel(float progress, std::shared_ptr<engine::Sprite> icon, const std::string& eggName) {
    if (engine::Transform* view = sartIncubationPanel.get()) view->gameObject()->SetActive(false);
    if (engine::Transform* view = inIncubationPanel.get()) view->gameObject()->SetActive(true);
    sartIncubationPanelIsOpen = false;
    inIncubationPanelIsOpen = true;
    // -1 lies outside the 0..100 that PercentOf returns, so the update on the next line writes the
    // text even if the previous egg stood at the same percent. It has to be set before that call.
    shownPercent_ = -1;
    UpdateIncubationProgress(progress);
    if (engine::UiImage* img = incubationEggIcon.get()) img->SetSprite(std::move(icon));
    if (engine::Text* txt = incubationEggNameTxt.get()) txt->SetText(eggName);
    Show();
}

// Truncates instead of rounding, so 100 appears only once progress has reached 1: 0.756 gives 75
// and 0.999 gives 99.
int EggPanel::PercentOf(float progress) {
    if (!(progress > 0)) return 0;  // NaN and negatives alike
    if (progress >= 1) return 100;
    return static_cast<int>(std::trunc(progress * 100.0f));
}

void EggPanel::UpdateIncubationProgress(float progress) {
    // The bar gets the raw progress, not the whole percent, so it moves smoothly between two
    // figures. Setting it without notification keeps this refresh from looking like a drag by the
    // player.
    if (engine::Slider* bar = incubationSlider.get()) bar->SetValueWithoutNotify(progress);
    const int percent = PercentOf(progress);
    // Formatted only when the figure changes: the live refresh runs every frame.
    if (percent != shownPercent_) {
        shownPercent_ = percent;
        if (engine::Text* txt = incubationTipTxt.get()) txt->SetText(fmt::format("孵化进度：{0}%", percent));
    }
    // Tests the same limit at which PercentOf returns 100, so the button and the full figure
    // appear together. NaN fails the comparison and hides the button, matching the 0% shown for
    // it.
    if (engine::Button* b = finishIncubationBtn.get()) b->gameObject()->SetActive(progress >= 1);
}

// --- buttons ------------------------------------------------------------------------------------

void EggPanel::OnClickStartIncubationBtnEvent() { startIncubationEvent.Invoke(); }

// The event goes out before the panel hides; the vibration is left out when there is no
// GameManager.
void EggPanel::OnClickFinishIncubationBtnEvent() {
    finishIncubationEvent.Invoke();
    if (GameManager* gm = GameManager::Instance()) gm->VibrateShort();
    Hide();
}

void EggPanel::OnClickStopIncubationBtnEvent() {
    stopIncubationEvent.Invoke();
    Hide();
}

// Closing raises none of the three events, so the egg in the machine is neither finished nor
// stopped by it.
void EggPanel::OnClickCloseBtnEvent() { Hide(); }

}  // namespace game
