// Engine: the frame loop and the bookkeeping behind it.
//
// Sections: construction · frame loop · update lists · destruction · routines · invokes · scenes

#include "Engine.h"

#include <algorithm>
#include <exception>

#include "Assert.h"
#include "Behaviour.h"
#include "Debug.h"
#include "GameObject.h"
#include "Guarded.h"
#include "Random.h"
#include "Time.h"

namespace engine {

struct Engine::RoutineSlot {
    uint32_t id = 0;
    Routine::Handle handle;
};

struct Engine::InvokeEntry {
    ObjectId owner;
    double at = 0;
    std::function<void()> action;
    bool done = false;
};

struct Engine::DelayedDestroy {
    ObjectId id;
    double at = 0;
};

namespace {
Engine* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-7;
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

}  // namespace

// --- construction -----------------------------------------------------------------------------

Engine::Engine() {
    ENGINE_ASSERT(g_current == nullptr);
    g_current = this;
    Time::deltaTime_ = Time::unscaledDeltaTime_ = 0;
    Time::time_ = Time::unscaledTime_ = Time::fixedTime_ = 0;
    Time::frameCount_ = Time::fixedStepCount_ = 0;
    Time::timeScale_ = 1;
    Time::inFixedStep_ = false;
    Random::InitState(Random::kDefaultSeed);
    active_ = std::make_unique<Scene>("Untitled");
    active_->engine_ = this;
    kept_ = std::make_unique<Scene>("DontDestroyOnLoad");
    kept_->engine_ = this;
    running_.reserve(1024);
    startQueue_.reserve(256);
    destroyQueue_.reserve(64);
    routines_.reserve(256);
}

void Engine::Shutdown() {
    ++tearingDown_;
    active_->DestroyAll();
    kept_->DestroyAll();
    ApplyDestroys();
    --tearingDown_;
}

Engine::~Engine() {
    Shutdown();
    for (RoutineSlot& slot : routines_)
        if (slot.handle) slot.handle.destroy();
    routines_.clear();
    invokes_.clear();
    ShutdownSystems();
    active_.reset();
    kept_.reset();
    g_current = nullptr;
}

void Engine::ShutdownSystems() {
    // Last added first: a system may still use the ones added before it, never a later one.
    ++systemPasses_;  // no sorting or compaction while systems leave
    for (size_t i = addOrder_.size(); i-- > 0;)
        if (EngineSystem* s = addOrder_[i]) CallGuarded("OnEngineShutdown", [&] { s->OnEngineShutdown(); });
    for (EngineSystem*& s : systems_) s = nullptr;
    addOrder_.clear();
    --systemPasses_;
    while (!owned_.empty()) {
        std::unique_ptr<EngineSystem> last = std::move(owned_.back().system);
        owned_.pop_back();  // out of Get's reach before its destructor runs
        last.reset();
    }
    systems_.clear();
}

void Engine::RemoveOwned(const void* key) {
    ENGINE_ASSERT(systemPasses_ == 0);  // never while a phase walks the list
    for (size_t i = 0; i < owned_.size(); ++i) {
        if (owned_[i].key != key) continue;
        std::unique_ptr<EngineSystem> system = std::move(owned_[i].system);
        owned_.erase(owned_.begin() + static_cast<std::ptrdiff_t>(i));
        RemoveSystem(system.get());
        CallGuarded("OnEngineShutdown", [&] { system->OnEngineShutdown(); });
        return;
    }
}

void Engine::Adopt(const void* key, std::unique_ptr<EngineSystem> system) {
    EngineSystem* raw = system.get();
    owned_.push_back({key, std::move(system)});
    AddSystem(raw);
}

Engine& Engine::Current() {
    ENGINE_ASSERT(g_current != nullptr);
    return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

// --- frame loop -------------------------------------------------------------------------------

void Engine::Frame(float deltaSeconds) {
    if (deltaSeconds < 0) deltaSeconds = 0;
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = deltaSeconds;
    Time::deltaTime_ = std::min(deltaSeconds, kMaximumDeltaTime) * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
    Time::unscaledTime_ += deltaSeconds;

    ForEachSystem([&](EngineSystem& s) { s.Input(); });
    RunFixedSteps();
    FlushStarts();
    ForEachRunning(&Component::Update, "Update");
    ResumeRoutines(false);
    RunInvokes();
    ForEachSystem([&](EngineSystem& s) { s.BeforeLateUpdate(); });
    ForEachRunning(&Component::LateUpdate, "LateUpdate");
    ForEachSystem([&](EngineSystem& s) { s.AfterLateUpdate(); });
    ForEachSystem([&](EngineSystem& s) { s.Render(); });
    ApplyDestroys();
    ApplySceneLoad();
    ForEachSystem([&](EngineSystem& s) { s.EndOfFrame(); });
}

void Engine::RunFrames(int count, float deltaSeconds) {
    for (int i = 0; i < count && !quitRequested_; ++i) Frame(deltaSeconds);
}

void Engine::RunFixedSteps() {
    const float dt = Time::fixedDeltaTime_;
    while (Time::fixedTime_ + dt <= Time::time_ + kTimeEpsilon) {
        Time::fixedTime_ += dt;
        FlushStarts();  // Start reads the frame's time, not the fixed step's
        Time::inFixedStep_ = true;
        ForEachRunning(&Component::FixedUpdate, "FixedUpdate");
        ForEachSystem([&](EngineSystem& s) { s.FixedStep(dt); });
        ForEachSystem([&](EngineSystem& s) { s.AfterFixedStep(); });
        ++Time::fixedStepCount_;
        ResumeRoutines(true);
        Time::inFixedStep_ = false;
    }
}

void Engine::AddSystem(EngineSystem* system) {
    if (!system) return;
    ENGINE_ASSERT(system->engine_ == nullptr || system->engine_ == this);
    system->engine_ = this;
    addOrder_.push_back(system);
    systems_.push_back(system);
    systemsDirty_ = true;
    if (systemPasses_ == 0) SortSystems();
}

void Engine::RemoveSystem(EngineSystem* system) {
    // Inside a phase the slot is cleared and compacted afterwards, so the loop never skips one.
    for (EngineSystem*& s : systems_)
        if (s == system) s = nullptr;
    std::erase(addOrder_, system);
    if (system && system->engine_ == this) system->engine_ = nullptr;
    systemsDirty_ = true;
    if (systemPasses_ == 0) SortSystems();
}

void Engine::SortSystems() {
    if (!systemsDirty_) return;
    systemsDirty_ = false;
    std::erase(systems_, nullptr);
    // Insertion sort: stable and allocation-free for the handful of systems there are.
    for (size_t i = 1; i < systems_.size(); ++i)
        for (size_t k = i; k > 0 && systems_[k - 1]->Order() > systems_[k]->Order(); --k)
            std::swap(systems_[k - 1], systems_[k]);
}

// --- update lists -----------------------------------------------------------------------------

void Engine::FlushStarts() {
    const size_t count = startQueue_.size();
    if (count == 0) return;
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = startQueue_[i];
        if (!b) continue;
        startQueue_[i] = nullptr;
        b->startIndex_ = -1;
        // An object destroyed before its first frame (a duplicate removing itself in Awake) never runs.
        if (b->live_ && !b->started_ && !b->gameObject()->IsDestroyRequested() && !b->IsDestroyRequested()) {
            b->started_ = true;
            CallHook(*b, "Start", [&] { b->Start(); });
        }
    }
    // Behaviours enabled by these Start calls wait for the next flush.
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(count));
    for (size_t i = 0; i < startQueue_.size(); ++i)
        if (startQueue_[i]) startQueue_[i]->startIndex_ = static_cast<int>(i);
}

