#pragma once
// The central game-state service: owns the live and starting save records and the five
// configuration tables for the whole run, keeps the icon, mesh, texture and template caches,
// raises the events through which the game learns that data is ready or must be saved, runs the
// per-frame timers and the day rollover.
//
// Saving: a save request marks the record dirty; the write happens once, at the end of the frame
// of the first request, so every change made in that frame (coins spent, then the skin added) is
// in the same write. A request pending when the service is disabled or destroyed (scene end,
// Engine::Shutdown before the store closes) is written then.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/state/CharacterConfig_SO.h"
#include "game/state/EggConfig_SO.h"
#include "game/state/Economy.h"
#include "game/state/EggType.h"
#include "game/state/GameData.h"
#include "game/state/IncubationRecords.h"
#include "game/state/Inventory.h"
#include "game/state/JsonTextWriter.h"
#include "game/state/PetConfig_SO.h"
#include "game/state/PropConfig_SO.h"
#include "game/state/StateEvents.h"
#include "game/state/WingConfig_SO.h"
#include "game/state/WorldType.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/core/BaseSingleton.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace game {

class CharacterSkinShowPlane;
class CharacterWingPlane;
class Chest;
class GameDefine;
class GradientDoor;
class IncubationMachine;
class MyCharacterController;
class NPCController;
class Portal;
class WorldPortal;

/// Scene singleton, reached through GameManager::Instance(). Its first frame loads the records and
/// tables, fills the live record from the saved text (or copies the starting record) and raises
/// InitGameDataEvent; afterwards it advances online time and the prop timers every frame and
/// raises SaveGameDataEvent every GameDefine::saveTimer seconds.
class GameManager : public BaseSingleton<GameManager> {
public:
    /// Egg rarity, also the rarity scale; the member names are the labels shown to the player.
    using EggType = game::EggType;

    /// Preferences key of the save text.
    static constexpr std::string_view saveKey = "GameData";
    /// Preferences key under which a save text that cannot be read is kept, untouched, for rescue.
    static constexpr std::string_view unreadableSaveKey = "GameData.unreadable";

    // --- records and tables (start-up) --------------------------------------------------------
    /// The live record; every part changes it in place. A copy of "GameData/Data" (the cached asset
    /// stays as loaded), or of the starting record on a first run. Null only when "GameData/Data" is missing.
    std::shared_ptr<GameData> gameData;
    /// The starting record; after start-up only its characterData.currentSkinIdx is read.
    std::shared_ptr<GameData> initData;
    std::shared_ptr<GameConfig::EggConfig_SO> eggData;
    std::shared_ptr<GameConfig::PetConfig_SO> petData;
    std::shared_ptr<GameConfig::CharacterConfig_SO> characterSkinData;
    std::shared_ptr<GameConfig::PropConfig_SO> propData;
    std::shared_ptr<GameConfig::WingConfig_SO> wingData;

    // --- caches (start-up) --------------------------------------------------------------------
    /// Icons by path prefix + sprite name ("UI/BagItem/Pets/Pet_01"). Failed lazy loads are not kept.
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> spriteIconDic;
    /// Meshes, textures and templates by resource path; a missing one is kept as null.
    std::unordered_map<std::string, std::shared_ptr<engine::Mesh>> meshDic;
    std::unordered_map<std::string, std::shared_ptr<engine::Texture>> textureDic;
    std::unordered_map<std::string, std::shared_ptr<engine::Prefab>> prefabObjectDic;

    // --- events -------------------------------------------------------------------------------
    /// Raised once, when the records are ready; subscribers take their references into gameData then.
    engine::Event<> InitGameDataEvent;
    /// Raised to save the live record (at most one write per frame).
    engine::Event<> SaveGameDataEvent;
    /// Raised after start-up has put the character at the home portal (the HUD shows the level
    /// progress then).
    engine::Event<> LevelStartedEvent;
    /// Raised by the pet panel when the pet shown leaves its incubation machine.
    engine::Event<> RemovePetInIncubationMachineEvent;
    /// Raised once per start when the day check has run (a new day or not): the check-in opens.
    engine::Event<> DayCheckedEvent;
    /// Raised when an NPC runner is made (its skin index, its place in npcControllerList): the HUD
    /// gives it an avatar, hidden until it sets off.
    engine::Event<int, int> NPCMadeEvent;
    /// Raised when an NPC runner sets off from its portal (its skin index, the portal's door index
    /// or -1): the HUD shows its avatar there.
    engine::Event<int, int> NPCSetOffEvent;

