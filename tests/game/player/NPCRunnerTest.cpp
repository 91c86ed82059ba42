// NPC runners with the shipped rig and real physics: the random walk through a path network, waiting
// and arriving at points, the jump decision of the three terrain rays, no steering in the air,
// death and revival at the spawn portal, dressing, and what carriers and doors hand a runner.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "PlayerTestScene.h"
#include "engine/core/Random.h"
#include "game/course/GradientDoor.h"
#include "game/course/RegisterCourseTypes.h"
#include "game/course/RotatingPlatform.h"
#include "game/course/Water.h"
#include "game/player/npc/MyPath.h"
#include "game/player/npc/NPCController.h"
#include "game/world/Portal.h"

namespace player_test {
namespace {

class NPCRunnerTest : public PlayerScene {
protected:
    NPCRunnerTest() {
        RegisterCourseTypes();
        gm->petData = Resources::Load<GameConfig::PetConfig_SO>("Config/PetConfig");
    }

    MyPathPoint* Point(const std::string& name, const Vector3& at, float wait = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* point = go->AddComponent<MyPathPoint>();
        point->waitTime = wait;
        return point;
    }

    MyPath* Network(const std::string& name, std::vector<MyPathPoint*> starts) {
        auto* path = GameObject::Create(name)->AddComponent<MyPath>();
        for (MyPathPoint* p : starts) path->startPointList.emplace_back(p);
        return path;
    }

    /// A portal whose arrival point is at `at`, facing +z, with `path` as its network.
    Portal* PortalAt(const Vector3& at, MyPath* path) {
        GameObject* go = GameObject::Create("Portal");
        GameObject* point = GameObject::Create("Point", go->transform());
        point->transform()->SetPosition(at);
        Portal* portal = go->AddComponent<Portal>();
        portal->portalName = "测试门";
        portal->portalPoint = point->transform();
        portal->portalPath = path;
        return portal;
    }

    /// The shipped runner rig at `at`, facing +z.
    NPCController* Runner(const Vector3& at = {0, 0, 0}) {
        auto rig = Resources::Load<Prefab>("Prefab/Player/NPC");
        EXPECT_TRUE(rig) << "Prefab/Player/NPC did not load";
        GameObject* go = Instantiate(rig.get(), at, Quat::Identity());
        go->SetName("NPC1");
        return go->GetComponent<NPCController>();
    }

    static std::vector<std::string> Names(std::span<const Ref<MyPathPoint>> points) {
        std::vector<std::string> names;
        for (const auto& p : points) names.push_back(p ? p->name() : "null");
        return names;
    }

