#pragma once
// Base of every screen's logic: a scene singleton that finds its panel at creation.

#include <typeindex>

#include "Panel.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/BaseSingleton.h"

namespace game {

/// TModel is the deriving model, TPanel its Panel type. The rest of the game calls models, never
/// panels (the tips panel excepted). A deriving class that overrides Awake calls Model::Awake first.
template <typename TModel, typename TPanel>
class Model : public BaseSingleton<TModel> {
public:
    /// Creation step: singleton registration, then the scene's TPanel, inactive objects included,
    /// which it prepares (Panel::Prepare). A missing panel is logged and `panel` stays absent.
    void Awake() override {
        BaseSingleton<TModel>::Awake();
        panel = engine::GameObject::FindObjectOfType<TPanel>(true);
        if (!panel) engine::Debug::LogError("Model对应的Panel：{0}未找到", PanelTypeName(typeid(TPanel)));
        if (TPanel* p = panel.get()) p->Prepare();
    }

    /// The panel found at creation, or null.
    TPanel* GetPanel() const { return panel.get(); }

protected:
    engine::Ref<TPanel> panel;
};

}  // namespace game