void Engine::ForEachRunning(void (Component::*hook)(), const char* name) {
    ++iterating_;
    const size_t count = running_.size();  // behaviours made live during the pass join the next one
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = running_[i];
        if (b && b->started_ && b->live_) CallHook(*b, name, [&] { (b->*hook)(); });
    }
    if (--iterating_ == 0 && runningHoles_) CompactRunning();
}

void Engine::CompactRunning() {
    std::erase(running_, nullptr);
    for (size_t i = 0; i < running_.size(); ++i) running_[i]->runningIndex_ = static_cast<int>(i);
    runningHoles_ = false;
}

void Engine::OnComponentLive(Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    if (b->runningIndex_ < 0) {
        b->runningIndex_ = static_cast<int>(running_.size());
        running_.push_back(b);
    }
    if (!b->started_ && b->startIndex_ < 0) {
        b->startIndex_ = static_cast<int>(startQueue_.size());
        startQueue_.push_back(b);
    }
}

void Engine::OnComponentDead(Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    if (b->runningIndex_ >= 0) {
        running_[static_cast<size_t>(b->runningIndex_)] = nullptr;
        b->runningIndex_ = -1;
        runningHoles_ = true;
        if (iterating_ == 0) CompactRunning();
    }
    if (b->startIndex_ >= 0) {
        startQueue_[static_cast<size_t>(b->startIndex_)] = nullptr;
        b->startIndex_ = -1;
    }
}

