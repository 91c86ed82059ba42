#pragma once
// The daily check-in's logic: today's day of the seven-day cycle and its claim.

#include "DailyCheckPanel.h"
#include "Model.h"

namespace game {

/// Opens once per start when the day check has run (GameManager::DayCheckedEvent) and from the
/// main menu's 签到 button.
class DailyCheckModel : public Model<DailyCheckModel, DailyCheckPanel> {
public:
    /// The day index shown, taken from the record at each opening.
    int currentDay = 0;

    void OnEnable() override;
    void OnDisable() override;
    /// Today's day and claim on the pictures and the button, then the panel shows.
    void Show();
    /// Claims today's reward through the check-in rules: paid once a day, whatever the button shows.
    void GetReward();

    static void Describe(engine::Fields<DailyCheckModel>& f) { Behaviour::Describe(f); }
};

}  // namespace game
