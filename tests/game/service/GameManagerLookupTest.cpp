// The game-state service's caches, configuration lookup, record accessors and scene search.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "GameManagerFixture.h"

namespace fs = std::filesystem;
using game::BagItem;
using game::BagItemType;
using game::GameManager;
using gamestate_test::GameManagerFixture;

namespace {

// Checks where GameManager's lookups get their answers and what they give when there is nothing to
// find: icons, meshes, textures, prefabs, table rows, parts of the live record and named
// transforms. The fixture leaves `manager` null, so a test calls StartManager before it touches
// the service. Caching is shown by changing the files, or repeating a request, and then comparing
// pointers and counting log lines. The icon caching tests use a temporary asset folder whose files
// they add and remove; the other fixture tests read the shipped assets.
class GameManagerLookup : public GameManagerFixture {};

/// An asset folder holding the shipped records and tables but only some of the icons.
class GameManagerIcons : public GameManagerFixture {
protected:
    // The base constructor has already run, so GameDefine was created under the shipped root. The
    // root is switched as the last step, before StartManager, so the preload sees the reduced
    // folder.
    GameManagerIcons() {
        shipped_ = engine::Resources::assetRoot();
        // The process id keeps test processes that run side by side out of each other's folder.
        // The removal below clears what an aborted run with the same id may have left.
        root_ = fs::temp_directory_path() / ("gm_icons_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Resources");
        for (const char* folder : {"Config", "GameData"})
            fs::copy(fs::path(shipped_) / "Resources" / folder, root_ / "Resources" / folder,
                     fs::copy_options::recursive);
        // Three of these belong to the preloaded kinds (two pets, one skin) and the coupon to a
        // kind loaded on first use. No wing and no egg is copied, so their first lookups fail.
        for (const char* icon : {"Pets/Pet_01", "Pets/Pet_02", "Characters/Character_01", "Props/Prop_ReviveCoupon"})
            CopyIcon(icon);
        engine::Resources::SetAssetRoot(root_.string());
    }
    // Runs before the base destructor, so the shipped root is back when the engine shuts down and
    // assets are unloaded. The root is reset before the folder is deleted, so it does not point at
    // a missing directory.
    ~GameManagerIcons() override {
        engine::Resources::SetAssetRoot(shipped_);
        fs::remove_all(root_);
    }

    // Tests also call this after start-up to make an icon appear late: "Eggs/Egg_01" lands in
    // Resources/UI/BagItem/Eggs/Egg_01.png. The parent folder is created first because copy_file
    // does not create it.
    void CopyIcon(const std::string& name) const {
        const fs::path to = root_ / "Resources/UI/BagItem" / (name + ".png");
        fs::create_directories(to.parent_path());
        fs::copy_file(fs::path(shipped_) / "Resources/UI/BagItem" / (name + ".png"), to,
                      fs::copy_options::overwrite_existing);
    }

    // Kept because SetAssetRoot replaces the root: it is both the source for later copies and the
    // value to restore.
    std::string shipped_;
    fs::path root_;
};

}  // namespace

// --- icons -----------------------------------------------------------------------------------

TEST_F(GameManagerIcons, PetSkinAndWingIconsArePreloadedAndNeverLoadedOnDemand) {
    StartManager();
    EXPECT_TRUE(manager->spriteIconDic.contains("UI/BagItem/Pets/Pet_01"));
    EXPECT_TRUE(manager->spriteIconDic.contains("UI/BagItem/Characters/Character_01"));
    // Two pets and one skin make three. The coupon's file is present too, but it enters the
    // dictionary when it is first asked for.
    EXPECT_EQ(manager->spriteIconDic.size(), 3u) << "the lazily loaded kinds wait for their first use";
    EXPECT_EQ(manager->LoadPetIcon(0), manager->spriteIconDic.at("UI/BagItem/Pets/Pet_01"));
    EXPECT_NE(manager->LoadCharacterIcon(0), nullptr);

    // Table indices start at 0 and icon names at 01, so row 2 asks for Pet_03, which was not
    // copied.
    EXPECT_EQ(manager->LoadPetIcon(2), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "图片不存在：Pet_03")) << "the name only, no prefix";
    EXPECT_EQ(manager->LoadWingIcon(0), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "图片不存在：Wing_01"));

    // The file now exists, so a lookup that went to the disk would find it. Null shows that pet
    // icons come from the preloaded dictionary alone.
    CopyIcon("Pets/Pet_03");
    engine::Resources::UnloadUnusedAssets();
    EXPECT_EQ(manager->LoadPetIcon(2), nullptr) << "not loaded on demand";
}

