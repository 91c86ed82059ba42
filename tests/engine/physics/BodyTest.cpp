// Rigid-body motion: velocities set every step, forces by mode, kinematic carriers, constraints,
// mass distribution, teleports, interpolation, materials, mesh ground and determinism.

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsMesh.h"

namespace physics_test {
namespace {

class BodyTest : public PhysicsTest {};

// Sets its body's velocity in every FixedUpdate, as the character and the monsters do.
class Driver : public Behaviour {
public:
    Vector3 velocity{0.0f};
    std::vector<Vector3> seenInFixedUpdate;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        seenInFixedUpdate.push_back(transform()->position());
        rb->SetVelocity(velocity);
    }
};

TEST_F(BodyTest, VelocitySetEveryStepMovesVelocityTimesDtPerStep) {
    for (Vector3 v : {Vector3(3, 0, 1), Vector3(0.05f, 0, 0)}) {  // the slow one is under the sleep threshold
        SCOPED_TRACE(v.x);
        Rigidbody* rb = DynamicBox("Mover", {0, 5, 0});
        rb->SetUseGravity(false);
        auto* d = rb->gameObject()->AddComponent<Driver>();
        d->velocity = v;
        Steps(1);
        for (int i = 0; i < 250; ++i) {  // 5 s: longer than it takes a still body to fall asleep
            Vector3 before = rb->position();
            Steps(1);
            Vector3 moved = rb->position() - before;
            ASSERT_NEAR(moved.x, v.x * 0.02f, 1e-5f) << "step " << i;
            ASSERT_NEAR(moved.z, v.z * 0.02f, 1e-5f) << "step " << i;
        }
        EXPECT_FALSE(rb->IsSleeping());
        Object::Destroy(rb->gameObject());
        Steps(1);
    }
}

TEST_F(BodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        Vector3 input;
        bool afterStep;  // Force and Acceleration act during the step
        Vector3 expected;
    };
    const float mass = 2.0f, dt = 0.02f;
    const Case cases[] = {
        {ForceMode::Impulse, {4, 0, 0}, false, {2, 0, 0}},         // impulse ÷ mass
        {ForceMode::VelocityChange, {4, 0, 0}, false, {4, 0, 0}},  // whatever the mass
        {ForceMode::Force, {100, 0, 0}, true, {100 / mass * dt, 0, 0}},
        {ForceMode::Acceleration, {100, 0, 0}, true, {100 * dt, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = DynamicBox("Body", {0, 10, 0}, Vector3(1.0f), mass);
        rb->SetUseGravity(false);
        Steps(200);  // asleep by now: forces must wake it
        ASSERT_TRUE(rb->IsSleeping());
        rb->AddForce(c.input, c.mode);
        if (c.afterStep) Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected.x, 1e-4f);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected.x, 1e-4f);  // and it keeps it (no drag, no gravity)
        Object::Destroy(rb->gameObject());
        Steps(1);
    }
}

TEST_F(BodyTest, KinematicBodiesIgnoreForcesAndVelocities) {
    Rigidbody* rb = DynamicBox("Kinematic", {0, 2, 0});
    rb->SetIsKinematic(true);
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    rb->SetVelocity({5, 0, 0});
    Steps(20);
    EXPECT_NEAR(Distance(rb->position(), Vector3(0, 2, 0)), 0.0f, 1e-6f);
}

TEST_F(BodyTest, KinematicPlatformMovedPerStepCarriesABodyByFriction) {
    struct Mover : Behaviour {
        Vector3 speed{1.5f, 0, 0};
        void FixedUpdate() override {
            auto* rb = GetComponent<Rigidbody>();
            rb->MovePosition(rb->position() + speed * Time::deltaTime());
        }
    };
    Rigidbody* platform = DynamicBox("Platform", {0, 0, 0}, {6, 0.5f, 6});
    platform->SetIsKinematic(true);
    platform->gameObject()->AddComponent<Mover>();
    Rigidbody* box = DynamicBox("Rider", {0, 0.76f, 0});
    Steps(25);  // settle on the platform
    const float platformStart = platform->position().x, boxStart = box->position().x;
    Steps(100);  // 2 s
    EXPECT_NEAR(platform->position().x - platformStart, 3.0f, 1e-3f);
    EXPECT_NEAR(platform->transform()->position().x, platform->position().x, 1e-5f);
    EXPECT_NEAR(box->position().x - boxStart, 3.0f, 0.1f);
    EXPECT_NEAR(box->position().y, 0.75f, 0.03f);
}

