#pragma once
// The game-state service for a screen's operation on the live record.

namespace game {

class GameManager;

/// The service when it and its live record exist; otherwise null, with one error line saying that
/// `what` (a screen's operation, "商店", "签到"…) was not carried out.
GameManager* ServiceWithRecord(const char* what);

}  // namespace game
