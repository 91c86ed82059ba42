/*
 * Exercises the single-instance rule through GameDefine: who gets registered, what happens to a
 * later duplicate, and how a lookup behaves before a creation step has run. Registration can come
 * from a creation step or from a search made by Instance(), and whichever happens first wins.
 * IsAwake() is checked beside Instance() because an inactive object can be found without being
 * awake. Each test builds its own engine, and one builds two in a row to show that registration
 * does not outlive a run. The last test loads GameDefine from scene text and compares given fields
 * with defaults.
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "game/core/GameDefine.h"
#include "game/core/PoolAutoRecycle.h"
#include "game/core/RegisterGameCoreTypes.h"

using engine::GameObject;
using engine::Ref;
using game::GameDefine;

namespace {

// An object whose GameDefine has not run its creation step: built inactive.
GameDefine* AddInactive(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go->AddComponent<GameDefine>();
}

}  // namespace

TEST(BaseSingleton, LaterDuplicateDestroysItsWholeObject) {
    engine::Engine engine;
    game::RegisterGameCoreTypes();
    auto* first = GameObject::Create("first")->AddComponent<GameDefine>();
    GameObject* second = GameObject::Create("second");
    // The frame below destroys these objects, so they are held by Ref, which then reads null; a
    // raw pointer would dangle.
    Ref<GameObject> secondRef = second;
    Ref<game::PoolAutoRecycle> neighbour = second->AddComponent<game::PoolAutoRecycle>();
    Ref<GameDefine> duplicate = second->AddComponent<GameDefine>();

    EXPECT_TRUE(second->IsDestroyRequested());  // at its creation step
    EXPECT_EQ(GameDefine::Instance(), first);
    // Destruction is only requested during the creation step. The object is still there until a
    // frame runs, which is why the null checks come after this call.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(secondRef.get(), nullptr) << "the whole object goes, not only the component";
    EXPECT_EQ(neighbour.get(), nullptr);
    EXPECT_EQ(duplicate.get(), nullptr);
    EXPECT_EQ(GameDefine::Instance(), first);
    EXPECT_FALSE(first->gameObject()->IsDestroyRequested());
}

TEST(BaseSingleton, InstanceBeforeAnyCreationStepFindsAnInactiveObject) {
    engine::Engine engine;
    // This empty result must not be remembered: the same call has to find the object added on the
    // next line.
    EXPECT_EQ(GameDefine::Instance(), nullptr);  // nothing in the scene yet
    GameDefine* sleeping = AddInactive("defines");
    EXPECT_FALSE(GameDefine::IsAwake());
    EXPECT_EQ(GameDefine::Instance(), sleeping);

    // The object was already registered by the search above, so its creation step meets itself as
    // the instance and must not treat itself as a duplicate.
    sleeping->gameObject()->SetActive(true);  // its own creation step keeps it registered
    EXPECT_TRUE(GameDefine::IsAwake());
    EXPECT_EQ(GameDefine::Instance(), sleeping);
    EXPECT_FALSE(sleeping->gameObject()->IsDestroyRequested());
}

TEST(BaseSingleton, ObjectFoundBySearchWinsOverALaterCreationStep) {
    engine::Engine engine;
    GameDefine* sleeping = AddInactive("found first");
    // This call has an effect beyond the check: it registers the inactive object. Without it, the
    // object created awake below would be the first to register.
    ASSERT_EQ(GameDefine::Instance(), sleeping);
    GameObject* awake = GameObject::Create("awake later");
    awake->AddComponent<GameDefine>();
    EXPECT_TRUE(awake->IsDestroyRequested());
    EXPECT_EQ(GameDefine::Instance(), sleeping);
}

TEST(BaseSingleton, ASecondEngineRunStartsWithoutTheFirstRunsRegistration) {
    {
        // The inner scope ends the first engine's life before the second is built, so the two runs
        // do not overlap.
        engine::Engine first;
        GameObject::Create("defines")->AddComponent<GameDefine>();
        ASSERT_TRUE(GameDefine::IsAwake());
        ASSERT_NE(GameDefine::Instance(), nullptr);
    }
    engine::Engine second;
    EXPECT_FALSE(GameDefine::IsAwake());
    EXPECT_EQ(GameDefine::Instance(), nullptr);
    GameDefine* sleeping = AddInactive("defines again");
    EXPECT_EQ(GameDefine::Instance(), sleeping) << "the search must run again in a new run";
    // Shows that the object found by search in this run also holds the registration, since a later
    // awake one is marked for destruction.
    auto* other = GameObject::Create("other")->AddComponent<GameDefine>();
    EXPECT_TRUE(other->gameObject()->IsDestroyRequested());
}

TEST(GameDefine, SceneFileSetsFieldsByNameAndOtherDefaultsStay) {
    engine::Engine engine;
    game::RegisterGameCoreTypes();
    engine::ScopedLogCapture log;
    const char* scene = R"({"objects": [{"name": "GameDefine", "components": [{"type": "GameDefine",
        "groundLayer": [0, 9], "groundRayLength": 1.2, "fallWallRayLen": 0.6, "chestLayer": 2048,
        "characterSkinRayLength": 100, "energyCostSpeed": 4, "energyRecoverySpeed": 8, "saveTimer": 30,
        "maxChallengeNum": 7}]}]})";
    ASSERT_TRUE(engine::LoadSceneText(engine.activeScene(), scene, "defines.json"));
    GameDefine* defines = GameDefine::Instance();
    ASSERT_NE(defines, nullptr);
    // The list form holds layer indices: [0, 9] becomes 1 + 512 = 513. A plain number, as for
    // chestLayer, is taken as the mask itself.
    EXPECT_EQ(defines->groundLayer.value, (1u << 0) | (1u << 9));
    EXPECT_FLOAT_EQ(defines->groundRayLength, 1.2f);
    EXPECT_EQ(defines->chestLayer.value, 2048u);
    EXPECT_FLOAT_EQ(defines->saveTimer, 30);
    EXPECT_EQ(defines->maxChallengeNum, 7);
    // From here on the fields are absent from the scene text and must keep their default values.
    EXPECT_EQ(defines->maxFollowNum, 3);
    EXPECT_FLOAT_EQ(defines->followDis, 1.5f);
    EXPECT_FLOAT_EQ(defines->moveSpeedDataAddRatio_Slow, 0.01f);
    EXPECT_EQ(defines->skinPrefabPath, "Prefab/Characters/");
    EXPECT_EQ(defines->touchPadName, "TouchPad");
}
