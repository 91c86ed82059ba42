/*
 * Mixes the registered voices into a float stereo stream that SDL pulls from its own thread, or
 * moves them on silently when no device is open. With a device, Callback passes SDL's buffer to
 * MixInto, which has Step add each voice; without one, Input drives Advance once per call and Step
 * only moves positions. The voice list is shared with the callback, so changes to it and to gains
 * are made under Lock.
 */
#include "AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "AudioFormat.h"
#include "AudioMixer.h"
#include "AudioVoice.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Plays up to `frames` of `voice`, adding into `out` when given, and moves it on. A looping voice
// wraps to its start; any other stops at its end with its position back at 0.
void Step(AudioVoice& voice, int64_t frames, float* out) {
    // A voice without samples is stopped here, which also keeps the modulo below from dividing by
    // zero.
    if (voice.frameCount <= 0 || !voice.samples) voice.playing = false;
    if (!voice.playing) return;
    if (!out && voice.loop) {  // silent simulation: no need to walk every lap
        // With 100 frames, position 90 and 250 to go, 340 % 100 leaves the voice at 40.
        voice.position = (voice.position + frames) % voice.frameCount;
        return;
    }
    while (frames > 0 && voice.playing) {
        const int64_t n = std::min(voice.frameCount - voice.position, frames);
        if (out) {
            const int16_t* src = voice.samples + voice.position * voice.channels;
            // Folds the scaling from 16-bit samples to the +-1 range into the gain, so each sample
            // costs one multiplication.
            const float g = voice.gain / AudioFormat::kSampleFullScale;
            for (int64_t i = 0; i < n; ++i) {
                const float left = static_cast<float>(src[i * voice.channels]) * g;
                const float right = voice.channels == 2 ? static_cast<float>(src[i * 2 + 1]) * g : left;
                out[i * 2] += left;
                out[i * 2 + 1] += right;
            }
            // Moves past the frames just written, so a looping voice continues its next lap right
            // behind them.
            out += n * AudioFormat::kOutputChannels;
        }
        voice.position += n;
        frames -= n;
        if (voice.position >= voice.frameCount) {
            voice.position = 0;
            voice.playing = voice.loop;
        }
    }
}

}  // namespace

// Can return null after logging, so callers must check the result.
AudioDevice* AudioDevice::Of(const Component& source) {
    if (auto* device = source.engine().Get<AudioDevice>()) return device;
    Debug::LogError("AudioSource on \"{0}\" is silent: this engine has no AudioDevice (Engine::Add<AudioDevice>)",
                    source.name());
    return nullptr;
}

// The callback uses this object and its voice list, so the device has to be closed before they go
// away.
AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(const AudioDeviceSettings& settings) {
    if (isOpen()) return true;
    if (settings.driver.empty())
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // back to $SDL_AUDIODRIVER or SDL's order
    else
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, settings.driver.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WarnSilent(SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AudioFormat::kFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = AudioFormat::kOutputChannels;
    // Keeps odd requests within bounds: 20 becomes 64 and 10000 becomes 8192.
    want.samples = static_cast<Uint16>(std::clamp(settings.bufferFrames, 64, 8192));
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    // No allowed changes: SDL converts our float stereo to whatever the hardware takes.
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        WarnSilent(SDL_GetError());
        // Undoes the successful init above, since Close does nothing when no device was opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    deviceId_ = id;
    pendingFrames_ = 0;
    // SDL opens devices paused, so the callback starts only here, after the id is stored.
    SDL_PauseAudioDevice(id, 0);
    Debug::Log("audio: playing through \"{0}\" at {1} Hz", SDL_GetCurrentAudioDriver(), have.freq);
    return true;
}

void AudioDevice::Close() {
    if (!isOpen()) return;
    SDL_CloseAudioDevice(deviceId_);  // waits for a running callback
    deviceId_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::WarnSilent(const char* reason) {
    if (warnedSilent_) return;
    warnedSilent_ = true;
    Debug::LogWarning("audio: no sound device could be opened ({0}); running without sound", reason);
}

void AudioDevice::Advance(double seconds) {
    // With an open device the callback already moves the voices, and advancing them here too would
    // count time twice. The negated test also rejects NaN.
    if (isOpen() || !(seconds > 0)) return;
    pendingFrames_ += seconds * AudioFormat::kFrequency;
    const double whole = std::floor(pendingFrames_);
    // Carries the fraction over: at 800.4 frames per call, the steps are 800, 800 and 801.
    pendingFrames_ -= whole;
    for (AudioVoice* v : voices_) Step(*v, static_cast<int64_t>(whole), nullptr);
}

void AudioDevice::MixInto(float* stereoOut, int frames) {
    // Step adds to the buffer, so it must start at zero.
    std::fill(stereoOut, stereoOut + static_cast<size_t>(frames) * AudioFormat::kOutputChannels, 0.0f);
    for (AudioVoice* v : voices_) Step(*v, frames, stereoOut);
    // Clamped only after all voices are summed: 0.8 + 0.7 becomes 1.0, while voices of opposite
    // sign can still cancel.
    for (int i = 0; i < frames * AudioFormat::kOutputChannels; ++i)
        stereoOut[i] = std::clamp(stereoOut[i], -1.0f, 1.0f);
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    // SDL holds the device lock around this call, so Lock on the main thread excludes it.
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioFormat::kOutputChannels);
    static_cast<AudioDevice*>(self)->MixInto(reinterpret_cast<float*>(stream), frames);
}

void AudioDevice::Register(AudioVoice& voice) {
    Lock lock(*this);
    // A voice listed twice would be mixed twice and move at double speed. Only its address is
    // kept, so it must be unregistered before it is destroyed.
    if (std::find(voices_.begin(), voices_.end(), &voice) == voices_.end()) voices_.push_back(&voice);
}

void AudioDevice::Unregister(AudioVoice& voice) {
    Lock lock(*this);
    std::erase(voices_, &voice);
}

float AudioDevice::TargetGain(const AudioVoice& voice) {
    // Volume 0.5 in a group at 0.5 gives 0.25; without a mixer it stays 0.5.
    return voice.volume * (voice.mixer ? voice.mixer->GroupGain(voice.group) : 1.0f);
}

void AudioDevice::RefreshGains(const AudioMixer& mixer) {
    Lock lock(*this);
    for (AudioVoice* v : voices_)
        if (v->mixer == &mixer) v->gain = TargetGain(*v);
}

void AudioDevice::Input() { Advance(Time::unscaledDeltaTime()); }

// Keeps its own copy of the id, so the destructor unlocks exactly what was locked; 0 means no
// device and no locking.
AudioDevice::Lock::Lock(AudioDevice& device) : deviceId_(device.deviceId_) {
    if (deviceId_) SDL_LockAudioDevice(deviceId_);
}

AudioDevice::Lock::Lock(const AudioDevice* device) : deviceId_(device ? device->deviceId_ : 0) {
    if (deviceId_) SDL_LockAudioDevice(deviceId_);
}

AudioDevice::Lock::~Lock() {
    if (deviceId_) SDL_UnlockAudioDevice(deviceId_);
}

}  // namespace engine