    // --- scene references -------------------------------------------------------------------
    /// The player character: the first active character controller of the scene, found at creation.
    engine::Ref<MyCharacterController> player;
    /// Every active skin showcase, in the scene's search order, found at creation; showcase i shows
    /// entry i of the record's freeSkinList.
    std::vector<engine::Ref<CharacterSkinShowPlane>> characterSkinShowPlanes;
    /// Every active wing showcase, found at creation.
    std::vector<engine::Ref<CharacterWingPlane>> characterWingPlanes;
    /// The home portal where the character starts and restarts (scene-set).
    engine::Ref<Portal> spawanPortal;
    /// Every checkpoint portal, in the scene's order; element 0 is never an NPC start (scene-set).
    std::vector<engine::Ref<Portal>> allPortals;
    /// The furthest checkpoint door reached in this run; absent at start and after a restart.
    engine::Ref<GradientDoor> currentCheckPointDoor;
    /// Every checkpoint door of the scene, found at creation; their doorIdx run 0..N-1.
    std::vector<engine::Ref<GradientDoor>> allGradientDoors;
    /// Arrival points of the two worlds (scene-set).
    engine::Ref<WorldPortal> mainWorldPortal;
    engine::Ref<WorldPortal> challengeWorldPortal;
    /// The incubation machine whose trigger volume the player is in, or none.
    engine::Ref<IncubationMachine> currentLocatedIncubationMachine;
    /// The machine whose waiting pet the pet panel was last opened for: the one that gives its pet
    /// away when RemovePetInIncubationMachineEvent is raised.
    engine::Ref<IncubationMachine> petPanelIncubationMachine;
    /// The NPC runner template (scene-set).
    std::shared_ptr<engine::Prefab> npcControllerPrefab;
    /// The runners made by GenerateNPC, in spawning order.
    std::vector<engine::Ref<NPCController>> npcControllerList;
    /// Every chest of the scene, found at creation; each refreshes at start-up and at a restart.
    std::vector<engine::Ref<Chest>> chests;

    // --- rules over the record ----------------------------------------------------------------
    /// The incubation machines' records, bound to the live record at start-up (before
    /// InitGameDataEvent); every change is saved at once.
    IncubationRecords incubationRecords;
    /// What the rules tell the screens and this service (coins, counters, notices, save requests).
    StateEvents events;
    /// Coins, coupons and tickets, timed props, skins, wings, follow limit, the run's bonuses, over
    /// whatever `gameData` holds; the economy methods below forward to it.
    Economy economy{events, gameData};
    /// The bag's rules, bound to the live record at start-up (before InitGameDataEvent) and again
    /// by the bag screen's InitBagData.
    Inventory inventory{events, economy};

    /// Egg rows put into the bag of a new player (a start without a saved record): lets a test or
    /// a scripted run begin with eggs. Empty unless the app sets it from settings.json.
    static void SetStarterEggsForTests(std::vector<int> eggConfigIdxs);

    // --- run-time values ----------------------------------------------------------------------
    /// Buff sums of the following pets and the worn wing: the economy's, rebuilt every run; these
    /// names read and write them. The jump ones as properties: the setters store the value and raise the new jump
    /// sum (without the buff factor) for the HUD. Game code sets the jump bonuses through these.
    float& petSpeedBuff = economy.petSpeedBuff;
    float& petJumpBuff = economy.petJumpBuff;
    float& wingSpeedBuff = economy.wingSpeedBuff;
    float& wingJumpBuff = economy.wingJumpBuff;
    float PetJumpBuff() const { return economy.petJumpBuff; }
    float WingJumpBuff() const { return economy.wingJumpBuff; }
    void SetPetJumpBuff(float value) { economy.SetPetJumpBuff(value); }
    void SetWingJumpBuff(float value) { economy.SetWingJumpBuff(value); }
    /// Number of NPC runners to spawn, at most the number of skin rows (scene-set).
    int npcNum = 0;
    /// Global factor on the character's velocity and run-animation speed; 1 after start-up.
    float fixedSpeed = 1;
    /// The world the character is in.
    WorldType currentWorldType = WorldType::主世界;
    /// Seconds since the last periodic save.
    float timer = 0;

