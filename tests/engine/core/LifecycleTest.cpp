#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

Recorder* Make(const char* name, Journal& j, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<Recorder>();
    r->journal = &j;
    return r;
}

std::vector<std::string> Filter(const Journal& j, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& e : j)
        if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e);
    return out;
}

}  // namespace

TEST(Lifecycle, StartRunsOnceBeforeFirstUpdateAndFixedUpdate) {
    Journal j;  // declared first: the engine's teardown still writes OnDisable/OnDestroy into it
    Engine engine;
    Make("a", j);
    // The journal pointer is set after AddComponent returned, so Awake/OnEnable are not in it.
    engine.RunFrames(3, 0.02f);
    ASSERT_GE(j.size(), 3u);
    EXPECT_EQ(j[0], "a.Start");
    EXPECT_EQ(j[1], "a.FixedUpdate");
    EXPECT_EQ(j[2], "a.Update");
    EXPECT_EQ(Filter(j, ".Start").size(), 1u);
    EXPECT_EQ(Filter(j, ".Update").size(), 3u);
}

TEST(Lifecycle, InactiveObjectGetsNoCallbacksUntilActivated) {
    Journal j;
    Engine engine;
    Recorder::globalJournal = &j;
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>();
    engine.RunFrames(2);
    EXPECT_TRUE(j.empty());
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"child.Awake", "child.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(j.back(), "child.OnDisable");
    Recorder::globalJournal = nullptr;
}

TEST(Lifecycle, DisabledBehaviourSkipsUpdatesButIsAwake) {
    Journal j;
    Engine engine;
    auto* r = Make("a", j);
    r->SetEnabled(false);
    EXPECT_EQ(j, Journal{"a.OnDisable"});
    engine.RunFrames(2);
    EXPECT_EQ(j.size(), 1u);
    r->SetEnabled(true);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(j[1], "a.OnEnable");
    EXPECT_EQ(j[2], "a.Start");
}

TEST(Lifecycle, ObjectCreatedDuringUpdateJoinsNextFrame) {
    struct Spawner : Behaviour {
        Journal* j = nullptr;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            auto* r = GameObject::Create("spawned")->AddComponent<Recorder>();
            r->journal = j;
        }
    };
    Journal j;
    Engine engine;
    GameObject::Create("spawner")->AddComponent<Spawner>()->j = &j;
    engine.Frame(1.0f / 60);  // Start, then Update spawns
    EXPECT_TRUE(Filter(j, ".Update").empty());
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Filter(j, ".Start").size(), 1u);
    EXPECT_EQ(Filter(j, ".Update").size(), 1u);
}

TEST(Lifecycle, DestroyIsDeferredToEndOfFrame) {
    Journal j;
    Engine engine;
    auto* r = Make("a", j);
    Ref<Recorder> handle = r;
    Ref<GameObject> go = r->gameObject();
    engine.Frame(1.0f / 60);
    Object::Destroy(r->gameObject());
    EXPECT_TRUE(handle);  // still there until the end of the frame
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(go);
    EXPECT_EQ(Filter(j, ".OnDisable").size(), 1u);
    EXPECT_EQ(j.back(), "a.OnDestroy");
}

TEST(Lifecycle, SceneLoadRunsEveryAwakeAndOnEnableBeforeAnyStart) {
    Journal j;
    Engine engine;
    Recorder::globalJournal = &j;
    engine.SetBuildList({"first", "second"});
    engine.SetSceneFileLoader([](Scene& scene, const std::string& path) {
        for (const char* n : {"x", "y"}) {
            GameObject* go = scene.CreateGameObject(path + n, nullptr, false);
            go->AddComponentOwned(std::make_unique<Recorder>(), false);
        }
        for (Transform* root : std::vector<Transform*>(scene.rootTransforms()))
            root->gameObject()->RunLifecycleAfterLoad();
        return true;
    });
    ASSERT_TRUE(engine.LoadSceneNow(0));
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Journal(j.begin(), j.begin() + 6), (Journal{"firstx.Awake", "firstx.OnEnable", "firsty.Awake",
                                                          "firsty.OnEnable", "firstx.Start", "firsty.Start"}));
    j.clear();
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Recorder>();
    Object::DontDestroyOnLoad(kept);
    j.clear();
    engine.LoadScene(1);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Filter(j, ".OnDestroy"), (Journal{"firstx.OnDestroy", "firsty.OnDestroy"}));
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_NE(GameObject::Find("secondx"), nullptr);
    Recorder::globalJournal = nullptr;
}

TEST(Lifecycle, ComponentLookupsRespectInactiveObjects) {
    Journal j;
    Engine engine;
    GameObject* root = GameObject::Create("root");
    Recorder* hidden = Make("hidden", j, root->transform());
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), hidden);
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(true), hidden);
    EXPECT_EQ(hidden->GetComponentInParent<Transform>(), root->transform());
    EXPECT_EQ(hidden->GetComponentInParent<Transform>(true), hidden->transform());
}

namespace {
// Keeps the first of its kind; a later one removes its whole object in Awake.
struct OnlyOne : Behaviour {
    static inline OnlyOne* first = nullptr;
    static inline int starts = 0, updates = 0;
    float startDeltaTime = -1;
    bool startInFixedStep = true;
    void Awake() override {
        if (!first)
            first = this;
        else
            Object::Destroy(gameObject());
    }
    void Start() override {
        ++starts;
        startDeltaTime = Time::deltaTime();
        startInFixedStep = Time::inFixedTimeStep();
    }
    void Update() override { ++updates; }
};
}  // namespace

TEST(Lifecycle, ADuplicateDestroyedInAwakeNeverStartsAndStartSeesTheFrameTime) {
    Engine engine;
    OnlyOne::first = nullptr;
    OnlyOne::starts = OnlyOne::updates = 0;
    GameObject::Create("first")->AddComponent<OnlyOne>();
    GameObject::Create("duplicate")->AddComponent<OnlyOne>();
    engine.Frame(1.0f / 30);  // a frame long enough for a fixed step before the first Update
    EXPECT_EQ(OnlyOne::starts, 1);
    EXPECT_EQ(OnlyOne::updates, 1);
    EXPECT_EQ(GameObject::Find("duplicate"), nullptr);
    EXPECT_NEAR(OnlyOne::first->startDeltaTime, 1.0f / 30, 1e-6f);
    EXPECT_FALSE(OnlyOne::first->startInFixedStep);
    OnlyOne::first = nullptr;
}
