// Ray, sphere-cast and overlap queries: closest hit, layer masks, trigger interaction, compound
// children, back faces, and what a hit reports.

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsMesh.h"

namespace physics_test {
namespace {

class QueryTest : public PhysicsTest {
protected:
    // Along +Z from the origin: a trigger at z = 2 (layer 5), a wall at z = 5 (layer 3), a wall at z = 9 (layer 4).
    void SetUp() override {
        PhysicsTest::SetUp();
        GameObject* zone = StaticBox("Zone", {0, 0, 2}, {2, 2, 1});
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        zone->SetLayer(5);
        StaticBox("Near", {0, 0, 5}, {2, 2, 1})->SetLayer(3);
        StaticBox("Far", {0, 0, 9}, {2, 2, 1})->SetLayer(4);
    }
    std::string HitName(LayerMask mask, QueryTriggerInteraction q, float maxDistance = Physics::kInfinity) {
        RaycastHit hit;
        if (!Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, maxDistance, mask, q)) return "none";
        return hit.collider->name();
    }
};

TEST_F(QueryTest, RaycastFindsClosestHitOnMaskWithTriggersPerCall) {
    using Q = QueryTriggerInteraction;
    struct Case {
        uint32_t mask;
        Q triggers;
        float maxDistance;
        const char* expected;
    };
    const Case cases[] = {
        {Physics::kAllLayers, Q::UseGlobal, Physics::kInfinity, "Zone"},  // triggers count by default
        {Physics::kAllLayers, Q::Collide, Physics::kInfinity, "Zone"},
        {Physics::kAllLayers, Q::Ignore, Physics::kInfinity, "Near"},
        {1u << 4, Q::Collide, Physics::kInfinity, "Far"},
        {(1u << 3) | (1u << 4), Q::Collide, Physics::kInfinity, "Near"},
        {1u << 7, Q::Collide, Physics::kInfinity, "none"},
        {Physics::kAllLayers, Q::Ignore, 4.0f, "none"},  // the near wall's face is at 4.5
        {Physics::kAllLayers, Q::Ignore, 4.6f, "Near"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected) + " mask " + std::to_string(c.mask));
        EXPECT_EQ(HitName(LayerMask{c.mask}, c.triggers, c.maxDistance), c.expected);
    }
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(HitName(LayerMask{Physics::kAllLayers}, Q::UseGlobal), "Near");
    EXPECT_EQ(HitName(LayerMask{Physics::kAllLayers}, Q::Collide), "Zone");
}

TEST_F(QueryTest, HitReportsPointNormalDistanceAndOwners) {
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast({0, 0.5f, 0}, {0, 0, 10}, hit, 100, LayerMask{1u << 3}));  // direction need not be unit
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(Distance(hit.point, Vector3(0, 0.5f, 4.5f)), 0.0f, 1e-4f);
    EXPECT_NEAR(Distance(hit.normal, Vector3(0, 0, -1)), 0.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody.get(), nullptr);
    EXPECT_EQ(hit.transform.get(), hit.collider->transform());

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));                         // no direction, no hit
    EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit, 3, LayerMask{1u << 3}));  // starts inside
}

TEST_F(QueryTest, DefaultMaskSkipsTheIgnoreRaycastLayer) {
    GameObject* shy = StaticBox("Shy", {0, 0, 1}, {1, 1, 0.2f});
    shy->SetLayer(Physics::kIgnoreRaycastLayer);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity,
                                 LayerMask{Physics::kDefaultRaycastLayers}, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Near");
}

TEST_F(QueryTest, RayHitsTheChildColliderOfACompoundBodyOnItsOwnLayer) {
    GameObject* root = GameObject::Create("Character");
    root->transform()->SetPosition({10, 0, 0});
    auto* body = root->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    GameObject* torso = GameObject::Create("Torso", root->transform());
    torso->AddComponent<BoxCollider>();
    GameObject* head = GameObject::Create("Head", root->transform());
    head->transform()->SetLocalPosition({0, 2, 0});
    head->AddComponent<SphereCollider>()->SetRadius(0.3f);
    head->SetLayer(6);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Head");
    EXPECT_EQ(hit.rigidbody.get(), body);
    EXPECT_EQ(hit.transform.get(), root->transform());
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit, 10, LayerMask{1u}));  // the head's layer left out
    EXPECT_EQ(hit.collider->name(), "Torso");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST_F(QueryTest, RaysHitTheFrontFacesOfStaticMeshes) {
    // One quad at y = 10, front face up.
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, 10, 0});
    floor->AddComponent<MeshCollider>()->SetSharedMesh(
        PhysicsMesh::FromTriangles({{-1, 0, -1}, {-1, 0, 1}, {1, 0, -1}, {1, 0, 1}}, {0, 1, 2, 2, 1, 3}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.2f, 12, 0.3f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Floor");
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0.2f, 8, 0.3f}, {0, 1, 0}, hit, 4));
    world().queriesHitBackfaces = true;
    EXPECT_TRUE(Physics::Raycast({0.2f, 8, 0.3f}, {0, 1, 0}, hit, 4));
}

TEST_F(QueryTest, QueriesSeeNewAndMovedObjectsAtOnce) {
    Rigidbody* rb = DynamicBox("Fresh", {20, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Fresh");
    rb->SetPosition({30, 0, 0});
    ASSERT_TRUE(Physics::Raycast({30, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody.get(), rb);
    // A static collider moved by its transform is seen after SyncTransforms (or the next step).
    GameObject* wall = StaticBox("Wall", {40, 0, 0}, Vector3(1.0f));
    wall->transform()->SetPosition({50, 0, 0});
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({50, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Wall");
}

TEST_F(QueryTest, SphereCastAndOverlapSphere) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0.8f, 0}, 0.5f, {0, 0, 1}, hit, 100, LayerMask{Physics::kAllLayers},
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Near");
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);  // the sphere's front touches the face at 4.5

    std::vector<Collider*> around = Physics::OverlapSphere({0, 0, 3.5f}, 1.2f);
    std::vector<std::string> names;
    for (Collider* c : around) names.push_back(c->name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Zone"}));
    EXPECT_EQ(
        Physics::OverlapSphere({0, 0, 3.5f}, 1.2f, LayerMask{Physics::kAllLayers}, QueryTriggerInteraction::Ignore)
            .size(),
        1u);
}

}  // namespace
}  // namespace physics_test
