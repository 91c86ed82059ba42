#pragma once
// Mixer asset: a tree of groups, each with a volume in decibels, and parameters exposed by name
// that drive a group's volume ("BGMVolume" -> Music). Loaded from JSON ("Audio/GameMixer").

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

/// Groups form a tree: a group's gain is its own times every ancestor's. Main thread only.
/// Shared through Resources; SetFloat changes the loaded instance, so every source routed to it follows.
class AudioMixer : public Asset {
public:
    struct Group {
        std::string name;
        int parent = -1;  ///< index of an earlier group, or -1 for a root
        float volumeDb = 0;
    };

    /// At or below this a group is silent (gain exactly 0).
    static constexpr float kSilentDb = -80.0f;
    /// Volumes are clamped to [kSilentDb, kMaxDb].
    static constexpr float kMaxDb = 20.0f;

    /// Linear gain of `db` decibels: 10^(db/20), and exactly 0 at or below -80.
    static float DecibelsToGain(float db);

    /// Reads the JSON description; null after logging (naming `sourceName`) when it is malformed.
    /// {"groups": [{"name": "Master", "volume": 0}, {"name": "Music", "parent": "Master"}],
    ///  "exposedParameters": {"BGMVolume": "Music"}}
    static std::shared_ptr<AudioMixer> Parse(std::string_view jsonText, const std::string& sourceName);
    /// Reads and parses the file at `fullPath`; null after logging.
    static std::shared_ptr<AudioMixer> LoadFile(const std::string& fullPath);

    /// Adds a group under `parent` (-1: a root; otherwise an existing index). Returns its index,
    /// or -1 when the name is taken or the parent does not exist.
    int AddGroup(std::string name, int parent = -1, float volumeDb = 0);
    /// Exposes `group`'s volume as the parameter `name`. False when the name is taken or the group unknown.
    bool ExposeParameter(std::string name, int group);

    /// Index of the group called `name`, or -1.
    int FindGroup(std::string_view name) const;
    int groupCount() const { return static_cast<int>(groups_.size()); }
    /// The group at `index` (0..groupCount-1).
    const Group& group(int index) const { return groups_[static_cast<size_t>(index)]; }
    /// Linear gain of `index` times its ancestors'; 1 for -1 (no group).
    float GroupGain(int index) const;

    /// Sets the exposed parameter `name` to `db` (clamped) and updates every playing source routed
    /// through this mixer. False, with nothing logged, when no parameter has that name.
    bool SetFloat(std::string_view name, float db);
    /// The exposed parameter's current value in decibels; false (value untouched) for an unknown name.
    bool GetFloat(std::string_view name, float& value) const;

private:
    /// The group driven by parameter `name`, or null.
    const Group* ParameterGroup(std::string_view name) const;

    std::vector<Group> groups_;
    std::vector<std::pair<std::string, int>> parameters_;  // name -> group index
};

}  // namespace engine
