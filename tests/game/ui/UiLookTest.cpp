// Renders the HUD, the main menu and a tip over a small course scene in a real window (Xvfb in
// CI), at a desktop and at a phone size, and checks that what was laid out is what was drawn.
// The pictures stay in the build folder to be looked at.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "EngineSystems.h"
#include "GlContextChoice.h"
#include "TestOutput.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/controls/RegisterControlsTypes.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/components/RegisterRenderTypes.h"
#include "engine/render/components/RenderSystem.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"
#include "game/core/RegisterGameCoreTypes.h"
#include "game/core/TimeManager.h"
#include "game/platform/RegisterPlatformTypes.h"
#include "game/platform/TapAD.h"
#include "game/service/GameManager.h"
#include "game/service/RegisterGameStateTypes.h"
#include "game/state/RegisterStateDataTypes.h"
#include "game/ui/CharacterDieModel.h"
#include "game/ui/LuckySpinModel.h"
#include "game/ui/MainUIHUDModel.h"
#include "game/ui/MainUIModel.h"
#include "game/ui/RegisterUiTypes.h"
#include "game/ui/SettingModel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/TipsModel.h"
#include "sdk/ad/AdStandIn.h"
#include "sdk/tap/TapStandIn.h"
#include "engine/ui/Canvas.h"

namespace {

using engine::Color;
using engine::Rect;

std::string OutputPath(const std::string& file) { return TestOutputPath(UI_LOOK_OUTPUT_DIR, file); }

/// Pixels inside a screen rectangle (origin bottom left) of a read-back image that pass `test`.
int Count(const engine::Image& image, const Rect& r, const std::function<bool(const Color&)>& test) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(image.height, static_cast<int>(r.yMax())); ++y)
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(image.width, static_cast<int>(r.xMax())); ++x)
            n += test(image.GetPixel(x, image.height - 1 - y));
    return n;
}

Rect ScreenRect(const engine::Component* c) { return c->GetComponent<engine::RectTransform>()->WorldRect(); }

bool Gold(const Color& c) { return c.r > 0.8f && c.g > 0.55f && c.b < 0.45f; }
bool Bright(const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.8f; }

class UiLookTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        engine::RegisterAssetLoaders();
        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        engine::RegisterUiTypes();
        engine::RegisterControlsTypes();
        game::RegisterStateDataTypes();
        game::RegisterGameCoreTypes();
        game::RegisterGameStateTypes();
        game::RegisterUiTypes();
        game::RegisterPlatformTypes();
        engine::Resources::UnloadUnusedAssets();  // the shipped record is changed in place by a run
        engine::PlayerPrefs::Install(&prefs_);
        // The network date is not needed here: a refused local address ends the request at once.
        game::TimeManager::SetRequestAddress("https://127.0.0.1:1/");

        engine::WindowSettings settings;
        settings.title = "UI look";
        settings.width = GetParam().first;
        settings.height = GetParam().second;
        settings.vsync = false;
        settings.resizable = false;
        settings.gles = TestWantsGles();
        window_ = engine::Window::Create(settings);
        ASSERT_NE(window_, nullptr) << "needs a display: run under xvfb-run (./test does)";
        ASSERT_TRUE(renderer_.Initialize());
        render_ = std::make_unique<engine::RenderSystem>(window_.get(), &renderer_);
        engine_.AddSystem(render_.get());
        ui_.SetDrawingEnabled(true);
        render_->SetOverlay(&ui_.drawList());
        input_.SetScreenSize(engine::Vector2(window_->Size()));
        ASSERT_TRUE(engine::LoadSceneFile(engine_.activeScene(), UI_LOOK_SCENE))
            << (log_.lines.empty() ? "" : log_.lines.back().text);
    }

    void TearDown() override {
        if (render_) engine_.RemoveSystem(render_.get());
        engine_.Shutdown();
        render_.reset();
        window_.reset();
        engine::PlayerPrefs::Install(nullptr);
        game::TimeManager::ResetRequestSettings();
        engine::Resources::UnloadUnusedAssets();
    }

    void Step(int frames) { engine_.RunFrames(frames, 1.0f / 60.0f); }

    engine::Image Shot(const std::string& name) {
        const std::string path = OutputPath(name + "_" + std::to_string(GetParam().first) + "x" +
                                            std::to_string(GetParam().second) + ".png");
        render_->RequestScreenshot(path);
        Step(1);
        return engine::Image::Load(path);
    }

    /// What the game would have pushed by now: the character's figures, a coin gain, props
    /// running, eight doors with three NPC runners spread along them.
    void FeedHud(game::MainUIHUDModel& hud) {
        game::GameManager* gm = game::GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(gm->gameData, nullptr);
        gm->gameData->characterData.maxEnergy = 100;
        gm->gameData->energyPropRemainTime = 125;
        gm->gameData->speedAddPropRemainTime = 48;
        hud.UpdateCharacterSpeedTxt(23.46f);
        hud.UpdateCharacterJumpTxt(2.5f);
        hud.UpdateCharacterEnergy(64);
        hud.UpdateMaxEnergy(100);
        hud.UpdateReviveCouponTxt(3);
        hud.UpdateLotteryTicket(1200);
        hud.GetPanel()->ShowLevelProgerss(8);  // the course has no doors yet; the bar as eight would show it
        hud.UpdatePlayerLevelProgress(-1);
        hud.UpdatePlayerLevelProgress(3);
        const int npcSkins[] = {2, 5, 9};
        for (int i = 0; i < 3; ++i) hud.GenerateNPCAvator(npcSkins[i], i);
        hud.UpdateNPCLevelProgress(2, 1);
        hud.UpdateNPCLevelProgress(5, 5);
        hud.UpdateNPCLevelProgress(9, -1);
        Step(20);
        hud.UpdateCoinTxt(12850, 100);
        Step(6);
    }

    engine::ScopedLogCapture log_;
    engine::PreferencesStore prefs_;
    engine::Engine engine_;
    testing_support::GameSystems systems_ = testing_support::AddGameSystems(engine_);
    engine::InputSystem& input_ = systems_.input;
    engine::UiSystem& ui_ = systems_.ui;
    engine::VirtualControlsSystem& controls_ = systems_.controls;
    std::unique_ptr<engine::Window> window_;
    engine::Renderer renderer_;
    std::unique_ptr<engine::RenderSystem> render_;
};

