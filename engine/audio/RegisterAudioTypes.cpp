#include "RegisterAudioTypes.h"

#include "AudioClip.h"
#include "AudioMixer.h"
#include "AudioSource.h"
#include "engine/assets/Resources.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() {
    TypeRegistry::Get().RegisterComponent<AudioSource>("AudioSource");
    Resources::RegisterLoader<AudioClip>({".wav", ".ogg"}, [](const std::string& full, const std::string&) {
        return std::static_pointer_cast<Asset>(AudioClip::LoadFile(full));
    });
    Resources::RegisterLoader<AudioMixer>({".json"}, [](const std::string& full, const std::string&) {
        return std::static_pointer_cast<Asset>(AudioMixer::LoadFile(full));
    });
}

}  // namespace engine
