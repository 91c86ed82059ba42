#pragma once
// Animator controllers: layers of named states playing clips, and the float parameters that scale them.
//
// {"$type": "AnimatorController",
//  "parameters": [{"name": "MoveSpeed", "default": 1}],
//  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
//                 {"name": "Idle", "clip": "Animation/Player/Idle"},
//                 {"name": "Run", "clip": "Animation/Player/Run", "loop": true, "speedParameter": "MoveSpeed"},
//                 {"name": "Die", "clip": "Animation/Player/Die", "loop": false}]},
//             {"name": "Arms", "weight": 1, "states": [{"name": "DoNothing"}]}]}
//
// Layer 0 is the base; each later layer overrides, with its weight, the transforms its playing clips key.
// A state without a clip keys nothing and lasts one second.

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "AnimationClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Fields.h"

namespace engine {

/// Whether a state repeats: as its clip says, always, or once (normalized time then grows past 1).
enum class StateLoop { FromClip, Loop, Once };

/// Loop settings in files: true, false, or "FromClip" (the default when the key is absent).
template <>
struct FieldTraits<StateLoop> {
    static void Read(const Json& v, StateLoop& out, FieldReadContext& ctx);
    static void Copy(const StateLoop& s, StateLoop& d, const CloneContext&) { d = s; }
};

/// A float parameter and the value every animator using the controller starts with.
struct AnimatorParameter {
    std::string name;
    float defaultValue = 0;

    static void Describe(Fields<AnimatorParameter>& f) {
        f.Field("name", &AnimatorParameter::name).Field("default", &AnimatorParameter::defaultValue);
    }
};

/// One state of a layer. Its playback rate is `speed` × the value of `speedParameter` (when named) × Animator::speed.
struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be null: the state keys nothing
    StateLoop loop = StateLoop::FromClip;
    float speed = 1;
    std::string speedParameter;

    static void Describe(Fields<AnimatorState>& f) {
        f.Field("name", &AnimatorState::name).Field("clip", &AnimatorState::clip).Field("loop", &AnimatorState::loop);
        f.Field("speed", &AnimatorState::speed).Field("speedParameter", &AnimatorState::speedParameter);
    }
};

/// A layer: its states, the one it starts in (empty: the first) and its starting weight (layer 0 is always 1).
struct AnimatorLayer {
    std::string name;
    float weight = 1;
    std::string defaultState;
    std::vector<AnimatorState> states;

    static void Describe(Fields<AnimatorLayer>& f) {
        f.Field("name", &AnimatorLayer::name).Field("weight", &AnimatorLayer::weight);
        f.Field("defaultState", &AnimatorLayer::defaultState).Field("states", &AnimatorLayer::states);
    }
};

/// A data asset shared by every Animator that uses it; not changed while in use.
class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    static void Describe(Fields<AnimatorController>& f) {
        f.Field("parameters", &AnimatorController::parameters).Field("layers", &AnimatorController::layers);
    }
};

}  // namespace engine
