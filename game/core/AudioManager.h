#pragma once
// Plays the game's five kinds of sound and mutes music and effects through the mixer.

#include <memory>
#include <string>
#include <vector>

#include "AudioConfig.h"
#include "AudioType.h"
#include "BaseSingleton.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Fields.h"

namespace game {

/// Scene singleton. The sound table and the mixer come from the scene file; mute state itself
/// lives in the save record and reaches here through the two Control calls.
class AudioManager : public BaseSingleton<AudioManager> {
public:
    /// The mixer whose exposed volume parameters are driven (scene-set).
    std::shared_ptr<engine::AudioMixer> audioMixer;
    /// Parameter value that silences a group, decibels.
    float MuteVolume = -80;
    /// Parameter value for normal loudness, decibels (scene-set).
    float NormalVolume = 0;
    /// Exposed parameter of the music group (scene-set).
    std::string bgmParameter;
    /// Exposed parameter of the effects group (scene-set).
    std::string effectParameter;
    /// Sound table, searched in order (scene-set).
    std::vector<AudioConfig> audioConfigList;

    /// Plays the first entry of `audioType` with a clip chosen at random, restarting its source.
    /// No entry: nothing happens.
    void PlayAudio(AudioType audioType);
    /// Stops the first entry's source if it is playing.
    void StopAudio(AudioType audioType);
    /// Music parameter to MuteVolume when `isMute`, else to NormalVolume.
    void ControlBGMAudioMixer(bool isMute);
    /// Effects parameter to MuteVolume when `isMute`, else to NormalVolume.
    void ControlEffectAudioMixer(bool isMute);

    static void Describe(engine::Fields<AudioManager>& f);

private:
    AudioConfig* FindConfig(AudioType audioType);
    void SetMixerVolume(const std::string& parameter, bool isMute);
};

}  // namespace game
