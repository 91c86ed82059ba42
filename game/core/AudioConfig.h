#pragma once
// One entry of the sound table: a kind, its candidate clips and the source that plays them.

#include <memory>
#include <vector>

#include "AudioType.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace game {

/// Scene data inside AudioManager::audioConfigList.
struct AudioConfig {
    AudioType audioType = AudioType::BGM;
    /// Candidates; one is chosen at random per play. Resource paths in the scene file.
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    /// The source that plays this kind (an object path in the scene file).
    engine::Ref<engine::AudioSource> source;

    static void Describe(engine::Fields<AudioConfig>& f) {
        f.Field("audioType", &AudioConfig::audioType)
            .Field("clips", &AudioConfig::clips)
            .Field("source", &AudioConfig::source);
    }
};

}  // namespace game
