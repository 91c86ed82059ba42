#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

class ToggleTest : public test::UiScene {
protected:
    GameObject* canvas = MakeCanvas("Canvas");
    ToggleGroup* group = MakeRect(canvas, "Tabs", {0, 0}, {600, 100})->AddComponent<ToggleGroup>();
    std::vector<std::pair<int, bool>> changes;

    Toggle* MakeToggle(int index, bool on) {
        auto* image = MakeWidget<UiImage>(group->gameObject(), "Tab" + std::to_string(index),
                                          {-200.0f + 200.0f * static_cast<float>(index), 0}, {100, 100});
        auto* t = image->gameObject()->AddComponent<Toggle>();
        t->SetIsOnWithoutNotify(on);
        t->SetGroup(group);
        t->onValueChanged.AddListener(
            this, [this, index](bool v) { changes.emplace_back(index, v); }, t);
        return t;
    }
    Vector2 Centre(int index) const { return {960.0f - 200.0f + 200.0f * static_cast<float>(index), 540.0f}; }
};

TEST_F(ToggleTest, TurningOneOnTurnsTheOthersOffWithEvents) {
    Toggle* a = MakeToggle(0, true);
    Toggle* b = MakeToggle(1, false);
    Toggle* c = MakeToggle(2, false);
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(c->isOn());
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
    EXPECT_EQ(group->GetFirstActiveToggle(), b);
}

TEST_F(ToggleTest, SetWithoutNotifyRaisesNothingAnywhere) {
    Toggle* a = MakeToggle(0, true);
    Toggle* b = MakeToggle(1, false);
    b->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleTest, LastToggleOnStaysOnUnlessTheGroupAllowsSwitchOff) {
    Toggle* a = MakeToggle(0, true);
    MakeToggle(1, false);
    a->SetIsOn(false);
    EXPECT_TRUE(a->isOn());
    Tap(Centre(0));  // clicking the selected tab keeps it selected
    EXPECT_TRUE(a->isOn());

    group->allowSwitchOff = true;
    a->SetIsOn(false);
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, ClickSelectsATab) {
    Toggle* a = MakeToggle(0, true);
    Toggle* b = MakeToggle(1, false);
    Tap(Centre(1));
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
}

TEST_F(ToggleTest, GroupStartsWithExactlyOneOn) {
    Toggle* a = MakeToggle(0, false);
    Toggle* b = MakeToggle(1, false);
    group->EnsureValidState();
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
}

TEST_F(ToggleTest, InactiveToggleLeavesTheGroupAndRejoinsWhenActivated) {
    Toggle* a = MakeToggle(0, true);
    Toggle* b = MakeToggle(1, false);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(group->toggles().size(), 1u);
    b->SetIsOnWithoutNotify(true);  // not in an active group: nothing else changes
    EXPECT_TRUE(a->isOn());
    b->gameObject()->SetActive(true);  // joining while on turns the others off
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(group->toggles().size(), 2u);
}

TEST_F(ToggleTest, CheckMarkShowsWhileOn) {
    Toggle* a = MakeToggle(0, false);
    auto* mark = MakeWidget<UiImage>(a->gameObject(), "Checkmark", {0, 0}, {20, 20});
    a->graphic = mark;
    group->allowSwitchOff = true;
    a->SetIsOn(true);
    EXPECT_EQ(mark->alphaMultiplier(), 1.0f);
    a->SetIsOn(false);
    EXPECT_EQ(mark->alphaMultiplier(), 0.0f);
}

}  // namespace
}  // namespace engine