    // --- lifecycle ----------------------------------------------------------------------------
    GameManager();
    ~GameManager() override;
    /// Singleton registration (the scene searches of the creation step join with their subsystems).
    void Awake() override;
    /// Subscribes the save request to SaveGameDataEvent and joins the end-of-frame write.
    void OnEnable() override;
    /// First frame: Init(), the network-time request with JudgeTimeIsNewDay, the music.
    void Start() override;
    /// Online time, prop timers, periodic save.
    void Update() override;
    /// Writes a pending save, then unsubscribes; while disabled the event saves nothing.
    void OnDisable() override;

    /// Start-up steps: records and tables, icon preload, empty caches, load step, InitGameDataEvent.
    void Init();
    void WarnIfProgressIsNotKept();

    // --- saving and loading -------------------------------------------------------------------
    /// The load step: fills the live record from the text under "GameData", or replaces it by a
    /// copy of the starting record when there is none. A text that is not a JSON object is kept
    /// under "GameData.unreadable" (logged) and the game starts from the starting record.
    void ReadGameDataToWriteSO();
    /// The save request (subscribed to SaveGameDataEvent). Marks a save in flight; the record is
    /// written at the end of this frame. Further requests until then are part of the same write.
    void SaveGameDataToCache();
    /// True while a requested save waits for the end of the frame.
    bool IsSaveInFlight() const { return saveInFlight; }

    // --- record accessors (null, with a warning, when the live record is missing) -------------
    CharacterData* GetCharacterData();
    BagData* GetBagData();
    std::vector<std::shared_ptr<IncubationMachineEggData>>* GetIncubationMachineEggData();
    SettingData* GetSettingData();
    std::vector<std::shared_ptr<PortalData>>* GetPortalData();

    // --- configuration lookup: the row at `idx`, or null outside the table ---------------------
    const GameConfig::EggConfigInfoClass* GetEggConfigInfoByIndex(int idx) const;
    const GameConfig::PetConfigInfoClass* GetPetConfigInfoByIndex(int idx) const;
    const GameConfig::CharacterConfigInfoClass* GetCharacterConfigInfoByIndex(int idx) const;
    const GameConfig::PropConfigInfoClass* GetPropConfigInfoByIndex(int idx) const;
    const GameConfig::WingConfigInfoClass* GetWingConfigInfoByIndex(int idx) const;
    /// The table's rows; empty when the table failed to load.
    const std::vector<GameConfig::EggConfigInfoClass>& GetAllEggConfig() const;
    const std::vector<GameConfig::PetConfigInfoClass>& GetAllPetConfig() const;
    const std::vector<GameConfig::CharacterConfigInfoClass>& GetAllCharacterConfig() const;
    const std::vector<GameConfig::PropConfigInfoClass>& GetAllPropConfig() const;
    const std::vector<GameConfig::WingConfigInfoClass>& GetAllWingConfig() const;

    // --- resource caches ----------------------------------------------------------------------
    /// Egg and prop icons, loaded on first use and kept; a failed load is logged and retried next call.
    std::shared_ptr<engine::Sprite> LoadEggIcon(int configIdx);
    std::shared_ptr<engine::Sprite> LoadPropIcon(int configIdx);
    /// Pet, skin and wing icons from the start-up preload; never loaded on demand.
    std::shared_ptr<engine::Sprite> LoadPetIcon(int configIdx);
    std::shared_ptr<engine::Sprite> LoadCharacterIcon(int configIdx);
    std::shared_ptr<engine::Sprite> LoadWingIcon(int configIdx);
    /// The icon of a bag entry by its kind and configIdx.
    std::shared_ptr<engine::Sprite> LoadSpriteFromResources(const BagItem& item);
    /// Loaded at most once per path for the whole run, failures included (logged once).
    std::shared_ptr<engine::Mesh> LoadMeshFromReources(const std::string& meshPath);
    std::shared_ptr<engine::Texture> LoadTextureFromReources(const std::string& texturePath);
    std::shared_ptr<engine::Prefab> LoadGameObjectFromResource(const std::string& objectPath);

