#pragma once
// The legacy Animation player: named clips played one at a time, for simple objects (a chest lid).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace engine {

/// Playback of one clip of an Animation. Reached through Animation::GetState; valid until a clip is added.
struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    /// Seconds into the clip (not wrapped for looping clips).
    float time = 0;
    /// Rate; 1 is the clip's own.
    float speed = 1;

    /// Seconds of one pass of the clip.
    float length() const { return clip ? clip->length() : 0.0f; }
    bool loop() const { return clip && clip->loop(); }
    /// time / length (0 for an empty clip).
    float normalizedTime() const;
};

/// Plays clips by name on the transforms below its object, writing only what the playing clip keys,
/// once per frame after Update and routines (AnimationSystem). A clip that does not loop holds its
/// last frame and stops; one that loops plays until stopped. A clip's name is its "name" field or the
/// last part of its resource path.
class Animation final : public Behaviour {
public:
    /// Plays the default clip from its start; false (logged) when there is none.
    bool Play();
    /// Plays the named clip from its start, also when it is already playing (it restarts); any other
    /// clip stops. False (logged) when there is no clip of that name.
    bool Play(std::string_view clipName);
    /// Stops playback; the pose stays as last written.
    void Stop();
    /// True while some clip plays.
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view clipName) const;

    /// The named clip's playback (length, time, speed), or null.
    AnimationState* GetState(std::string_view clipName);
    const AnimationState* GetState(std::string_view clipName) const;
    /// Length in seconds of the named clip; 0 (logged) when absent.
    float GetClipLength(std::string_view clipName) const;
    std::shared_ptr<AnimationClip> GetClip(std::string_view clipName) const;
    int GetClipCount() const;

    /// The clip Play() and playAutomatically use (designer field "clip"); also playable by name.
    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AnimationClip> clip);
    /// Adds a clip under `clipName` (empty: the clip's own name). A second clip of the same name replaces the first.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string clipName = {});

    /// Plays the default clip whenever the object is enabled (designer field "playAutomatically").
    bool playAutomatically = true;

    /// Advances the playing clip by `deltaSeconds` and writes its pose. Called by AnimationSystem once per frame.
    void Step(float deltaSeconds);

    static void Describe(Fields<Animation>& f) {
        Behaviour::Describe(f);
        f.Field("clip", &Animation::clip_).Field("clips", &Animation::clips_);
        f.Field("playAutomatically", &Animation::playAutomatically);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        bool bound = false;
        std::vector<Ref<Transform>> targets;  // per clip track
    };
    void EnsureStates() const;
    void Register(std::shared_ptr<AnimationClip> clip, std::string clipName) const;
    int IndexOf(std::string_view clipName) const;
    void Bind(size_t state);
    void Sample(size_t state, float time);

    std::shared_ptr<AnimationClip> clip_;
    std::vector<std::shared_ptr<AnimationClip>> clips_;
    mutable std::vector<AnimationState> states_;
    mutable std::vector<Binding> bindings_;
    mutable bool statesBuilt_ = false;
    int playing_ = -1;
};

}  // namespace engine
