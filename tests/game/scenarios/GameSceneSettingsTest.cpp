// The settings screen in the shipped game scene, as a player uses it: 设置 on the main menu opens
// it (with an interstitial), 应用 applies every control at once (mixer level, joystick, camera
// sensitivity, vibration) and saves, 保存 saves without reading the controls, and what was applied
// comes back after a restart.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ShippedGameScene.h"
#include "engine/audio/AudioMixer.h"
#include "engine/controls/VirtualJoystick.h"
#include "engine/platform/Vibration.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AudioManager.h"
#include "game/service/GameManager.h"
#include "game/ui/MainUIModel.h"
#include "game/ui/MainUIPanel.h"
#include "game/ui/SettingModel.h"
#include "game/ui/SettingPanel.h"
#include "sdk/ad/AdStandIn.h"

namespace {

// Drives the settings panel with injected touches and compares the places where a setting shows:
// the panel's controls, the mixer, the readers on the game manager and the JSON stored under
// "GameData". Start fills gm, model and panel, which the other helpers and the tests rely on. They
// point into the loaded scene, so a test that reloads it has to fetch them again before using
// them. Frames run between an action and its check, because touches, advertisements and panel
// changes are processed by the engine's loop.
constexpr float kFrame = 1.0f / 60;

class GameSceneSettings : public ShippedGameScene {
protected:
    GameSceneSettings() : ShippedGameScene({1920, 1080}) {}
    void SetUp() override {
        // Reset before the scene loads, so its advertisements are requested under default
        // settings.
        sdk::AdStandIn::Current().settings = sdk::AdStandInSettings{};
        Start();
    }
    /// The game scene, started up, with its advertisements loaded.
    void Start() {
        ASSERT_TRUE(engine.LoadSceneNow(1));
        CloseTheDailyCheckIn();
        Step(60);
        gm = game::GameManager::Instance();
        model = game::SettingModel::Instance();
        // The null check lets a missing model end in the assertion below instead of a crash.
        panel = model ? model->GetPanel() : nullptr;
        ASSERT_TRUE(gm && model && panel && game::AudioManager::Instance());
    }
    void Step(int frames = 1) { engine.RunFrames(frames, kFrame); }
    // Presses at the centre of the widget's rectangle and releases there one frame later, so the
    // input code sees both phases in separate frames. A failed ASSERT leaves only this helper; the
    // calling test carries on.
    void Tap(const engine::Component* widget) {
        ASSERT_NE(widget, nullptr);
        const engine::Vector2 at = widget->GetComponent<engine::RectTransform>()->WorldRect().center();
        input.InjectTouch(0, engine::TouchPhase::Began, at);
        Step();
        input.InjectTouch(0, engine::TouchPhase::Ended, at);
        Step();
    }
    /// 设置 on the main menu; the interstitial it asks for is watched and closed.
    void OpenSettings() {
        game::MainUIPanel* menu = game::MainUIModel::Instance()->GetPanel();
        ASSERT_TRUE(menu && menu->settingBtn && menu->settingBtn->interactable);
        Tap(menu->settingBtn.get());
        sdk::AdStandIn& ads = sdk::AdStandIn::Current();
        // Tolerates no advertisement showing, so the helper also serves for a second opening in
        // the same test. 200 frames are about 3.3 s, after which the close request has to be
        // accepted.
        if (ads.showing()) {
            engine.RunFrames(200, kFrame);
            ASSERT_TRUE(ads.RequestClose());
            Step(2);
        }
        Step(30);
        ASSERT_TRUE(panel->panelIsOpen);
    }
    float MixerDb(const char* parameter) const {
        // Starts at 1, a level no test expects, so a failed read cannot pass for 0 or -80.
        float db = 1;
        EXPECT_TRUE(game::AudioManager::Instance()->audioMixer->GetFloat(parameter, db));
        return db;
    }
    nlohmann::json StoredSettings() const {
        // With exceptions off, a missing or broken save parses to a discarded value, which is no
        // object, and the result is a null JSON. Calling value() on that null throws, which fails
        // the test.
        const nlohmann::json save = nlohmann::json::parse(prefs.GetString("GameData"), nullptr, false);
        return save.is_object() ? save.value("settingData", nlohmann::json()) : nlohmann::json();
    }

