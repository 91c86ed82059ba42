// Incubation machines with the real character, physics, the shipped egg, pet and hatch-effect
// templates and the shipped incubation and bag panels: placing an egg from the panel, its progress
// and text, the hatching's crack steps, finishing, stopping, the busy machine and a restart.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrozenDeviceClock.h"
#include "LocalServer.h"
#include "WorldTestScene.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/WebClient.h"
#include "engine/render/ShaderProperty.h"
#include "engine/ui/Toggle.h"
#include "game/core/PoolManger.h"
#include "game/core/RegisterGameCoreTypes.h"
#include "game/core/TimeManager.h"
#include "game/state/GameDataJson.h"
#include "game/ui/BagModel.h"
#include "game/ui/EggItemUI.h"
#include "game/ui/EggModel.h"
#include "game/world/Egg.h"
#include "game/world/IncubationMachine.h"
#include "game/player/PetController.h"

namespace world_test {
namespace {

using engine::DateTime;

constexpr int kFiveMinuteEgg = 4;  // 岩石蛋: 600 s

class IncubationTest : public WorldScene {
protected:
    IncubationTest() {
        // No network in tests: every time request falls back to the device clock at once.
        TimeManager::SetRequestAddress("http://127.0.0.1:1/");
        RegisterGameCoreTypes();
        GameObject::Create("TimeManager")->AddComponent<TimeManager>();
        MakePool();
        for (const char* path : {"Prefab/UI/Egg", "Prefab/UI/Bag"}) {
            auto prefab = Resources::Load<Prefab>(path);
            EXPECT_TRUE(prefab) << path;
            if (prefab) Instantiate(prefab.get());
        }
        gm->eggData = Resources::Load<GameConfig::EggConfig_SO>(GameConfig::EggConfig_SO::resourcePath);
        gm->petData = Resources::Load<GameConfig::PetConfig_SO>(GameConfig::PetConfig_SO::resourcePath);
        gm->gameData->incubationMachineEggDataList.clear();
        gm->gameData->bagData.bagItemList.clear();
    }
    ~IncubationTest() override { TimeManager::ResetRequestSettings(); }

    void MakePool() {
        GameObject* go = GameObject::Create("PoolManger");
        go->SetActive(false);
        auto* pool = go->AddComponent<PoolManger>();
        pool->allPoolContainTra = GameObject::Create("Pools")->transform();
        pool->num = 2;
        for (auto [kind, path] : {std::pair{PoolType::孵蛋界面UI物品, "Prefab/UI/EggItem"},
                                  std::pair{PoolType::宠物蛋, "Prefab/World/Egg"}, std::pair{PoolType::宠物, "Prefab/World/Pet"},
                                  std::pair{PoolType::孵化完成粒子, "Prefab/World/HatchEffect"}}) {
            auto prefab = Resources::Load<Prefab>(path);
            EXPECT_TRUE(prefab) << path;
            // One egg: a hatched egg is the very object the next placing takes.
            pool->poolsConfigList.push_back({kind, prefab, kind == PoolType::宠物蛋 ? 1 : 0});
        }
        go->SetActive(true);
    }

    /// The shipped machine at `x`, index `idx`.
    IncubationMachine* MakeMachine(int idx, float x) {
        auto prefab = Resources::Load<Prefab>("Prefab/World/IncubationMachine");
        EXPECT_TRUE(prefab);
        GameObject* go = Instantiate(prefab.get(), {x, 0, 6}, Quat::Identity());
        auto* machine = go->GetComponent<IncubationMachine>();
        machine->incubationMachineIdx = idx;
        return machine;
    }

    /// The start-up step: the records bound and checked, then the initialisation event.
    void StartUp() {
        gm->incubationRecords.Bind(&gm->gameData->incubationMachineEggDataList, gm->eggData.get(), gm->petData.get());
        gm->incubationRecords.Restore();
        gm->InitGameDataEvent.Invoke();
    }

    void GiveEggs(std::initializer_list<int> rows) {
        for (int row : rows) BagModel::Instance()->AddBagItem(std::make_shared<BagItem>(BagItemType::Egg, row, false), 1);
    }
    int EggsInBag(int row) const {
        int n = 0;
        for (const auto& item : gm->gameData->bagData.bagItemList)
            n += item->itemType == BagItemType::Egg && item->configIdx == row ? 1 : 0;
        return n;
    }

    /// Stands on the machine's front step: its trigger volume.
    void StepOnto(IncubationMachine* machine) {
        const Vector3 at = machine->transform()->position() + Vector3(0, 0, 1.3f);
        Place(at);
    }