TEST_F(BodyTest, ConstraintsFreezeWorldAxes) {
    Ground();
    Rigidbody* rb = DynamicBox("Frozen", {0, 3, 0});
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb->SetVelocity({1, 5, 0});
    rb->AddTorque({0, 0, 50}, ForceMode::Impulse);
    Steps(30);
    EXPECT_NEAR(rb->position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(rb->position().x, 0.6f, 1e-3f);
    EXPECT_NEAR(Quat::Angle(rb->rotation(), Quat::Identity()), 0.0f, 1e-3f);
}

TEST_F(BodyTest, MassDistributionIsAutomaticUntilSet) {
    Rigidbody* rb = DynamicBox("Box", {0, 0, 0}, Vector3(1.0f), 6.0f);
    rb->SetUseGravity(false);
    EXPECT_NEAR(Distance(rb->centerOfMass(), Vector3(0.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(rb->inertiaTensor().x, 1.0f, 1e-3f);  // m (h² + d²) / 12 for a unit cube of 6 kg

    // A second, equal box one metre to the right moves the centre halfway.
    GameObject* extra = GameObject::Create("Extra", rb->transform());
    extra->transform()->SetLocalPosition({1, 0, 0});
    extra->AddComponent<BoxCollider>();
    EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-4f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0.5f, 1e-4f);
    EXPECT_GT(rb->inertiaTensor().y, 2.0f);  // the parallel-axis terms

    rb->SetCenterOfMass({0, -1, 0});
    EXPECT_FALSE(rb->automaticCenterOfMass());
    EXPECT_NEAR(rb->worldCenterOfMass().y, -1.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 0.0f, 1e-5f);  // the object does not move
    rb->SetInertiaTensor({2, 3, 4});
    EXPECT_NEAR(rb->inertiaTensor().z, 4.0f, 1e-5f);
    // An impulse off the centre of mass turns the body about the set centre.
    rb->AddForceAtPosition({0, 0, 4}, rb->worldCenterOfMass() + Vector3(1, 0, 0), ForceMode::Impulse);
    EXPECT_NEAR(rb->angularVelocity().y, -4.0f / 3.0f, 1e-3f);  // r × J = (1,0,0) × (0,0,4) = (0,-4,0), over Iy = 3
    rb->ResetCenterOfMass();
    EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-4f);
}

TEST_F(BodyTest, TeleportThroughTransformOrPositionKeepsVelocity) {
    Rigidbody* rb = DynamicBox("Body", {0, 0, 0});
    rb->SetUseGravity(false);
    rb->SetVelocity({2, 0, 0});
    Steps(5);
    rb->transform()->SetPosition({10, 0, 0});
    Steps(1);
    EXPECT_NEAR(rb->position().x, 10.04f, 1e-4f);
    rb->SetRotation(Quat::Euler(0, 90, 0));
    rb->SetPosition({-5, 1, 0});
    EXPECT_NEAR(rb->transform()->position().x, -5.0f, 1e-5f);  // at once
    Steps(1);
    EXPECT_NEAR(rb->position().x, -4.96f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(Quat::Angle(rb->rotation(), Quat::Euler(0, 90, 0)), 0.0f, 1e-2f);
}

TEST_F(BodyTest, InterpolatedTransformMovesSmoothlyBetweenSteps) {
    // 60 frames a second over 50 steps a second: some frames have no step.
    struct Sampler : Behaviour {
        std::vector<float> updates;
        void Update() override { updates.push_back(transform()->position().x); }
    };
    for (auto mode : {RigidbodyInterpolation::None, RigidbodyInterpolation::Interpolate}) {
        FreshEngine();
        Rigidbody* rb = DynamicBox("Body", {0, 0, 0});
        rb->SetUseGravity(false);
        rb->SetInterpolation(mode);
        auto* driver = rb->gameObject()->AddComponent<Driver>();
        driver->velocity = {3, 0, 0};
        auto* sampler = rb->gameObject()->AddComponent<Sampler>();
        engine->RunFrames(120, 1.0f / 60.0f);
        const auto& x = sampler->updates;
        int repeats = 0;
        for (size_t i = 20; i < x.size(); ++i) repeats += x[i] - x[i - 1] < 1e-6f;
        if (mode == RigidbodyInterpolation::None) {
            EXPECT_GT(repeats, 10);  // the transform stands still on frames without a step
        } else {
            EXPECT_EQ(repeats, 0);
            for (size_t i = 20; i < x.size(); ++i) EXPECT_NEAR(x[i] - x[i - 1], 3.0f / 60.0f, 0.02f);
            // FixedUpdate and position() see exact step poses, multiples of 3 × 0.02 from the start.
            for (const Vector3& seen : driver->seenInFixedUpdate) {
                float steps = seen.x / 0.06f;
                EXPECT_NEAR(steps, std::round(steps), 1e-3f);
            }
            EXPECT_LE(rb->transform()->position().x, rb->position().x + 1e-5f);  // the blend trails the body
        }
    }
}

TEST_F(BodyTest, MaterialsCombineFrictionAndBounce) {
    // Slide a box at 4 m/s: no friction keeps the speed, high friction stops it.
    for (float friction : {0.0f, 1.0f}) {
        FreshEngine();
        GameObject* ground = Ground();
        PhysicMaterial m;
        m.friction = friction;
        ground->GetComponent<BoxCollider>()->SetMaterial(m);
        Rigidbody* box = DynamicBox("Slider", {0, 0.5f, 0});
        box->GetComponent<BoxCollider>()->SetMaterial(m);
        Steps(5);
        box->SetVelocity({4, 0, 0});
        Steps(50);
        if (friction == 0.0f)
            EXPECT_NEAR(box->velocity().x, 4.0f, 0.05f);
        else
            EXPECT_NEAR(box->velocity().x, 0.0f, 0.05f);
    }
    // A fully bouncy ball comes back up.
    FreshEngine();
    GameObject* ground = Ground();
    PhysicMaterial bouncy;
    bouncy.bounciness = 1.0f;
    ground->GetComponent<BoxCollider>()->SetMaterial(bouncy);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 2, 0});
    ball->AddComponent<SphereCollider>()->SetMaterial(bouncy);
    auto* rb = ball->AddComponent<Rigidbody>();
    float highest = 0, lowest = 10;
    bool rising = false;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        lowest = std::min(lowest, rb->position().y);
        if (lowest < 0.6f && rb->velocity().y > 3.0f) rising = true;
        if (rising) highest = std::max(highest, rb->position().y);
    }
    EXPECT_TRUE(rising);
    EXPECT_GT(highest, 1.5f);
}

