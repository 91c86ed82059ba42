#include "DayRollover.h"

#include "engine/core/Debug.h"

namespace game {

void DayRollover::StartNewDay(GameData& record, const std::string& today, std::optional<int> maxChallengeNum) {
    record.loginTime = today;
    // Kept within 0..6 even when a damaged save holds a negative day.
    record.loginDay = ((record.loginDay % 7) + 7 + 1) % 7;
    record.isDailyCheck = false;
    if (maxChallengeNum) record.challengeWorldNum = *maxChallengeNum;
    engine::Debug::Log("新的一天：{0}，签到第 {1} 天", today, record.loginDay + 1);
}

}  // namespace game
