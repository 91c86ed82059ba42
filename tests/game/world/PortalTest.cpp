// Checkpoint portals with the real character, physics and the shipped portal panel: the unlock
// offer pays once and writes the save record, the destination list never holds the portal itself,
// only unlocked destinations teleport, runners open nothing, and portals sharing a name share a
// record.

#include <gtest/gtest.h>
#include <fmt/format.h>

#include "WorldTestScene.h"
#include "game/state/GameDataJson.h"
#include "game/ui/PortalPointItem.h"

namespace world_test {
namespace {

class PortalTest : public WorldScene {
protected:
    /// The record named `portalName`, or null.
    const PortalData* RecordOf(const std::string& portalName) const {
        for (const auto& r : gm->gameData->portalDataList)
            if (r && r->portalName == portalName) return r.get();
        return nullptr;
    }
    /// The active entries of the destination list, in child order.
    std::vector<PortalPointItem*> ShownEntries() {
        std::vector<PortalPointItem*> shown;
        Transform* content = portalPanel().content.get();
        for (int i = 0; i < content->childCount(); ++i) {
            GameObject* child = content->GetChild(i)->gameObject();
            if (child->activeSelf()) shown.push_back(child->GetComponent<PortalPointItem>());
        }
        return shown;
    }
    bool LockView() { return Active(portalPanel().lockPanel) && !Active(portalPanel().unlockPanel); }
    bool ListView() { return Active(portalPanel().unlockPanel) && !Active(portalPanel().lockPanel); }
};

TEST_F(PortalTest, UnlockingPaysOnceWritesTheRecordAndTurnsTheOpenPanelIntoTheDestinationList) {
    for (const char* name : {"起点", "检查点1", "检查点2"}) Record(name, std::string(name) != "起点");
    Portal* home = MakePortal("起点", -6);
    Portal* first = MakePortal("检查点1", 0);
    Portal* second = MakePortal("检查点2", 6);
    gm->InitGameDataEvent.Invoke();
    EXPECT_TRUE(home->isUnLock);
    EXPECT_FALSE(first->isUnLock);
    gm->gameData->coinNum = 100;  // exactly the price
    Spawn();

    WalkInto(first);
    ASSERT_TRUE(Shown(portalPanel()));
    EXPECT_TRUE(LockView());
    EXPECT_EQ(TextOf(portalPanel().unlockPriceTxt), "花费$100酷币解锁");
    const int savesBefore = worldSaves;
    Press(portalPanel().unlockBtn);
    EXPECT_EQ(gm->gameData->coinNum, 0);
    EXPECT_TRUE(first->isUnLock);
    ASSERT_NE(RecordOf("检查点1"), nullptr);
    EXPECT_FALSE(RecordOf("检查点1")->isLock);
    EXPECT_GT(worldSaves, savesBefore) << "the coin spend saves, in the same frame as the record change";
    EXPECT_TRUE(ListView());
    EXPECT_TRUE(Shown(portalPanel()));
    // A second press that reached the hidden offer (two taps in one frame) pays nothing more.
    gm->gameData->coinNum = 300;
    portalPanel().UnlockBtnEvent();
    EXPECT_EQ(gm->gameData->coinNum, 300);
    // The record as the save writes it.
    const std::string saved = game::GameDataJson::ToJsonText(*gm->gameData);
    EXPECT_NE(saved.find(R"({"portalName":"检查点1","isLock":false})"), std::string::npos) << saved;

    // The list: the two others, the locked one not usable; teleporting to home arrives at its point.
    const std::vector<PortalPointItem*> entries = ShownEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(TextOf(entries[0]->portalName), "起点");
    EXPECT_EQ(TextOf(entries[1]->portalName), "检查点2");
    EXPECT_EQ(TextOf(entries[1]->portalBtnTxt), "未解锁");
    EXPECT_FALSE(entries[1]->portalBtn->IsInteractable());
    EXPECT_EQ(TextOf(entries[0]->portalBtnTxt), "传送");
    Press(entries[0]->portalBtn);
    Frames(20);
    EXPECT_NEAR(Position().x, home->portalPoint->position().x, 0.05f);
    EXPECT_NEAR(Position().z, home->portalPoint->position().z, 0.05f);
    EXPECT_FALSE(Shown(portalPanel())) << "leaving the portal's volume by the teleport closes the panel";
    (void)second;
}

TEST_F(PortalTest, WithoutEnoughCoinsTheTipShowsAndThePortalStaysLocked) {
    Record("检查点1", true);
    Portal* portal = MakePortal("检查点1", 0, false, 100);
    MakePortal("起点", 6, true);
    gm->InitGameDataEvent.Invoke();
    gm->gameData->coinNum = 99;
    Spawn();
    WalkInto(portal);
    Press(portalPanel().unlockBtn);
    Frames(20);
    EXPECT_EQ(gm->gameData->coinNum, 99);
    EXPECT_FALSE(portal->isUnLock);
    EXPECT_TRUE(RecordOf("检查点1")->isLock);
    EXPECT_TRUE(LockView()) << "the offer stays open";
    EXPECT_TRUE(Shown(tipsPanel()));
    EXPECT_EQ(TextOf(tipsPanel().propNoEnoughTxt), "金币不足");
    WalkOut();
    EXPECT_FALSE(Shown(portalPanel()));
}

TEST_F(PortalTest, TheDestinationListIsEveryOtherPortalInOrderAndARunnerOpensNothing) {
    std::vector<Portal*> portals;
    for (int i = 0; i < 4; ++i) portals.push_back(MakePortal("P" + std::to_string(i), 6.0f * i, i != 2));
    Spawn();
    Runner(portals[1]->transform()->position() + Vector3{0, 1, 0});
    Frames(10);
    EXPECT_FALSE(portalPanel().gameObject()->activeSelf());
    EXPECT_FALSE(portals[1]->mcc);

    for (Portal* at : {portals[0], portals[3]}) {
        SCOPED_TRACE(at->portalName);
        WalkInto(at);
        std::vector<std::string> names;
        for (const auto& p : PortalModel::Instance()->portals) names.push_back(p->portalName);
        std::vector<std::string> expected;
        for (Portal* p : portals)
            if (p != at) expected.push_back(p->portalName);
        EXPECT_EQ(names, expected);
        const std::vector<PortalPointItem*> entries = ShownEntries();
        ASSERT_EQ(entries.size(), 3u);
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i]->portalIndex, static_cast<int>(i));
            EXPECT_EQ(TextOf(entries[i]->portalName), expected[i]);
        }
        WalkOut();
    }
}