    EggPanel& panel() { return *EggModel::Instance()->GetPanel(); }
    std::vector<EggItemUI*> Icons() {
        std::vector<EggItemUI*> icons;
        Transform* parent = panel().eggParent.get();
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* icon = parent->GetChild(i)->gameObject()->GetComponent<EggItemUI>()) icons.push_back(icon);
        return icons;
    }
    static float SliderOf(const Egg& egg) {
        MaterialPropertyBlock block;
        egg.eggRenderer->GetPropertyBlock(block);
        return block.GetFloat("_Slider", -1);
    }

    /// Picks the first icon of the start view and presses start.
    void PlaceFirstEgg() {
        std::vector<EggItemUI*> icons = Icons();
        ASSERT_FALSE(icons.empty());
        icons[0]->toggle->SetIsOn(true);
        Press(panel().startIncubationBtn);
        Frames(3);
    }

    testing_support::FrozenDeviceClock deviceClock;
};

TEST_F(IncubationTest, PlacingFromTheStartViewMovesOneEggIntoTheMachineAndTheSaveInOneWrite) {
    IncubationMachine* machine = MakeMachine(0, 0);
    StartUp();
    Spawn();
    GiveEggs({kFiveMinuteEgg, 1});
    StepOnto(machine);
    ASSERT_TRUE(Shown(panel()));
    EXPECT_TRUE(panel().sartIncubationPanelIsOpen);
    ASSERT_EQ(Icons().size(), 2u);
    EXPECT_FALSE(Active(Ref<GameObject>(panel().startIncubationBtn->gameObject())));
    Icons()[0]->toggle->SetIsOn(true);
    EXPECT_TRUE(panel().startIncubationBtn->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(panel().tipContextTxt), gm->GetEggConfigInfoByIndex(kFiveMinuteEgg)->description);
    Icons()[0]->toggle->SetIsOn(false);
    EXPECT_FALSE(panel().startIncubationBtn->gameObject()->activeSelf()) << "deselecting hides start again";
    EXPECT_EQ(TextOf(panel().tipContextTxt), "");

    PlaceFirstEgg();
    EXPECT_EQ(EggsInBag(kFiveMinuteEgg), 0);
    EXPECT_EQ(EggsInBag(1), 1);
    const IncubationMachineEggData* record = machine->Data();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->eggConfigIdx, kFiveMinuteEgg);
    ASSERT_TRUE(machine->currentIncubationEgg);
    EXPECT_TRUE(panel().inIncubationPanelIsOpen);
    EXPECT_EQ(TextOf(panel().incubationTipTxt), "孵化进度：0%");
    EXPECT_EQ(TextOf(panel().incubationEggNameTxt), "岩石蛋");
    EXPECT_FALSE(panel().finishIncubationBtn->gameObject()->activeSelf());
    // The save as it stands at the end of this frame holds both halves: no egg in the bag, the record.
    const std::string saved = GameDataJson::ToJsonText(*gm->gameData);
    EXPECT_NE(saved.find(R"("incubationMachineIdx":0,"eggConfigIdx":4)"), std::string::npos) << saved;

    // Opening the start view of another machine twice lists the one egg left once.
    IncubationMachine* other = MakeMachine(1, 8);
    StartUp();
    WalkOut();
    StepOnto(other);
    EggModel::Instance()->ShowSartIncubationPanel();
    EXPECT_EQ(Icons().size(), 1u);
}

