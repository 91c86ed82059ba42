#pragma once
// The frame loop, the update lists, deferred destruction, routine scheduling and scene loading.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineSystem.h"
#include "Routine.h"
#include "Scene.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

/// Loads the scene file at `path` into `scene`; returns false (after logging) when the file is bad.
using SceneFileLoader = std::function<bool(Scene& scene, const std::string& path)>;

/// One per process, made by the app or a test fixture; `Engine::Current()` reaches it.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this process. Asserts that one exists.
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
    /// Adds a module's hooks; not owned. Remove before destroying it.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    /// The added system of type T (or derived from it), or nullptr when none was added.
    template <typename T>
    T* Get() const {
        for (EngineSystem* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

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
    struct RoutineSlot;
    struct InvokeEntry;
    struct DelayedDestroy;
    void FlushStarts();
    void ForEachRunning(void (Component::*hook)());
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
    std::vector<EngineSystem*> systems_;
    int systemPasses_ = 0;
    bool systemsDirty_ = false;
    std::vector<ObjectId> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<RoutineSlot> routines_;
    uint32_t nextRoutineId_ = 1;
    bool routineHoles_ = false;
    std::vector<InvokeEntry> invokes_;
};

}  // namespace engine