    int LinesStartingWith(const std::string& start) const {
        int n = 0;
        for (const auto& line : log.lines) n += line.text.rfind(start, 0) == 0 ? 1 : 0;
        return n;
    }
};

// --- the path network ---------------------------------------------------------------------

TEST_F(NPCRunnerTest, ARandomWalkVisitsEveryBranchAndEndsAtAPointWithoutSuccessors) {
    // S → {A, B}; A → C; B → C; C ends.
    MyPathPoint* s = Point("S", {0, 0, 0});
    MyPathPoint* a = Point("A", {0, 0, 1});
    MyPathPoint* b = Point("B", {0, 0, 2});
    MyPathPoint* c = Point("C", {0, 0, 3});
    s->nextPointList = {a, b};
    a->nextPointList = {c};
    b->nextPointList = {c};
    MyPath* path = Network("Net", {s});
    Frames(1);
    std::set<std::vector<std::string>> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Names(path->GetRandomPath()));
    const std::set<std::vector<std::string>> expected = {{"S", "A", "C"}, {"S", "B", "C"}};
    EXPECT_EQ(seen, expected);
}

TEST_F(NPCRunnerTest, ACyclicNetworkIsCutWithAWarningAndAnEmptyStartListGivesNoPath) {
    MyPathPoint* a = Point("A", {0, 0, 0});
    MyPathPoint* b = Point("B", {0, 0, 1});
    a->nextPointList = {b};
    b->nextPointList = {a};
    MyPath* loop = Network("Loop", {a});
    MyPath* empty = Network("Empty", {});
    Frames(1);
    EXPECT_EQ(loop->GetRandomPath().size(), MyPath::kMaxPathPoints);
    EXPECT_EQ(LinesStartingWith("NPC路径网 Loop 的路线超过 256 个点"), 1);
    EXPECT_TRUE(empty->GetRandomPath().empty());
    EXPECT_EQ(LinesStartingWith("NPC路径网 Empty 没有起点"), 1);

    // A runner spawned at a portal with the empty network stands there instead of failing.
    NPCController* npc = Runner({5, 0, 5});
    Portal* portal = PortalAt({3, 0, 3}, empty);
    npc->Init(2, portal);
    npc->SetMovePath(empty->GetRandomPath());
    Frames(30);
    EXPECT_TRUE(npc->Queue().empty());
    EXPECT_LT(Distance(npc->_rb->position(), {3, 0, 3}), 0.05f);
}

// --- running to points --------------------------------------------------------------------

TEST_F(NPCRunnerTest, APointWithoutWaitIsLeftInTheStepThatReachesItAndAWaitHoldsTheRunner) {
    for (const float wait : {0.0f, 0.2f}) {
        SCOPED_TRACE(wait);
        NPCController* npc = Runner({0, 0, 0});
        MyPathPoint* here = Point("Here", {0, 0, 0}, wait);
        MyPathPoint* next = Point("Next", {0, 0, 5});
        const std::vector<Ref<MyPathPoint>> path = {here, next};
        npc->SetMovePath(path);
        Frames(1);
        if (wait == 0) {
            EXPECT_EQ(Names(npc->Queue()), std::vector<std::string>{"Next"});
        } else {
            EXPECT_EQ(Names(npc->Queue()).front(), "Here");
            EXPECT_NEAR(npc->timer, kDt, 1e-6f);
            EXPECT_NEAR(npc->_rb->velocity().z, 0, 1e-4f) << "waiting stands still";
            Frames(11);  // ten steps sum to a hair under 0.2 s
            EXPECT_EQ(Names(npc->Queue()), std::vector<std::string>{"Next"});
            EXPECT_EQ(npc->timer, 0);
        }
        Object::Destroy(npc->gameObject());
        Frames(1);
    }
}

TEST_F(NPCRunnerTest, ArrivalNeedsLessThanATenthOfAMetreOnBothHorizontalAxes) {
    struct Case {
        Vector3 offset;
        bool arrived;
    };
    const Case cases[] = {{{0.09f, 0, 0.09f}, true},  {{-0.09f, 0.5f, -0.09f}, true}, {{0.11f, 0, 0}, false},
                          {{0, 0, 0.11f}, false},     {{0.09f, 0, -0.11f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.z);
        NPCController* npc = Runner({0, 0, 0});
        const std::vector<Ref<MyPathPoint>> path = {Point("Target", c.offset, 5)};
        npc->SetMovePath(path);
        Frames(1);
        const Vector3 v = npc->_rb->velocity();
        EXPECT_EQ(npc->timer > 0, c.arrived);
        EXPECT_EQ(std::abs(v.x) + std::abs(v.z) > 1, !c.arrived) << "only a runner still on its way moves";
        Object::Destroy(npc->gameObject());
        Frames(1);
    }
}

TEST_F(NPCRunnerTest, TheTerrainRaysMakeItJumpAtAWallOrAGapOnlyWithGroundOneMetreAhead) {
    struct Case {
        const char* what;
        float groundEnd;  // the floor reaches this far along z
        bool wall;        // a wall at 1.9 m
        bool jumps;
    };
    const Case cases[] = {{"flat ground", 50, false, false},
                          {"a wall 1.9 m ahead", 50, true, true},
                          {"a gap 2 m ahead, ground 1 m ahead", 1.6f, false, true},
                          {"no ground 1 m ahead", 0.8f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ground->transform()->SetPosition({0, -50, 0});
        GameObject* floor = Box("Floor", {0, -0.5f, (c.groundEnd - 5) / 2}, {6, 1, c.groundEnd + 5});
        GameObject* wall = c.wall ? Box("Wall", {0, 1, 2.4f}, {6, 2, 1}) : nullptr;
        NPCController* npc = Runner({0, 0, 0});
        const std::vector<Ref<MyPathPoint>> path = {Point("Far", {0, 0, 30})};
        npc->SetMovePath(path);
        Frames(1);
        EXPECT_EQ(npc->_rb->velocity().y > 3, c.jumps) << "vertical speed " << npc->_rb->velocity().y;
        Object::Destroy(npc->gameObject());
        Object::Destroy(floor);
        if (wall) Object::Destroy(wall);
        Frames(1);
    }
}

TEST_F(NPCRunnerTest, InTheAirItTurnsButKeepsItsVelocity) {
    ground->transform()->SetPosition({0, -50, 0});
    NPCController* npc = Runner({0, 20, 0});
    npc->_rb->SetVelocity({0, 0, 4});
    const std::vector<Ref<MyPathPoint>> path = {Point("Aside", {10, 20, 0})};
    npc->SetMovePath(path);
    Frames(10);
    EXPECT_FALSE(npc->isGround);
    EXPECT_NEAR(npc->_rb->velocity().x, 0, 1e-3f);
    EXPECT_NEAR(npc->_rb->velocity().z, 4, 1e-3f);
    EXPECT_GT((npc->_rb->rotation() * Vec3::Forward()).x, 0.5f) << "it turns towards the point";
}

TEST_F(NPCRunnerTest, AppendedPathsQueueBehindTheCurrentOne) {
    NPCController* npc = Runner();
    const std::vector<Ref<MyPathPoint>> first = {Point("A", {0, 0, 4}), Point("B", {0, 0, 8})};
    const std::vector<Ref<MyPathPoint>> second = {Point("C", {0, 0, 12})};
    npc->SetMovePath(first);
    npc->SetMovePath(second);
    EXPECT_EQ(Names(npc->Queue()), (std::vector<std::string>{"A", "B", "C"}));
    Frames(400);
    EXPECT_TRUE(npc->Queue().empty());
    EXPECT_NEAR(npc->_rb->position().z, 12, 0.1f) << "it stops at the end of its path";
    EXPECT_NEAR(npc->_rb->velocity().z, 0, 1e-3f);
}

// --- death and revival ----------------------------------------------------------------------

TEST_F(NPCRunnerTest, TwoDeathsWithinFiveSecondsGiveTwoRevivalsEachOnANewPathFromThePortal) {
    MyPathPoint* start = Point("Start", {0, 0, 6});
    MyPath* net = Network("Net", {start});
    Portal* portal = PortalAt({0, 0, 2}, net);
    NPCController* npc = Runner({0, 0, 0});
    npc->Init(3, portal);
    npc->SetMovePath(net->GetRandomPath());
    Frames(20);
    const std::vector<Ref<MyPathPoint>> detour = {Point("Detour", {5, 0, 5})};

    npc->Die();
    EXPECT_TRUE(npc->isDie);
    EXPECT_NEAR(npc->_rb->velocity().z, 0, 1e-4f) << "a death stops the runner";
    Frames(50);  // 1 s
    npc->Die({0, 0, 3});
    Frames(1);
    EXPECT_GT(npc->_rb->velocity().z, 1) << "the second death knocks it away";
    EXPECT_EQ(npc->LastTargetAnim(), "Die");

    Frames(200);  // 5 s after the first death
    EXPECT_FALSE(npc->isDie);
    EXPECT_EQ(LinesStartingWith("NPC1 复活：皮肤 3，传送门 测试门"), 1);
    EXPECT_EQ(Names(npc->Queue()), std::vector<std::string>{"Start"});
    npc->SetMovePath(detour);
    Frames(55);  // 5 s after the second
    EXPECT_EQ(LinesStartingWith("NPC1 复活：皮肤 3，传送门 测试门"), 2);
    EXPECT_EQ(Names(npc->Queue()), std::vector<std::string>{"Start"}) << "the second revival resets the path again";
    EXPECT_LT(Distance(npc->_rb->position(), {0, 0, 2}), 0.6f) << "back at the portal a moment ago";
    EXPECT_EQ(LinesStartingWith("NPC1 倒下：皮肤 3"), 2);
}

TEST_F(NPCRunnerTest, WaterDrownsARunnerWhoRevivesAtItsPortal) {
    ground->transform()->SetPosition({0, -50, 0});
    Box("Pad", {0, -0.5f, 0}, {4, 1, 4});
    GameObject* water = GameObject::Create("Water");
    water->SetTag("Water");
    water->transform()->SetPosition({0, -3, 0});
    water->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
    water->AddComponent<Water>();
    MyPath* net = Network("Net", {Point("Off", {0, 0, 20})});
    NPCController* npc = Runner({0, 0, 0});
    npc->Init(1, PortalAt({0, 0, 0}, net));
    npc->SetMovePath(net->GetRandomPath());
    Frames(100);
    EXPECT_EQ(LinesStartingWith("NPC1 倒下：皮肤 1"), 1) << "it ran off the pad into the water";
    Frames(300);
    EXPECT_GE(LinesStartingWith("NPC1 复活：皮肤 1"), 1);
}

// --- animation and dressing -------------------------------------------------------------------

TEST_F(NPCRunnerTest, TheAnimationFollowsTheBody) {
    NPCController* npc = Runner();
    Frames(2);
    EXPECT_EQ(npc->LastTargetAnim(), "Idle");
    const std::vector<Ref<MyPathPoint>> path = {Point("Far", {0, 0, 30})};
    npc->SetMovePath(path);
    Frames(3);
    EXPECT_EQ(npc->LastTargetAnim(), "Run");
    npc->_rb->SetPosition({0, 10, 5});
    npc->_rb->SetVelocity({0, 2, 0});
    Frames(1);
    EXPECT_EQ(npc->LastTargetAnim(), "JumpUp");
    Frames(20);
    EXPECT_EQ(npc->LastTargetAnim(), "JumpDown");
}

TEST_F(NPCRunnerTest, SkinAndWingAreReplacedAndAWingOfMinusOneTakesItOff) {
    NPCController* npc = Runner();
    npc->SetSkin(1);
    auto nameOf = [](Transform* t) { return t->gameObject()->name().substr(0, 7); };
    EXPECT_EQ(nameOf(npc->transform()->GetChild(0)), "Skin_02");
    ASSERT_TRUE(npc->wingHangPoint);
    EXPECT_EQ(nameOf(npc->wingHangPoint->parent()->parent()), "Skin_02");
    npc->SetWing(0);
    ASSERT_EQ(npc->wingHangPoint->childCount(), 1);
    EXPECT_EQ(npc->wingHangPoint->GetChild(0)->gameObject()->name().substr(0, 10), "Wings_Test");
    npc->SetWing(-1);
    Frames(1);
    EXPECT_EQ(npc->wingHangPoint->childCount(), 0);
    EXPECT_EQ(saves, 0) << "dressing a runner saves nothing";
    npc->SetSkin(99);
    EXPECT_EQ(LinesStartingWith("皮肤 99 不在角色配置表中"), 1);
    EXPECT_EQ(nameOf(npc->transform()->GetChild(0)), "Skin_02");
}

TEST_F(NPCRunnerTest, SixOfNineRunnersHaveNoPetsAndTheRestOneTwoOrThreeAlike) {
    Random::InitState(11);
    NPCController* npc = Runner();
    std::map<size_t, int> counts;
    const int rows = static_cast<int>(gm->GetAllPetConfig().size());
    ASSERT_GT(rows, 0);
    constexpr int kDraws = 9000;
    for (int i = 0; i < kDraws; ++i) {
        npc->SetPet();
        ++counts[npc->PetConfigIdx().size()];
        for (int idx : npc->PetConfigIdx()) ASSERT_TRUE(idx >= 0 && idx < rows);
    }
    EXPECT_NEAR(counts[0], kDraws * 6 / 9, 200);
    for (size_t n = 1; n <= 3; ++n) EXPECT_NEAR(counts[n], kDraws / 9, 120) << n << " pets";
    EXPECT_EQ(counts.size(), 4u);
    const std::vector<float> three(NPCController::PetFollowAngles(3).begin(), NPCController::PetFollowAngles(3).end());
    EXPECT_EQ(three, (std::vector<float>{-60, 0, 60}));
}

// --- carriers and doors -----------------------------------------------------------------------

TEST_F(NPCRunnerTest, ARotatingPlatformCarriesAStandingRunnerAndLeavesNoSpeedWhenItGoes) {
    ground->transform()->SetPosition({0, -50, 0});
    GameObject* disc = Box("Disc", {0, -0.5f, 0}, {8, 1, 8});
    auto* rb = disc->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetMass(1000);
    rb->SetConstraints(RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotationX |
                       RigidbodyConstraints::FreezeRotationZ);
    auto* platform = disc->AddComponent<RotatingPlatform>();
    platform->rotSpeed = {0, 1, 0};
    NPCController* npc = Runner({2, 0, 0});
    // A far point keeps it running, so the carry speed is added to its own.
    const std::vector<Ref<MyPathPoint>> path = {Point("Far", {2, 0, 40})};
    npc->SetMovePath(path);
    Frames(10);
    EXPECT_EQ(platform->RunnerCount(), 1u);
    EXPECT_NEAR(Magnitude(npc->outSideSpeed), 2, 0.3f) << "ω r at 2 m";
    Object::Destroy(disc);
    Frames(1);
    EXPECT_EQ(Magnitude(npc->outSideSpeed), 0);
}

TEST_F(NPCRunnerTest, ADoorWithAPathSendsARunnerOnAndOneWithoutLeavesItsRoute) {
    auto door = [&](const std::string& name, float z, MyPath* path) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(2);
        go->transform()->SetPosition({0, 2, z});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({6, 4, 0.6f});
        box->SetIsTrigger(true);
        auto* d = go->AddComponent<GradientDoor>();
        d->platformPath = path;
        return d;
    };
    MyPath* onward = Network("Onward", {Point("Next", {0, 0, 20})});
    door("Plain", 3, nullptr);
    door("WithPath", 8, onward);
    NPCController* npc = Runner();
    const std::vector<Ref<MyPathPoint>> path = {Point("PastDoors", {0, 0, 10})};
    npc->SetMovePath(path);
    Frames(60);  // through the first door
    EXPECT_EQ(Names(npc->Queue()), std::vector<std::string>{"PastDoors"});
    Frames(60);  // and the second
    EXPECT_EQ(Names(npc->Queue()).back(), "Next");
    EXPECT_EQ(gm->currentCheckPointDoor, nullptr) << "a runner is no checkpoint for the player";
}

}  // namespace
}  // namespace player_test
