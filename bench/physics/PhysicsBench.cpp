// Physics step cost and allocations: piles of dynamic boxes, capsules running on a triangle-mesh
// course, and ray throughput against that course.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/platform/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

uint64_t Allocations() { return engine::AllocationCounter::Count() + PhysicsWorld::BulletAllocationCount(); }

// A thousand touching boxes need far more pairs than the game's scenes, whose default the world keeps.
constexpr PhysicsWorld::PoolSizes kBoxPools{16384, 16384};

void Ground(float size) {
    GameObject* g = GameObject::Create("Ground");
    g->transform()->SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->SetSize({size, 1, size});
}

// A bumpy course: a grid of quads with small hills, front faces up.
std::shared_ptr<PhysicsMesh> Course(int cells, float cellSize) {
    std::vector<Vector3> v;
    std::vector<int> idx;
    const float half = cells * cellSize * 0.5f;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float h = 0.3f * std::sin(x * 0.7f) * std::cos(z * 0.5f);
            v.push_back({x * cellSize - half, h, z * cellSize - half});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            int a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    return PhysicsMesh::FromTriangles(std::move(v), std::move(idx));
}

// Runs in circles by setting its velocity every step, as the game's runners do.
class Runner : public Behaviour {
public:
    float phase = 0;
    void FixedUpdate() override {
        phase += Time::deltaTime() * 0.5f;
        GetComponent<Rigidbody>()->SetVelocity(
            {4 * std::cos(phase), GetComponent<Rigidbody>()->velocity().y, 4 * std::sin(phase)});
    }
};

void StepLoop(benchmark::State& state, Engine& engine) {
    const uint64_t before = Allocations();
    int64_t steps = 0;
    for (auto _ : state) {
        engine.Frame(0.02f);  // one physics step per frame
        ++steps;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(Allocations() - before) / static_cast<double>(std::max<int64_t>(1, steps));
}

// Boxes dropped in columns onto the ground: measured while they fall, land and stack.
void BM_DynamicBoxes(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    Engine engine;
    engine.Add<PhysicsWorld>().SetPoolSizes(kBoxPools);
    Ground(400);
    const int count = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(count / 5.0)));
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Box");
        int column = i % (side * side), level = i / (side * side);
        go->transform()->SetPosition({(column % side) * 1.5f, 0.5f + level * 1.1f, (column / side) * 1.5f});
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
    }
    engine.Frame(0.02f);
    StepLoop(state, engine);
    state.SetLabel("steps while stacking and settling");
}
BENCHMARK(BM_DynamicBoxes)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(300);

// The same boxes once asleep: the steady state of a settled scene (allocations must be 0).
void BM_DynamicBoxesSettled(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    Engine engine;
    engine.Add<PhysicsWorld>().SetPoolSizes(kBoxPools);
    Ground(400);
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition({(i % 32) * 1.5f, 0.5f, (i / 32) * 1.5f});
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
    }
    engine.RunFrames(300, 0.02f);
    StepLoop(state, engine);
}
BENCHMARK(BM_DynamicBoxesSettled)->Arg(1000)->Unit(benchmark::kMillisecond);

void BuildCourse(Engine&, int runners) {
    GameObject* course = GameObject::Create("Course");
    course->AddComponent<MeshCollider>()->SetSharedMesh(Course(100, 1.0f));
    for (int i = 0; i < runners; ++i) {
        GameObject* go = GameObject::Create("Runner");
        go->transform()->SetPosition({(i % 5) * 3.0f - 6, 1.0f, (i / 5) * 3.0f - 6});
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, 0.9f, 0});
        go->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
        go->AddComponent<Runner>()->phase = static_cast<float>(i);
    }
}

// 20 capsules running over a 10 000-quad triangle-mesh course (steady state: allocations must be 0).
void BM_CapsulesOnMeshCourse(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    Engine engine;
    engine.Add<PhysicsWorld>();
    BuildCourse(engine, 20);
    engine.RunFrames(200, 0.02f);
    StepLoop(state, engine);
}
BENCHMARK(BM_CapsulesOnMeshCourse)->Unit(benchmark::kMillisecond);

// Ground probes against the course: rays straight down from scattered points.
void BM_RaysAgainstCourse(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    Engine engine;
    engine.Add<PhysicsWorld>();
    BuildCourse(engine, 20);
    engine.RunFrames(10, 0.02f);
    uint32_t seed = 1;
    int64_t hits = 0;
    const uint64_t before = Allocations();
    for (auto _ : state) {
        seed = seed * 1664525u + 1013904223u;
        float x = static_cast<float>(seed % 9000) / 100.0f - 45,
              z = static_cast<float>((seed >> 12) % 9000) / 100.0f - 45;
        RaycastHit hit;
        hits += Physics::Raycast({x, 2, z}, {0, -1, 0}, hit, 5.0f, LayerMask{Physics::kAllLayers},
                                 QueryTriggerInteraction::Ignore);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.counters["allocs_per_ray"] =
        static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaysAgainstCourse);

}  // namespace

BENCHMARK_MAIN();
