// GameManager's spawning of the NPC runners: distinct skins, the clamp of npcNum, the portal draw,
// one runner setting off every two seconds with its line, and the same runners for the same seed.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PlayerTestScene.h"
#include "engine/core/Random.h"
#include "game/player/npc/MyPath.h"
#include "game/player/npc/NPCController.h"
#include "game/world/Portal.h"

namespace player_test {
namespace {

// Each test spawns runners through the disabled GameManager that PlayerScene supplies, with three
// portals built by hand in place of a scene. With only the home portal unlocked at first, a test
// opts into the portal draw by unlocking another one.
class NPCSpawningTest : public PlayerScene {
protected:
    NPCSpawningTest() {
        gm->npcControllerPrefab = Resources::Load<Prefab>("Prefab/Player/NPC");
        gm->petData = Resources::Load<GameConfig::PetConfig_SO>("Config/PetConfig");
        // The home portal is both the spawn portal and element 0 of the list. The base class
        // constructor has already run, so gm exists here.
        home = PortalAt("起点", {0, 0, 0}, true);
        gm->spawanPortal = home;
        gm->allPortals = {home, PortalAt("检查点1", {20, 0, 0}, false), PortalAt("检查点2", {40, 0, 0}, false)};
    }

    /// A portal whose network has two start points ("<name>/A", "<name>/B").
    Portal* PortalAt(const std::string& name, const Vector3& at, bool unlocked) {
        GameObject* go = GameObject::Create(name);
        GameObject* point = GameObject::Create("Point", go->transform());
        point->transform()->SetPosition(at);
        auto* path = GameObject::Create(name + "Path")->AddComponent<MyPath>();
        // Point names start with the portal's name, so a test can tell from a queued point whose
        // network a runner is using. Both lanes share one position, 3 units along z from the
        // portal point: for a portal at x 20 that is (20, 0, 3).
        for (const char* lane : {"A", "B"}) {
            GameObject* p = GameObject::Create(name + "/" + lane);
            p->transform()->SetPosition(at + Vector3(0, 0, 3));
            path->startPointList.emplace_back(p->AddComponent<MyPathPoint>());
        }
        Portal* portal = go->AddComponent<Portal>();
        portal->portalName = name;
        portal->portalPoint = point->transform();
        portal->portalPath = path;
        portal->isUnLock = unlocked;
        return portal;
    }

    int Rows() const { return static_cast<int>(gm->GetAllCharacterConfig().size()); }

    void Spawn(int npcNum) {
        // Ends an earlier spawning coroutine that may still be waiting between two set-offs, so
        // that only the new one releases runners.
        gm->StopAllCoroutines();
        gm->StartCoroutine(gm->GenerateNPC(npcNum));
        Frames(2);  // the making step, and the frame on their portals
    }

    int Active() const {
        int n = 0;
        // The condition groups as (npc && activeSelf()) ? 1 : 0, so an empty entry counts as not
        // active and is not dereferenced.
        for (const auto& npc : gm->npcControllerList) n += npc && npc->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }

    /// Skin, portal and first path point of every runner, in spawning order.
    std::vector<std::string> Runners() const {
        std::vector<std::string> out;
        // A runner with skin 3 at the home portal heading for lane A gives "3@起点>起点/A". With an
        // empty queue nothing follows the ">".
        for (const auto& npc : gm->npcControllerList)
            out.push_back(std::to_string(npc->configIdx) + "@" + npc->initPortal->portalName + ">" +
                          (npc->Queue().empty() ? "" : npc->Queue().front()->name()));
        return out;
    }

