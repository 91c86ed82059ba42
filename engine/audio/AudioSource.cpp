#include "AudioSource.h"

#include <algorithm>
#include <cmath>

#include "AudioDevice.h"
#include "AudioFormat.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() { LeaveDevice(); }

void AudioSource::Describe(Fields<AudioSource>& fields) {
    Behaviour::Describe(fields);
    fields.Field("clip", &AudioSource::clip_)
        .Field("loop", &AudioSource::loop_)
        .Field("volume", &AudioSource::volume_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Field("outputMixer", &AudioSource::outputMixer_)
        .Field("outputGroup", &AudioSource::outputGroup_);
}

void AudioSource::Awake() {
    // The voice joins the mix of this engine's device for the source's life; an inert prefab
    // template never gets here and never holds a voice in the mix.
    device_ = AudioDevice::Of(*this);
    if (device_) device_->Register(voice_);
    SyncVoice();
}

void AudioSource::OnDestroy() { LeaveDevice(); }

void AudioSource::LeaveDevice() {
    if (!device_) return;
    device_->Unregister(voice_);
    device_ = nullptr;
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    SyncVoice();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    AudioDevice::Lock lock(device_);
    voice_.loop = loop;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    AudioDevice::Lock lock(device_);
    voice_.volume = volume_;
    voice_.gain = AudioDevice::TargetGain(voice_);
}

bool AudioSource::SetOutput(std::shared_ptr<AudioMixer> mixer, std::string_view groupName) {
    outputMixer_ = std::move(mixer);
    outputGroup_ = outputMixer_ ? std::string(groupName) : std::string();
    SyncVoice();
    return !outputMixer_ || voice_.group >= 0;
}

int AudioSource::ResolveGroup() const {
    if (!outputMixer_) return -1;
    const int group = outputMixer_->FindGroup(outputGroup_);
    if (group < 0)
        Debug::LogWarning("AudioSource on \"{0}\": mixer \"{1}\" has no group \"{2}\"; it plays without a group",
                          name(), outputMixer_->path, outputGroup_);
    return group;
}

void AudioSource::SyncVoice() {
    const int group = ResolveGroup();
    volume_ = std::isnan(volume_) ? 0.0f : std::clamp(volume_, 0.0f, 1.0f);
    AudioDevice::Lock lock(device_);
    const int16_t* samples = clip_ ? clip_->samples().data() : nullptr;
    if (samples != voice_.samples) {  // another clip: whatever played stops
        voice_.playing = false;
        voice_.position = 0;
    }
    voice_.samples = samples;
    voice_.frameCount = clip_ ? clip_->frames() : 0;
    voice_.channels = clip_ ? clip_->channels() : 1;
    voice_.loop = loop_;
    voice_.volume = volume_;
    voice_.mixer = outputMixer_.get();
    voice_.group = group;
    voice_.gain = AudioDevice::TargetGain(voice_);
}

void AudioSource::Play() {
    if (!IsLive()) {
        Debug::LogWarning("AudioSource on \"{0}\" cannot play while disabled or inactive", name());
        return;
    }
    if (!clip_) {
        Debug::LogWarning("AudioSource on \"{0}\" has no clip to play", name());
        return;
    }
    AudioDevice::Lock lock(device_);
    voice_.position = 0;
    voice_.playing = true;
}

void AudioSource::Stop() {
    AudioDevice::Lock lock(device_);
    voice_.playing = false;
    voice_.position = 0;
}

bool AudioSource::isPlaying() const {
    AudioDevice::Lock lock(device_);
    return voice_.playing;
}

float AudioSource::time() const {
    AudioDevice::Lock lock(device_);
    return static_cast<float>(voice_.position) / static_cast<float>(AudioFormat::kFrequency);
}

float AudioSource::effectiveGain() const {
    AudioDevice::Lock lock(device_);
    return voice_.gain;
}

}  // namespace engine