TEST_F(IncubationTest, TheShownPercentIsTruncatedAndTheFinishButtonComesAtOne) {
    struct Case {
        float progress;
        const char* text;
        bool finish;
    };
    const Case cases[] = {{0.999f, "孵化进度：99%", false}, {1.0f, "孵化进度：100%", true},
                          {1.7f, "孵化进度：100%", true},  {-0.3f, "孵化进度：0%", false},
                          {0.5f, "孵化进度：50%", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        panel().UpdateIncubationProgress(c.progress);
        EXPECT_EQ(TextOf(panel().incubationTipTxt), c.text);
        EXPECT_EQ(panel().finishIncubationBtn->gameObject()->activeSelf(), c.finish);
        EXPECT_FLOAT_EQ(panel().incubationSlider->value(), std::clamp(c.progress, 0.0f, 1.0f));
    }
}

TEST_F(IncubationTest, HatchingCracksAStepAtEachMoveThenThePetOfTheRowStandsInTheMachine) {
    IncubationMachine* machine = MakeMachine(0, 0);
    StartUp();
    Spawn();
    GiveEggs({0});
    StepOnto(machine);
    PlaceFirstEgg();
    Egg* egg = machine->currentIncubationEgg.get();
    ASSERT_NE(egg, nullptr);
    ASSERT_EQ(egg->rotateCount, 2);
    ASSERT_EQ(egg->shakeCount, 3);
    ASSERT_EQ(egg->breakCount, 4);
    DateTime::SetClockOffset(engine::TimeSpan::FromSeconds(61));
    Frames(2);
    EXPECT_TRUE(panel().finishIncubationBtn->gameObject()->activeSelf()) << "the live refresh saw the minute pass";

    // Crack values seen while hatching, in order, each new value once.
    std::vector<float> steps;
    ASSERT_TRUE(machine->FinishIncubationEvent());
    EXPECT_FALSE(machine->FinishIncubationEvent()) << "a second finish during the hatch makes no second pet";
    EXPECT_FALSE(machine->StopIncubationEvent()) << "nor can the hatching egg be taken back";
    for (int i = 0; i < 60 * 15 && machine->currentIncubationEgg; ++i) {
        const float s = SliderOf(*egg);
        if (steps.empty() || steps.back() != s) steps.push_back(s);
        Frames(1);
    }
    // The pet panel comes 0.6 s after the burst, and only to a player still standing here.
    WalkOut();
    Frames(40);
    EXPECT_EQ(gm->petPanelIncubationMachine.get(), nullptr) << "walked out during the delay: no pet panel";
    StepOnto(machine);
    EXPECT_EQ(gm->petPanelIncubationMachine.get(), machine) << "walking back in shows the waiting pet";
    EXPECT_EQ(steps, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1.0f})) << "four steps, then it stays broken";
    EXPECT_EQ(egg->lightIdx, 5) << "one light line per move, five moves";
    ASSERT_FALSE(machine->currentIncubationEgg);
    ASSERT_TRUE(machine->currentIncubationPet);
    EXPECT_EQ(machine->currentIncubationPet->petConfigIdx, 0);
    EXPECT_EQ(machine->Data()->eggConfigIdx, -1);
    EXPECT_EQ(machine->Data()->petConfigIdx, 0);

    // The egg object back in the pool starts intact when it is taken again.
    gm->incubationRecords.Remove(0);
    machine->currentIncubationPet = nullptr;
    GiveEggs({1});
    WalkOut();
    StepOnto(machine);
    PlaceFirstEgg();
    ASSERT_TRUE(machine->currentIncubationEgg);
    EXPECT_EQ(machine->currentIncubationEgg.get(), egg) << "the same pooled object";
    EXPECT_EQ(SliderOf(*machine->currentIncubationEgg), 0.0f);
    EXPECT_EQ(machine->currentIncubationEgg->lightIdx, 0);
}

TEST_F(IncubationTest, ABusyMachineTakesNoSecondEggWhileTheTimeIsOnItsWay) {
    // A real request, refused by the machine: its answer comes on a later frame, not inside the press.
    engine.Add<engine::WebClient>();
    TimeManager::SetRequestAddress("http://127.0.0.1:" + std::to_string(testing_support::RefusingPort()) + "/");
    IncubationMachine* machine = MakeMachine(0, 0);
    StartUp();
    Spawn();
    GiveEggs({0, 1});
    StepOnto(machine);
    std::vector<EggItemUI*> icons = Icons();
    ASSERT_EQ(icons.size(), 2u);
    icons[0]->toggle->SetIsOn(true);
    Press(panel().startIncubationBtn);  // the time request now runs; no egg object yet
    EXPECT_FALSE(machine->currentIncubationEgg);
    EXPECT_FALSE(machine->CanPlaceEgg());
    EXPECT_FALSE(machine->StopIncubationEvent()) << "nothing to take back before the egg is there";
    EXPECT_EQ(TextOf(panel().incubationTipTxt), "孵化进度：0%");
    // A second start in the same moment (the start view shown again, another egg picked).
    EggModel::Instance()->ShowSartIncubationPanel();
    Icons()[0]->toggle->SetIsOn(true);
    EggModel::Instance()->StartIncubationEvent();
    EXPECT_EQ(EggsInBag(1), 1) << "the refused egg stays in the bag";
    EXPECT_FALSE(machine->GenerateEgg(1, false));
    for (int i = 0; i < 600 && !machine->currentIncubationEgg; ++i) Frames(1);
    ASSERT_TRUE(machine->currentIncubationEgg) << "the answer came and brought the egg";
    int eggsOut = 0;
    std::vector<Egg*> all;
    GameObject::FindObjectsOfType(all);
    for (Egg* e : all) eggsOut += e->gameObject()->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(eggsOut, 1) << "one egg object, no orphan";
    EXPECT_EQ(gm->gameData->incubationMachineEggDataList.size(), 1u);
}

