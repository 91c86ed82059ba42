// Monsters with the shipped character and real physics: the zone gives and takes the target, the
// chase stops at once outside it, the catch distance is strict, the catch kills one second later
// unless the player got out, runners are ignored and a dead player is not caught again.

#include <gtest/gtest.h>

#include <string>

#include "PlayerTestScene.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/player/monster/MonsterChaseLevel.h"
#include "game/player/monster/MonsterController.h"
#include "game/player/npc/NPCController.h"

namespace player_test {
namespace {

class MonsterTest : public PlayerScene {
protected:
    /// A monster at `at` (its own animator with the three states) and a zone around the origin.
    MonsterTest() {
        GameObject* go = GameObject::Create("Monster");
        go->transform()->SetPosition({0, 0, -6});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
        rb->SetMass(60);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetCenter({0, 1, 0});
        auto controller = std::make_shared<AnimatorController>();
        AnimatorLayer base;
        base.name = "Base Layer";
        base.defaultState = "Idle";
        for (const char* name : {"Idle", "Run", "Attack"}) {
            AnimatorState s;
            s.name = name;
            base.states.push_back(s);
        }
        controller->layers = {base};
        go->AddComponent<Animator>()->SetController(controller);
        monster = go->AddComponent<MonsterController>();
        monster->moveOffset = 1.5f;
        monster->moveSpeed = 3;
        monster->rotateSpeed = 8;

        GameObject* z = GameObject::Create("Zone");
        z->SetLayer(2);
        z->transform()->SetPosition({0, 1.5f, 0});
        auto* box = z->AddComponent<BoxCollider>();
        box->SetSize({20, 3, 20});
        box->SetIsTrigger(true);
        zone = z->AddComponent<MonsterChaseLevel>();
        zone->monsterController = monster;
    }

    Vector3 MonsterPosition() const { return monster->transform()->position(); }
    Rigidbody* MonsterBody() const { return monster->gameObject()->GetComponent<Rigidbody>(); }
    /// Keeps the player where it stands (the physics would let the monster push it).
    void PlacePlayer(const Vector3& at) {
        character->rb->SetPosition(at);
        character->rb->SetVelocity(Vector3(0.0f));
    }
    int Catches() const {
        int n = 0;
        for (const auto& line : log.lines) n += line.text == "怪物 Monster 抓住了角色" ? 1 : 0;
        return n;
    }

    MonsterController* monster = nullptr;
    MonsterChaseLevel* zone = nullptr;
};

TEST_F(MonsterTest, ItChasesThePlayerInsideTheZoneAndStopsAtOnceOutside) {
    SpawnCharacter({0, 0, 5});
    Frames(3);
    ASSERT_EQ(monster->GetAttackCharacter(), character);
    Frames(10);
    EXPECT_GT(MonsterBody()->velocity().z, 2.5f) << "it runs at the player";
    EXPECT_EQ(monster->LastTargetAnim(), "Run");
    PlacePlayer({0, 0, 30});  // out of the zone
    Frames(3);
    EXPECT_EQ(monster->GetAttackCharacter(), nullptr);
    EXPECT_LT(Magnitude(MonsterBody()->velocity()), 0.01f);
    EXPECT_EQ(monster->LastTargetAnim(), "Idle");
    const Vector3 stoppedAt = MonsterPosition();
    PlacePlayer({0, 0, 5});  // back in: the chase resumes from where it stood
    Frames(3);
    EXPECT_LT(Distance(MonsterPosition(), stoppedAt), 0.3f);
    EXPECT_EQ(monster->GetAttackCharacter(), character);
}

TEST_F(MonsterTest, APlayerExactlyAtTheCatchDistanceIsNotCaughtOneCentimetreCloserIs) {
    SpawnCharacter({0, 0, 5});
    Frames(2);
    for (const float gap : {1.5f, 1.49f}) {
        SCOPED_TRACE(gap);
        monster->SetAttackCharacter(nullptr);
        Frames(1);  // stands still, idle
        const Vector3 m = MonsterBody()->position();
        PlacePlayer({m.x, m.y, m.z + gap});
        monster->SetAttackCharacter(character);
        monster->Update();  // the catch test, before any chase step closes the gap
        EXPECT_EQ(monster->IsCatch(), gap < 1.5f);
    }
}

TEST_F(MonsterTest, ACatchKillsOneSecondLaterAndEscapingMeanwhileSurvives) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "escapes" : "stays");
        SpawnCharacter({0, 0, -4.7f});
        Frames(3);
        ASSERT_TRUE(monster->IsCatch());
        EXPECT_EQ(monster->LastTargetAnim(), "Attack");
        EXPECT_LT(Magnitude(MonsterBody()->velocity()), 0.01f) << "it stands still for the catch";
        Frames(40);  // 0.8 s
        EXPECT_FALSE(character->isDie);
        if (escape) PlacePlayer({0, 0, 30});
        Frames(15);
        EXPECT_EQ(character->isDie, !escape);
        EXPECT_FALSE(monster->IsCatch()) << "ready to chase again";
        EXPECT_EQ(monster->GetAttackCharacter(), nullptr);
        EXPECT_EQ(Catches(), escape ? 0 : 1) << "a catch line only for a kill";
        Object::Destroy(character->gameObject());
        log.Clear();
        Frames(2);
    }
}

TEST_F(MonsterTest, ADeadPlayerIsNoTargetSoAHazardDeathIsNotCaughtAgain) {
    SpawnCharacter({0, 0, 2});
    Frames(3);
    character->Die();  // a hazard got there first
    const int vibrations = log.Count("手机短震动");
    Frames(150);
    EXPECT_FALSE(monster->IsCatch());
    EXPECT_EQ(monster->LastTargetAnim(), "Idle");
    EXPECT_LT(Magnitude(MonsterBody()->velocity()), 0.01f);
    EXPECT_EQ(Catches(), 0);
    EXPECT_EQ(log.Count("手机短震动"), vibrations);

    // Dying during the catch second: DestroyTarget kills no one a second time.
    character->isDie = false;
    PlacePlayer(MonsterBody()->position() + Vector3(0, 0, 1));
    Frames(2);
    ASSERT_TRUE(monster->IsCatch());
    character->Die();
    Frames(60);
    EXPECT_EQ(Catches(), 0);
    EXPECT_FALSE(monster->IsCatch());
}

TEST_F(MonsterTest, ARunnerCrossingTheZoneIsIgnored) {
    auto rig = Resources::Load<Prefab>("Prefab/Player/NPC");
    ASSERT_TRUE(rig);
    GameObject* runner = Instantiate(rig.get(), Vector3(0, 0, 3), Quat::Identity());
    Frames(30);
    EXPECT_EQ(monster->GetAttackCharacter(), nullptr);
    EXPECT_LT(Magnitude(MonsterBody()->velocity()), 0.01f);
    EXPECT_FALSE(runner->GetComponent<NPCController>()->isDie);
}

}  // namespace
}  // namespace player_test
