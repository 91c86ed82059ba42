// Animator: controller binding, parameters, state changes, time and pose evaluation.
//
// Sections: lifecycle and binding · parameters · states · snapshots and layers · evaluation

#include "Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <fmt/format.h>

#include "AnimationSystem.h"
#include "StateHash.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
constexpr uint8_t kPosition = 1;
constexpr uint8_t kRotation = 2;
// Accumulated frame times are summed in double; this absorbs the rounding of 1/60 steps.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

int Animator::StringToHash(std::string_view name) { return HashStateName(name); }

// --- lifecycle and binding --------------------------------------------------------------------

void Animator::OnEnable() {
    if (boundController_ != controller_.get())
        BindController();
    else
        ResetStates();
    if (AnimationSystem* system = AnimationSystem::Of(*this)) system->Add(*this);
}

void Animator::OnDisable() {
    if (AnimationSystem* system = engine().Get<AnimationSystem>()) system->Remove(*this);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    if (controller == controller_) return;
    RestoreBindPose();
    controller_ = std::move(controller);
    BindController();
}

void Animator::BindController() {
    boundController_ = controller_.get();
    layers_.clear();
    parameterHashes_.clear();
    parameterNames_.clear();
    parameterValues_.clear();
    skeletonBound_ = false;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters) {
        parameterHashes_.push_back(StringToHash(p.name));
        parameterNames_.push_back(p.name);
        parameterValues_.push_back(p.defaultValue);
    }
    const std::string& owner = name();
    for (size_t li = 0; li < controller_->layers.size(); ++li) {
        const AnimatorLayer& source = controller_->layers[li];
        LayerRuntime layer;
        layer.name = source.name;
        layer.weight = li == 0 ? 1.0f : std::clamp(source.weight, 0.0f, 1.0f);
        for (const AnimatorState& s : source.states) {
            StateRuntime state;
            state.data = &s;
            state.shortHash = StringToHash(s.name);
            state.fullHash = StringToHash(source.name + "." + s.name);
            const float clipLength = s.clip ? s.clip->length() : 0.0f;
            state.length = clipLength > 0 ? clipLength : 1.0f;
            state.loop = s.loop == StateLoop::Loop || (s.loop == StateLoop::FromClip && s.clip && s.clip->loop());
            if (!s.speedParameter.empty()) {
                state.speedParameter = ParameterIndex(StringToHash(s.speedParameter));
                if (state.speedParameter < 0)
                    Debug::LogError(
                        "Animator on \"{0}\": state \"{1}\" uses the speed parameter \"{2}\", which the "
                        "controller does not declare; add it to \"parameters\"",
                        owner, s.name, s.speedParameter);
            }
            for (const StateRuntime& other : layer.states)
                if (other.shortHash == state.shortHash)
                    Debug::LogWarning(
                        "Animator on \"{0}\": layer \"{1}\" has two states named \"{2}\"; the first is used", owner,
                        source.name, s.name);
            layer.states.push_back(std::move(state));
        }
        if (layer.states.empty())
            Debug::LogWarning("Animator on \"{0}\": layer \"{1}\" has no states", owner, source.name);
        layer.defaultState = layer.states.empty() ? -1 : 0;
        if (!source.defaultState.empty()) {
            const int hash = StringToHash(source.defaultState);
            auto it = std::find_if(layer.states.begin(), layer.states.end(),
                                   [hash](const StateRuntime& s) { return s.shortHash == hash; });
            if (it != layer.states.end())
                layer.defaultState = static_cast<int>(it - layer.states.begin());
            else
                Debug::LogError(
                    "Animator on \"{0}\": layer \"{1}\" names the default state \"{2}\", which it does not "
                    "have; starting in its first state",
                    owner, source.name, source.defaultState);
        }
        layers_.push_back(std::move(layer));
    }
    ResetStates();
}

void Animator::ResetStates() {
    for (LayerRuntime& layer : layers_) {
        layer.current = layer.defaultState;
        layer.currentTime = 0;
        layer.next = -1;
        layer.nextTime = layer.fadeDuration = layer.fadeElapsed = 0;
    }
}

