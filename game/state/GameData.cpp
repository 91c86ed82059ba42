#include "GameData.h"

#include "engine/core/Debug.h"

namespace game {

namespace {

std::shared_ptr<IncubationMachineEggData> CloneIncubationEntry(const IncubationMachineEggData& source) {
    engine::DateTime start;
    std::string error;
    if (!engine::DateTime::TryParse(source.startTime, start, &error)) {
        // Re-formatting an unreadable time would turn it into year 1 and hatch the egg at once;
        // keeping the text lets the machine report it when it reads it.
        engine::Debug::LogWarning("incubation machine {0}: start time \"{1}\" is no date-time ({2}); kept as it is",
                                  source.incubationMachineIdx, source.startTime, error);
        return std::make_shared<IncubationMachineEggData>(source);
    }
    return std::make_shared<IncubationMachineEggData>(source.incubationMachineIdx, source.eggConfigIdx, start);
}

}  // namespace

std::shared_ptr<GameData> GameData::Clone() const {
    auto copy = std::make_shared<GameData>();
    copy->characterData = characterData;
    copy->bagData.bagItemList = bagData.bagItemList;  // the entry objects are shared on purpose
    for (const auto& entry : incubationMachineEggDataList)
        if (entry) copy->incubationMachineEggDataList.push_back(CloneIncubationEntry(*entry));
    copy->loginTime = loginTime;
    copy->loginDay = loginDay;
    copy->isDailyCheck = isDailyCheck;
    copy->gameOnlineTime = gameOnlineTime;
    copy->onlineRewards = onlineRewards;
    copy->freeSkinList = freeSkinList;
    copy->haveSkinList = haveSkinList;
    copy->haveWingList = haveWingList;
    copy->settingData = settingData;
    for (const auto& portal : portalDataList)
        if (portal) copy->portalDataList.push_back(std::make_shared<PortalData>(*portal));
    copy->coinNum = coinNum;
    copy->reviveCouponNum = reviveCouponNum;
    copy->lotteryTicketNum = lotteryTicketNum;
    copy->energyPropRemainTime = energyPropRemainTime;
    copy->speedAddPropRemainTime = speedAddPropRemainTime;
    copy->challengeWorldNum = challengeWorldNum;
    return copy;
}

}  // namespace game