TEST_P(UiLookTest, HudMenuAndTipAreDrawnWhereTheyAreLaidOut) {
    Step(40);  // start-up and the two panels' show animations
    game::MainUIHUDModel* hud = game::MainUIHUDModel::Instance();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->GetPanel()->panelIsOpen);
    ASSERT_TRUE(game::MainUIModel::Instance()->GetPanel()->panelIsOpen);
    FeedHud(*hud);
    game::MainUIHUDPanel& panel = *hud->GetPanel();

    const engine::Image hudShot = Shot("ui_look_hud");
    ASSERT_FALSE(hudShot.empty());
    // On every screen shape the corners' panels keep clear of each other and of the menu row.
    auto rectOf = [](const char* name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<engine::RectTransform>()->WorldRect() : Rect{};
    };
    const struct {
        const char *a, *b;
    } apart[] = {{"StatsCard", "LevelProgress"}, {"Background", "SettingBtn"}, {"Background", "StatsCard"},
                 {"JumpBtn", "StoreBtn"}};
    for (const auto& p : apart) {
        const Rect overlap = Rect::Intersect(rectOf(p.a), rectOf(p.b));
        EXPECT_TRUE(overlap.width <= 0 || overlap.height <= 0) << p.a << " overlaps " << p.b;
    }
    // The coin icon beside the count, the count and the speed figure in light text.
    const Rect coins =
        ScreenRect(panel.coinTxt->transform()->parent()->gameObject()->GetComponent<engine::RectTransform>());
    EXPECT_GT(Count(hudShot, coins, Gold), static_cast<int>(coins.width * coins.height * 0.08f));
    EXPECT_GT(Count(hudShot, ScreenRect(panel.coinTxt.get()), Bright), 20);
    EXPECT_GT(Count(hudShot, ScreenRect(panel.characterSpeedTxt.get()), Bright), 10);
    // The floating coin hint, below the coins.
    EXPECT_TRUE(panel.addTipTxt->enabled());
    EXPECT_GT(Count(hudShot, ScreenRect(panel.addTipTxt.get()), Bright), 20);

    game::TipsModel::Instance()->ShowPropNoEnougthPanel(1);
    Step(30);
    const engine::Image tipShot = Shot("ui_look_tip");
    ASSERT_FALSE(tipShot.empty());
    game::TipsPanel& tips = *game::TipsModel::Instance()->GetPanel();
    EXPECT_GT(Count(tipShot, ScreenRect(tips.coinImg.get()), Gold), 200);
    EXPECT_GT(Count(tipShot, ScreenRect(tips.propNoEnoughTxt.get()), Bright), 40);
    // The dimmed scene around the card is darker than it was.
    const Rect corner{4, 4, 40, 40};
    auto luma = [](const engine::Image& image, const Rect& r) {
        float sum = 0;
        int n = 0;
        Count(image, r, [&](const Color& c) {
            sum += 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            ++n;
            return true;
        });
        return n ? sum / static_cast<float>(n) : 0.0f;
    };
    EXPECT_LT(luma(tipShot, corner), luma(hudShot, corner) - 0.05f);

    // The training offer switches the same card to its text and its two buttons.
    game::TipsModel::Instance()->ShowSpeedTrainPanel([] {});
    Step(2);
    const engine::Image trainShot = Shot("ui_look_train");
    ASSERT_FALSE(trainShot.empty());
    EXPECT_GT(Count(trainShot, ScreenRect(tips.trainTxt.get()), Bright), 40);
    EXPECT_GT(Count(trainShot, ScreenRect(tips.sureTrainBtn.get()), Bright), 20);
    EXPECT_EQ(Count(trainShot, ScreenRect(tips.coinImg.get()), Gold), 0);
}

