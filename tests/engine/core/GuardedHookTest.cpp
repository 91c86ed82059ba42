// A hook that throws is logged with its object, component and hook, and every other hook and
// component still runs: no exception leaves the frame loop, whatever started the lifecycle.

#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Throws from the one hook named in `hook`; records the others like a Recorder.
class Thrower : public Recorder {
public:
    std::string hook = "Awake";
    void Awake() override {
        Hook("Awake", [this] { Recorder::Awake(); });
    }
    void OnEnable() override {
        Hook("OnEnable", [this] { Recorder::OnEnable(); });
    }
    void Start() override {
        Hook("Start", [this] { Recorder::Start(); });
    }
    void Update() override {
        Hook("Update", [this] { Recorder::Update(); });
    }
    void OnDisable() override {
        Hook("OnDisable", [this] { Recorder::OnDisable(); });
    }
    void OnDestroy() override {
        Hook("OnDestroy", [this] { Recorder::OnDestroy(); });
    }
    static void Describe(Fields<Thrower>& f) {
        Behaviour::Describe(f);
        f.Field("label", &Thrower::label).Field("hook", &Thrower::hook);
    }

private:
    template <typename F>
    void Hook(const char* name, F record) {
        if (hook == name) throw std::runtime_error("boom");
        record();
    }
};

// Requests a load of build index 1 in its first Update.
class Loader : public Behaviour {
public:
    void Update() override {
        if (requested) return;
        requested = true;
        engine().LoadScene(1);
    }
    bool requested = false;
};

struct EndOfFrameCounter : EngineSystem {
    int frames = 0;
    void EndOfFrame() override { ++frames; }
};

// "Boss" holds [Thrower, Recorder]; "Minion" holds a Recorder: both made by the scene loader.
bool LoadBossScene(Scene& scene, const std::string&) {
    std::vector<GameObject*> roots;
    for (const char* name : {"Boss", "Minion"}) {
        GameObject* go = scene.CreateGameObject(name, nullptr, false);
        if (std::string(name) == "Boss") go->AddComponentOwned(std::make_unique<Thrower>(), false);
        go->AddComponentOwned(std::make_unique<Recorder>(), false);
        roots.push_back(go);
    }
    GameObject::RunLifecycleAfterLoad(roots);
    return true;
}

bool Has(const Journal& j, const std::string& entry) { return std::find(j.begin(), j.end(), entry) != j.end(); }

int ErrorsContaining(const ScopedLogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& line : log.lines) n += line.level == LogLevel::Error && line.text.find(text) != std::string::npos;
    return n;
}

}  // namespace

