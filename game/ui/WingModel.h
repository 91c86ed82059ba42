#pragma once
// The wing information screen's logic.

#include "Model.h"
#include "WingPanel.h"

namespace game {

class WingModel : public Model<WingModel, WingPanel> {
public:
    /// Fills the panel for wing row `wingIdx`, then shows it.
    void Show(int wingIdx);
    static void Describe(engine::Fields<WingModel>& f) { Behaviour::Describe(f); }
};

}  // namespace game
