#pragma once
// The output device and the mixer of every playing source. Without a device the same voices run
// as a timed simulation, so a clip still ends when it would have and isPlaying reads the same.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class AudioMixer;
class Component;
struct AudioVoice;

/// How to open the device. Empty `driver`: SDL's choice (or $SDL_AUDIODRIVER, e.g. "dummy", "disk").
struct AudioDeviceSettings {
    std::string driver;
    /// Frames per device buffer; smaller is lower latency.
    int bufferFrames = 1024;
};

/// Made by the app or a test fixture with `engine.Add<AudioDevice>()` and owned by that engine,
/// which closes it at teardown. Closed (silent) until Open succeeds; while closed it advances the
/// silent simulation by each frame's unscaled time. Voices are mixed on SDL's audio thread; the
/// main thread edits them only inside a Lock.
class AudioDevice final : public EngineSystem {
public:
    AudioDevice() = default;
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The device of `source`'s engine; logs an error naming the object and returns null when that
    /// engine has none.
    static AudioDevice* Of(const Component& source);

    /// Opens the default output at 48 kHz float stereo. When no device can be opened, logs one
    /// warning (once per device) and stays silent; returns whether sound is playing for real.
    bool Open(const AudioDeviceSettings& settings = {});
    /// Stops the output; playing voices carry on in the silent simulation.
    void Close();
    /// True while a real (or dummy/disk) device pulls the mix.
    bool isOpen() const { return deviceId_ != 0; }

    /// Silent simulation: moves every playing voice on by `seconds` (ignored while a device is open,
    /// which keeps its own time). Called by the engine each frame; tests may call it directly.
    void Advance(double seconds);
    /// Mixes `frames` stereo frames of every playing voice into `stereoOut` (overwritten) and moves
    /// the voices on. The device thread calls it; tests call it while the device is closed.
    void MixInto(float* stereoOut, int frames);

    /// Adds a voice to the mix for its owner's lifetime. The voice must outlive its registration.
    void Register(AudioVoice& voice);
    void Unregister(AudioVoice& voice);
    /// Recomputes the gain of every voice routed through `mixer`, after a group volume changed.
    void RefreshGains(const AudioMixer& mixer);
    /// The gain a voice should have: its volume times its output group chain.
    static float TargetGain(const AudioVoice& voice);

    /// Keeps the device thread out while the main thread changes voices. No-op when closed.
    class Lock {
    public:
        explicit Lock(AudioDevice& device);
        /// No-op for null (a source without a device).
        explicit Lock(const AudioDevice* device);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        uint32_t deviceId_;
    };

    /// Engine hook: advances the silent simulation by the frame's unscaled time.
    void Input() override;
    /// Teardown: the output stops (every source is already gone).
    void OnEngineShutdown() override { Close(); }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    void WarnSilent(const char* reason);

    uint32_t deviceId_ = 0;  // SDL_AudioDeviceID; 0 while closed
    bool warnedSilent_ = false;
    double pendingFrames_ = 0;  // fraction of a frame carried between Advance calls
    std::vector<AudioVoice*> voices_;
};

}  // namespace engine
