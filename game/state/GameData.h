#pragma once
// The whole persistent state of a player: one record with its nested records. Shipped twice as a
// data asset ("GameData/Data", whose copy is the live record; "GameData/InitData", the starting
// record) and saved as JSON text (GameDataJson).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BagData.h"
#include "CharacterData.h"
#include "FreeSkinData.h"
#include "IncubationMachineEggData.h"
#include "PortalData.h"
#include "RecordFieldTraits.h"
#include "SettingData.h"
#include "engine/core/Asset.h"

namespace game {

/// The save record. Nested records are members (references to them stay valid while the record
/// lives); list entries that other parts keep hold are shared objects.
class GameData : public engine::Asset {
public:
    /// The "$type" of the shipped records.
    static constexpr std::string_view assetTypeName = "GameData";

    CharacterData characterData;
    BagData bagData;
    std::vector<std::shared_ptr<IncubationMachineEggData>> incubationMachineEggDataList;
    SettingData settingData;
    std::vector<std::shared_ptr<PortalData>> portalDataList;
    std::string loginTime;            ///< "yyyy-MM-dd" of the last day start seen
    int loginDay = 0;                 ///< 0-6 in the seven-day check-in cycle
    bool isDailyCheck = false;        ///< today's check-in reward is claimed
    float gameOnlineTime = 0;         ///< total play time, seconds
    std::vector<bool> onlineRewards;  ///< per play-time gift slot: claimed
    std::vector<FreeSkinData> freeSkinList;
    std::vector<int> haveSkinList;
    std::vector<int> haveWingList;
    int coinNum = 0;
    int reviveCouponNum = 0;           ///< mirrors the bag's stack of prop 0
    int lotteryTicketNum = 0;          ///< mirrors the bag's stack of prop 1
    float energyPropRemainTime = 0;    ///< seconds left of the stamina prop
    float speedAddPropRemainTime = 0;  ///< seconds left of the speed prop
    int challengeWorldNum = 0;         ///< challenge-world entries left today

    /// A new record, copied through VisitFields (so every listed field, at every depth): bag entries
    /// shared with this record, every other list entry a copy of its own (incubation entries rebuilt
    /// from their parsed start time: the text is re-formatted, and a text that is no date-time is
    /// kept as it is, with a warning), null entries left out. The rules are in GameData.cpp.
    std::shared_ptr<GameData> Clone() const;
    /// A new record that shares nothing with this one: every field and entry copied as it is. The
    /// game-state service copies the live record out of the cached "GameData/Data" this way, so the
    /// asset stays as loaded however the run changes the record.
    std::shared_ptr<GameData> OwnedCopy() const;

    /// Lists the persisted fields in declaration order (the 19 keys of the save text).
    template <typename Visitor>
    static void VisitFields(Visitor& v) {
        v.Field("characterData", &GameData::characterData);
        v.Field("bagData", &GameData::bagData);
        v.Field("incubationMachineEggDataList", &GameData::incubationMachineEggDataList);
        v.Field("settingData", &GameData::settingData);
        v.Field("portalDataList", &GameData::portalDataList);
        v.Field("loginTime", &GameData::loginTime);
        v.Field("loginDay", &GameData::loginDay);
        v.Field("isDailyCheck", &GameData::isDailyCheck);
        v.Field("gameOnlineTime", &GameData::gameOnlineTime);
        v.Field("onlineRewards", &GameData::onlineRewards);
        v.Field("freeSkinList", &GameData::freeSkinList);
        v.Field("haveSkinList", &GameData::haveSkinList);
        v.Field("haveWingList", &GameData::haveWingList);
        v.Field("coinNum", &GameData::coinNum);
        v.Field("reviveCouponNum", &GameData::reviveCouponNum);
        v.Field("lotteryTicketNum", &GameData::lotteryTicketNum);
        v.Field("energyPropRemainTime", &GameData::energyPropRemainTime);
        v.Field("speedAddPropRemainTime", &GameData::speedAddPropRemainTime);
        v.Field("challengeWorldNum", &GameData::challengeWorldNum);
    }
    /// Registers the fields with the engine's field registry.
    static void Describe(engine::Fields<GameData>& f) { VisitFields(f); }
};

}  // namespace game
