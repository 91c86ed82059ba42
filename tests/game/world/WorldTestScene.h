#pragma once
// The player test scene with what the world interactables talk to: the shipped tips, portal and
// world panels, and helpers that build machines and portals as the generator does (a trigger
// volume, an arrival point outside it) and walk the real character in and out of them.

#include <memory>
#include <string>

#include "PlayerTestScene.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "game/course/RegisterCourseTypes.h"
#include "game/state/PortalData.h"
#include "game/ui/PortalModel.h"
#include "game/ui/RegisterUiTypes.h"
#include "game/ui/TipsModel.h"
#include "game/ui/WorldModel.h"
#include "game/world/Portal.h"
#include "game/world/RegisterWorldTypes.h"
#include "game/world/WorldPortal.h"

namespace world_test {

using namespace player_test;

class WorldScene : public PlayerScene {
protected:
    WorldScene() {
        TextMetrics::SetOverride(&metrics);
        engine::RegisterUiTypes();
        game::RegisterUiTypes();
        RegisterCourseTypes();
        RegisterWorldTypes();
        for (const char* path : {"Prefab/UI/Tips", "Prefab/UI/Portal", "Prefab/UI/World"}) {
            auto prefab = Resources::Load<Prefab>(path);
            EXPECT_TRUE(prefab) << path;
            if (prefab) Instantiate(prefab.get());
        }
        gm->gameData->coinNum = 500;
        gm->SaveGameDataEvent.AddListener(this, [this] { ++worldSaves; });
    }
    ~WorldScene() override { TextMetrics::SetOverride(nullptr); }

    /// A trigger box of `size` whose lower face centre stands at `position`.
    static GameObject* Volume(const std::string& name, const Vector3& position, const Vector3& size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetCenter({0, size.y / 2, 0});
        box->SetIsTrigger(true);
        return go;
    }

    /// A checkpoint portal at x along the line z = 0, arriving 3 m in front of it (outside).
    Portal* MakePortal(const std::string& portalName, float x, bool unlocked = false, int price = 100) {
        GameObject* go =
            Volume("Portal_" + portalName + "_" + std::to_string(static_cast<int>(x)), {x, 0, 0}, {2, 2.5f, 1});
        GameObject* point = GameObject::Create("Point", go->transform());
        point->transform()->SetPosition({x, 0, -3});
        Portal* portal = go->AddComponent<Portal>();
        portal->portalName = portalName;
        portal->isUnLock = unlocked;
        portal->unlockCoin = price;
        portal->portalPoint = point->transform();
        gm->allPortals.emplace_back(portal);
        return portal;
    }

    /// A record for `portalName` in the save's portal list.
    void Record(const std::string& portalName, bool isLock) {
        gm->gameData->portalDataList.push_back(std::make_shared<PortalData>(PortalData{portalName, isLock}));
    }

    /// The character, held by the service as the scene's player, away from every volume.
    void Spawn(const Vector3& at = {0, 0, -10}) {
        SpawnCharacter(at);
        gm->player = character;
    }

    /// Puts the character at `p` and lets the physics step and a panel animation run.
    void Place(const Vector3& p) {
        GameObject* target = GameObject::Create("Target");
        target->transform()->SetPosition(p);
        gm->MoveCharacterToPoint(target->transform());
        Object::Destroy(target);
        Frames(20);
    }
    void WalkInto(const Component* c) { Place(c->transform()->position()); }
    void WalkOut() { Place({0, 0, -10}); }

    /// A runner stand-in: a collider on a child, the parent without a character controller.
    GameObject* Runner(const Vector3& at) {
        GameObject* root = GameObject::Create("NpcRunner");
        root->transform()->SetPosition(at);
        auto* body = root->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        GameObject* child = GameObject::Create("Collider", root->transform());
        child->AddComponent<BoxCollider>()->SetSize({0.6f, 1.6f, 0.6f});
        return root;
    }

    /// Presses a button as a finger would (nothing while it does not take touches).
    static void Press(const Ref<Button>& button) {
        ASSERT_TRUE(button);
        button->Press();
    }
    static std::string TextOf(const Ref<Text>& label) { return label ? label->text() : std::string("<none>"); }

    PortalPanel& portalPanel() { return *PortalModel::Instance()->GetPanel(); }
    WorldPanel& worldPanel() { return *WorldModel::Instance()->GetPanel(); }
    TipsPanel& tipsPanel() { return *TipsModel::Instance()->GetPanel(); }
    static bool Shown(const Panel& panel) { return panel.panelIsOpen && panel.gameObject()->activeInHierarchy(); }
    static bool Active(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

    FixedTextMetrics metrics;
    int worldSaves = 0;
};

}  // namespace world_test