TEST_F(GameManagerIcons, EggAndPropIconsLoadOnFirstUseAndRetryAfterAFailure) {
    StartManager();
    // Both calls miss and both log, so the count of 2 means the second call tried the load again.
    // The message carries the full path here, unlike the one for preloaded kinds.
    EXPECT_EQ(manager->LoadEggIcon(0), nullptr);
    EXPECT_EQ(manager->LoadEggIcon(0), nullptr);
    EXPECT_EQ(log.Count("图片不存在：UI/BagItem/Eggs/Egg_01"), 2) << "a failure is not cached";

    CopyIcon("Eggs/Egg_01");
    engine::Resources::UnloadUnusedAssets();
    std::shared_ptr<engine::Sprite> egg = manager->LoadEggIcon(0);
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->texture()->width(), 128);

    // With the file gone a fresh load would fail, so the same pointer can only come from the
    // cache.
    fs::remove(root_ / "Resources/UI/BagItem/Eggs/Egg_01.png");
    engine::Resources::UnloadUnusedAssets();
    EXPECT_EQ(manager->LoadEggIcon(0), egg) << "kept once loaded";

    std::shared_ptr<engine::Sprite> coupon = manager->LoadPropIcon(0);
    ASSERT_NE(coupon, nullptr);
    EXPECT_EQ(manager->spriteIconDic.at("UI/BagItem/Props/Prop_ReviveCoupon"), coupon);
    // The item's kind selects the loader and its index the row, so the results must be the same
    // pointers as those of the direct calls.
    EXPECT_EQ(manager->LoadSpriteFromResources(BagItem(BagItemType::Prop, 0, true)), coupon);
    EXPECT_EQ(manager->LoadSpriteFromResources(BagItem(BagItemType::Egg, 0, false)), egg);
    EXPECT_EQ(manager->LoadSpriteFromResources(BagItem(BagItemType::Pet, 1, false)), manager->LoadPetIcon(1));
}

TEST_F(GameManagerLookup, EveryTableRowHasItsShippedIcon) {
    StartManager();
    // The bounds come from the tables, so a row added to a table without its icon file fails here.
    for (int i = 0; i < static_cast<int>(manager->GetAllPetConfig().size()); ++i)
        EXPECT_NE(manager->LoadPetIcon(i), nullptr);
    for (int i = 0; i < static_cast<int>(manager->GetAllCharacterConfig().size()); ++i)
        EXPECT_NE(manager->LoadCharacterIcon(i), nullptr);
    for (int i = 0; i < static_cast<int>(manager->GetAllWingConfig().size()); ++i)
        EXPECT_NE(manager->LoadWingIcon(i), nullptr);
    for (int i = 0; i < static_cast<int>(manager->GetAllEggConfig().size()); ++i)
        EXPECT_NE(manager->LoadEggIcon(i), nullptr);
    for (int i = 0; i < static_cast<int>(manager->GetAllPropConfig().size()); ++i)
        EXPECT_NE(manager->LoadPropIcon(i), nullptr);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "图标重名"));
}

