#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AnimRig.h"
#include "engine/anim/Animation.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

using namespace engine;
using namespace anim_test;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AnimAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimTypes();
        RegisterAssetLoaders();
        root_ = std::filesystem::temp_directory_path() / ("anim_assets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Resources/Animation/T");
        Resources::SetAssetRoot(root_.string());
    }
    void TearDown() override {
        Resources::UnloadUnusedAssets();
        std::filesystem::remove_all(root_);
    }
    std::string Full(const std::string& rel) const { return (root_ / rel).string(); }
    void Write(const std::string& rel, const std::string& text) const { std::ofstream(root_ / rel) << text; }

    /// A looping run clip with smooth keys, written as a file.
    ClipBuilder RunClip() const {
        ClipBuilder run("Run", 0.8f, true);
        run.Rotation("Hips/Leg_L",
                     {{0, {30, 0, 0}}, {0.2f, {0, 0, 0}}, {0.4f, {-30, 0, 0}}, {0.6f, {0, 0, 0}}, {0.8f, {30, 0, 0}}});
        run.Position("Hips", {{0, {0, 0, 0}}, {0.4f, {0, 0.1f, 0}}, {0.8f, {0, 0, 0}}});
        return run;
    }

    Engine engine;
    AnimationSystem& animation = engine.Add<AnimationSystem>();
    ScopedLogCapture log;
    std::filesystem::path root_;
};

TEST_F(AnimAssetsTest, ControllerAndClipFilesDriveAnAnimator) {
    const ClipBuilder run = RunClip();
    ASSERT_TRUE(run.WriteFile(Full("Resources/Animation/T/Run.json")));
    Write("Resources/Animation/T/Player.json", R"({"$type": "AnimatorController",
        "parameters": [{"name": "MoveSpeed", "default": 1}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
            {"name": "Idle"},
            {"name": "Run", "clip": "Animation/T/Run", "speedParameter": "MoveSpeed"}]},
          {"name": "Arms", "weight": 0.5, "states": [{"name": "DoNothing", "loop": false}]}]})");

    auto controller = Resources::Load<AnimatorController>("Animation/T/Player");
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->layers.size(), 2u);
    ASSERT_NE(controller->layers[0].states[1].clip, nullptr);
    EXPECT_EQ(controller->layers[0].states[1].clip->clipName(), "Run");
    EXPECT_EQ(controller->layers[1].states[0].loop, StateLoop::Once);

    Rig loaded = MakeRig();
    loaded.animator->SetController(controller);
    Rig built = MakeRig();
    auto reference = std::make_shared<AnimatorController>(*controller);
    reference->layers[0].states[1].clip = run.Build();
    built.animator->SetController(reference);
    for (Rig* r : {&loaded, &built}) {
        r->animator->Play("Run");
        r->animator->SetFloat("MoveSpeed", 1.25f);
    }
    engine.RunFrames(37, kFrame);

    EXPECT_TRUE(loaded.animator->GetCurrentAnimatorStateInfo(0).loop);
    EXPECT_FLOAT_EQ(loaded.animator->GetLayerWeight(1), 0.5f);
    EXPECT_EQ(loaded.leg->localRotation(), built.leg->localRotation()) << "the file reads back exactly";
    EXPECT_EQ(loaded.hips->localPosition(), built.hips->localPosition());
    EXPECT_GT(std::abs(AngleX(loaded.leg)), 1.0f);
}

TEST_F(AnimAssetsTest, SmoothLoopHasNoKinkAtTheSeam) {
    // 0 → 30 → 0 → -30 → 0 crosses the seam rising at (30 − (−30)) / 0.4 s = 150 °/s.
    const AnimationCurve curve =
        RunClip().MakeCurve({{0, 0}, {0.2f, 30}, {0.4f, 0}, {0.6f, -30}, {0.8f, 0}}, KeyTangents::Smooth);
    const float h = 1e-3f;
    const float slopeAtEnd = (curve.Evaluate(0.8f) - curve.Evaluate(0.8f - h)) / h;
    const float slopeAtStart = (curve.Evaluate(h) - curve.Evaluate(0)) / h;
    EXPECT_NEAR(slopeAtStart, 150, 2);
    EXPECT_NEAR(slopeAtEnd, 150, 2);
}

