#include "Animation.h"

#include <algorithm>
#include <cmath>

#include "AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

float AnimationState::normalizedTime() const {
    const float len = length();
    return len > 0 ? time / len : 0.0f;
}

void Animation::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::Of(*this)) system->Add(*this);
    if (playAutomatically && clip_) Play();
}

void Animation::OnDisable() {
    if (AnimationSystem* system = engine().Get<AnimationSystem>()) system->Remove(*this);
    Stop();
}

// --- clips ------------------------------------------------------------------------------------

void Animation::EnsureStates() const {
    if (statesBuilt_) return;
    statesBuilt_ = true;
    if (clip_) Register(clip_, {});
    for (const auto& c : clips_)
        if (c) Register(c, {});
}

void Animation::Register(std::shared_ptr<AnimationClip> clip, std::string clipName) const {
    if (clipName.empty()) clipName = clip->clipName();
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name != clipName) continue;
        if (states_[i].clip != clip) {  // same name, new clip: the newer one wins
            states_[i].clip = std::move(clip);
            bindings_[i] = {};
        }
        return;
    }
    states_.push_back({std::move(clipName), std::move(clip)});
    bindings_.emplace_back();
}

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
    EnsureStates();
    clip_ = std::move(clip);
    if (clip_) Register(clip_, {});
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string clipName) {
    if (!clip) {
        Debug::LogWarning("Animation on \"{0}\": AddClip with no clip", name());
        return;
    }
    EnsureStates();
    clips_.push_back(clip);
    Register(std::move(clip), std::move(clipName));
}

int Animation::IndexOf(std::string_view clipName) const {
    EnsureStates();
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == clipName) return static_cast<int>(i);
    return -1;
}

AnimationState* Animation::GetState(std::string_view clipName) {
    const int i = IndexOf(clipName);
    return i >= 0 ? &states_[static_cast<size_t>(i)] : nullptr;
}

const AnimationState* Animation::GetState(std::string_view clipName) const {
    const int i = IndexOf(clipName);
    return i >= 0 ? &states_[static_cast<size_t>(i)] : nullptr;
}

float Animation::GetClipLength(std::string_view clipName) const {
    if (const AnimationState* s = GetState(clipName)) return s->length();
    Debug::LogWarning("Animation on \"{0}\": no clip named \"{1}\"", name(), clipName);
    return 0.0f;
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view clipName) const {
    const AnimationState* s = GetState(clipName);
    return s ? s->clip : nullptr;
}

int Animation::GetClipCount() const {
    EnsureStates();
    return static_cast<int>(states_.size());
}

// --- playback ---------------------------------------------------------------------------------

bool Animation::Play() {
    if (!clip_) {
        Debug::LogWarning("Animation on \"{0}\": Play without a default clip", name());
        return false;
    }
    EnsureStates();
    return Play(clip_->clipName());
}

bool Animation::Play(std::string_view clipName) {
    const int i = IndexOf(clipName);
    if (i < 0) {
        Debug::LogWarning("Animation on \"{0}\": no clip named \"{1}\"", name(), clipName);
        return false;
    }
    playing_ = i;
    states_[static_cast<size_t>(i)].time = 0;
    return true;
}

void Animation::Stop() { playing_ = -1; }

bool Animation::IsPlaying(std::string_view clipName) const {
    return playing_ >= 0 && states_[static_cast<size_t>(playing_)].name == clipName;
}

void Animation::Step(float deltaSeconds) {
    if (playing_ < 0) return;
    const size_t i = static_cast<size_t>(playing_);
    AnimationState& s = states_[i];
    s.time += deltaSeconds * s.speed;
    const float len = s.length();
    if (s.loop() && len > 0) {
        Sample(i, s.time - std::floor(s.time / len) * len);
        return;
    }
    Sample(i, std::clamp(s.time, 0.0f, len));
    if (s.time >= len || s.time < 0) playing_ = -1;  // a clip that does not loop holds its end pose
}

void Animation::Bind(size_t state) {
    Binding& b = bindings_[state];
    b.bound = true;
    b.targets.clear();
    const AnimationClip& clip = *states_[state].clip;
    Transform* self = transform();
    for (const ClipTrack& track : clip.tracks()) {
        Transform* t = track.path.empty() ? self : self->Find(track.path);
        if (!t)
            Debug::LogWarning(
                "Animation on \"{0}\": clip \"{1}\" animates \"{2}\", which is not below this object; "
                "that part is skipped",
                name(), states_[state].name, track.path);
        b.targets.emplace_back(t);
    }
}

void Animation::Sample(size_t state, float time) {
    if (!bindings_[state].bound) Bind(state);
    const AnimationClip& clip = *states_[state].clip;
    const std::vector<ClipTrack>& tracks = clip.tracks();
    const std::vector<Ref<Transform>>& targets = bindings_[state].targets;
    for (size_t k = 0; k < tracks.size() && k < targets.size(); ++k) {
        Transform* t = targets[k].get();
        if (!t) continue;
        const ClipTrack& track = tracks[k];
        Vector3 p = t->localPosition();
        if (clip.SamplePosition(track, time, p)) t->SetLocalPosition(p);
        if (!track.hasRotation) continue;
        Quaternion q = t->localRotation();
        const bool partialEuler =
            !track.usesQuaternion && (track.euler[0] < 0 || track.euler[1] < 0 || track.euler[2] < 0);
        const Vector3 base = partialEuler ? Quat::EulerAngles(q) : Vector3(0.0f);
        if (clip.SampleRotation(track, time, base, q)) t->SetLocalRotation(q);
    }
}

}  // namespace engine
