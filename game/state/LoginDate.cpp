#include "LoginDate.h"

#include "engine/platform/DateTime.h"

namespace game {

LoginDateOrder CompareLoginDate(std::string_view today, std::string_view stored) {
    engine::DateTime storedDay, todayDay;
    if (!engine::DateTime::TryParseExact(stored, "yyyy-MM-dd", storedDay)) return LoginDateOrder::Later;
    if (!engine::DateTime::TryParseExact(today, "yyyy-MM-dd", todayDay)) return LoginDateOrder::Earlier;
    if (todayDay.Ticks() > storedDay.Ticks()) return LoginDateOrder::Later;
    return todayDay.Ticks() == storedDay.Ticks() ? LoginDateOrder::Same : LoginDateOrder::Earlier;
}

}  // namespace game
