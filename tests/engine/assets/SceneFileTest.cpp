#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Recorder.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

enum class Mood { Calm, 生气 };

struct Gadget : Behaviour {
    float speed = 1;
    Mood mood = Mood::Calm;
    LayerMask mask;
    Color tint;
    Vector3 offset{0};
    Ref<Transform> target;
    std::shared_ptr<Prefab> spawn;
    std::vector<int> counts;
    static void Describe(Fields<Gadget>& f) {
        Behaviour::Describe(f);
        f.Field("speed", &Gadget::speed, "oldSpeed").Field("mood", &Gadget::mood).Field("mask", &Gadget::mask);
        f.Field("tint", &Gadget::tint).Field("offset", &Gadget::offset).Field("target", &Gadget::target);
        f.Field("spawn", &Gadget::spawn).Field("counts", &Gadget::counts);
    }
};

// Looks around in Awake, the way scene services find their collaborators at creation.
struct Looker : Behaviour {
    std::vector<std::string> seenInScene;
    std::string seenInChildren;
    void Awake() override {
        std::vector<Gadget*> all;
        GameObject::FindObjectsOfType(all);
        for (Gadget* g : all) seenInScene.push_back(g->name());
        if (Gadget* g = GetComponentInChildren<Gadget>()) seenInChildren = g->name();
    }
};

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("scenefile_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Resources/Prefab");
        Resources::SetAssetRoot(root_.string());
        RegisterAssetLoaders();
        TypeRegistry::Get().RegisterComponent<Gadget>("Gadget");
        TypeRegistry::Get().RegisterComponent<Recorder>("Recorder");
        TypeRegistry::Get().RegisterComponent<Looker>("Looker");
        Write("Resources/Prefab/Door.json",
              R"({"objects": [{"name": "Door", "components": [{"type": "Gadget", "speed": 3}],
                  "children": [{"name": "Frame", "components": [{"type": "Gadget"}]}]}]})");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
    std::filesystem::path root_;
};

}  // namespace

template <>
struct engine::EnumNames<Mood> {
    static std::span<const std::pair<Mood, const char*>> Get() {
        static const std::pair<Mood, const char*> names[] = {{Mood::Calm, "Calm"}, {Mood::生气, "生气"}};
        return names;
    }
};

TEST_F(SceneFileTest, ReadsFieldsReferencesPrefabsAndRunsLifecycleInOrder) {
    Journal j;  // declared first: the engine's teardown still writes OnDisable/OnDestroy into it
    Engine engine;
    Recorder::globalJournal = &j;
    const char* text = R"({"objects": [
      {"name": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "Recorder", "label": "player"},
                      {"type": "Gadget", "oldSpeed": 2.5, "mood": "生气", "mask": [0, 8], "tint": "#FF000080",
                       "offset": [0, 1, 0], "target": "Player/CameraTarget", "spawn": "Prefab/Door", "counts": [1, 2]}],
       "children": [{"name": "CameraTarget", "active": false, "components": [{"type": "Recorder", "label": "camera"}]}]},
      {"name": "Door 2", "prefab": "Prefab/Door", "position": [4, 0, 0],
       "overrides": [{"path": "Frame", "type": "Gadget", "speed": 9}]}
    ]})";
    Scene& scene = engine.activeScene();
    ASSERT_TRUE(LoadSceneText(scene, text, "test.json"));
    GameObject* player = GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->layer(), 8);
    EXPECT_NEAR(player->transform()->forward().x, 1, 1e-5);
    auto* g = player->GetComponent<Gadget>();
    EXPECT_FLOAT_EQ(g->speed, 2.5f);
    EXPECT_EQ(g->mood, Mood::生气);
    EXPECT_EQ(g->mask.value, (1u << 0) | (1u << 8));
    EXPECT_NEAR(g->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(g->target.get(), player->transform()->Find("CameraTarget"));
    ASSERT_TRUE(g->spawn);
    EXPECT_EQ(g->counts, (std::vector<int>{1, 2}));
    EXPECT_FALSE(player->transform()->Find("CameraTarget")->gameObject()->activeSelf());
    // The inactive child ran nothing; the player ran Awake then OnEnable.
    EXPECT_EQ(j, (Journal{"player.Awake", "player.OnEnable"}));

    GameObject* door = GameObject::Find("Door 2");
    ASSERT_NE(door, nullptr);
    EXPECT_FLOAT_EQ(door->GetComponent<Gadget>()->speed, 3);
    EXPECT_FLOAT_EQ(door->transform()->Find("Frame")->GetComponent<Gadget>()->speed, 9);
    EXPECT_EQ(door->transform()->position(), Vector3(4, 0, 0));
    Recorder::globalJournal = nullptr;
}