TEST_F(PortalTest, TwoPortalsWithOneNameShareOneRecordAndAPortalWithoutOneGetsOneWhenUnlocked) {
    Record("检查点3", true);
    Portal* a = MakePortal("检查点3", 0);
    Portal* b = MakePortal("检查点3", 6);
    Portal* unrecorded = MakePortal("新检查点", 12);
    gm->InitGameDataEvent.Invoke();
    Spawn();
    WalkInto(a);
    Press(portalPanel().unlockBtn);
    EXPECT_EQ(gm->gameData->coinNum, 400);
    WalkOut();
    WalkInto(unrecorded);
    Press(portalPanel().unlockBtn);
    EXPECT_EQ(gm->gameData->coinNum, 300);
    ASSERT_NE(RecordOf("新检查点"), nullptr) << "the paid unlock is kept for the next start";
    EXPECT_FALSE(RecordOf("新检查点")->isLock);
    EXPECT_EQ(gm->gameData->portalDataList.size(), 2u);

    // The next start: fresh scene values, the same record.
    for (Portal* p : {a, b, unrecorded}) p->isUnLock = false;
    gm->InitGameDataEvent.Invoke();
    EXPECT_TRUE(a->isUnLock);
    EXPECT_TRUE(b->isUnLock);
    EXPECT_TRUE(unrecorded->isUnLock);
}

TEST_F(PortalTest, AListLongerThanTheEntriesShowsWhatFitsAndSaysSo) {
    const int entries = portalPanel().content->childCount();
    for (int i = 0; i <= entries + 1; ++i) MakePortal(fmt::format("P{}", i), 6.0f * i, true);
    Spawn();
    WalkInto(gm->allPortals[0].get());
    ASSERT_TRUE(Shown(portalPanel()));
    EXPECT_EQ(ShownEntries().size(), static_cast<size_t>(entries));
    bool said = false;
    for (const auto& line : log.lines) said |= line.text.find("放不下") != std::string::npos;
    EXPECT_TRUE(said);
    // An index outside the list moves nobody.
    const Vector3 where = Position();
    PortalModel::Instance()->TransportCharacter(entries + 5);
    Frames(2);
    EXPECT_NEAR(Position().z, where.z, 0.01f);
}

}  // namespace
}  // namespace world_test