    // --- day and time -------------------------------------------------------------------------
    int GetLoginDay() const;
    bool GetIsDailyCheck() const;
    /// Marks today's check-in as claimed; no save of its own.
    void SetDailyCheck();
    /// Total play time in whole seconds, truncated toward zero.
    int GetGameOnlineTime() const;
    /// Whether play-time reward slot `idx` is claimed; false (warned) outside the slots.
    bool OnlineRewardIsGet(int idx) const;
    /// Marks play-time reward slot `idx` as claimed; no save of its own.
    void GetOnlineReward(int idx);
    /// The day rollover, called once per start with the network (or device) local time. A new
    /// calendar day refreshes the daily values; the minimum date-time is replaced by the device time.
    void JudgeTimeIsNewDay(engine::DateTime time);

    // --- small queries ------------------------------------------------------------------------
    float GetViewSensitivity() const;
    float GetMaxEnergy() const;
    WorldType GetCurrentWorldType() const { return currentWorldType; }

    // --- coins, coupons, tickets (economy) -----------------------------------------------------
    int GetCoinNum() const;
    /// Spends `num` coins: false and nothing changes when fewer are held or `num` is negative;
    /// otherwise the HUD shows the new total and the change, and the record is saved.
    bool UseCoin(int num);
    /// Adds `num` coins (saturating at the largest int); a negative amount is refused with a log.
    void AddCoin(int num);
    int GetReviveCouponNum() const;
    int GetLotteryTicketNum() const;
    /// The bag's mirror of its coupon and ticket stacks: set the counter and show it; no save.
    void UpdateReviveCoupon(int num);
    void UpdateLotteryTicket(int num);
    /// Removes `num` coupons (tickets) from the bag: false, nothing changed, when the bag's stack
    /// (not only the mirrored counter) holds fewer. The bag updates the counter and saves.
    bool UseReviveCoupon(int num);
    bool UseLotteryTicket(int num);

    // --- timed props --------------------------------------------------------------------------
    /// 120 s more of the stamina prop, 60 s more of the speed prop; no save of their own.
    void UseEnergyProp();
    void UseSpeedAddProp();
    float GetEnergyPropRemainTime() const;
    float GetSpeedAddPropRemainTime() const;
    /// Stamina drain per second: halved while the stamina prop runs.
    float GetEnergyCostSpeed() const;
    /// Speed growth per second: ×1.2 while the speed prop runs.
    float GetSpeedAddRatio() const;

    // --- skins and wings ----------------------------------------------------------------------
    bool IsHaveSkin(int skinIdx) const;
    /// Appends to the owned skins (no duplicate test, no save of its own).
    void AddSkin(int skinIdx);
    /// The character wears the skin, then the tip "更换成功".
    void SetCharacterSkin(int skinIdx);
    /// Puts the starting skin back on when the equipped one is not owned.
    void SetCharacterDefaultSkin();
    bool IsHaveWing(int wingIdx) const;
    /// Appends to the owned wings (no duplicate test, no save of its own) and refreshes the wing showcases.
    void AddWing(int wingIdx);
    /// The character wears the wing, then the tip "装备成功".
    void SetWing(int wingIdx);
    /// The character takes its wing off, then the tip "已脱下翅膀".
    void RemoveWing();
    /// The character's worn wing, -1 for none.
    int GetCurrentEquipWing() const;
    /// Draws today's free skins: one per skin showcase, without repetition, the first unlocked.
    void UpdateSkinData();
    /// Unlocks the first of today's entries with that skin and refreshes its showcase; no save.
    void UnLockFreeSkin(int skinIdx);
    /// Fills showcase i with entry i; entries beyond the showcases, and skins without a table row
    /// (logged), are left out.
    void UpdateAllSkinPlane();
    /// Every wing showcase rewrites its sign.
    void UpdateAllWingPlane();

