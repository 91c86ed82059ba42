#pragma once
// The record's side of a new calendar day: the login date moves on, the check-in day advances
// (kept within the week), today's check-in opens again and the challenge entries refill.

#include <optional>
#include <string>

#include "GameData.h"

namespace game {

class DayRollover {
public:
    /// Applies a new day `today` ("yyyy-MM-dd") to `record`, logging "新的一天：…". The challenge
    /// entries are set to `maxChallengeNum` when given (no tuning: left as they are).
    static void StartNewDay(GameData& record, const std::string& today, std::optional<int> maxChallengeNum);
};

}  // namespace game