// --- destruction ------------------------------------------------------------------------------

void Object::Destroy(Object* object, float delay) {
    if (object) Engine::Current().RequestDestroy(*object, delay);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform()->root();
    if (root != object->transform())
        Debug::LogWarning("DontDestroyOnLoad keeps whole trees: keeping the root of \"{0}\"", object->name());
    Engine::Current().KeepOnLoad(*root->gameObject());
}

void Engine::KeepOnLoad(GameObject& root) {
    Scene* from = root.scene();
    Scene& to = *kept_;
    if (from == &to) return;
    std::erase(from->roots_, root.transform());
    to.roots_.push_back(root.transform());
    from->MoveSubtreeTo(&root, to);
}

void Engine::RequestDestroy(Object& object, float delay) {
    if (delay > 0) {
        delayedDestroys_.push_back({object.id(), Time::time_ + delay});
        return;
    }
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.push_back(object.id());
}

void Engine::ApplyDestroys() {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (Time::time_ + kTimeEpsilon >= it->at) {
            if (Object* o = Object::Resolve(it->id)) RequestDestroy(*o, 0);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may destroy more; those go in the same frame.
    for (size_t i = 0; i < destroyQueue_.size(); ++i)
        if (Object* o = Object::Resolve(destroyQueue_[i])) DestroyNow(*o);
    destroyQueue_.clear();
    if (routineHoles_) std::erase_if(routines_, [](const RoutineSlot& s) { return !s.handle; });
    routineHoles_ = false;
}

void Engine::DestroyNow(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyGameObjectTree(*go);
        return;
    }
    auto* c = dynamic_cast<Component*>(&object);
    if (!c) return;
    GameObject* go = c->gameObject();
    if (dynamic_cast<Transform*>(c)) {
        DestroyGameObjectTree(*go);
        return;
    }
    if (c->live_) {
        c->live_ = false;
        OnComponentDead(*c);
        CallHook(*c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (c->awoken_) CallHook(*c, "OnDestroy", [&] { c->OnDestroy(); });
    StopRoutinesOf(c->id());
    CancelInvokes(c->id());
    std::erase_if(go->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void Engine::DestroyGameObjectTree(GameObject& root) {
    root.RefreshActive(false);  // OnDisable and routine stops where the subtree was live
    std::vector<GameObject*> subtree;
    std::function<void(GameObject*)> collect = [&](GameObject* go) {
        subtree.push_back(go);
        for (Transform* child : go->transform()->children_) collect(child->gameObject());
    };
    collect(&root);
    for (GameObject* go : subtree) {
        go->destroyRequested_ = true;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->awoken_) CallHook(*c, "OnDestroy", [&] { c->OnDestroy(); });
            StopRoutinesOf(c->id());
            CancelInvokes(c->id());
        }
    }
    Transform* t = root.transform();
    std::erase(t->SiblingList(), t);
    t->parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> doomed;
    doomed.reserve(subtree.size());
    for (GameObject* go : subtree) doomed.push_back(go->scene()->Release(go));
    // Children first, so that no destructor runs under a half-deleted parent.
    while (!doomed.empty()) doomed.pop_back();
}

// --- routines ---------------------------------------------------------------------------------

Coroutine Engine::StartRoutine(Routine routine, Behaviour& owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto& p = h.promise();
    p.owner = owner.id();
    p.id = nextRoutineId_++;
    if (nextRoutineId_ == 0) nextRoutineId_ = 1;
    routines_.push_back({p.id, h});
    uint32_t id = p.id;
    Resume(routines_.size() - 1);
    for (const RoutineSlot& s : routines_)
        if (s.id == id && s.handle) return {id};
    return {};
}

uint32_t Engine::StartChildRoutine(Routine::Handle child, const Routine::promise_type& parent) {
    if (!child) return 0;
    auto& p = child.promise();
    p.owner = parent.owner;
    p.parent = parent.id;
    p.id = nextRoutineId_++;
    routines_.push_back({p.id, child});
    uint32_t id = p.id;
    Resume(routines_.size() - 1);
    for (const RoutineSlot& s : routines_)
        if (s.id == id && s.handle) return id;
    return 0;
}

void Engine::Resume(size_t slotIndex) {
    Routine::Handle h = routines_[slotIndex].handle;
    auto& p = h.promise();
    p.running = true;
    h.resume();
    p.running = false;
    // The vector may have grown while the routine ran: find the slot again by id.
    if (h.done() || p.stopRequested) {
        for (size_t i = 0; i < routines_.size(); ++i)
            if (routines_[i].handle == h) {
                FinishRoutine(i);
                break;
            }
    }
}

void Engine::FinishRoutine(size_t slotIndex) {
    Routine::Handle h = routines_[slotIndex].handle;
    const bool completed = h.done() && !h.promise().stopRequested;
    const uint32_t id = routines_[slotIndex].id;
    const uint32_t parent = h.promise().parent;
    routines_[slotIndex].handle = {};
    routineHoles_ = true;
    h.destroy();
    if (!completed || parent == 0) return;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineSlot& s = routines_[i];
        if (s.id != parent || !s.handle) continue;
        auto& pp = s.handle.promise();
        if (pp.wait.kind == RoutineWait::Kind::Child && pp.wait.child == id && !pp.stopRequested && !pp.running) {
            pp.wait = {};
            Resume(i);
        }
        break;
    }
}

void Engine::StopRoutine(uint32_t id) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].id != id || !routines_[i].handle) continue;
        auto& p = routines_[i].handle.promise();
        p.stopRequested = true;
        for (size_t j = 0; j < routines_.size(); ++j)
            if (routines_[j].handle && routines_[j].handle.promise().parent == id) StopRoutine(routines_[j].id);
        if (!p.running) {
            for (size_t k = 0; k < routines_.size(); ++k)
                if (routines_[k].id == id && routines_[k].handle) FinishRoutine(k);
        }
        return;
    }
}