TEST_F(BodyTest, BodiesRestOnAStaticTriangleMesh) {
    // A ground made of a 10 × 10 grid of quads, plus a capsule and a box dropped on it.
    std::vector<Vector3> v;
    std::vector<int> idx;
    const int n = 10;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) v.push_back({x * 2.0f - 10, 0, z * 2.0f - 10});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            idx.insert(idx.end(), {a, c, b, b, c, d});  // clockwise seen from above
        }
    GameObject* course = GameObject::Create("Course");
    course->AddComponent<MeshCollider>()->SetSharedMesh(PhysicsMesh::FromTriangles(v, idx));
    auto* courseLog = course->AddComponent<ContactLog>();

    GameObject* runner = GameObject::Create("Runner");
    runner->transform()->SetPosition({1.3f, 2, 0.7f});
    auto* capsule = runner->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    PhysicMaterial slick;  // a runner whose velocity is set every step: friction would only slow it
    slick.friction = 0;
    slick.frictionCombine = PhysicMaterialCombine::Minimum;
    capsule->SetMaterial(slick);
    auto* runnerBody = runner->AddComponent<Rigidbody>();
    runnerBody->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Rigidbody* box = DynamicBox("Crate", {-3, 1, -3});
    Steps(100);
    EXPECT_NEAR(runnerBody->position().y, 0.0f, 0.03f);
    EXPECT_NEAR(box->position().y, 0.5f, 0.03f);
    EXPECT_EQ(courseLog->Count("CollisionEnter"), 2);

    // Running across triangle edges does not bump the capsule up.
    auto* driver = runner->AddComponent<Driver>();
    driver->velocity = {4, 0, 0};
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        highest = std::max(highest, runnerBody->position().y);
    }
    EXPECT_LT(highest, 0.05f);
    EXPECT_NEAR(runnerBody->position().x, 1.3f + 4 * 1.2f, 0.1f);
}