    Portal* home = nullptr;
};

TEST_F(NPCSpawningTest, AsManyRunnersAsSkinsWearEverySkinOnceAndSetOffOneEveryTwoSeconds) {
    Random::InitState(5);
    const int rows = Rows();
    // The checks below go up to a third runner, which needs at least three skins because the count
    // is clamped to the table.
    ASSERT_GE(rows, 3);
    Spawn(rows);
    ASSERT_EQ(static_cast<int>(gm->npcControllerList.size()), rows);
    std::set<int> skins;
    for (const auto& npc : gm->npcControllerList) skins.insert(npc->configIdx);
    // As many distinct values as rows, with smallest 0 and largest rows - 1, leave no room for a
    // gap or a repeat. With 3 rows only {0, 1, 2} passes.
    EXPECT_EQ(static_cast<int>(skins.size()), rows);
    EXPECT_EQ(*skins.begin(), 0);
    EXPECT_EQ(*skins.rbegin(), rows - 1);

    EXPECT_EQ(Active(), 1);
    const NPCController* first = gm->npcControllerList[0].get();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "NPC1 出发：皮肤 " + std::to_string(first->configIdx) + "，传送门 起点"));
    Frames(99);  // 2 s after the first set off
    EXPECT_EQ(Active(), 2);
    EXPECT_TRUE(log.Contains("NPC2 出发：皮肤 " + std::to_string(gm->npcControllerList[1]->configIdx) + "，传送门 起点"));
    // At 0.02 s per frame, 100 frames are the 2 s until the next runner.
    Frames(100);
    EXPECT_EQ(Active(), 3);
}

TEST_F(NPCSpawningTest, MoreRunnersThanSkinsAreClampedWithAWarning) {
    Spawn(Rows() + 4);
    EXPECT_EQ(static_cast<int>(gm->npcControllerList.size()), Rows());
    // With a table of 10 rows the request is 14, and the text must name 14 once and 10 twice.
    const std::string warning = "npcNum 为 " + std::to_string(Rows() + 4) + "，但皮肤表只有 " + std::to_string(Rows()) +
                                " 行（每个 NPC 穿不同的皮肤）：只生成 " + std::to_string(Rows()) + " 个 NPC";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, warning));
}

TEST_F(NPCSpawningTest, RunnersStartAtHomeUnlessAnotherUnlockedPortalIsDrawn) {
    // Element 0 is never drawn, even unlocked; locked portals neither.
    gm->allPortals[0]->isUnLock = true;
    Spawn(8);
    for (const auto& npc : gm->npcControllerList) {
        EXPECT_EQ(npc->initPortal.get(), home);
        // rfind with start position 0 tests for a prefix: "起点/A" gives 0, while "检查点1/A" gives
        // npos.
        EXPECT_EQ(npc->Queue().front()->name().rfind("起点/", 0), 0u) << "its path is the home portal's";
    }
    for (const auto& npc : gm->npcControllerList) Object::Destroy(npc->gameObject());
    Frames(1);

    gm->allPortals[1]->isUnLock = true;
    // A fixed seed makes the portal draw repeat from run to run, so the counts below do not vary
    // by chance.
    Random::InitState(3);
    Spawn(12);
    int atFirst = 0;
    for (const auto& npc : gm->npcControllerList) {
        const bool there = npc->initPortal.get() == gm->allPortals[1].get();
        atFirst += there ? 1 : 0;
        if (there) {
            // The body must stand at the portal point itself. The path's start points lie 3 units
            // away, well outside the 0.5 tolerance.
            EXPECT_LT(Distance(npc->_rb->position(), {20, 0, 0}), 0.5f);
        }
    }
    EXPECT_GT(atFirst, 0);
    EXPECT_LT(atFirst, 12);
}

TEST_F(NPCSpawningTest, TheSameSeedMakesTheSameRunners) {
    gm->allPortals[1]->isUnLock = true;
    gm->allPortals[2]->isUnLock = true;
    std::vector<std::vector<std::string>> runs;
    // The repeated 7 must give equal runs. The 8 shows that the runners really depend on the seed,
    // since a constant result would pass the first comparison too.
    for (const uint64_t seed : {7u, 7u, 8u}) {
        Random::InitState(seed);
        Spawn(6);
        runs.push_back(Runners());
        for (const auto& npc : gm->npcControllerList) Object::Destroy(npc->gameObject());
        Frames(1);
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0], runs[2]);
}

}  // namespace
}  // namespace player_test
