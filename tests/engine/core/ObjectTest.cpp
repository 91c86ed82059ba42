#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {

struct Link : Behaviour {
    Ref<Transform> target;
    Ref<GameObject> outside;
    std::vector<Ref<Link>> peers;
    float speed = 1;
    int runtimeOnly = 0;
    static void Describe(Fields<Link>& f) {
        Behaviour::Describe(f);
        f.Field("target", &Link::target).Field("outside", &Link::outside).Field("peers", &Link::peers);
        f.Field("speed", &Link::speed);
    }
};

// Notes where it stands when it wakes and is enabled.
struct PoseProbe : Behaviour {
    Vector3 atAwake{-1}, atEnable{-1};
    void Awake() override { atAwake = transform()->position(); }
    void OnEnable() override { atEnable = transform()->position(); }
    static void Describe(Fields<PoseProbe>& f) { Behaviour::Describe(f); }
};

}  // namespace

TEST(Instantiate, TheCopyWakesAtItsFinalPlace) {
    Engine engine;
    TypeRegistry::Get().RegisterComponent<PoseProbe>("PoseProbe");
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({10, 0, 0});
    GameObject* original = GameObject::Create("original", holder->transform());
    original->transform()->SetLocalPosition({1, 0, 0});
    original->AddComponent<PoseProbe>();
    GameObject* container = GameObject::Create("container");
    container->transform()->SetPosition({0, 100, 0});
    struct Case {
        const char* what;
        GameObject* copy;
        Vector3 expected;
    } cases[] = {
        {"at a given place", Instantiate(*original, Vector3(5, 6, 7), Quaternion(1, 0, 0, 0)), {5, 6, 7}},
        {"under a parent, local values kept", Instantiate(*original, container->transform()), {1, 100, 0}},
        {"under a parent, world place kept", Instantiate(*original, container->transform(), true), {11, 0, 0}},
        {"without a parent: where the original is", Instantiate(*original), {11, 0, 0}},
    };
    for (const Case& c : cases) {
        auto* probe = c.copy->GetComponent<PoseProbe>();
        EXPECT_EQ(probe->atAwake, c.expected) << c.what;
        EXPECT_EQ(probe->atEnable, c.expected) << c.what;
        EXPECT_EQ(c.copy->transform()->position(), c.expected) << c.what;
    }
}

TEST(Instantiate, CopiesFieldsAndRemapsReferencesIntoTheCopy) {
    Engine engine;
    TypeRegistry::Get().RegisterComponent<Link>("Link");
    GameObject* world = GameObject::Create("world");
    GameObject* root = GameObject::Create("rig");
    GameObject* hand = GameObject::Create("hand", root->transform());
    hand->transform()->SetLocalPosition({1, 2, 3});
    auto* rootLink = root->AddComponent<Link>();
    auto* handLink = hand->AddComponent<Link>();
    rootLink->target = hand->transform();
    rootLink->outside = world;
    rootLink->peers = {handLink, rootLink};
    rootLink->speed = 7;
    rootLink->runtimeOnly = 42;

    GameObject* copy = Instantiate(*root, world->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "rig(Clone)");
    EXPECT_EQ(copy->transform()->parent(), world->transform());
    auto* copyLink = copy->GetComponent<Link>();
    Transform* copyHand = copy->transform()->Find("hand");
    ASSERT_NE(copyHand, nullptr);
    EXPECT_EQ(copyHand->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copyLink->target.get(), copyHand);
    EXPECT_EQ(copyLink->outside.get(), world);  // outside the copied tree: kept
    ASSERT_EQ(copyLink->peers.size(), 2u);
    EXPECT_EQ(copyLink->peers[0].get(), copyHand->GetComponent<Link>());
    EXPECT_EQ(copyLink->peers[1].get(), copyLink);
    EXPECT_EQ(copyLink->speed, 7);
    EXPECT_EQ(copyLink->runtimeOnly, 0);  // only registered fields are copied
    EXPECT_TRUE(copyLink->IsAwake());
}

TEST(Handles, DestroyedObjectReadsAsNullEvenAfterSlotReuse) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    Ref<GameObject> ref = a;
    Ref<Transform> t = a->transform();
    Object::Destroy(a);
    engine.Frame(1.0f / 60);
    for (int i = 0; i < 10; ++i) GameObject::Create("filler");
    EXPECT_FALSE(ref);
    EXPECT_FALSE(t);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(Transform, ParentingKeepsWorldPoseAndSiblingOrder) {
    Engine engine;
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quat::Euler(0, 90, 0));
    GameObject* child = GameObject::Create("child");
    child->transform()->SetPosition({10, 0, 5});
    child->transform()->SetParent(parent->transform());
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    Vector3 local = child->transform()->localPosition();
    EXPECT_NEAR(local.x, -5, 1e-4);  // +Z of the world is -X of a parent turned 90 degrees
    Vector3 f = parent->transform()->forward();
    EXPECT_NEAR(f.x, 1, 1e-5);  // yaw 90 faces +X

    GameObject* second = GameObject::Create("second", parent->transform());
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(parent->transform()->GetChild(0), second->transform());
    EXPECT_EQ(parent->transform()->Find("child"), child->transform());
    EXPECT_EQ(parent->transform()->Find("missing"), nullptr);

    child->transform()->SetParent(nullptr, false);
    EXPECT_NEAR(child->transform()->position().x, -5, 1e-4);
}