    // --- buffs --------------------------------------------------------------------------------
    void AddPetSpeedBuff(float val);
    void AddWingSpeedBuff(float val);
    void AddPetJumpBuff(float val);
    void AddWingJumpBuff(float val);
    void ResetPetBuff();
    void ResetWingBuff();
    /// (pet + wing) × GameDefine::buffFixRatio; what movement and jumps add.
    float GetSpeedBuff() const;
    float GetJumpBuff() const;

    // --- follow slots -------------------------------------------------------------------------
    int GetCurrentMaxFollowNum() const;
    int GetCurrentFollowNum() const;
    /// Raises the follow limit to GameDefine::maxFollowNum and saves.
    void UpgrateMaxFollowNum();
    /// The character's AddFollowPet / RemoveFollowPet; a change is saved with the flag it set.
    /// False (and nothing changes) without a bound character.
    bool AddFollowPet(const std::shared_ptr<BagItem>& petItem);
    bool RemoveFollowPet(const std::shared_ptr<BagItem>& petItem);

    // --- egg draw and colours -----------------------------------------------------------------
    /// A random egg row of the rarity's band; -1 (logged) when no egg row lies in the band.
    int GetRandowmEgg(EggType eggType) const;
    /// The rarity of a petRarity value.
    static EggType GetRarityName(float rarity);
    /// Rich-text colour name of a rarity: yellow, red, purple, green, else white.
    static std::string GetRarityColor(EggType eggType);
    /// Colour name of a buff figure (a percentage above 1 is read as a fraction).
    static std::string GetPropertyColor(float value, const std::string& defaultColor);

    // --- worlds, checkpoints, respawn ---------------------------------------------------------
    const std::vector<engine::Ref<Portal>>& GetAllPortals() const { return allPortals; }
    /// The character takes the portal's arrival point (rotation, then position).
    void TransportCharacter(Portal* portal);
    void MoveCharacterToPoint(engine::Transform* targetPoint);
    void TransportMainWorld();
    void TransportChallengeWorld();
    /// Spends one of today's challenge entries and saves; false, nothing changed, when none is left.
    bool UseChallengeWorldNum();
    int GetChallengeWorldNum() const;
    /// The player entered `door`: adopted when there is no checkpoint yet or it lies further; a
    /// checkpoint door (检查点) adopted pays 100 coins.
    void SetCheckPoint(GradientDoor* door);
    /// The number of checkpoint doors in the scene (the HUD progress bar's markers).
    int GetAllCheckPointNum() const;
    /// Back to the home portal alive; the checkpoint is forgotten, so doors pay again.
    void ReStartCharacter();
    /// Alive again at the current checkpoint's revive point, or at the home portal's point when no
    /// checkpoint was reached. False, and the character stays dead, when there is neither point
    /// (or no character): callers spend a coupon only after a true answer, or ask CanReviveCharacter.
    bool ReviveCharacter();
    bool CanReviveCharacter() const;
    /// True while the player character lies dead (false without a character): the death panel
    /// asks before a revival reward revives.
    bool IsPlayerDead() const;
    /// One short (long) vibration with the log line "手机短震动" ("手机长震动"), when vibration is on.
    void VibrateShort();
    void VibrateLong();

    // --- NPC runners (GameManagerNPC.cpp) -----------------------------------------------------
    /// The spawning routine, started once at start-up: `npcNum` runners (at most one per skin row,
    /// more is clamped with a warning) in distinct random skins, a random wing or none and random
    /// pets, each at a random unlocked portal (element 0 of allPortals never; the home portal when
    /// none is drawn) with a random path and an avatar on the HUD bar. Every runner is made and
    /// dressed in its first step, while the scene starts (so play never allocates for them); they
    /// set off one every 2 s, each with the line "NPC<n> 出发：皮肤 <skin>，传送门 <portal>".
    engine::Routine GenerateNPC(int npcNum);

    /// The first descendant of `root` (not `root` itself) named `name`, breadth-first; null if none.
    static engine::Transform* FindTransformByName(engine::Transform* root, std::string_view name);

