// Sections: lifecycle and start-up · saving and loading · record accessors · configuration
// lookup · resource caches · day and time · small queries · frame loop · scene search.

#include "GameManager.h"

#include <cmath>
#include <deque>
#include <limits>

#include "game/state/CharacterFigures.h"
#include "game/state/GameDataJson.h"
#include "game/state/DayRollover.h"
#include "game/state/LoginDate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/AudioManager.h"
#include "game/core/GameDefine.h"
#include "game/core/TimeManager.h"
#include "game/course/GradientDoor.h"
#include "game/player/MyCharacterController.h"
#include "game/world/Portal.h"
#include "game/world/WorldPortal.h"

namespace game {

namespace {

constexpr std::string_view kRecordMissing = "本地SO文件不存在";
constexpr std::string_view kIconMissing = "图片不存在：{0}";
constexpr std::string_view kNoGameDefine = "场景中没有 GameDefine，无法读取资源路径和存档间隔";

template <typename T>
std::shared_ptr<T> LoadAsset(std::string_view path) {
    auto asset = engine::Resources::Load<T>(path);
    if (!asset) engine::Debug::LogError("资源不存在：{0}（检查 assets/Resources 下的文件）", path);
    return asset;
}

/// Loads `path` once: the result, null included, stays in `cache` for the whole run.
template <typename T>
std::shared_ptr<T> LoadOnce(std::unordered_map<std::string, std::shared_ptr<T>>& cache, const std::string& path,
                            std::string_view missingText) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<T> asset = engine::Resources::Load<T>(path);
    if (!asset) engine::Debug::LogError("{0}{1}", missingText, path);
    cache.emplace(path, asset);
    return asset;
}

template <typename Table>
const typename Table::RowType* FindRow(const std::shared_ptr<Table>& table, int idx) {
    return table ? table->Find(idx) : nullptr;
}

/// The row's sprite name, or null when there is no row.
template <typename Row>
const std::string* NameOf(const Row* row, std::string Row::*name) {
    return row ? &(row->*name) : nullptr;
}

template <typename Table>
const std::vector<typename Table::RowType>& AllRows(const std::shared_ptr<Table>& table) {
    static const std::vector<typename Table::RowType> kEmpty;
    return table ? table->list : kEmpty;
}

/// The last component of a resource path: a sprite's name is its file name.
std::string_view FileNameOf(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void GameManager::Describe(engine::Fields<GameManager>& f) {
    Behaviour::Describe(f);
    f.Field("spawanPortal", &GameManager::spawanPortal);
    f.Field("allPortals", &GameManager::allPortals);
    f.Field("npcNum", &GameManager::npcNum);
    f.Field("mainWorldPortal", &GameManager::mainWorldPortal);
    f.Field("challengeWorldPortal", &GameManager::challengeWorldPortal);
    f.Field("npcControllerPrefab", &GameManager::npcControllerPrefab);
}

// --- lifecycle and start-up ---------------------------------------------------------------

void GameManager::Awake() {
    BaseSingleton<GameManager>::Awake();
    player = engine::GameObject::FindObjectOfType<MyCharacterController>();
    FindCheckPointDoors();
    FindShowcases();
    FindChests();
}

// The rules' save requests are this service's save requests, enabled or not (the save itself listens
// only while enabled).
GameManager::GameManager() {
    events.SaveRequestedEvent.AddListener(this, [this] { SaveGameDataEvent.Invoke(); });
}

GameManager::~GameManager() { LeaveEndOfFrame(); }

void GameManager::OnEnable() {
    SaveGameDataEvent.Add(this, &GameManager::SaveGameDataToCache);
    incubationRecords.SaveRequestedEvent.Add(this, &GameManager::RequestSave);
    JoinEndOfFrame();
}

void GameManager::OnDisable() {
    // Closing the game writes the record once more: otherwise everything since the last periodic
    // save (up to saveTimer seconds of running, speed growth and online time) would be lost.
    if (gameData && engine().isTearingDown()) saveInFlight = true;
    FlushPendingSave();
    SaveGameDataEvent.Remove(this, &GameManager::SaveGameDataToCache);
    incubationRecords.SaveRequestedEvent.Remove(this, &GameManager::RequestSave);
    LeaveEndOfFrame();
}

void GameManager::Start() {
    // A duplicate removes its own object at its creation step; it must not load or save meanwhile.
    if (gameObject()->IsDestroyRequested()) return;
    if (!GameDefine::Instance()) engine::Debug::LogError(kNoGameDefine);
    Init();
    WarnIfProgressIsNotKept();
    StartNetworkTimeRequest();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayAudio(AudioType::BGM);
    else
        engine::Debug::LogWarning("场景中没有 AudioManager，背景音乐不会播放");
}

// A save folder that cannot be written still loads the save, but the player must know that what
// they do now will be gone next time.
void GameManager::WarnIfProgressIsNotKept() {
    const engine::PreferencesStore& store = engine::PlayerPrefs::Current();
    if (!store.DamagedBackup().empty()) {
        // The store started afresh with what it could read; the player should know once why
        // progress may be missing, and that nothing was thrown away.
        engine::Debug::LogWarning("存档文件已损坏：原文件已备份为 {0}，能读出的进度已保留", store.DamagedBackup().string());
        events.NoticeEvent.Invoke("存档文件已损坏，已备份并保留能读出的进度");
        return;
    }
    if (!store.LosesChanges()) return;
    engine::Debug::LogWarning("存档无法写入：本次游戏进度不会保存（{0}）", engine::PlayerPrefs::Current().Path().string());
    events.NoticeEvent.Invoke("存档无法写入，本次游戏进度不会保存");
}

void GameManager::Init() {
    LoadRecordsAndTables();
    PreloadIcons();
    meshDic.clear();
    textureDic.clear();
    prefabObjectDic.clear();
    ReadGameDataToWriteSO();
    MendLoadedRecord();
    BindIncubationRecords();
    InitGameDataEvent.Invoke();
    TransportCharacter(spawanPortal.get());
    LevelStartedEvent.Invoke();
    StartCoroutine(GenerateNPC(npcNum));
    fixedSpeed = 1;
    RefreshChests();
}

void GameManager::LoadRecordsAndTables() {
    // The run changes the live record in place; the cached asset must stay as loaded for the next start.
    const std::shared_ptr<GameData> shipped = LoadAsset<GameData>("GameData/Data");
    gameData = shipped ? shipped->OwnedCopy() : nullptr;
    initData = LoadAsset<GameData>("GameData/InitData");
    eggData = LoadAsset<GameConfig::EggConfig_SO>(GameConfig::EggConfig_SO::resourcePath);
    petData = LoadAsset<GameConfig::PetConfig_SO>(GameConfig::PetConfig_SO::resourcePath);
    characterSkinData = LoadAsset<GameConfig::CharacterConfig_SO>(GameConfig::CharacterConfig_SO::resourcePath);
    propData = LoadAsset<GameConfig::PropConfig_SO>(GameConfig::PropConfig_SO::resourcePath);
    wingData = LoadAsset<GameConfig::WingConfig_SO>(GameConfig::WingConfig_SO::resourcePath);
}

void GameManager::PreloadIcons() {
    spriteIconDic.clear();
    const GameDefine* define = GameDefine::Instance();
    if (!define) return;  // reported at Start
    PreloadIconFolder("UI/BagItem/Pets", define->petIconPath);
    PreloadIconFolder("UI/BagItem/Characters", define->characterIconPath);
    PreloadIconFolder("UI/BagItem/Wings", define->wingIconPath);
}

void GameManager::PreloadIconFolder(std::string_view folder, const std::string& keyPrefix) {
    for (const std::shared_ptr<engine::Sprite>& sprite : engine::Resources::LoadAll<engine::Sprite>(folder)) {
        std::string key = keyPrefix + std::string(FileNameOf(sprite->path));
        if (!spriteIconDic.emplace(key, sprite).second)
            engine::Debug::LogWarning("图标重名，只保留第一个：{0}（{1} 下的图标名必须唯一）", key, folder);
    }
}

void GameManager::StartNetworkTimeRequest() {
    TimeManager* time = TimeManager::Instance();
    if (!time) {
        engine::Debug::LogWarning("场景中没有 TimeManager，按设备本地时间判断新的一天");
        JudgeTimeIsNewDay(engine::DateTime::Now());
        return;
    }
    // The routine runs on this object, so it stops (and never calls back) once this object goes.
    StartCoroutine(time->GetWebTime([this](engine::DateTime now) { JudgeTimeIsNewDay(now); }));
}

// --- saving and loading -------------------------------------------------------------------

void GameManager::ReadGameDataToWriteSO() {
    if (!gameData) {
        engine::Debug::LogError(kRecordMissing);
        return;
    }
    const std::string text = engine::PlayerPrefs::GetString(saveKey);
    if (!text.empty()) {
        std::vector<std::string> problems;
        if (GameDataJson::FromJsonText(text, *gameData, problems)) {
            for (const std::string& problem : problems) engine::Debug::LogWarning("存档字段已跳过：{0}", problem);
            engine::Debug::LogWarning("写入SO数据");
            // The next save writes the record without what was skipped: the text as read goes aside first.
            loadedSaveText_ = text;
            if (!problems.empty()) KeepLoadedSaveText(std::to_string(problems.size()) + " 个字段已跳过");
            return;
        }
        KeepUnreadableSave(text, problems.empty() ? std::string() : problems.back());
    }
    if (!initData) {
        engine::Debug::LogError("初始存档 GameData/InitData 不存在，沿用 GameData/Data 的数值");
        return;
    }
    gameData = initData->Clone();
    AddStarterEggs();
}

namespace {
std::vector<int>& StarterEggs() {
    static std::vector<int> eggs;
    return eggs;
}
}  // namespace

void GameManager::SetStarterEggsForTests(std::vector<int> eggConfigIdxs) { StarterEggs() = std::move(eggConfigIdxs); }

void GameManager::AddStarterEggs() {
    for (int idx : StarterEggs()) {
        if (!GetEggConfigInfoByIndex(idx)) {
            engine::Debug::LogWarning("设置里的开局蛋 {0} 在蛋配置表中不存在，已忽略", idx);
            continue;
        }
        auto egg = std::make_shared<BagItem>(BagItemType::Egg, idx, false);
        egg->num = 1;
        gameData->bagData.bagItemList.push_back(std::move(egg));
        engine::Debug::Log("开局背包里放入蛋 {0}（测试设置）", idx);
    }
}

void GameManager::BindIncubationRecords() {
    incubationRecords.Bind(gameData ? &gameData->incubationMachineEggDataList : nullptr, eggData.get(), petData.get());
    incubationRecords.Restore();
    inventory.Bind(gameData ? &gameData->bagData : nullptr);
}

namespace {
/// A count that can only be spent down to 0: a negative one is set to 0, with one log line.
int MendCount(int& value, std::string_view name) {
    if (value >= 0) return 0;
    engine::Debug::LogWarning("存档中的 {0} 为 {1}（不可能为负），已改为 0", name, value);
    value = 0;
    return 1;
}
}  // namespace

void GameManager::MendLoadedRecord() {
    if (!gameData) return;
    const int linesBefore = mendLines_;
    GameData& d = *gameData;
    mendLines_ += MendCount(d.coinNum, "coinNum");
    mendLines_ += MendCount(d.reviveCouponNum, "reviveCouponNum");
    mendLines_ += MendCount(d.lotteryTicketNum, "lotteryTicketNum");
    mendLines_ += MendCount(d.challengeWorldNum, "challengeWorldNum");
    CharacterData& c = d.characterData;
    if (initData) {
        CharacterFigureLimits limits;
        if (const GameDefine* define = GameDefine::Instance()) limits.maxMoveSpeed = define->maxMoveSpeed;
        mendLines_ += MendCharacterFigures(c, initData->characterData, limits);
    }
    if (characterSkinData && !GetCharacterConfigInfoByIndex(c.currentSkinIdx)) {
        const int start = initData ? initData->characterData.currentSkinIdx : 0;
        engine::Debug::LogWarning("存档中的皮肤 {0} 不在皮肤表中，改穿初始皮肤 {1}", c.currentSkinIdx, start);
        c.currentSkinIdx = start;
        ++mendLines_;
    }
    if (wingData && c.currentWingIdx != -1 && !GetWingConfigInfoByIndex(c.currentWingIdx)) {
        engine::Debug::LogWarning("存档中的翅膀 {0} 不在翅膀表中，改为不戴翅膀", c.currentWingIdx);
        c.currentWingIdx = -1;
        ++mendLines_;
    }
    MendBagEntries();
    if (mendLines_ > linesBefore) KeepLoadedSaveText(std::to_string(mendLines_ - linesBefore) + " 个数值已修正");
    loadedSaveText_.clear();
    loadedSaveText_.shrink_to_fit();
}

void GameManager::MendBagEntries() {
    std::vector<std::shared_ptr<BagItem>>& list = gameData->bagData.bagItemList;
    std::erase_if(list, [this](const std::shared_ptr<BagItem>& item) {
        if (!item) return true;
        bool known = false;
        switch (item->itemType) {
            case BagItemType::Prop: known = !propData || GetPropConfigInfoByIndex(item->configIdx); break;
            case BagItemType::Egg: known = !eggData || GetEggConfigInfoByIndex(item->configIdx); break;
            case BagItemType::Pet: known = !petData || GetPetConfigInfoByIndex(item->configIdx); break;
        }
        if (!known || (item->canMerge && item->num < 1)) {
            engine::Debug::LogWarning("存档中的背包物品（类型 {0}，配置 {1}，数量 {2}）无效，已移除",
                                      static_cast<int>(item->itemType), item->configIdx, item->num);
            ++mendLines_;
            return true;
        }
        // An egg or a pet is one entry each: a wrong count must not cost the player the pet.
        if (!item->canMerge && item->num != 1) {
            engine::Debug::LogWarning("存档中的背包物品（类型 {0}，配置 {1}）数量为 {2}，单个物品改为 1",
                                      static_cast<int>(item->itemType), item->configIdx, item->num);
            item->num = 1;
            ++mendLines_;
        }
        return false;
    });
    // The two counters mirror their stacks; an old or edited save can disagree, and the HUD shows
    // the counter while spending takes from the stack.
    auto stackOf = [&list](int propIdx) {
        for (const std::shared_ptr<BagItem>& item : list)
            if (item->itemType == BagItemType::Prop && item->canMerge && item->configIdx == propIdx) return item->num;
        return 0;
    };
    auto mirror = [this](int& counter, int stack, std::string_view name) {
        if (counter == stack) return;
        engine::Debug::LogWarning("存档中的 {0} 为 {1}，背包里却有 {2} 个：按背包为准", name, counter, stack);
        counter = stack;
        ++mendLines_;
    };
    mirror(gameData->reviveCouponNum, stackOf(0), "reviveCouponNum");
    mirror(gameData->lotteryTicketNum, stackOf(1), "lotteryTicketNum");
}

std::string GameManager::StoreAside(const std::string& text) {
    // An earlier kept text stays where it is; this one goes to the first free key after it.
    std::string key(unreadableSaveKey);
    for (int n = 2; engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetString(key) != text; ++n)
        key = std::string(unreadableSaveKey) + "." + std::to_string(n);
    engine::PlayerPrefs::Current().SetString(key, text);
    return key;
}

void GameManager::KeepUnreadableSave(const std::string& text, const std::string& why) {
    const std::string key = StoreAside(text);
    engine::Debug::LogError("存档无法读取（{0}）：原文已原样保存在键 \"{1}\"，本次从初始存档开始", why, key);
}

void GameManager::KeepLoadedSaveText(const std::string& why) {
    if (loadedSaveText_.empty() || loadedSaveKept_) return;
    loadedSaveKept_ = true;
    const std::string key = StoreAside(loadedSaveText_);
    engine::Debug::LogWarning("存档读取时{0}：读到的原文已原样保存在键 \"{1}\"", why, key);
}

void GameManager::SaveGameDataToCache() {
    if (saveInFlight) return;
    // Outside the frame loop (disabled, not yet enabled) there is no end of frame to wait for.
    if (!endOfFrameEngine_) {
        WriteSave();
        return;
    }
    saveInFlight = true;
}

void GameManager::FlushPendingSave() {
    if (!saveInFlight) return;
    saveInFlight = false;
    WriteSave();
}

void GameManager::WriteSave() {
    if (!gameData) {
        engine::Debug::LogError(kRecordMissing);
        return;
    }
    std::vector<std::string> problems;
    GameDataJson::WriteJsonText(*gameData, saveWriter_, &problems);
    for (const std::string& problem : problems) engine::Debug::LogWarning("存档数值无法写入：{0}", problem);
    const std::string& text = saveWriter_.Text();
    if (text.empty()) return;
    // The store logs a failed write itself; the progress line is only for a write that happened.
    if (!engine::PlayerPrefs::Current().SetString(saveKey, text)) {
        SaveFailed();
        return;
    }
    engine::Debug::LogWarning("写入缓存");
    if (saveFailing_) {
        saveFailing_ = false;
        engine::Debug::Log("存档已恢复写入");
    }
}

void GameManager::SaveFailed() {
    // The record in memory still holds everything: retry soon rather than at the next periodic save.
    saveRetryIn_ = kSaveRetrySeconds;
    if (saveFailing_) return;
    saveFailing_ = true;
    engine::Debug::LogWarning("存档写入失败：进度暂时只在内存中，每 {0} 秒重试", kSaveRetrySeconds);
    events.NoticeEvent.Invoke("存档写入失败，正在重试，请检查存储空间");
}

void GameManager::RetryFailedSave(float deltaTime) {
    if (saveRetryIn_ < 0) return;
    saveRetryIn_ -= deltaTime;
    if (saveRetryIn_ > 0) return;
    saveRetryIn_ = -1;
    SaveGameDataToCache();
}

void GameManager::EndOfFrameSave::EndOfFrame() { owner_.FlushPendingSave(); }

void GameManager::EndOfFrameSave::OnEngineShutdown() { owner_.endOfFrameEngine_ = nullptr; }

void GameManager::JoinEndOfFrame() {
    if (endOfFrameEngine_) return;
    endOfFrameEngine_ = &engine();
    endOfFrameEngine_->AddSystem(&endOfFrameSave_);
}

void GameManager::LeaveEndOfFrame() {
    if (!endOfFrameEngine_) return;
    endOfFrameEngine_->RemoveSystem(&endOfFrameSave_);
    endOfFrameEngine_ = nullptr;
}

// --- record accessors ---------------------------------------------------------------------

CharacterData* GameManager::GetCharacterData() {
    if (gameData) return &gameData->characterData;
    engine::Debug::LogWarning("角色之前未存储数据");
    return nullptr;
}

BagData* GameManager::GetBagData() {
    if (gameData) return &gameData->bagData;
    engine::Debug::LogWarning("背包之前未存储数据");
    return nullptr;
}

std::vector<std::shared_ptr<IncubationMachineEggData>>* GameManager::GetIncubationMachineEggData() {
    if (gameData) return &gameData->incubationMachineEggDataList;
    engine::Debug::LogWarning("孵化器之前未存储数据");
    return nullptr;
}

SettingData* GameManager::GetSettingData() {
    if (gameData) return &gameData->settingData;
    engine::Debug::LogWarning("设置之前未存储数据");
    return nullptr;
}

std::vector<std::shared_ptr<PortalData>>* GameManager::GetPortalData() {
    if (gameData) return &gameData->portalDataList;
    engine::Debug::LogWarning("传送门之前未存储数据");
    return nullptr;
}

// --- configuration lookup -----------------------------------------------------------------

const GameConfig::EggConfigInfoClass* GameManager::GetEggConfigInfoByIndex(int idx) const {
    return FindRow(eggData, idx);
}
const GameConfig::PetConfigInfoClass* GameManager::GetPetConfigInfoByIndex(int idx) const {
    return FindRow(petData, idx);
}
const GameConfig::CharacterConfigInfoClass* GameManager::GetCharacterConfigInfoByIndex(int idx) const {
    return FindRow(characterSkinData, idx);
}
const GameConfig::PropConfigInfoClass* GameManager::GetPropConfigInfoByIndex(int idx) const {
    return FindRow(propData, idx);
}
const GameConfig::WingConfigInfoClass* GameManager::GetWingConfigInfoByIndex(int idx) const {
    return FindRow(wingData, idx);
}

const std::vector<GameConfig::EggConfigInfoClass>& GameManager::GetAllEggConfig() const { return AllRows(eggData); }
const std::vector<GameConfig::PetConfigInfoClass>& GameManager::GetAllPetConfig() const { return AllRows(petData); }
const std::vector<GameConfig::CharacterConfigInfoClass>& GameManager::GetAllCharacterConfig() const {
    return AllRows(characterSkinData);
}
const std::vector<GameConfig::PropConfigInfoClass>& GameManager::GetAllPropConfig() const { return AllRows(propData); }
const std::vector<GameConfig::WingConfigInfoClass>& GameManager::GetAllWingConfig() const { return AllRows(wingData); }

// --- resource caches ----------------------------------------------------------------------

std::shared_ptr<engine::Sprite> GameManager::LoadIconLazily(const std::string& key) {
    if (auto it = spriteIconDic.find(key); it != spriteIconDic.end()) return it->second;
    std::shared_ptr<engine::Sprite> sprite = engine::Resources::Load<engine::Sprite>(key);
    if (sprite)
        spriteIconDic.emplace(key, sprite);
    else
        engine::Debug::LogError(kIconMissing, key);
    return sprite;
}

std::shared_ptr<engine::Sprite> GameManager::CachedIcon(const std::string& keyPrefix, const std::string& name) const {
    if (auto it = spriteIconDic.find(keyPrefix + name); it != spriteIconDic.end()) return it->second;
    engine::Debug::LogError(kIconMissing, name);
    return nullptr;
}

std::shared_ptr<engine::Sprite> GameManager::LoadIcon(std::string_view kind, std::string GameDefine::*prefix,
                                                      IconSource source, int configIdx, const std::string* name) {
    const GameDefine* define = GameDefine::Instance();
    if (!define || !name) {
        engine::Debug::LogError("{1}图标无法加载：配置索引 {0} 不在{1}表中，或场景中没有 GameDefine", configIdx, kind);
        return nullptr;
    }
    const std::string& folder = define->*prefix;
    return source == IconSource::Preload ? CachedIcon(folder, *name) : LoadIconLazily(folder + *name);
}

std::shared_ptr<engine::Sprite> GameManager::LoadEggIcon(int configIdx) {
    return LoadIcon("蛋", &GameDefine::eggIconPath, IconSource::OnFirstUse, configIdx,
                    NameOf(GetEggConfigInfoByIndex(configIdx), &GameConfig::EggConfigInfoClass::iconName));
}

std::shared_ptr<engine::Sprite> GameManager::LoadPropIcon(int configIdx) {
    return LoadIcon("道具", &GameDefine::propIconPath, IconSource::OnFirstUse, configIdx,
                    NameOf(GetPropConfigInfoByIndex(configIdx), &GameConfig::PropConfigInfoClass::iconName));
}

std::shared_ptr<engine::Sprite> GameManager::LoadPetIcon(int configIdx) {
    return LoadIcon("宠物", &GameDefine::petIconPath, IconSource::Preload, configIdx,
                    NameOf(GetPetConfigInfoByIndex(configIdx), &GameConfig::PetConfigInfoClass::iconName));
}

std::shared_ptr<engine::Sprite> GameManager::LoadCharacterIcon(int configIdx) {
    return LoadIcon("皮肤", &GameDefine::characterIconPath, IconSource::Preload, configIdx,
                    NameOf(GetCharacterConfigInfoByIndex(configIdx), &GameConfig::CharacterConfigInfoClass::prefabName));
}

std::shared_ptr<engine::Sprite> GameManager::LoadWingIcon(int configIdx) {
    return LoadIcon("翅膀", &GameDefine::wingIconPath, IconSource::Preload, configIdx,
                    NameOf(GetWingConfigInfoByIndex(configIdx), &GameConfig::WingConfigInfoClass::iconName));
}

std::shared_ptr<engine::Sprite> GameManager::LoadSpriteFromResources(const BagItem& item) {
    switch (item.itemType) {
        case BagItemType::Prop:
            return LoadPropIcon(item.configIdx);
        case BagItemType::Egg:
            return LoadEggIcon(item.configIdx);
        case BagItemType::Pet:
            return LoadPetIcon(item.configIdx);
    }
    engine::Debug::LogError("背包物品类型 {0} 没有图标", static_cast<int>(item.itemType));
    return nullptr;
}

std::shared_ptr<engine::Mesh> GameManager::LoadMeshFromReources(const std::string& meshPath) {
    return LoadOnce(meshDic, meshPath, "mesh不存在：");
}

std::shared_ptr<engine::Texture> GameManager::LoadTextureFromReources(const std::string& texturePath) {
    return LoadOnce(textureDic, texturePath, "纹理图片不存在：");
}

std::shared_ptr<engine::Prefab> GameManager::LoadGameObjectFromResource(const std::string& objectPath) {
    return LoadOnce(prefabObjectDic, objectPath, "预制体不存在：");
}

// --- day and time -------------------------------------------------------------------------

int GameManager::GetLoginDay() const { return gameData ? gameData->loginDay : 0; }

bool GameManager::GetIsDailyCheck() const { return gameData && gameData->isDailyCheck; }

void GameManager::SetDailyCheck() {
    if (gameData) gameData->isDailyCheck = true;
}

int GameManager::GetGameOnlineTime() const {
    if (!gameData) return 0;
    const float seconds = gameData->gameOnlineTime;
    // Out-of-range figures (a damaged save) saturate instead of making the conversion undefined.
    if (std::isnan(seconds)) return 0;
    if (seconds >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (seconds <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

bool GameManager::OnlineRewardIsGet(int idx) const {
    if (!gameData || idx < 0 || static_cast<size_t>(idx) >= gameData->onlineRewards.size()) {
        engine::Debug::LogWarning("在线奖励序号 {0} 不存在", idx);
        return false;
    }
    return gameData->onlineRewards[static_cast<size_t>(idx)];
}

void GameManager::GetOnlineReward(int idx) {
    if (!gameData || idx < 0 || static_cast<size_t>(idx) >= gameData->onlineRewards.size()) {
        engine::Debug::LogWarning("在线奖励序号 {0} 不存在", idx);
        return;
    }
    gameData->onlineRewards[static_cast<size_t>(idx)] = true;
}

void GameManager::JudgeTimeIsNewDay(engine::DateTime time) {
    // The minimum date-time means "no usable time"; as a day it would count as a new day at every
    // start and hand out the daily values again.
    if (time == engine::DateTime::MinValue) {
        engine::Debug::LogWarning("没有可用的网络时间，改用设备本地时间判断新的一天");
        time = engine::DateTime::Now();
    }
    if (gameData) {
        const std::string today = time.ToString("yyyy-MM-dd");
        const LoginDateOrder order = CompareLoginDate(today, gameData->loginTime);
        if (order == LoginDateOrder::Later) {
            StartNewDay(today);
        } else if (order == LoginDateOrder::Earlier) {
            engine::Debug::LogWarning("日期 {0} 早于上次登录的 {1}：不算新的一天", today, gameData->loginTime);
        } else if (gameData->freeSkinList.empty() && !characterSkinShowPlanes.empty()) {
            // A save written before the showcases existed moved loginTime on without drawing:
            // today's skins are drawn now instead of tomorrow.
            engine::Debug::Log("今天的免费皮肤尚未抽取，现在抽取");
            UpdateSkinData();
        }
    } else {
        engine::Debug::LogError(kRecordMissing);
    }
    UpdateAllSkinPlane();
    UpdateAllWingPlane();
    DayCheckedEvent.Invoke();
}

void GameManager::StartNewDay(const std::string& today) {
    UpdateSkinData();
    SetCharacterDefaultSkin();
    const GameDefine* define = GameDefine::Instance();
    DayRollover::StartNewDay(*gameData, today, define ? std::optional<int>(define->maxChallengeNum) : std::nullopt);
}

// --- small queries ------------------------------------------------------------------------

float GameManager::GetViewSensitivity() const { return gameData ? gameData->settingData.viewSensitity : 0.0f; }

float GameManager::GetMaxEnergy() const { return gameData ? gameData->characterData.maxEnergy : 0.0f; }

// --- frame loop ---------------------------------------------------------------------------

void GameManager::Update() {
    const float deltaTime = engine::Time::deltaTime();
    AdvanceRecordTimers(deltaTime);
    AdvanceSaveTimer(deltaTime);
    RetryFailedSave(deltaTime);
}

void GameManager::AdvanceRecordTimers(float deltaTime) {
    if (!gameData) return;
    // Re-read the record's figure whenever someone else (a load, a new record) changed it.
    if (gameData->gameOnlineTime != onlineTimeWritten_) onlineTimeSum_ = gameData->gameOnlineTime;
    onlineTimeSum_ += deltaTime;
    gameData->gameOnlineTime = static_cast<float>(onlineTimeSum_);
    onlineTimeWritten_ = gameData->gameOnlineTime;
    if (gameData->energyPropRemainTime >= 0) gameData->energyPropRemainTime -= deltaTime;
    if (gameData->speedAddPropRemainTime >= 0) gameData->speedAddPropRemainTime -= deltaTime;
}

void GameManager::AdvanceSaveTimer(float deltaTime) {
    const GameDefine* define = GameDefine::Instance();
    if (!define) return;  // reported at Start
    if (timer > define->saveTimer) {
        timer = 0;
        SaveGameDataEvent.Invoke();
    } else {
        timer += deltaTime;
    }
}

// --- scene search -------------------------------------------------------------------------

engine::Transform* GameManager::FindTransformByName(engine::Transform* root, std::string_view name) {
    if (!root) return nullptr;
    std::deque<engine::Transform*> queue{root};
    while (!queue.empty()) {
        engine::Transform* node = queue.front();
        queue.pop_front();
        for (int i = 0; i < node->childCount(); ++i) {
            engine::Transform* child = node->GetChild(i);
            if (child->gameObject()->name() == name) return child;
            queue.push_back(child);
        }
    }
    return nullptr;
}

}  // namespace game
