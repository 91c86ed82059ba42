#pragma once
// The follow-slot offer: a rewarded advertisement raises the follow limit to its ceiling.

#include "Model.h"
#include "Reward_AddFollowNumPanel.h"

namespace game {

class Reward_AddFollowNumModel : public Model<Reward_AddFollowNumModel, Reward_AddFollowNumPanel> {
public:
    /// Shows the offer only while the follow limit is below GameDefine::maxFollowNum.
    void ShowPanel();
    void Hide();
};

}  // namespace game