TEST_F(GameManagerLookup, AnIconForARowNotInItsTableIsAnErrorNamingTheTable) {
    StartManager();
    using Load = std::shared_ptr<engine::Sprite> (GameManager::*)(int);
    // The label is the table's name as the error text prints it, paired with the loader to call. A
    // new kind of icon needs its own pair here.
    const std::pair<const char*, Load> kinds[] = {{"蛋", &GameManager::LoadEggIcon},
                                                  {"道具", &GameManager::LoadPropIcon},
                                                  {"宠物", &GameManager::LoadPetIcon},
                                                  {"皮肤", &GameManager::LoadCharacterIcon},
                                                  {"翅膀", &GameManager::LoadWingIcon}};
    for (const auto& [table, load] : kinds) {
        // The largest table checked in this file has 16 rows, so 999 is outside every one of them.
        EXPECT_EQ((manager->*load)(999), nullptr) << table;
        const std::string line = std::string(table) + "图标无法加载：配置索引 999 不在" + table + "表中，或场景中没有 GameDefine";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, line)) << line;
    }
}

// --- meshes, textures, templates -------------------------------------------------------------

TEST_F(GameManagerLookup, MeshesTexturesAndTemplatesLoadOncePerPathFailuresIncluded) {
    StartManager();
    auto cube = manager->LoadMeshFromReources("Mesh/Primitives/Cube");
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(manager->LoadMeshFromReources("Mesh/Primitives/Cube"), cube);
    auto texture = manager->LoadTextureFromReources("UI/BagItem/Eggs/Egg_02");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(manager->LoadTextureFromReources("UI/BagItem/Eggs/Egg_02"), texture);

    // Three rounds ask for each missing path three times, yet one log line is expected for each.
    // Icons behave differently: a failed egg icon is tried and logged again.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(manager->LoadMeshFromReources("Mesh/Egg/Nothing"), nullptr);
        EXPECT_EQ(manager->LoadTextureFromReources("Textures/Egg/Nothing"), nullptr);
        EXPECT_EQ(manager->LoadGameObjectFromResource("Prefab/Characters/Nothing"), nullptr);
    }
    EXPECT_EQ(log.Count("mesh不存在：Mesh/Egg/Nothing"), 1);
    EXPECT_EQ(log.Count("纹理图片不存在：Textures/Egg/Nothing"), 1);
    EXPECT_EQ(log.Count("预制体不存在：Prefab/Characters/Nothing"), 1);
    // A key in this dictionary means the path was asked for, not that a mesh exists. Code that
    // reads it must still test the pointer.
    EXPECT_TRUE(manager->meshDic.contains("Mesh/Egg/Nothing")) << "the failure is what is cached";
}

// --- configuration lookup and record accessors -----------------------------------------------

TEST_F(GameManagerLookup, ConfigurationRowsByIndexAbsentOutsideTheTable) {
    StartManager();
    ASSERT_EQ(manager->GetAllEggConfig().size(), 12u);
    EXPECT_EQ(manager->GetEggConfigInfoByIndex(0)->eggName, "草地蛋");
    // The lookup returns the address of the row inside the table, not a copy, so the pointer is
    // good only while the table stays in place.
    EXPECT_EQ(manager->GetEggConfigInfoByIndex(11), &manager->GetAllEggConfig()[11]);
    EXPECT_EQ(manager->GetCharacterConfigInfoByIndex(15)->prefabName, "Character_16");
    EXPECT_EQ(manager->GetPropConfigInfoByIndex(1)->iconName, "Prop_LotteryTicket");
    EXPECT_EQ(manager->GetWingConfigInfoByIndex(6)->iconName, "Wing_07");
    EXPECT_EQ(manager->GetPetConfigInfoByIndex(11)->iconName, "Pet_12");
    // -1 lies below the table and 12 is the first index past its twelve rows, so both edges are
    // covered.
    for (int idx : {-1, 12, 1000}) {
        EXPECT_EQ(manager->GetEggConfigInfoByIndex(idx), nullptr) << idx;
        EXPECT_EQ(manager->GetPetConfigInfoByIndex(idx), nullptr) << idx;
    }
    EXPECT_EQ(manager->GetWingConfigInfoByIndex(7), nullptr);
    EXPECT_EQ(manager->GetPropConfigInfoByIndex(4), nullptr);
    EXPECT_EQ(manager->GetCharacterConfigInfoByIndex(16), nullptr);
}

