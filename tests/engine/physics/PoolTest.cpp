// Bullet's pool sizes are a per-world setting: a world whose pools are too small for its scene
// still simulates it exactly as a roomy one does (Bullet takes the rest from the heap, and the
// world counts it), and a new size reaches Bullet with the next fresh world, not in mid-scene.

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsPools : public PhysicsTest {
protected:
    /// A row of boxes apart from each other, dropped onto the ground: one manifold per box.
    std::vector<Rigidbody*> DropRow(int count) {
        std::vector<Rigidbody*> boxes;
        for (int i = 0; i < count; ++i)
            boxes.push_back(DynamicBox("Box" + std::to_string(i), {-15.0f + 1.5f * static_cast<float>(i), 1.0f, 0}));
        return boxes;
    }
};

TEST_F(PhysicsPools, PoolsTooSmallFallBackToTheHeapAndSimulateTheSame) {
    struct Run {
        std::vector<Vector3> rest;
        int enters = 0;
        PhysicsWorld::PoolUsage usage;
    };
    auto play = [&](const PhysicsWorld::PoolSizes& sizes) {
        FreshEngine();
        world().SetPoolSizes(sizes);
        GameObject* ground = Ground();
        auto* log = ground->AddComponent<ContactLog>();
        std::vector<Rigidbody*> boxes = DropRow(20);
        Steps(150);
        Run run;
        for (Rigidbody* b : boxes) run.rest.push_back(b->position());
        run.enters = log->Count("CollisionEnter");
        run.usage = world().poolUsage();
        return run;
    };
    const Run roomy = play(PhysicsWorld::PoolSizes{});
    const Run tight = play({4, 4});

    EXPECT_EQ(roomy.usage.heapManifolds, 0);
    EXPECT_EQ(roomy.usage.heapCollisionAlgorithms, 0);
    EXPECT_EQ(roomy.usage.manifoldPeak, 20);
    EXPECT_EQ(tight.usage.manifoldPeak, 4);  // full; the other sixteen came from the heap
    EXPECT_GE(tight.usage.heapManifolds, 16);
    EXPECT_GT(tight.usage.heapCollisionAlgorithms, 0);
    EXPECT_EQ(tight.enters, 20);
    EXPECT_EQ(tight.enters, roomy.enters);
    ASSERT_EQ(tight.rest.size(), roomy.rest.size());
    for (size_t i = 0; i < tight.rest.size(); ++i) {
        EXPECT_NEAR(tight.rest[i].y, 0.5f, 0.02f) << i;  // resting on the ground, not through it
        EXPECT_LT(Distance(tight.rest[i], roomy.rest[i]), 1e-5f) << i;
    }
}

TEST_F(PhysicsPools, ANewSizeTakesEffectWithTheNextFreshWorld) {
    world().SetPoolSizes({0, -3});
    EXPECT_EQ(world().poolSizes().manifolds, 1);
    EXPECT_EQ(world().poolSizes().collisionAlgorithms, 1);
    world().SetPoolSizes({});

    Ground();
    DropRow(10);
    Steps(60);
    world().SetPoolSizes({2, 2});  // objects are in: this scene keeps its pools
    DropRow(5);
    Steps(60);
    EXPECT_EQ(world().poolUsage().heapManifolds, 0);

    const std::vector<Transform*> roots = engine->activeScene().rootTransforms();
    for (Transform* root : roots) Object::Destroy(root->gameObject());
    Steps(1);
    EXPECT_EQ(world().bodyCount(), 0);
    Ground();
    DropRow(10);
    Steps(60);
    EXPECT_EQ(world().poolUsage().manifoldPeak, 2);
    EXPECT_GE(world().poolUsage().heapManifolds, 8);
}

}  // namespace
}  // namespace physics_test