void Animator::BindSkeleton() {
    bones_.clear();
    std::unordered_map<std::string, int> byPath;  // -1 marks a path already reported missing
    Transform* self = transform();
    for (LayerRuntime& layer : layers_) {
        for (StateRuntime& state : layer.states) {
            state.trackBones.clear();
            const AnimationClip* clip = state.data->clip.get();
            if (!clip) continue;
            for (const ClipTrack& track : clip->tracks()) {
                auto [it, added] = byPath.try_emplace(track.path, -1);
                if (added) {
                    Transform* t = track.path.empty() ? self : self->Find(track.path);
                    if (t) {
                        it->second = static_cast<int>(bones_.size());
                        Bone bone;
                        bone.transform = t;
                        bone.restPosition = t->localPosition();
                        bone.restRotation = t->localRotation();
                        bone.restEuler = Quat::EulerAngles(bone.restRotation);
                        bones_.push_back(bone);
                    } else {
                        Debug::LogWarning(
                            "Animator on \"{0}\": clip \"{1}\" animates \"{2}\", which is not below this "
                            "object; that part is skipped",
                            name(), clip->clipName(), track.path);
                    }
                }
                state.trackBones.push_back(it->second);
            }
        }
    }
    const size_t n = bones_.size();
    pose_.assign(n, Vector3(0.0f));
    posA_.assign(n, Vector3(0.0f));
    posB_.assign(n, Vector3(0.0f));
    rot_.assign(n, Quat::Identity());
    rotA_.assign(n, Quat::Identity());
    rotB_.assign(n, Quat::Identity());
    maskA_.assign(n, 0);
    maskB_.assign(n, 0);
    skeletonBound_ = true;
}

void Animator::RestoreBindPose() {
    if (!skeletonBound_) return;
    for (const Bone& bone : bones_) {
        if (Transform* t = bone.transform.get()) {
            t->SetLocalPosition(bone.restPosition);
            t->SetLocalRotation(bone.restRotation);
        }
    }
    skeletonBound_ = false;
}

void Animator::Rebind() { RestoreBindPose(); }

// --- parameters -------------------------------------------------------------------------------

int Animator::ParameterIndex(int nameHash) const {
    for (size_t i = 0; i < parameterHashes_.size(); ++i)
        if (parameterHashes_[i] == nameHash) return static_cast<int>(i);
    return -1;
}

bool Animator::HasParameter(int nameHash) const { return ParameterIndex(nameHash) >= 0; }

void Animator::SetFloat(std::string_view parameter, float value) {
    const int hash = StringToHash(parameter);
    if (ParameterIndex(hash) < 0 &&
        std::find(warnedParameters_.begin(), warnedParameters_.end(), hash) == warnedParameters_.end()) {
        warnedParameters_.push_back(hash);
        Debug::LogWarning("Animator on \"{0}\": no float parameter \"{1}\"", name(), parameter);
        return;
    }
    SetFloat(hash, value);
}

void Animator::SetFloat(int nameHash, float value) {
    const int i = ParameterIndex(nameHash);
    if (i >= 0) {
        parameterValues_[static_cast<size_t>(i)] = value;
        return;
    }
    if (std::find(warnedParameters_.begin(), warnedParameters_.end(), nameHash) == warnedParameters_.end()) {
        warnedParameters_.push_back(nameHash);
        Debug::LogWarning("Animator on \"{0}\": no float parameter with hash {1}", name(), nameHash);
    }
}

float Animator::GetFloat(std::string_view parameter) const { return GetFloat(StringToHash(parameter)); }

float Animator::GetFloat(int nameHash) const {
    const int i = ParameterIndex(nameHash);
    return i >= 0 ? parameterValues_[static_cast<size_t>(i)] : 0.0f;
}

// --- states -----------------------------------------------------------------------------------

bool Animator::FindState(int stateHash, int layer, int& layerIndex, int& stateIndex) const {
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? layerCount() - 1 : std::min(layer, layerCount() - 1);
    for (int li = first; li <= last; ++li) {
        const auto& states = layers_[static_cast<size_t>(li)].states;
        for (size_t si = 0; si < states.size(); ++si) {
            if (states[si].shortHash == stateHash || states[si].fullHash == stateHash) {
                layerIndex = li;
                stateIndex = static_cast<int>(si);
                return true;
            }
        }
    }
    return false;
}