TEST_F(SceneFileTest, ErrorsNameFileAndObjectPathAndLoadNothing) {
    const std::string nestedField = R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "speed": )" +
                                    std::string(20000, '[') + std::string(20000, ']') + "}]}]}";
    struct Case {
        const char* text;
        const char* expected;  // the logged line
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "bad.json: A: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Gadget", "sped": 1}]}]}]})",
         "bad.json: A/B [Gadget]: unknown field \"sped\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "speed": "fast"}]}]})",
         "bad.json: A [Gadget]: expected a number, found \"fast\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "target": "A/Missing"}]}]})",
         "bad.json: A [Gadget]: reference \"A/Missing\" names no object in this file"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "mood": "Happy"}]}]})",
         "bad.json: A [Gadget]: unknown enum member \"Happy\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "spawn": "../../etc/passwd"}]}]})",
         "bad.json: A [Gadget]: asset \"../../etc/passwd\" not found or of the wrong kind"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "bad.json: A: unknown object key \"colour\""},
        {"{not json",
         "bad.json: not valid JSON ([json.exception.parse_error.101] parse error at line 1, column 3: syntax error "
         "while parsing object key - invalid literal; last read: '{no'; expected string literal)"},
        // A field nested this deep overflowed the stack of the field reader.
        {nestedField.c_str(), "bad.json: not valid JSON (nested deeper than 256 levels (at byte 321))"},
    };
    for (const Case& c : cases) {
        Engine engine;
        ScopedLogCapture log;
        const std::string shown = std::string(c.text).substr(0, 120);
        EXPECT_FALSE(LoadSceneText(engine.activeScene(), c.text, "bad.json")) << shown;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected))
            << shown << "\n got: " << (log.lines.empty() ? "" : log.lines[0].text);
        engine.Frame(1.0f / 60);
        EXPECT_EQ(GameObject::Find("A"), nullptr) << shown;
    }
}

TEST_F(SceneFileTest, ResourcesCacheLoadsAndFailuresOnce) {
    ScopedLogCapture log;
    auto a = Resources::Load<Prefab>("Prefab/Door");
    auto b = Resources::Load<Prefab>("Prefab/Door");
    EXPECT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Resources::Load<Prefab>("Prefab/Missing"), nullptr);
    EXPECT_EQ(Resources::LoadAll<Prefab>("Prefab").size(), 1u);
    EXPECT_EQ(a->root()->name(), "Door");
    EXPECT_FALSE(a->root()->activeInHierarchy());  // templates never go live
}

TEST_F(SceneFileTest, AnAwakeDuringLoadSeesEverythingTheFileHasActive) {
    Engine engine;
    const char* text = R"({"objects": [
        {"name": "Service", "components": [{"type": "Looker"}],
         "children": [{"name": "Own", "components": [{"type": "Gadget"}]}]},
        {"name": "Later", "components": [{"type": "Gadget"}]},
        {"name": "Off", "active": false, "components": [{"type": "Gadget"}]},
        {"name": "Door", "prefab": "Prefab/Door"}]})";
    ASSERT_TRUE(LoadSceneText(engine.activeScene(), text, "look test"));
    auto* looker = GameObject::FindObjectOfType<Looker>();
    ASSERT_NE(looker, nullptr);
    // Objects after it in the file, its own children and prefab instances are active already;
    // what the file switches off is not.
    EXPECT_EQ(looker->seenInScene, (std::vector<std::string>{"Own", "Later", "Door", "Frame"}));
    EXPECT_EQ(looker->seenInChildren, "Own");
}
