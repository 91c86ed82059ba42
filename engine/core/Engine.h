#pragma once
// The frame loop, the update lists, deferred destruction, routine scheduling and scene loading.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Assert.h"
#include "EngineSystem.h"
#include "Routine.h"
#include "Scene.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

/// Loads the scene file at `path` into `scene`; returns false (after logging) when the file is bad.
using SceneFileLoader = std::function<bool(Scene& scene, const std::string& path)>;

/// Made by the app or a test fixture, one at a time. It owns the scenes and the systems added to it
/// (physics, animation, audio, input, UI, controls, web), and tears them down in a fixed order
/// (see ~Engine). Components reach it through Component::engine(); the static fronts (Physics,
/// Input, SceneManager, Object::Destroy) through Current().
class Engine {
public:
    Engine();
    /// Teardown order: every object is destroyed (OnDisable, OnDestroy) while every system exists;
    /// routines end; each system gets OnEngineShutdown, last added first; owned systems are deleted,
    /// last added first; the scenes go.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine that exists now (made, not yet destroyed). Asserts that one exists.
    static Engine& Current();
    static bool Exists();

    /// Runs one frame of `deltaSeconds` unscaled time (design frame order).
    void Frame(float deltaSeconds);
    /// Convenience for tests and headless runs: `count` frames of `deltaSeconds` each.
    void RunFrames(int count, float deltaSeconds = 1.0f / 60.0f);

    /// The scene new objects go into.
    Scene& activeScene() { return *active_; }
    /// Holds objects kept across scene loads.
    Scene& keptScene() { return *kept_; }

    // --- scenes --------------------------------------------------------------------------------
    /// Scene files by build index ("Scenes/Start", "Scenes/Game").
    void SetBuildList(std::vector<std::string> scenePaths);
    const std::vector<std::string>& buildList() const { return buildList_; }
    void SetSceneFileLoader(SceneFileLoader loader) { loader_ = std::move(loader); }
    /// Requests a load at the end of this frame; everything not kept is destroyed first.
    void LoadScene(int buildIndex);
    /// Loads at once (start-up and tests): destroys the current scene, reads the file, runs the lifecycle.
    bool LoadSceneNow(int buildIndex);

    // --- systems -------------------------------------------------------------------------------
    /// Makes a system owned by this engine and joins it to the frame loop; one per type (a second
    /// Add of a type asserts). Add systems before loading the scenes whose components use them.
    template <typename T, typename... Args>
    T& Add(Args&&... args);
    /// The system of type T: the one made with Add, else an added one of type T or derived from it;
    /// null when this engine has none.
    template <typename T>
    T* Get() const;
    /// Takes the system of type T out now (OnEngineShutdown, then deleted); between frames only
    /// (a renderer going before its window, a test running on without a web client).
    template <typename T>
    void Remove() {
        RemoveOwned(SystemKey<T>());
    }
    /// Joins hooks the caller owns (a renderer bound to the caller's window, a fixture's stand-in).
    /// Remove before destroying it; one still present at teardown gets OnEngineShutdown.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    /// Destroys every object (OnDisable, OnDestroy) while the services they may still call exist.
    /// The destructor does the same; calling it twice is harmless.
    void Shutdown();
    /// True while a scene is being emptied (a scene load or Shutdown): OnDisable/OnDestroy called
    /// then should not start new work against objects that are going too.
    bool isTearingDown() const { return tearingDown_ > 0; }

    /// Set by a quit request; the app's loop ends after the frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- internals used by GameObject, Behaviour and Object ------------------------------------
    /// Moves a root and its subtree into the kept scene.
    void KeepOnLoad(GameObject& root);
    void OnComponentLive(Component& component);
    void OnComponentDead(Component& component);
    void RequestDestroy(Object& object, float delay);
    void DestroyNow(Object& object);
    Coroutine StartRoutine(Routine routine, Behaviour& owner);
    uint32_t StartChildRoutine(Routine::Handle child, const Routine::promise_type& parent);
    void StopRoutine(uint32_t id);
    void StopRoutinesOf(ObjectId owner);
    void AddInvoke(ObjectId owner, std::function<void()> action, float delay);
    void CancelInvokes(ObjectId owner);
    size_t runningRoutineCount() const;

private:
    struct OwnedSystem {
        const void* key;
        std::unique_ptr<EngineSystem> system;
    };
    template <typename T>
    static const void* SystemKey() {
        static const char key = 0;
        return &key;
    }
    void Adopt(const void* key, std::unique_ptr<EngineSystem> system);
    void RemoveOwned(const void* key);
    void ShutdownSystems();
    struct RoutineSlot;
    struct InvokeEntry;
    struct DelayedDestroy;
    void FlushStarts();
    void ForEachRunning(void (Component::*hook)(), const char* name);
    void RunFixedSteps();
    void ResumeRoutines(bool fixedStep);
    void Resume(size_t slotIndex);
    void FinishRoutine(size_t slotIndex);
    bool IsSatisfied(const RoutineWait& wait, bool fixedStep) const;
    void RunInvokes();
    void ApplyDestroys();
    void CompactRunning();
    void SortSystems();
    // Systems added during a phase join the next phase; removed ones stop at once.
    template <typename F>
    void ForEachSystem(F&& f) {
        ++systemPasses_;
        const size_t count = systems_.size();
        for (size_t i = 0; i < count; ++i)
            if (EngineSystem* s = systems_[i]) f(*s);
        if (--systemPasses_ == 0) SortSystems();
    }
    void DestroyGameObjectTree(GameObject& object);
    void ApplySceneLoad();

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::vector<std::string> buildList_;
    SceneFileLoader loader_;
    int pendingLoad_ = -1;
    bool quitRequested_ = false;
    int tearingDown_ = 0;

    std::vector<Behaviour*> running_;
    bool runningHoles_ = false;
    int iterating_ = 0;
    std::vector<Behaviour*> startQueue_;
    std::vector<OwnedSystem> owned_;
    std::vector<EngineSystem*> systems_;
    std::vector<EngineSystem*> addOrder_;  // every system still added, first added first
    int systemPasses_ = 0;
    bool systemsDirty_ = false;
    std::vector<ObjectId> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<RoutineSlot> routines_;
    uint32_t nextRoutineId_ = 1;
    bool routineHoles_ = false;
    std::vector<InvokeEntry> invokes_;
};

template <typename T, typename... Args>
T& Engine::Add(Args&&... args) {
    static_assert(std::is_base_of_v<EngineSystem, T>, "Engine::Add takes EngineSystem types");
    ENGINE_ASSERT(Get<T>() == nullptr);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& system = *owned;
    Adopt(SystemKey<T>(), std::move(owned));
    return system;
}

template <typename T>
T* Engine::Get() const {
    // Owned systems by exact type first: the per-frame lookups of the module fronts stay cheap.
    for (const OwnedSystem& o : owned_)
        if (o.key == SystemKey<T>()) return static_cast<T*>(o.system.get());
    for (EngineSystem* s : systems_)
        if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
}

}  // namespace engine
