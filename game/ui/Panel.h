#pragma once
// Base of every screen's widget holder: shows and hides itself with a scale-and-fade animation.

#include <string>
#include <typeindex>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

/// A screen's panel. States: closed (object inactive, panelIsOpen false, timer 0) → opening
/// (active, input off, show animation running) → open (panelIsOpen true) → closing (input off,
/// hide animation running, panelIsOpen still true) → closed. panelIsOpen changes only when an
/// animation finishes, so Hide while opening and Show while closing are ignored.
class Panel : public engine::Behaviour {
public:
    /// Length of the show and hide animations, seconds.
    float animDuration = 0.3f;
    /// Uniform scale over normalised time 0..1 (scene-set; at 1 the panel's normal size).
    engine::AnimationCurve scaleCurve;
    /// Canvas-group opacity over normalised time 0..1 (scene-set; at 1 full opacity).
    engine::AnimationCurve alphaCurve;
    /// True once the show animation has finished, false once the hide animation has.
    bool panelIsOpen = false;

    /// Activates the object and starts the show animation, unless open or already opening.
    virtual void Show();
    /// Starts the hide animation, unless not open or already closing; the object is deactivated at its end.
    virtual void Hide();

    /// Creation step: takes the rect transform and the canvas group (added when missing).
    void Awake() override;
    /// Called by the panel's model at load, while the panel may still be closed (and so not yet
    /// awake): makes room for what the panel's first opening fills in, so that opening, however
    /// late in play, allocates nothing. Nothing by default.
    virtual void Prepare() {}
    /// Deactivation stops the animations with the object, so their handles are dropped here.
    void OnDisable() override;

    /// Seconds into the animation, 0 (hidden) to animDuration (shown).
    float animationTime() const { return timer; }
    bool isOpening() const { return static_cast<bool>(showAnimCoroutine); }
    bool isClosing() const { return static_cast<bool>(hideAnimCoroutine); }

    template <typename F>
    static void Describe(F& f) {
        Behaviour::Describe(f);
        f.Field("animDuration", &Panel::animDuration);
        f.Field("scaleCurve", &Panel::scaleCurve);
        f.Field("alphaCurve", &Panel::alphaCurve);
    }

protected:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> rectTrans;
    engine::Coroutine showAnimCoroutine;
    engine::Coroutine hideAnimCoroutine;

private:
    engine::Routine ShowAnim();
    engine::Routine HideAnim();
    /// Opacity and scale at normalised time `t`.
    void ApplyAnimation(float t);
    void SetInputBlocking(bool on);

    float timer = 0;
};

/// The name a panel type is known by in scene files ("TipsPanel"), for error lines.
std::string PanelTypeName(std::type_index type);

}  // namespace game