TEST(GuardedHooks, AThrowingAwakeInASceneLoadRequestedInUpdateIsLoggedAndTheFrameGoesOn) {
    TypeRegistry::Get().RegisterComponent<Thrower>("Thrower");
    Journal j;
    ScopedLogCapture log;
    Engine engine;
    EndOfFrameCounter endOfFrame;
    engine.AddSystem(&endOfFrame);
    Recorder::globalJournal = &j;
    engine.SetBuildList({"Scenes/Start", "Scenes/Boss"});
    engine.SetSceneFileLoader([](Scene& scene, const std::string& path) {
        if (path == "Scenes/Boss") return LoadBossScene(scene, path);
        GameObject* starter = scene.CreateGameObject("Starter", nullptr, false);
        starter->AddComponentOwned(std::make_unique<Loader>(), false);
        starter->RunLifecycleAfterLoad();
        return true;
    });
    ASSERT_TRUE(engine.LoadSceneNow(0));

    ASSERT_NO_THROW(engine.Frame(1.0f / 60));  // Update requests the load; it runs at the end of the frame
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
    EXPECT_EQ(endOfFrame.frames, 1) << "the frame went on after the load";
    EXPECT_EQ(ErrorsContaining(log, "Awake of Thrower on \"Boss\" threw: boom"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Boss.Awake"), 1) << "the recorder after the thrower";
    EXPECT_EQ(std::count(j.begin(), j.end(), "Boss.OnEnable"), 2) << "the thrower's own later hook, and the recorder's";
    EXPECT_TRUE(Has(j, "Minion.Awake"));
    EXPECT_TRUE(Has(j, "Minion.OnEnable"));

    j.clear();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Boss.Start"), 2) << "both components on Boss start";
    EXPECT_EQ(std::count(j.begin(), j.end(), "Boss.Update"), 2);
    EXPECT_TRUE(Has(j, "Minion.Update"));
    engine.RemoveSystem(&endOfFrame);
    Recorder::globalJournal = nullptr;
}

TEST(GuardedHooks, AThrowingAwakeInAMultiComponentInstantiateLeavesTheLaterComponentsWhole) {
    TypeRegistry::Get().RegisterComponent<Thrower>("Thrower");
    TypeRegistry::Get().RegisterComponent<Recorder>("Recorder");
    Journal j;
    ScopedLogCapture log;
    Engine engine;
    Scene stage("prefab", -1, true);
    GameObject* original = stage.CreateGameObject("Turret");
    original->AddComponent<Recorder>()->label = "first";
    original->AddComponent<Thrower>()->label = "thrower";
    original->AddComponent<Recorder>()->label = "last";
    Recorder::globalJournal = &j;

    GameObject* copy = nullptr;
    ASSERT_NO_THROW(copy = Instantiate(*original));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ErrorsContaining(log, "Awake of Thrower on \"Turret(Clone)\" threw: boom"), 1);
    EXPECT_EQ(j, (Journal{"first.Awake", "first.OnEnable", "thrower.OnEnable", "last.Awake", "last.OnEnable"}));
    j.clear();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(j, (Journal{"first.Start", "thrower.Start", "last.Start", "first.Update", "thrower.Update", "last.Update",
                          "first.LateUpdate", "thrower.LateUpdate", "last.LateUpdate"}));
    Recorder::globalJournal = nullptr;
}

// Whichever hook throws, each throw is logged by name and nothing else is skipped: the thrower's
// own other hooks and the next component's hooks all run, through activation, frames,
// deactivation, reactivation and destruction.
TEST(GuardedHooks, EveryLifecycleHookIsGuarded) {
    const Journal cycle{"Awake",    "OnEnable", "Start",      "Update",    "LateUpdate", "OnDisable",
                        "OnEnable", "Update",   "LateUpdate", "OnDisable", "OnDestroy"};
    auto entries = [](const Journal& j, const std::string& label) {
        Journal out;
        for (const std::string& e : j)
            if (e.rfind(label + ".", 0) == 0) out.push_back(e.substr(label.size() + 1));
        return out;
    };
    TypeRegistry::Get().RegisterComponent<Thrower>("Thrower");  // the name the log lines use
    for (const char* hook : {"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}) {
        SCOPED_TRACE(hook);
        Journal j;
        ScopedLogCapture log;
        Engine engine;
        Recorder::globalJournal = &j;
        GameObject* go = GameObject::Create("Crate");
        go->SetActive(false);
        auto* thrower = go->AddComponent<Thrower>();
        thrower->hook = hook;
        thrower->label = "thrower";
        go->AddComponent<Recorder>()->label = "next";
        ASSERT_NO_THROW({
            go->SetActive(true);
            engine.Frame(0.005f);  // short frames: no fixed step in the journal
            go->SetActive(false);
            go->SetActive(true);
            Object::Destroy(go);
            engine.Frame(0.005f);
        });
        Journal survivors;
        for (const std::string& h : cycle)
            if (h != hook) survivors.push_back(h);
        const auto throws = static_cast<int>(cycle.size() - survivors.size());
        EXPECT_EQ(ErrorsContaining(log, std::string(hook) + " of Thrower on \"Crate\" threw: boom"), throws);
        EXPECT_EQ(entries(j, "next"), cycle);
        EXPECT_EQ(entries(j, "thrower"), survivors);
        Recorder::globalJournal = nullptr;
    }
}
