#pragma once
// The newbie gift pack's model: the rest of the game opens the gift pack through it.

#include "Model.h"
#include "NewbieGiftPackPanel.h"

namespace game {

class NewbieGiftPackModel : public Model<NewbieGiftPackModel, NewbieGiftPackPanel> {
public:
    /// The panel's Show.
    void Show();
    static void Describe(engine::Fields<NewbieGiftPackModel>& f) { Behaviour::Describe(f); }
};

}  // namespace game
