/*
 * Fills the wing screen from one row of the wing table and closes it on a button click. Init looks
 * the row up through GameManager and writes the icon and texts, with BuffLine formatting the two
 * bonuses; the click listener is attached only while the panel is enabled.
 */
#include "WingPanel.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "game/service/GameManager.h"

namespace game {

std::string BuffLine(const char* label, float buff) {
    // The cast drops the fraction towards zero: a buff of 0.125 becomes 12.5 and reads 12%, and
    // -0.125 reads -12%.
    return fmt::format("{0}：<color={1}>{2}%</color>", label, GameManager::GetPropertyColor(buff, "white"),
                       static_cast<int>(buff * 100));
}

void WingPanel::Describe(engine::Fields<WingPanel>& f) {
    Panel::Describe(f);
    f.Field("closeBtn", &WingPanel::closeBtn);
    f.Field("wingIcon", &WingPanel::wingIcon);
    f.Field("wingNameTxt", &WingPanel::wingNameTxt);
    f.Field("speedBuffTxt", &WingPanel::speedBuffTxt);
    f.Field("jumpBuffTxt", &WingPanel::jumpBuffTxt);
    f.Field("wingDescriptionTxt", &WingPanel::wingDescriptionTxt);
}

void WingPanel::OnEnable() {
    if (engine::Button* b = closeBtn.get()) b->onClick.Add(this, &WingPanel::OnClickCloseBtnEvent);
}

void WingPanel::OnDisable() {
    if (engine::Button* b = closeBtn.get()) b->onClick.Remove(this, &WingPanel::OnClickCloseBtnEvent);
    Panel::OnDisable();
}

void WingPanel::Init(int wingConfigIdx) {
    GameManager* gm = GameManager::Instance();
    const GameConfig::WingConfigInfoClass* row = gm ? gm->GetWingConfigInfoByIndex(wingConfigIdx) : nullptr;
    // A null row also covers a missing GameManager, so gm can be used unchecked below. Returning
    // here leaves the icon and texts as they were.
    if (!row) {
        engine::Debug::LogError("翅膀配置表中没有翅膀 {0}", wingConfigIdx);
        return;
    }
    if (engine::UiImage* img = wingIcon.get()) img->SetSprite(gm->LoadWingIcon(wingConfigIdx));
    if (engine::Text* t = wingNameTxt.get()) t->SetText(row->wingName);
    if (engine::Text* t = speedBuffTxt.get()) t->SetText(BuffLine("速度加成", row->speedBuff));
    if (engine::Text* t = jumpBuffTxt.get()) t->SetText(BuffLine("跳跃加成", row->jumpBuff));
    if (engine::Text* t = wingDescriptionTxt.get()) t->SetText(row->description);
}

void WingPanel::OnClickCloseBtnEvent() { Hide(); }

}  // namespace game
