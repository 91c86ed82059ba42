#pragma once
// A component that plays one clip at a time, through an optional mixer group.

#include <memory>
#include <string>
#include <string_view>

#include "AudioClip.h"
#include "AudioMixer.h"
#include "AudioVoice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace engine {

class AudioDevice;

/// Plays `clip` at `volume` x its output group's gain chain; the gain follows mixer parameter
/// changes while playing. Disabling the component or deactivating its object stops it.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    /// The clip Play starts. Setting a different clip stops the current playback.
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    /// Whether playback wraps to the start at the end; takes effect while playing.
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    /// Linear volume 0..1 (clamped); takes effect while playing.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    /// Starts playing when the component is enabled. Default false.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    /// Routes the output through `mixer`'s group named `groupName`. Returns false (after a
    /// warning) when the mixer has no such group; the source then plays without a group.
    /// A null mixer removes the routing.
    bool SetOutput(std::shared_ptr<AudioMixer> mixer, std::string_view groupName);
    const std::shared_ptr<AudioMixer>& outputMixer() const { return outputMixer_; }
    const std::string& outputGroup() const { return outputGroup_; }

    /// Starts `clip` from its beginning, restarting it if it is already playing. Logs a warning
    /// and does nothing without a clip or while the component is disabled or its object inactive.
    void Play();
    /// Stops playback and rewinds.
    void Stop();
    /// True from Play until Stop, or until a non-looping clip has played to its end.
    bool isPlaying() const;
    /// Playback position in seconds.
    float time() const;
    /// The linear gain the mixer applies now: volume x output group chain.
    float effectiveGain() const;

    /// Designer-set fields: clip, loop, volume, playOnAwake, outputMixer (resource path) and
    /// outputGroup (group name in that mixer).
    static void Describe(Fields<AudioSource>& fields);

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Copies the fields into the voice (after a scene load or Instantiate wrote them directly).
    void SyncVoice();
    void LeaveDevice();
    /// Finds outputGroup_ in outputMixer_; -1 (after a warning) when it is not there.
    int ResolveGroup() const;

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool playOnAwake_ = false;
    std::shared_ptr<AudioMixer> outputMixer_;
    std::string outputGroup_;
    AudioVoice voice_;
    AudioDevice* device_ = nullptr;  // the engine's device the voice is registered with (from Awake)
};

}  // namespace engine