engine::GameObject* AddPrefab(const std::string& path) {
    std::shared_ptr<engine::Prefab> prefab = engine::Resources::Load<engine::Prefab>(path);
    return prefab ? engine::Instantiate(prefab.get()) : nullptr;
}

bool Cream(const Color& c) { return c.r + c.g > 1.3f && c.b > 0.25f; }
bool Coral(const Color& c) { return c.r > 0.8f && c.g < 0.5f && c.b > 0.3f && c.b < 0.6f; }

TEST_P(UiLookTest, DeathPanelWheelResultsAndAdvertisementAreDrawnWhereTheyAreLaidOut) {
    ASSERT_TRUE(AddPrefab("Prefab/UI/CharacterDie") && AddPrefab("Prefab/UI/LuckySpin") &&
                AddPrefab("Prefab/Platform/TapAD"));
    sdk::AdStandIn::Current().settings = sdk::AdStandInSettings{};
    Step(45);
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_TRUE(gm && gm->gameData);

    // The death panel as a player without coupons meets it after a few minutes: the advertisement.
    gm->gameData->reviveCouponNum = 0;
    gm->gameData->gameOnlineTime = 400;
    game::CharacterDieModel::Instance()->ShowPanel();
    Step(30);
    game::CharacterDiePanel& die = *game::CharacterDieModel::Instance()->GetPanel();
    const engine::Image dieShot = Shot("ui_look_death");
    ASSERT_FALSE(dieShot.empty());
    EXPECT_GT(Count(dieShot, ScreenRect(die.infoTxt.get()), Bright), 40);
    EXPECT_GT(Count(dieShot, ScreenRect(die.adReviveBtn.get()), Bright), 40);
    EXPECT_GT(Count(dieShot, ScreenRect(die.backHomeBtn.get()), Bright), 40);
    die.Hide();
    Step(30);

    // The wheel after a ten-pull: it rests with the first prize under the pointer, results shown.
    game::LuckySpinModel& spin = *game::LuckySpinModel::Instance();
    spin.ShowPanel();
    Step(30);
    if (sdk::AdStandIn::Current().showing()) {  // the opening's interstitial
        Step(200);
        sdk::AdStandIn::Current().RequestClose();
    }
    spin.StartRotateLuckySpine(10);
    Step(static_cast<int>(spin.rotateTime * 60) + 5);
    game::LuckySpinPanel& wheel = *spin.GetPanel();
    EXPECT_EQ(wheel.GetSelectedIndex(), spin.rewardList.front());
    const engine::Image resultShot = Shot("ui_look_spin_result");
    ASSERT_FALSE(resultShot.empty());
    for (int i : {0, 4, 9})
        EXPECT_GT(Count(resultShot, ScreenRect(wheel.tenPullResultNumTxts[i].get()), Cream), 4) << i;
    wheel.TenPullResultSureBtnEvent();
    Step(2);
    const engine::Image wheelShot = Shot("ui_look_spin_wheel");
    EXPECT_GT(Count(wheelShot, ScreenRect(wheel.luckSpinImg.get()), Coral), 400);

    // The rewarded video part-way: "广告", the countdown and the close button over everything.
    game::TapAD::Instance()->ShowRewardAd([] {});
    Step(360);
    const engine::Image adShot = Shot("ui_look_ad");
    ASSERT_FALSE(adShot.empty());
    engine::Transform* overlay = game::TapAD::Instance()->transform()->Find("AdCanvas/AdPanel");
    ASSERT_NE(overlay, nullptr);
    EXPECT_GT(Count(adShot, ScreenRect(overlay->Find("AdLabel")->GetComponent<engine::RectTransform>()), Bright), 8);
    EXPECT_GT(Count(adShot, ScreenRect(overlay->Find("Countdown")->GetComponent<engine::RectTransform>()), Bright), 20);
    EXPECT_TRUE(overlay->Find("AdCloseBtn")->gameObject()->activeInHierarchy());
    sdk::AdStandIn::Current().RequestClose();
}