TEST_F(AnimAssetsTest, BadClipAndControllerFilesAreRejectedWithTheirPath) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"BadProperty",
         R"({"$type": "AnimationClip", "curves": [{"path": "Lid", "property": "localScale.x", "curve": {"keys": [[0, 1]]}}]})",
         "unknown enum member \"localScale.x\""},
        {"BadLoop",
         R"({"$type": "AnimatorController", "layers": [{"name": "L", "states": [{"name": "S", "loop": 1}]}]})",
         "expected true, false or \"FromClip\" for a state's loop, found 1"},
        {"MissingClip",
         R"({"$type": "AnimatorController", "layers": [{"name": "L", "states": [{"name": "S", "clip": "Animation/T/Nope"}]}]})",
         "asset \"Animation/T/Nope\" not found or of the wrong kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        const std::string rel = std::string("Resources/Animation/T/") + c.name + ".json";
        Write(rel, c.text);
        const std::string path = std::string("Animation/T/") + c.name;
        const bool isClip = std::string(c.text).find("AnimationClip") != std::string::npos;
        const bool loaded = isClip ? Resources::Load<AnimationClip>(path) != nullptr
                                   : Resources::Load<AnimatorController>(path) != nullptr;
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(log.Contains(LogLevel::Error, Full(rel) + ": " + c.message))
            << (log.lines.empty() ? "" : log.lines[0].text);
    }
}

TEST_F(AnimAssetsTest, SceneFilesSetTheControllerClipsAndSpeed) {
    ASSERT_TRUE(RunClip().WriteFile(Full("Resources/Animation/T/Run.json")));
    Write("Resources/Animation/T/Player.json", R"({"$type": "AnimatorController",
        "layers": [{"name": "Base Layer", "states": [{"name": "Run", "clip": "Animation/T/Run"}]}]})");
    ClipBuilder open("Open", 0.5f, false);
    open.Rotation("Lid", {{0, {0, 0, 0}}, {0.5f, {-80, 0, 0}}}, KeyTangents::Linear);
    ASSERT_TRUE(open.WriteFile(Full("Resources/Animation/T/Open.json")));

    const std::string scene = R"({"objects": [
        {"name": "Character", "components": [{"type": "Animator", "controller": "Animation/T/Player", "speed": 2}],
         "children": [{"name": "Hips", "children": [{"name": "Leg_L"}]}]},
        {"name": "Chest", "components": [{"type": "Animation", "clips": ["Animation/T/Open"], "playAutomatically": false}],
         "children": [{"name": "Lid"}]}]})";
    ASSERT_TRUE(LoadSceneText(engine.activeScene(), scene, "anim.json"));

    auto* animator = GameObject::Find("Character")->GetComponent<Animator>();
    auto* animation = GameObject::Find("Chest")->GetComponent<Animation>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animator->speed, 2);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(animation->GetClipLength("Open"), 0.5f);
    ASSERT_TRUE(animation->Play("Open"));
    engine.RunFrames(24, kFrame);  // 0.4 s: the run state has played a full 0.8 s pass at speed 2
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4f);
    EXPECT_NEAR(AngleX(GameObject::Find("Lid")->transform()), -64, 0.05f);
}

TEST_F(AnimAssetsTest, ShippedExampleAssetsLoad) {
    const char* shipped = std::getenv("ENGINE_ASSET_DIR");
    if (!shipped || !*shipped) GTEST_SKIP() << "ENGINE_ASSET_DIR is not set";
    Resources::SetAssetRoot(shipped);
    auto controller = Resources::Load<AnimatorController>("Animation/Examples/ExampleController");
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->layers.size(), 1u);
    for (const AnimatorState& s : controller->layers[0].states) {
        if (s.name == "Idle") continue;
        EXPECT_NE(s.clip, nullptr) << s.name;
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines[0].text;
}

}  // namespace