    static void Describe(engine::Fields<GameManager>& f);

private:
    /// A runner from the template, named "NPC<number>", dressed in `skin`, a wing draw and pets,
    /// on a drawn portal with a path from it; null (logged) when the template has no NPCController.
    NPCController* MakeNPC(int number, int skin);
    /// The portal walk of the spawning: each unlocked portal after element 0 with chance 0.3, else home.
    Portal* DrawNPCPortal() const;
    /// Writes pending saves after everything else in the frame, so a frame's changes go together.
    class EndOfFrameSave final : public engine::EngineSystem {
    public:
        explicit EndOfFrameSave(GameManager& owner) : owner_(owner) {}
        void EndOfFrame() override;
        void OnEngineShutdown() override;
        int Order() const override { return 1000; }

    private:
        GameManager& owner_;
    };

    void LoadRecordsAndTables();
    void AddStarterEggs();
    void BindIncubationRecords();
    /// Raises SaveGameDataEvent (the rules' save requests arrive here).
    void RequestSave() { SaveGameDataEvent.Invoke(); }
    /// Takes in a loaded record whose values are impossible: each mended value logs one line.
    void MendLoadedRecord();
    void MendBagEntries();
    void FindCheckPointDoors();
    void FindShowcases();
    void FindChests();
    /// Every chest's RefreshChestPos.
    void RefreshChests();
    engine::Transform* RevivePoint() const;
    bool UseBagProp(int propIdx, int num, int mirroredCount);
    void PreloadIcons();
    void PreloadIconFolder(std::string_view folder, const std::string& keyPrefix);
    /// Where an icon comes from: loaded on first use (eggs, props) or only from the start-up preload.
    enum class IconSource { OnFirstUse, Preload };
    /// The icon `name` (null: no table row `configIdx`) under GameDefine's `prefix`; `kind` names
    /// the table in the error line ("蛋", "道具", "宠物", "皮肤", "翅膀").
    std::shared_ptr<engine::Sprite> LoadIcon(std::string_view kind, std::string GameDefine::*prefix, IconSource source,
                                             int configIdx, const std::string* name);
    std::shared_ptr<engine::Sprite> LoadIconLazily(const std::string& key);
    std::shared_ptr<engine::Sprite> CachedIcon(const std::string& keyPrefix, const std::string& name) const;
    void StartNetworkTimeRequest();
    void StartNewDay(const std::string& today);
    void AdvanceRecordTimers(float deltaTime);
    void AdvanceSaveTimer(float deltaTime);
    void FlushPendingSave();
    void WriteSave();
    void KeepUnreadableSave(const std::string& text, const std::string& why);
    /// Keeps the save text as it was read under the unreadable key, once, when a field of it was
    /// skipped or mended: the next save would otherwise replace the only copy of the lost value.
    void KeepLoadedSaveText(const std::string& why);
    /// Stores `text` under the first free unreadable key; returns that key.
    std::string StoreAside(const std::string& text);
    /// A write that failed (disk full, store gone): tells the player once per failing stretch
    /// and asks again after kSaveRetrySeconds.
    void SaveFailed();
    void RetryFailedSave(float deltaTime);
    void JoinEndOfFrame();
    void LeaveEndOfFrame();

    /// The save routine's in-flight marker: a requested write waits for the end of the frame.
    bool saveInFlight = false;
    /// One writer for every save of the run (its buffer is kept between saves).
    JsonTextWriter saveWriter_;
    EndOfFrameSave endOfFrameSave_{*this};
    engine::Engine* endOfFrameEngine_ = nullptr;
    /// Online time summed in double precision: a float total stops growing by 1/60 s steps once it
    /// passes about 145 hours, so the float in the record is rewritten from this sum every frame.
    double onlineTimeSum_ = 0;
    float onlineTimeWritten_ = 0;
    /// The save text of the load step, until the mends after it have run.
    std::string loadedSaveText_;
    bool loadedSaveKept_ = false;
    int mendLines_ = 0;
    static constexpr float kSaveRetrySeconds = 1.0f;
    /// Seconds until a failed save is tried again; below 0 when none is due.
    float saveRetryIn_ = -1;
    bool saveFailing_ = false;
};

}  // namespace game
