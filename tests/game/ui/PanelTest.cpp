// The panel framework: show and hide animations, the state rules, input blocking, the missing
// panel, and the click sounds of UIManager.

#include <gtest/gtest.h>

#include "UiGameFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "game/ui/Panel.h"
#include "game/ui/TipsModel.h"
#include "game/ui/UIManager.h"

namespace gameui_test {
namespace {

using engine::GameObject;
using engine::Vector2;

class PanelTest : public UiGameTest {
protected:
    PanelTest() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* go = GameObject::Create("Panel", canvas->transform());
        go->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 400});
        go->SetActive(false);  // a panel starts closed
        panel = go->AddComponent<game::Panel>();
        panel->scaleCurve = engine::AnimationCurve::Linear(0, 0.5f, 1, 1);
        panel->alphaCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        GameObject* b = GameObject::Create("Button", go->transform());
        b->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
        b->AddComponent<engine::UiImage>();
        button = b->AddComponent<engine::Button>();
        button->onClick.AddListener(this, [this] { ++clicks; });
        Step();
    }

    engine::CanvasGroup* group() const { return panel->GetComponent<engine::CanvasGroup>(); }
    void Settle() { Step(30); }  // half a second: any 0.3 s animation has finished

    game::Panel* panel = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(PanelTest, ShowRunsTheOpeningToTheCurvesEndsAndHideCloses) {
    panel->Show();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(panel->isOpening());
    EXPECT_FALSE(panel->panelIsOpen);
    ASSERT_NE(group(), nullptr);  // added by the creation step
    EXPECT_FALSE(group()->blocksRaycasts);
    EXPECT_LT(group()->alpha, 0.2f);

    Step(8);
    EXPECT_GT(group()->alpha, 0.3f);
    EXPECT_LT(group()->alpha, 0.8f);
    EXPECT_FALSE(panel->panelIsOpen);

    Settle();
    EXPECT_TRUE(panel->panelIsOpen);
    EXPECT_FALSE(panel->isOpening());
    EXPECT_FLOAT_EQ(panel->animationTime(), 0.3f);
    EXPECT_FLOAT_EQ(group()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(group()->blocksRaycasts);

    panel->Hide();
    EXPECT_TRUE(panel->isClosing());
    EXPECT_TRUE(panel->panelIsOpen);  // until the animation ends
    EXPECT_FALSE(group()->blocksRaycasts);
    Settle();
    EXPECT_FALSE(panel->panelIsOpen);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(panel->animationTime(), 0.0f);
    EXPECT_FLOAT_EQ(group()->alpha, 0.0f);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.5f);
    EXPECT_TRUE(group()->blocksRaycasts);
}

TEST_F(PanelTest, StateRulesShowTwiceHideWhileOpeningShowWhileClosing) {
    const size_t before = engine.runningRoutineCount();
    panel->Show();
    panel->Show();
    EXPECT_EQ(engine.runningRoutineCount(), before + 1);

    Step(5);
    panel->Hide();  // still opening: ignored, the opening completes
    EXPECT_FALSE(panel->isClosing());
    Settle();
    EXPECT_TRUE(panel->panelIsOpen);
    EXPECT_TRUE(panel->gameObject()->activeSelf());

    panel->Hide();
    Step(5);
    panel->Show();  // still closing: ignored, the closing completes
    EXPECT_FALSE(panel->isOpening());
    Settle();
    EXPECT_FALSE(panel->panelIsOpen);
    EXPECT_FALSE(panel->gameObject()->activeSelf());

    panel->Show();  // closed again: shows normally
    Settle();
    EXPECT_TRUE(panel->panelIsOpen);
}

TEST_F(PanelTest, NoInputReachesThePanelWhileItAnimates) {
    const Vector2 at = CentreOf(button->gameObject());
    panel->Show();
    Tap(at);
    EXPECT_EQ(clicks, 0);
    Settle();
    Tap(at);
    EXPECT_EQ(clicks, 1);
    panel->Hide();
    Tap(at);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PanelTest, APanelDeactivatedMidAnimationCanBeShownAgain) {
    panel->Show();
    Step(3);
    panel->gameObject()->SetActive(false);  // its routine stops with it
    panel->Show();
    Settle();
    EXPECT_TRUE(panel->panelIsOpen);
}

TEST_F(UiGameTest, AModelWithoutItsPanelLogsTheMissingType) {
    auto* model = GameObject::Create("TipsModel")->AddComponent<game::TipsModel>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Model对应的Panel：TipsPanel未找到"));
    EXPECT_EQ(model->GetPanel(), nullptr);
    model->ShowSuccessPanel("购买成功");  // nothing to show on, nothing breaks
    model->HideTip();
}

// --- click sounds ---------------------------------------------------------------------------

class ClickSoundTest : public UiGameTest {
protected:
    ClickSoundTest() {
        source = AddClickSound();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        button = MakeWidget<engine::Button>(canvas, "Button");
        toggle = MakeWidget<engine::Toggle>(canvas, "Toggle");
        toggle->GetComponent<engine::RectTransform>()->SetAnchoredPosition({300, 0});
        GameObject* hidden = GameObject::Create("Hidden", canvas->transform());
        hidden->SetActive(false);
        hiddenButton = MakeWidget<engine::Button>(hidden, "HiddenButton");
        manager = GameObject::Create("UIManager")->AddComponent<game::UIManager>();
        Step();
    }

    template <typename T>
    static T* MakeWidget(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::UiImage>();
        return go->AddComponent<T>();
    }

    /// Whether the click played since the last call.
    bool Clicked() {
        const bool playing = source->isPlaying();
        source->Stop();
        return playing;
    }

    engine::AudioSource* source = nullptr;
    engine::Button* button = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Button* hiddenButton = nullptr;
    game::UIManager* manager = nullptr;
};

TEST_F(ClickSoundTest, EveryButtonAndToggleOfTheSceneClicks) {
    EXPECT_EQ(manager->btns.size(), 2u);  // the inactive one included
    EXPECT_EQ(manager->toggles.size(), 1u);

    Tap(CentreOf(button->gameObject()));
    EXPECT_TRUE(Clicked());
    hiddenButton->gameObject()->transform()->parent()->gameObject()->SetActive(true);
    hiddenButton->Press();
    EXPECT_TRUE(Clicked());

    toggle->SetIsOn(true);  // a set from code notifies, so it clicks too
    EXPECT_TRUE(Clicked());
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(Clicked());
}

TEST_F(ClickSoundTest, LateWidgetsAndADisabledManagerStaySilent) {
    GameObject* canvas = GameObject::Find("Canvas");
    auto* late = MakeWidget<engine::Button>(canvas, "Late");
    late->Press();
    EXPECT_FALSE(Clicked());

    manager->SetEnabled(false);
    button->Press();
    toggle->SetIsOn(true);
    EXPECT_FALSE(Clicked());
    manager->SetEnabled(true);
    button->Press();
    EXPECT_TRUE(Clicked());
}

}  // namespace
}  // namespace gameui_test