void Engine::StopRoutinesOf(ObjectId owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (!routines_[i].handle) continue;
        const auto& p = routines_[i].handle.promise();
        if (p.owner == owner && !p.stopRequested) StopRoutine(routines_[i].id);
    }
}

bool Engine::IsSatisfied(const RoutineWait& wait, bool fixedStep) const {
    using K = RoutineWait::Kind;
    if (wait.kind == K::FixedStep) return fixedStep && Time::fixedStepCount_ > wait.frame;
    if (fixedStep) return false;
    // A wait that suspended ends in a later frame than the one it began in, however short: a
    // zero-second wait, or a condition that turns true in that same frame, lets the frame finish first.
    if (wait.kind != K::None && wait.kind != K::Child && Time::frameCount_ <= wait.frame) return false;
    switch (wait.kind) {
        case K::None:
            return true;
        case K::NextFrame:
            return Time::frameCount_ > wait.frame;
        case K::Seconds:
            return Time::time_ + kTimeEpsilon >= wait.until;
        case K::SecondsRealtime:
            return Time::unscaledTime_ + kTimeEpsilon >= wait.until;
        case K::Predicate:
            return wait.predicate && wait.predicate() == wait.resumeWhen;
        case K::Child:
            return false;  // resumed by the child's completion
        case K::FixedStep:
            return false;
    }
    return false;
}

