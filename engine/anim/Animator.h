#pragma once
// The Animator: plays an AnimatorController's states on the transforms below its object.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AnimatorController.h"
#include "AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

/// Plays one state per layer (two while cross-fading) and writes the blended local positions and
/// rotations of the transforms its clips key, once per frame after Update and routines
/// (AnimationSystem, BeforeLateUpdate). Clip paths are resolved below this object at the first
/// evaluation and kept; call Rebind after changing the hierarchy.
///
/// Cross-fades: during a cross-fade the CURRENT state is still the SOURCE state;
/// GetCurrentAnimatorStateInfo reports the target only once the transition has ended.
/// GetNextAnimatorStateInfo and IsInTransition describe the transition meanwhile.
///
/// Play and CrossFade take effect at once (the snapshot changes inside the call); the pose follows
/// at the next evaluation. Enabling the object (again) restarts every layer in its default state;
/// parameter values are kept.
class Animator final : public Behaviour {
public:
    /// Stable 32-bit hash of a state or parameter name; compute once and reuse.
    static int StringToHash(std::string_view name);

    /// The controller being played (designer field "controller").
    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    /// Replaces the controller: the old pose's transforms go back to their bind pose, parameters take
    /// the new defaults and every layer restarts in its default state.
    void SetController(std::shared_ptr<AnimatorController> controller);

    /// Rate of every layer (designer field "speed"): 0 freezes, 2 plays twice as fast.
    float speed = 1;

    // --- parameters --------------------------------------------------------------------------
    /// Sets a float parameter of the controller; an unknown name is logged once and ignored.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int nameHash, float value);
    /// The parameter's value, 0 for an unknown one.
    float GetFloat(std::string_view name) const;
    float GetFloat(int nameHash) const;
    bool HasParameter(int nameHash) const;
    int parameterCount() const { return static_cast<int>(parameterHashes_.size()); }

    // --- states ------------------------------------------------------------------------------
    /// Jumps to a state at `normalizedTime` (0 = its start), ending any cross-fade on that layer.
    /// `layer` -1 picks the first layer that has the state. An unknown state is logged and ignored.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0);
    /// Blends from the layer's current state to `stateHash` over `normalizedTransitionDuration` × the
    /// source state's length in seconds (at Animator speed 1). The target starts at `normalizedTimeOffset`.
    /// Asking for the state already playing (and not fading out), or for the state already being faded
    /// to, changes nothing. Asking for another state mid-fade makes the old target the source at once.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0);
    void CrossFade(int stateHash, float normalizedTransitionDuration, int layer = -1, float normalizedTimeOffset = 0);

    /// The layer's current state; during a cross-fade, the source. Empty (hash 0) without a controller.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The target of the layer's cross-fade; empty when the layer is not in transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    /// True when `layer` has a state whose short name or full path hashes to `stateHash`.
    bool HasState(int layer, int stateHash) const;

    // --- layers ------------------------------------------------------------------------------
    int layerCount() const { return static_cast<int>(layers_.size()); }
    /// Layer name, empty when out of range.
    std::string GetLayerName(int layer) const;
    /// Index of the layer called `name`, or -1.
    int GetLayerIndex(std::string_view name) const;
    /// Layer weights are 0..1; layer 0 always counts as 1.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // --- evaluation --------------------------------------------------------------------------
    /// Puts every bound transform back in its bind pose and resolves the clip paths again at the next evaluation.
    void Rebind();
    /// Advances every layer by `deltaSeconds` of scaled time and writes the pose. Called by
    /// AnimationSystem once per frame; allocation-free once bound.
    void Step(float deltaSeconds);

    static void Describe(Fields<Animator>& f) {
        Behaviour::Describe(f);
        f.Field("controller", &Animator::controller_).Field("speed", &Animator::speed);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct StateRuntime {
        const AnimatorState* data = nullptr;
        int shortHash = 0;
        int fullHash = 0;
        float length = 1;
        bool loop = false;
        int speedParameter = -1;
        std::vector<int> trackBones;  // per clip track: index into bones_, -1 when its path is missing
    };
    struct LayerRuntime {
        std::string name;
        std::vector<StateRuntime> states;
        int defaultState = -1;
        float weight = 1;
        int current = -1;
        double currentTime = 0;  // normalized
        int next = -1;
        double nextTime = 0;
        double fadeDuration = 0;  // seconds
        double fadeElapsed = 0;
    };
    struct Bone {
        Ref<Transform> transform;
        Vector3 restPosition{0.0f};
        Quaternion restRotation{1, 0, 0, 0};
        Vector3 restEuler{0.0f};
    };

    void BindController();
    void BindSkeleton();
    void RestoreBindPose();
    void ResetStates();
    bool FindState(int stateHash, int layer, int& layerIndex, int& stateIndex) const;
    void WarnMissingState(const char* operation, std::string_view name, int stateHash, int layer) const;
    void StartCrossFade(int layerIndex, int stateIndex, float normalizedDuration, float offset);
    int ParameterIndex(int nameHash) const;
    float StateRate(const StateRuntime& state) const;
    AnimatorStateInfo Snapshot(const LayerRuntime& layer, int state, double normalizedTime) const;
    const LayerRuntime* LayerAt(int layer) const;

    void AdvanceLayer(LayerRuntime& layer, float deltaSeconds);
    void EvaluateLayer(const LayerRuntime& layer, float weight);
    void SampleState(const StateRuntime& state, double normalizedTime, Vector3* positions, Quaternion* rotations,
                     uint8_t* mask) const;
    void WritePose();

    std::shared_ptr<AnimatorController> controller_;
    const AnimatorController* boundController_ = nullptr;
    std::vector<LayerRuntime> layers_;
    std::vector<int> parameterHashes_;
    std::vector<std::string> parameterNames_;
    std::vector<float> parameterValues_;
    mutable std::vector<int> warnedParameters_;
    mutable bool warnedLayer_ = false;

    bool skeletonBound_ = false;
    std::vector<Bone> bones_;
    // Pose buffers, one entry per bone, sized when binding so that evaluation allocates nothing.
    std::vector<Vector3> pose_, posA_, posB_;
    std::vector<Quaternion> rot_, rotA_, rotB_;
    std::vector<uint8_t> maskA_, maskB_;
};

}  // namespace engine