TEST_F(IncubationTest, StoppingGivesTheEggBackAndARestartFindsTheMachineEmpty) {
    IncubationMachine* machine = MakeMachine(0, 0);
    StartUp();
    Spawn();
    GiveEggs({kFiveMinuteEgg});
    StepOnto(machine);
    PlaceFirstEgg();
    ASSERT_TRUE(machine->currentIncubationEgg);
    Press(panel().stopIncubationBtn);
    EXPECT_EQ(EggsInBag(kFiveMinuteEgg), 1);
    EXPECT_FALSE(machine->currentIncubationEgg);
    EXPECT_TRUE(gm->gameData->incubationMachineEggDataList.empty());
    StartUp();  // the next start
    EXPECT_FALSE(machine->currentIncubationEgg);
    EXPECT_TRUE(machine->CanPlaceEgg());
}

// A 600 s egg placed, the game closed, started again 300 s later: half done, same egg; and an
// older record of a waiting pet comes back as a pet.
TEST_F(IncubationTest, ARestartShowsTheSameEggAtTheSameProgressAndWaitingPetsComeBack) {
    const DateTime placed = DateTime::Now();
    gm->gameData->incubationMachineEggDataList = {
        std::make_shared<IncubationMachineEggData>(0, kFiveMinuteEgg, placed)};
    auto older = std::make_shared<IncubationMachineEggData>();
    older->incubationMachineIdx = 1;
    older->eggConfigIdx = -1;  // no petConfigIdx: a save from before it was kept
    gm->gameData->incubationMachineEggDataList.push_back(older);
    auto pet = std::make_shared<IncubationMachineEggData>(2, 7, placed);
    pet->eggConfigIdx = -1;
    gm->gameData->incubationMachineEggDataList.push_back(pet);
    IncubationMachine* first = MakeMachine(0, 0);
    IncubationMachine* second = MakeMachine(1, 8);
    IncubationMachine* third = MakeMachine(2, -8);
    DateTime::SetClockOffset(engine::TimeSpan::FromSeconds(300));
    StartUp();
    ASSERT_TRUE(first->currentIncubationEgg);
    EXPECT_FLOAT_EQ(first->GetIncubationProgress(DateTime::Now()), 0.5f);
    EXPECT_EQ(first->GetIncubationEggName(), "岩石蛋");
    ASSERT_TRUE(second->currentIncubationPet);
    EXPECT_EQ(second->currentIncubationPet->petConfigIdx, 0);
    ASSERT_TRUE(third->currentIncubationPet);
    EXPECT_EQ(third->currentIncubationPet->petConfigIdx, 7) << "the waiting pet keeps its kind";
    StartUp();  // raised again: still one egg
    std::vector<Egg*> all;
    GameObject::FindObjectsOfType(all);
    int eggsOut = 0;
    for (Egg* e : all) eggsOut += e->gameObject()->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(eggsOut, 1);
}

TEST_F(IncubationTest, OnlyThePetPanelsMachineGivesItsPetAwayAndLeavingHidesThePanel) {
    auto waiting = std::make_shared<IncubationMachineEggData>(0, 3, DateTime::Now());
    waiting->eggConfigIdx = -1;
    auto other = std::make_shared<IncubationMachineEggData>(1, 5, DateTime::Now());
    other->eggConfigIdx = -1;
    gm->gameData->incubationMachineEggDataList = {waiting, other};
    IncubationMachine* first = MakeMachine(0, 0);
    IncubationMachine* second = MakeMachine(1, 8);
    StartUp();
    Spawn();
    StepOnto(first);
    EXPECT_EQ(gm->currentLocatedIncubationMachine.get(), first);
    EXPECT_EQ(gm->petPanelIncubationMachine.get(), first);
    EXPECT_FALSE(Shown(panel())) << "a waiting pet opens the pet panel, not the incubation panel";
    WalkOut();
    EXPECT_EQ(gm->currentLocatedIncubationMachine.get(), nullptr);
    gm->RemovePetInIncubationMachineEvent.Invoke();  // taken from the pet panel after walking out
    EXPECT_FALSE(first->currentIncubationPet);
    EXPECT_EQ(first->Data(), nullptr);
    ASSERT_TRUE(second->currentIncubationPet) << "the other machine keeps its pet";
    EXPECT_NE(second->Data(), nullptr);
}

}  // namespace
}  // namespace world_test