TEST_F(BodyTest, UnusableMeshIsLoggedAndCollidesWithNothing) {
    ScopedLogCapture log;
    GameObject* go = GameObject::Create("Broken");
    go->AddComponent<MeshCollider>()->SetSharedMesh(PhysicsMesh::FromTriangles({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}));
    Steps(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "MeshCollider on \"Broken\": mesh \"\" is unusable (index 2 (2) is outside the 2 "
                             "vertices); it collides with nothing"));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0.2f, 1, 0.1f}, {0, -1, 0}, hit));
}

TEST_F(BodyTest, SameInputsGiveTheSameResult) {
    auto run = [this] {
        FreshEngine();
        StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 30; ++i) {
            Rigidbody* rb = nullptr;
            const Vector3 at(static_cast<float>(i % 3) * 0.7f, 1.0f + static_cast<float>(i) * 0.8f,
                             static_cast<float>(i % 2) * 0.4f);
            GameObject* go = GameObject::Create("Piece");
            go->transform()->SetPosition(at);
            go->transform()->SetRotation(Quat::Euler(static_cast<float>(i) * 17.0f, static_cast<float>(i) * 31.0f, 0));
            if (i % 2)
                go->AddComponent<BoxCollider>();
            else
                go->AddComponent<SphereCollider>();
            rb = go->AddComponent<Rigidbody>();
            bodies.push_back(rb);
        }
        engine->RunFrames(300, 1.0f / 60.0f);
        std::vector<Vector3> out;
        for (Rigidbody* rb : bodies) out.push_back(rb->position());
        return out;
    };
    std::vector<Vector3> first = run();
    std::vector<Vector3> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x) << i;
        EXPECT_EQ(first[i].y, second[i].y) << i;
        EXPECT_EQ(first[i].z, second[i].z) << i;
    }
}

TEST_F(BodyTest, ColliderAddedUnderAnExistingBodyJoinsIt) {
    Rigidbody* rb = DynamicBox("Body", {0, 3, 0});
    GameObject* child = GameObject::Create("Arm", rb->transform());
    child->transform()->SetLocalPosition({2, 0, 0});
    auto* arm = child->AddComponent<SphereCollider>();
    EXPECT_EQ(arm->attachedRigidbody(), rb);
    Steps(30);
    Vector3 lo, hi;
    ASSERT_TRUE(arm->GetBounds(lo, hi));
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 2.0f, 1e-3f);  // moves with the body
    EXPECT_LT(hi.y, 3.0f);
    // Without its body the collider is static geometry where it stands.
    Object::Destroy(rb);
    Steps(1);
    EXPECT_EQ(arm->attachedRigidbody(), nullptr);
    ASSERT_TRUE(arm->GetBounds(lo, hi));
    Steps(20);
    Vector3 lo2, hi2;
    ASSERT_TRUE(arm->GetBounds(lo2, hi2));
    EXPECT_NEAR(Distance(lo2, lo), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace physics_test