void Animator::WarnMissingState(const char* operation, std::string_view stateName, int stateHash, int layer) const {
    if (!controller_) {
        Debug::LogWarning("Animator on \"{0}\": {1} without a controller", name(), operation);
        return;
    }
    const std::string what =
        stateName.empty() ? fmt::format("with hash {}", stateHash) : fmt::format("\"{}\"", stateName);
    if (layer < 0)
        Debug::LogWarning("Animator on \"{0}\": {1}: no state {2} on any layer", name(), operation, what);
    else
        Debug::LogWarning("Animator on \"{0}\": {1}: no state {2} on layer {3}", name(), operation, what, layer);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int li = 0, si = 0;
    if (!FindState(StringToHash(stateName), layer, li, si)) return WarnMissingState("Play", stateName, 0, layer);
    Play(layers_[static_cast<size_t>(li)].states[static_cast<size_t>(si)].shortHash, li, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    int li = 0, si = 0;
    if (!FindState(stateHash, layer, li, si)) return WarnMissingState("Play", {}, stateHash, layer);
    LayerRuntime& l = layers_[static_cast<size_t>(li)];
    l.current = si;
    l.currentTime = normalizedTime;
    l.next = -1;
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int li = 0, si = 0;
    if (!FindState(StringToHash(stateName), layer, li, si)) return WarnMissingState("CrossFade", stateName, 0, layer);
    StartCrossFade(li, si, normalizedTransitionDuration, normalizedTimeOffset);
}

void Animator::CrossFade(int stateHash, float normalizedTransitionDuration, int layer, float normalizedTimeOffset) {
    int li = 0, si = 0;
    if (!FindState(stateHash, layer, li, si)) return WarnMissingState("CrossFade", {}, stateHash, layer);
    StartCrossFade(li, si, normalizedTransitionDuration, normalizedTimeOffset);
}

void Animator::StartCrossFade(int layerIndex, int stateIndex, float normalizedDuration, float offset) {
    LayerRuntime& l = layers_[static_cast<size_t>(layerIndex)];
    if (l.next == stateIndex) return;
    if (l.next < 0 && l.current == stateIndex) return;
    if (l.next >= 0) {  // interrupted: continue from the state that was fading in
        l.current = l.next;
        l.currentTime = l.nextTime;
        l.next = -1;
    }
    const double duration = l.current >= 0 ? double(normalizedDuration) * l.states[size_t(l.current)].length : 0.0;
    if (duration <= 0 || l.current == stateIndex) {
        l.current = stateIndex;
        l.currentTime = offset;
        return;
    }
    l.next = stateIndex;
    l.nextTime = offset;
    l.fadeDuration = duration;
    l.fadeElapsed = 0;
}

// --- snapshots and layers ---------------------------------------------------------------------

const Animator::LayerRuntime* Animator::LayerAt(int layer) const {
    if (layer >= 0 && layer < layerCount()) return &layers_[static_cast<size_t>(layer)];
    if (controller_ && !warnedLayer_) {
        warnedLayer_ = true;
        Debug::LogWarning("Animator on \"{0}\": no layer {1} (the controller has {2})", name(), layer, layerCount());
    }
    return nullptr;
}

float Animator::StateRate(const StateRuntime& state) const {
    const float parameter =
        state.speedParameter >= 0 ? parameterValues_[static_cast<size_t>(state.speedParameter)] : 1.0f;
    return state.data->speed * parameter * speed;
}

AnimatorStateInfo Animator::Snapshot(const LayerRuntime& layer, int state, double normalizedTime) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const StateRuntime& s = layer.states[static_cast<size_t>(state)];
    info.shortNameHash = s.shortHash;
    info.fullPathHash = s.fullHash;
    info.normalizedTime = static_cast<float>(normalizedTime);
    info.length = s.length;
    info.speed = StateRate(s);
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const LayerRuntime* l = LayerAt(layer);
    return l ? Snapshot(*l, l->current, l->currentTime) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const LayerRuntime* l = LayerAt(layer);
    return l ? Snapshot(*l, l->next, l->nextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    const LayerRuntime* l = LayerAt(layer);
    return l && l->next >= 0;
}

bool Animator::HasState(int layer, int stateHash) const {
    int li = 0, si = 0;
    return layer >= 0 && layer < layerCount() && FindState(stateHash, layer, li, si);
}

std::string Animator::GetLayerName(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<size_t>(layer)].name : std::string();
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == layerName) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer == 0) return 1.0f;
    const LayerRuntime* l = LayerAt(layer);
    return l ? l->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer == 0) return;  // the base layer always plays at full weight
    if (LayerAt(layer)) layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// --- evaluation -------------------------------------------------------------------------------

