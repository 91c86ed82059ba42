#include "AudioManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace game {

void AudioManager::Describe(engine::Fields<AudioManager>& f) {
    Behaviour::Describe(f);
    f.Field("audioMixer", &AudioManager::audioMixer)
        .Field("MuteVolume", &AudioManager::MuteVolume)
        .Field("NormalVolume", &AudioManager::NormalVolume)
        .Field("bgmParameter", &AudioManager::bgmParameter)
        .Field("effectParameter", &AudioManager::effectParameter)
        .Field("audioConfigList", &AudioManager::audioConfigList);
}

void AudioManager::PlayAudio(AudioType audioType) {
    AudioConfig* config = FindConfig(audioType);
    if (!config) return;
    if (config->clips.empty()) {
        engine::Debug::LogWarning("音效配置 {0} 没有音频片段，请在场景的 audioConfigList 中添加",
                                  static_cast<int>(audioType));
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(config->clips.size()));
    engine::AudioSource* source = config->source.get();
    if (!source) return;
    source->SetClip(config->clips[static_cast<size_t>(index)]);
    if (source->isPlaying()) source->Stop();
    source->Play();
}

void AudioManager::StopAudio(AudioType audioType) {
    AudioConfig* config = FindConfig(audioType);
    if (!config) return;
    engine::AudioSource* source = config->source.get();
    if (source && source->isPlaying()) source->Stop();
}

void AudioManager::ControlBGMAudioMixer(bool isMute) { SetMixerVolume(bgmParameter, isMute); }

void AudioManager::ControlEffectAudioMixer(bool isMute) { SetMixerVolume(effectParameter, isMute); }

AudioConfig* AudioManager::FindConfig(AudioType audioType) {
    for (AudioConfig& config : audioConfigList)
        if (config.audioType == audioType) return &config;
    return nullptr;
}

void AudioManager::SetMixerVolume(const std::string& parameter, bool isMute) {
    if (!audioMixer) {
        engine::Debug::LogWarning("AudioManager 没有设置 audioMixer，无法调节音量参数 {0}", parameter);
        return;
    }
    if (!audioMixer->SetFloat(parameter, isMute ? MuteVolume : NormalVolume))
        engine::Debug::LogWarning("混音器没有公开的参数 {0}，请检查 AudioManager 的参数名", parameter);
}

}  // namespace game
