#pragma once
// Whether a calendar date starts a new day against the stored login date ("yyyy-MM-dd" both).
// Days only move forward: a clock or a time server that answers with an earlier date (a wrong
// device clock, another server, a replayed answer) must not hand out the daily values again.

#include <string_view>

namespace game {

enum class LoginDateOrder {
    Later,    ///< a new day: later than the stored date, or no date is stored yet
    Same,     ///< the stored day
    Earlier,  ///< before the stored day: not a new day
};

/// `today` against `stored`. A `stored` text that is no calendar date (the starting record's,
/// or damaged) counts as no date, so the first start is a new day.
LoginDateOrder CompareLoginDate(std::string_view today, std::string_view stored);

}  // namespace game