void Animator::Step(float deltaSeconds) {
    if (!controller_ || layers_.empty()) return;
    if (!skeletonBound_) BindSkeleton();
    for (LayerRuntime& layer : layers_) AdvanceLayer(layer, deltaSeconds);
    for (size_t i = 0; i < bones_.size(); ++i) {
        pose_[i] = bones_[i].restPosition;
        rot_[i] = bones_[i].restRotation;
    }
    for (size_t li = 0; li < layers_.size(); ++li) EvaluateLayer(layers_[li], li == 0 ? 1.0f : layers_[li].weight);
    WritePose();
}

void Animator::AdvanceLayer(LayerRuntime& layer, float deltaSeconds) {
    if (layer.current < 0) return;
    const StateRuntime& current = layer.states[static_cast<size_t>(layer.current)];
    layer.currentTime += double(deltaSeconds) * StateRate(current) / current.length;
    if (layer.next < 0) return;
    const StateRuntime& next = layer.states[static_cast<size_t>(layer.next)];
    layer.nextTime += double(deltaSeconds) * StateRate(next) / next.length;
    // The fade runs on the animator's clock, not the states' rates, so a paused state still hands over.
    layer.fadeElapsed += double(deltaSeconds) * std::fabs(speed);
    if (layer.fadeElapsed + kTimeEpsilon >= layer.fadeDuration) {
        layer.current = layer.next;
        layer.currentTime = layer.nextTime;
        layer.next = -1;
    }
}

void Animator::SampleState(const StateRuntime& state, double normalizedTime, Vector3* positions, Quaternion* rotations,
                           uint8_t* mask) const {
    const AnimationClip* clip = state.data->clip.get();
    if (!clip) return;
    const double pass = state.loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0, 1.0);
    const float time = static_cast<float>(pass * clip->length());
    const std::vector<ClipTrack>& tracks = clip->tracks();
    for (size_t i = 0; i < tracks.size() && i < state.trackBones.size(); ++i) {
        const int b = state.trackBones[i];
        if (b < 0) continue;
        const Bone& bone = bones_[static_cast<size_t>(b)];
        positions[b] = bone.restPosition;
        if (clip->SamplePosition(tracks[i], time, positions[b])) mask[b] |= kPosition;
        rotations[b] = bone.restRotation;
        if (clip->SampleRotation(tracks[i], time, bone.restEuler, rotations[b])) mask[b] |= kRotation;
    }
}

// Override blending: what the layer's playing states key replaces (by the layer weight) what the layers
// below produced; during a fade a part keyed by only one side blends against the value from below.
void Animator::EvaluateLayer(const LayerRuntime& layer, float weight) {
    const size_t n = bones_.size();
    if (layer.current < 0 || weight <= 0 || n == 0) return;  // no bound parts: nothing to pose
    std::memset(maskA_.data(), 0, n);
    SampleState(layer.states[static_cast<size_t>(layer.current)], layer.currentTime, posA_.data(), rotA_.data(),
                maskA_.data());
    float fade = 0;
    if (layer.next >= 0) {
        std::memset(maskB_.data(), 0, n);
        SampleState(layer.states[static_cast<size_t>(layer.next)], layer.nextTime, posB_.data(), rotB_.data(),
                    maskB_.data());
        fade = static_cast<float>(std::clamp(layer.fadeElapsed / layer.fadeDuration, 0.0, 1.0));
    }
    for (size_t b = 0; b < n; ++b) {
        const uint8_t a = maskA_[b];
        const uint8_t m = layer.next >= 0 ? static_cast<uint8_t>(a | maskB_[b]) : a;
        if (m & kPosition) {
            Vector3 p = (a & kPosition) ? posA_[b] : pose_[b];
            if (layer.next >= 0) p = Lerp(p, (maskB_[b] & kPosition) ? posB_[b] : pose_[b], fade);
            pose_[b] = weight >= 1 ? p : Lerp(pose_[b], p, weight);
        }
        if (m & kRotation) {
            Quaternion q = (a & kRotation) ? rotA_[b] : rot_[b];
            if (layer.next >= 0) q = Quat::Slerp(q, (maskB_[b] & kRotation) ? rotB_[b] : rot_[b], fade);
            rot_[b] = weight >= 1 ? q : Quat::Slerp(rot_[b], q, weight);
        }
    }
}

void Animator::WritePose() {
    for (size_t b = 0; b < bones_.size(); ++b) {
        Transform* t = bones_[b].transform.get();
        if (!t) continue;  // destroyed since binding
        if (t->localPosition() != pose_[b]) t->SetLocalPosition(pose_[b]);
        if (t->localRotation() != rot_[b]) t->SetLocalRotation(rot_[b]);
    }
}

}  // namespace engine