    game::GameManager* gm = nullptr;
    game::SettingModel* model = nullptr;
    game::SettingPanel* panel = nullptr;
};

TEST_F(GameSceneSettings, OpeningShowsTheStoredValuesAndAsksForAnInterstitial) {
    game::MainUIPanel* menu = game::MainUIModel::Instance()->GetPanel();
    // Tapped directly, since OpenSettings would accept an opening without an advertisement.
    Tap(menu->settingBtn.get());
    EXPECT_NE(sdk::AdStandIn::Current().showing(), nullptr) << "an interstitial on opening";
    engine.RunFrames(200, kFrame);
    ASSERT_TRUE(sdk::AdStandIn::Current().RequestClose());
    Step(30);
    ASSERT_TRUE(panel->panelIsOpen);
    const game::SettingData& stored = *gm->GetSettingData();
    EXPECT_EQ(panel->viewSensititySlider->value(), stored.viewSensitity);
    EXPECT_EQ(panel->fixedJoystickToggle->isOn(), stored.joystickIsFixed);
    // The record stores mute while the toggle means sound on, so the two are opposites: a stored
    // false shows as on.
    EXPECT_EQ(panel->bgmSourceToggle->isOn(), !stored.bgmSourceIsMute);
    EXPECT_EQ(panel->effectSourceToggle->isOn(), !stored.effectSourceIsMute);
    EXPECT_EQ(panel->vibrateShortToggle->isOn(), stored.vibrateShortIsOn);
}

TEST_F(GameSceneSettings, MusicOffAppliedMutesTheMixerAtOnceAndAfterARestartTheToggleShowsOff) {
    EXPECT_EQ(MixerDb("BGMVolume"), 0.0f);
    OpenSettings();
    Tap(panel->bgmSourceToggle.get());
    EXPECT_FALSE(panel->bgmSourceToggle->isOn());
    EXPECT_EQ(MixerDb("BGMVolume"), 0.0f) << "nothing before 应用";
    Tap(panel->applyBtn.get());
    EXPECT_EQ(MixerDb("BGMVolume"), -80.0f);
    EXPECT_EQ(MixerDb("EffectVolume"), 0.0f);
    EXPECT_TRUE(panel->panelIsOpen) << "the panel stays open";
    // One more frame before the record is read, so the check does not demand a write within the
    // tap itself.
    Step();
    EXPECT_EQ(StoredSettings().value("bgmSourceIsMute", false), true);

    // A restart: the scene again over the same save, with the mixer back at its file's level.
    ASSERT_TRUE(engine.LoadSceneNow(1));
    // Set after the load and before the frames in which start-up applies the settings; otherwise a
    // -80 left over from the first run could satisfy the check below.
    game::AudioManager::Instance()->audioMixer->SetFloat("BGMVolume", 0);
    Step(60);
    // The reload built new scene objects, so the old pointers must not be used from here on.
    gm = game::GameManager::Instance();
    model = game::SettingModel::Instance();
    panel = model->GetPanel();
    EXPECT_EQ(MixerDb("BGMVolume"), -80.0f) << "start-up applies the stored mute";
    CloseTheDailyCheckIn();
    OpenSettings();
    EXPECT_FALSE(panel->bgmSourceToggle->isOn()) << "a stored mute shows the toggle off";
    EXPECT_TRUE(panel->effectSourceToggle->isOn());
}

TEST_F(GameSceneSettings, SaveWritesTheRecordWithoutReadingTheControlsAndCloseDropsThem) {
    OpenSettings();
    const nlohmann::json before = StoredSettings();
    Tap(panel->effectSourceToggle.get());
    Tap(panel->vibrateShortToggle.get());
    panel->viewSensititySlider->SetValue(3);
    // With the old record gone, whatever is found afterwards must have been written by the save
    // button.
    prefs.DeleteKey("GameData");
    Tap(panel->saveBtn.get());
    Step();
    EXPECT_EQ(StoredSettings(), before) << "saved, with the settings as they were";
    EXPECT_EQ(MixerDb("EffectVolume"), 0.0f);
    Tap(panel->closeBtn.get());
    Step(30);
    EXPECT_FALSE(panel->panelIsOpen);
    // Reopening fills the controls from the stored settings, so the three unapplied edits are
    // gone.
    OpenSettings();
    EXPECT_TRUE(panel->effectSourceToggle->isOn());
    EXPECT_TRUE(panel->vibrateShortToggle->isOn());
    EXPECT_EQ(panel->viewSensititySlider->value(), before.value("viewSensitity", 0.0f));
}

TEST_F(GameSceneSettings, AppliedSensitivityAndVibrationReachTheirReaders) {
    OpenSettings();
    panel->viewSensititySlider->SetValue(25);
    Tap(panel->vibrateShortToggle.get());
    Tap(panel->applyBtn.get());
    EXPECT_EQ(gm->GetViewSensitivity(), 25.0f);
    // Drops vibrations counted so far; the count is not reset again, so the final 1 also shows
    // that the taps and the second apply added none.
    engine::Vibration::ResetCount();
    gm->VibrateShort();
    EXPECT_EQ(engine::Vibration::Count(), 0);
    Tap(panel->vibrateShortToggle.get());
    Tap(panel->applyBtn.get());
    gm->VibrateShort();
    EXPECT_EQ(engine::Vibration::Count(), 1);
}

TEST_F(GameSceneSettings, TheFloatingJoystickIsHiddenUntilTouchedAndTheFixedOneStandsAtItsPlace) {
    engine::VirtualJoystick* stick = model->joystick.get();
    ASSERT_TRUE(stick && stick->background && model->joystickArea && model->joystickStaticPos);
    engine::GameObject* ring = stick->background->gameObject();
    // Taken before the ring moves, as the reference for the return at the end.
    const engine::Vector2 home = model->joystickStaticPos->WorldRect().center();
    EXPECT_TRUE(ring->activeSelf());
    OpenSettings();
    Tap(panel->fixedJoystickToggle.get());
    Tap(panel->applyBtn.get());
    Tap(panel->closeBtn.get());
    Step(30);
    EXPECT_EQ(stick->joystickType, engine::JoystickType::Floating);
    EXPECT_FALSE(ring->activeSelf()) << "hidden until touched";
    const engine::Vector2 finger(700, 500);  // inside the area, away from the fixed place
    ASSERT_TRUE(model->joystickArea->WorldRect().Contains(finger));
    input.InjectTouch(0, engine::TouchPhase::Began, finger);
    Step();
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_NEAR(stick->background->WorldRect().center().x, finger.x, 1.0f);
    input.InjectTouch(0, engine::TouchPhase::Ended, finger);
    Step();
    EXPECT_FALSE(ring->activeSelf());
    // The default is true, so a missing key fails the check too.
    EXPECT_FALSE(StoredSettings().value("joystickIsFixed", true));

    OpenSettings();
    Tap(panel->fixedJoystickToggle.get());
    Tap(panel->applyBtn.get());
    Step();
    EXPECT_TRUE(ring->activeSelf());
    // The touch had left the ring around x = 700, so switching back to fixed has to move it as
    // well as show it.
    EXPECT_NEAR(stick->background->WorldRect().center().x, home.x, 1.0f);
    EXPECT_NEAR(stick->background->WorldRect().center().y, home.y, 1.0f);
}

}  // namespace