void Engine::ResumeRoutines(bool fixedStep) {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineSlot& s = routines_[i];
        if (!s.handle) continue;
        auto& p = s.handle.promise();
        if (p.running || p.stopRequested) continue;
        bool ready = false;
        CallGuarded("routine wait", [&] { ready = IsSatisfied(p.wait, fixedStep); });
        if (ready) Resume(i);
    }
}

size_t Engine::runningRoutineCount() const {
    size_t n = 0;
    for (const RoutineSlot& s : routines_) n += s.handle ? 1 : 0;
    return n;
}

// --- invokes ----------------------------------------------------------------------------------

void Engine::AddInvoke(ObjectId owner, std::function<void()> action, float delay) {
    invokes_.push_back({owner, Time::time_ + std::max(0.0f, delay), std::move(action), false});
}

void Engine::CancelInvokes(ObjectId owner) {
    for (InvokeEntry& e : invokes_)
        if (e.owner == owner) e.done = true;
}

void Engine::RunInvokes() {
    const size_t count = invokes_.size();
    bool anyDone = false;
    for (size_t i = 0; i < count; ++i) {
        if (invokes_[i].done) {
            anyDone = true;
            continue;
        }
        if (!Object::Resolve(invokes_[i].owner)) {
            invokes_[i].done = anyDone = true;
            continue;
        }
        if (Time::time_ + kTimeEpsilon < invokes_[i].at) continue;
        invokes_[i].done = anyDone = true;
        std::function<void()> action = std::move(invokes_[i].action);  // the list may grow inside
        CallGuarded("Invoke", [&] { action(); });
    }
    if (anyDone) std::erase_if(invokes_, [](const InvokeEntry& e) { return e.done; });
}

// --- scenes -----------------------------------------------------------------------------------

void Engine::SetBuildList(std::vector<std::string> scenePaths) { buildList_ = std::move(scenePaths); }

void Engine::LoadScene(int buildIndex) { pendingLoad_ = buildIndex; }

void Engine::ApplySceneLoad() {
    if (pendingLoad_ < 0) return;
    int index = pendingLoad_;
    pendingLoad_ = -1;
    LoadSceneNow(index);
}

bool Engine::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Debug::LogError("cannot load scene {0}: the build list has {1} scenes", buildIndex, buildList_.size());
        return false;
    }
    if (!loader_) {
        Debug::LogError("cannot load scene {0}: no scene file loader is installed", buildIndex);
        return false;
    }
    ++tearingDown_;
    active_->DestroyAll();
    ApplyDestroys();
    --tearingDown_;
    const std::string& path = buildList_[static_cast<size_t>(buildIndex)];
    std::string name = path.substr(path.find_last_of('/') + 1);
    active_ = std::make_unique<Scene>(name, buildIndex);
    active_->engine_ = this;
    bool loaded = false;
    CallGuarded("loading a scene", [&] { loaded = loader_(*active_, path); });
    return loaded;
}

}  // namespace engine