bool Green(const Color& c) { return c.g > 0.6f && c.r < 0.4f && c.b < 0.45f; }

TEST_P(UiLookTest, SettingsThenTheStartScreenWithTheLoginAndTheCheckAreDrawnWhereTheyAreLaidOut) {
    ASSERT_TRUE(AddPrefab("Prefab/UI/Setting"));
    sdk::TapStandIn::Current().settings = sdk::TapStandInSettings{};
    sdk::TapStandIn::Current().settings.login = sdk::TapLoginMode::Manual;
    Step(45);

    // The settings with the music switched off: every label, the switches, the two buttons.
    game::SettingModel& model = *game::SettingModel::Instance();
    ASSERT_NE(model.data, nullptr);
    model.data->bgmSourceIsMute = true;
    model.Show();
    Step(30);
    game::SettingPanel& settings = *model.GetPanel();
    const engine::Image settingsShot = Shot("ui_look_settings");
    ASSERT_FALSE(settingsShot.empty());
    EXPECT_GT(Count(settingsShot, ScreenRect(settings.applyBtn.get()), Bright), 12);
    EXPECT_GT(Count(settingsShot, ScreenRect(settings.saveBtn.get()), Bright), 12);
    EXPECT_GT(Count(settingsShot, ScreenRect(settings.viewSensitityTxt.get()), Cream), 4);
    EXPECT_GT(Count(settingsShot, ScreenRect(settings.effectSourceToggle.get()), Green), 100) << "on";
    EXPECT_LT(Count(settingsShot, ScreenRect(settings.bgmSourceToggle.get()), Green), 20) << "off";
    for (const char* label : {"Row0Label", "Row1Label", "Row2Label", "Row3Label", "Row4Label"}) {
        engine::Transform* t = settings.transform()->Find(std::string("Card/") + label);
        ASSERT_NE(t, nullptr) << label;
        EXPECT_GT(Count(settingsShot, ScreenRect(t->GetComponent<engine::RectTransform>()), Bright), 12) << label;
    }
    settings.Hide();
    Step(30);

    // The start screen alone, as the start scene shows it, with the stand-in's login over it.
    for (engine::Transform* root : engine_.activeScene().rootTransforms())
        if (root->GetComponent<engine::Canvas>()) root->gameObject()->SetActive(false);
    engine::GameObject* start = AddPrefab("Prefab/Platform/StartScreen");
    ASSERT_NE(start, nullptr);
    Step(45);
    ASSERT_TRUE(sdk::TapStandIn::Current().loginOpen());
    auto at = [&](std::string_view path) { return start->transform()->Find(path)->GetComponent<engine::RectTransform>(); };
    const engine::Image loginShot = Shot("ui_look_login");
    ASSERT_FALSE(loginShot.empty());
    for (const char* path : {"LoginOverlay/LoginPanel/Card/LoginBtn", "LoginOverlay/LoginPanel/Card/CancelBtn",
                             "LoginOverlay/LoginPanel/Card/GuestBtn/Label", "LoginOverlay/LoginPanel/Card/TestAccountBtn/Label",
                             "LoginOverlay/LoginPanel/Card/Ribbon"})
        EXPECT_GT(Count(loginShot, ScreenRect(at(path)), Bright), 12) << path;
    EXPECT_GT(Count(loginShot, ScreenRect(at("LoginOverlay/LoginPanel/Card/GuestBtn/GuestSelected")), Gold), 20);
    sdk::TapStandIn::Current().ConfirmLogin();
    Step(20);
    const engine::Image checkShot = Shot("ui_look_compliance");
    EXPECT_GT(Count(checkShot, ScreenRect(at("Title")), Bright), 400);
    EXPECT_GT(Count(checkShot, ScreenRect(at("LoginOverlay/CompliancePanel")), Bright), 12);
    EXPECT_GT(Count(checkShot, ScreenRect(at("HealthAdvice/Body")), Bright), 12);
}

// A desktop window and the shapes of phones and tablets held sideways, at sizes that fit the test
// display: 16:9, 19.5:9, 20:9, 16:10 and 4:3 (the canvas scales alike at any size of one shape).
INSTANTIATE_TEST_SUITE_P(Sizes, UiLookTest,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(960, 444),
                                           std::make_pair(1200, 540), std::make_pair(1152, 720),
                                           std::make_pair(960, 720)),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
