#pragma once
// What the rules over the live record tell the rest of the game. The rules raise these and call
// nothing above them; the screens (HUD, tips, bag) and the director subscribe.

#include <string>

#include "engine/core/Event.h"

namespace game {

/// A counter of the record that the bag mirrors from its stacks.
enum class RecordCounter {
    ReviveCoupon,   ///< reviveCouponNum
    LotteryTicket,  ///< lotteryTicketNum
};

/// One set per live record, owned by the director; the rules classes raise into it.
struct StateEvents {
    /// Coins changed: the new total and the change (negative for a spend).
    engine::Event<int, int> CoinsChangedEvent;
    /// A mirrored counter took a new value.
    engine::Event<RecordCounter, int> CounterChangedEvent;
    /// The sum of the pet and wing jump bonuses changed (without the buff factor).
    engine::Event<float> JumpBuffChangedEvent;
    /// A short text for the player (the tips' success view shows it).
    engine::Event<std::string> NoticeEvent;
    /// The record should be written with this frame's other changes.
    engine::Event<> SaveRequestedEvent;
};

}  // namespace game
