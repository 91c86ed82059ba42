#pragma once
// Registration of the audio module's component and asset kinds.

namespace engine {

/// Once at start-up, after RegisterAssetLoaders: the "AudioSource" component for scene files,
/// and Resources loaders for clips (".wav", ".ogg") and mixers (".json", e.g. "Audio/GameMixer").
void RegisterAudioTypes();

}  // namespace engine