TEST_F(GameManagerLookup, AccessorsReturnTheLiveRecordsPartsOrWarnWhenItIsMissing) {
    StartManager();
    // The accessors hand out addresses inside the live record. A write through them changes the
    // record that the next save stores.
    EXPECT_EQ(manager->GetCharacterData(), &manager->gameData->characterData);
    EXPECT_EQ(manager->GetBagData(), &manager->gameData->bagData);
    EXPECT_EQ(manager->GetPortalData(), &manager->gameData->portalDataList);
    EXPECT_EQ(manager->GetViewSensitivity(), 10.0f);
    EXPECT_EQ(manager->GetMaxEnergy(), 100.0f);
    EXPECT_FALSE(manager->OnlineRewardIsGet(3));
    manager->GetOnlineReward(3);
    EXPECT_TRUE(manager->OnlineRewardIsGet(3));
    // An index past the end answers false instead of failing, so false alone does not prove that
    // the slot exists.
    EXPECT_FALSE(manager->OnlineRewardIsGet(7)) << "past the last slot";
    manager->SetDailyCheck();
    EXPECT_TRUE(manager->GetIsDailyCheck());
    EXPECT_EQ(manager->GetCurrentWorldType(), game::WorldType::主世界);

    // The record is dropped last, because the checks above need it. From here the accessors must
    // return null without touching it.
    manager->gameData = nullptr;
    EXPECT_EQ(manager->GetCharacterData(), nullptr);
    EXPECT_EQ(manager->GetBagData(), nullptr);
    EXPECT_EQ(manager->GetIncubationMachineEggData(), nullptr);
    EXPECT_EQ(manager->GetSettingData(), nullptr);
    EXPECT_EQ(manager->GetPortalData(), nullptr);
    for (const char* warning :
         {"角色之前未存储数据", "背包之前未存储数据", "设置之前未存储数据", "传送门之前未存储数据"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, warning)) << warning;
}

// --- scene search ----------------------------------------------------------------------------

TEST(GameManagerFind, BreadthFirstOverChildrenInOrderNeverTheRootItself) {
    // The search is static and needs no service, so a bare engine that holds the scene is enough.
    engine::Engine engine;
    using engine::GameObject;
    // The root carries the name searched for, so returning it would be caught. A depth-first walk
    // would meet the match under Early and Deeper at depth three first; breadth-first reaches
    // Late's children at depth two, and the first of those two siblings wins.
    GameObject* root = GameObject::Create("mixamorig:Spine2");
    GameObject* early = GameObject::Create("Early", root->transform());
    GameObject* deep = GameObject::Create("Deeper", early->transform());
    GameObject::Create("mixamorig:Spine2", deep->transform());  // great-grandchild in the first branch
    GameObject* late = GameObject::Create("Late", root->transform());
    GameObject* grandchild = GameObject::Create("mixamorig:Spine2", late->transform());
    GameObject::Create("mixamorig:Spine2", late->transform());  // a later sibling of the same name

    EXPECT_EQ(GameManager::FindTransformByName(root->transform(), "mixamorig:Spine2"), grandchild->transform());
    EXPECT_EQ(GameManager::FindTransformByName(root->transform(), "Late"), late->transform());
    EXPECT_EQ(GameManager::FindTransformByName(root->transform(), "mixamorig:spine2"), nullptr) << "exact names";

    // With no children and a matching name on the root itself, the result must be null.
    GameObject* alone = GameObject::Create("Wing");
    EXPECT_EQ(GameManager::FindTransformByName(alone->transform(), "Wing"), nullptr);
    EXPECT_EQ(GameManager::FindTransformByName(nullptr, "Wing"), nullptr);
}
