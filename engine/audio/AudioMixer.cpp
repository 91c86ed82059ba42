#include "AudioMixer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "AudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Collects the first problem of a description; the file loads only when there is none.
struct ParseState {
    const std::string& source;
    bool failed = false;
    void Fail(const std::string& why) {
        if (!failed) Debug::LogError("{0}: bad mixer description: {1}", source, why);
        failed = true;
    }
};

void ReadGroup(const Json& entry, AudioMixer& mixer, ParseState& state) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
        return state.Fail("every group needs a \"name\" string");
    const std::string name = entry["name"].get<std::string>();
    int parent = -1;
    if (auto it = entry.find("parent"); it != entry.end() && !it->is_null()) {
        if (!it->is_string()) return state.Fail("group \"" + name + "\": \"parent\" must be a group name");
        parent = mixer.FindGroup(it->get<std::string>());
        if (parent < 0)
            return state.Fail("group \"" + name + "\": parent \"" + it->get<std::string>() +
                              "\" must be listed before it");
    }
    float volume = 0;
    if (auto it = entry.find("volume"); it != entry.end()) {
        if (!it->is_number()) return state.Fail("group \"" + name + "\": \"volume\" must be a number of decibels");
        volume = it->get<float>();
    }
    if (mixer.AddGroup(name, parent, volume) < 0) state.Fail("group \"" + name + "\" is listed twice");
}

void ReadParameters(const Json& params, AudioMixer& mixer, ParseState& state) {
    if (!params.is_object()) return state.Fail("\"exposedParameters\" must map parameter names to group names");
    for (const auto& [name, groupName] : params.items()) {
        if (!groupName.is_string()) return state.Fail("parameter \"" + name + "\" must name a group");
        const int group = mixer.FindGroup(groupName.get<std::string>());
        if (group < 0)
            return state.Fail("parameter \"" + name + "\" names no group \"" + groupName.get<std::string>() + "\"");
        if (!mixer.ExposeParameter(name, group)) return state.Fail("parameter \"" + name + "\" is listed twice");
    }
}

}  // namespace

float AudioMixer::DecibelsToGain(float db) {
    if (!(db > kSilentDb)) return 0.0f;  // also NaN
    return std::pow(10.0f, db / 20.0f);
}

std::shared_ptr<AudioMixer> AudioMixer::Parse(std::string_view jsonText, const std::string& sourceName) {
    ParseState state{sourceName};
    Json doc;
    std::string why;
    if (!ParseJsonText(jsonText, doc, why)) {
        state.Fail("not valid JSON (" + why + ")");
        return nullptr;
    }
    if (!doc.is_object()) {
        state.Fail("not a JSON object");
        return nullptr;
    }
    auto mixer = std::make_shared<AudioMixer>();
    const auto groups = doc.find("groups");
    if (groups == doc.end() || !groups->is_array() || groups->empty()) {
        state.Fail("\"groups\" must be a non-empty array");
        return nullptr;
    }
    for (const Json& entry : *groups) {
        ReadGroup(entry, *mixer, state);
        if (state.failed) return nullptr;
    }
    if (auto params = doc.find("exposedParameters"); params != doc.end()) ReadParameters(*params, *mixer, state);
    for (const auto& [key, value] : doc.items())
        if (key != "groups" && key != "exposedParameters") state.Fail("unknown key \"" + key + "\"");
    return state.failed ? nullptr : mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::LoadFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        Debug::LogError("{0}: cannot open the mixer description", fullPath);
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), fullPath);
}

int AudioMixer::AddGroup(std::string name, int parent, float volumeDb) {
    if (FindGroup(name) >= 0 || parent < -1 || parent >= groupCount()) return -1;
    groups_.push_back({std::move(name), parent, std::clamp(volumeDb, kSilentDb, kMaxDb)});
    return groupCount() - 1;
}

bool AudioMixer::ExposeParameter(std::string name, int group) {
    if (ParameterGroup(name) || group < 0 || group >= groupCount()) return false;
    parameters_.emplace_back(std::move(name), group);
    return true;
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

const AudioMixer::Group* AudioMixer::ParameterGroup(std::string_view name) const {
    for (const auto& [parameter, group] : parameters_)
        if (parameter == name) return &groups_[static_cast<size_t>(group)];
    return nullptr;
}

float AudioMixer::GroupGain(int index) const {
    float gain = 1.0f;
    // Parents always precede their children, so the walk ends.
    for (int g = index; g >= 0 && g < groupCount(); g = groups_[static_cast<size_t>(g)].parent)
        gain *= DecibelsToGain(groups_[static_cast<size_t>(g)].volumeDb);
    return gain;
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
    const Group* target = ParameterGroup(name);
    if (!target) return false;
    if (std::isnan(db)) {
        Debug::LogWarning("mixer parameter \"{0}\" was given NaN decibels; it keeps {1}", name, target->volumeDb);
        return false;
    }
    const_cast<Group*>(target)->volumeDb = std::clamp(db, kSilentDb, kMaxDb);
    // The playing voices are those of the engine that exists now; without one there are none.
    if (AudioDevice* device = Engine::Exists() ? Engine::Current().Get<AudioDevice>() : nullptr)
        device->RefreshGains(*this);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Group* target = ParameterGroup(name);
    if (!target) return false;
    value = target->volumeDb;
    return true;
}

}  // namespace engine
