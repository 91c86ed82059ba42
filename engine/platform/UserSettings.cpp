#include "UserSettings.h"

#include <fstream>
#include <limits>
#include <sstream>

#include "Paths.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"

namespace engine {

std::filesystem::path UserSettings::DefaultFile() {
    std::filesystem::path folder = Paths::ConfigDir();
    return folder.empty() ? folder : folder / "settings.json";
}

bool UserSettings::LoadFile(const std::filesystem::path& file) {
    values_.clear();
    warned_.clear();
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error)) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogWarning("settings: cannot read {0}; using the defaults", file.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file.string());
}

bool UserSettings::LoadText(std::string_view text, std::string_view origin) {
    values_.clear();
    warned_.clear();
    origin_ = std::string(origin);
    Json doc;
    std::string why;
    if (!ParseJsonText(text, doc, why)) {
        Debug::LogWarning("settings: {0} is not usable JSON ({1}); using the defaults", origin_, why);
        return false;
    }
    if (!doc.is_object()) {
        Debug::LogWarning("settings: {0} is not a JSON object (e.g. {{\"graphicsQuality\": \"low\"}}); using the defaults",
                          origin_);
        return false;
    }
    for (auto& [key, value] : doc.items()) values_[key] = value;
    return true;
}

void UserSettings::Set(std::string key, Json value) {
    warned_.erase(key);
    values_[std::move(key)] = std::move(value);
}

bool UserSettings::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

const Json* UserSettings::Find(std::string_view key, bool (Json::*is)() const noexcept, const char* expected) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if ((it->second.*is)()) return &it->second;
    if (!warned_.contains(key)) {
        warned_.emplace(std::string(key), true);
        Debug::LogWarning("settings: \"{0}\" in {1} should be {2}; using the default", std::string(key), origin_,
                          expected);
    }
    return nullptr;
}

std::string UserSettings::GetString(std::string_view key, std::string_view fallback) const {
    const Json* v = Find(key, &Json::is_string, "a text");
    return v ? v->get<std::string>() : std::string(fallback);
}

int UserSettings::GetInt(std::string_view key, int fallback) const {
    const Json* v = Find(key, &Json::is_number_integer, "a whole number");
    if (!v) return fallback;
    // Out-of-range numbers are as wrong as wrong types: never wrap them into some other value.
    if (v->is_number_unsigned()) {
        auto u = v->get<uint64_t>();
        return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : fallback;
    }
    auto s = v->get<int64_t>();
    if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(s);
}

double UserSettings::GetNumber(std::string_view key, double fallback) const {
    const Json* v = Find(key, &Json::is_number, "a number");
    return v ? v->get<double>() : fallback;
}

std::vector<int> UserSettings::GetIntList(std::string_view key) const {
    const Json* v = Find(key, &Json::is_array, "a list of whole numbers");
    std::vector<int> out;
    if (!v) return out;
    for (const Json& item : *v) {
        if (!item.is_number_integer() || item.get<int64_t>() < std::numeric_limits<int>::min() ||
            item.get<int64_t>() > std::numeric_limits<int>::max()) {
            Debug::LogWarning("settings: \"{0}\" in {1} should hold only whole numbers; using none", std::string(key),
                              origin_);
            return {};
        }
        out.push_back(static_cast<int>(item.get<int64_t>()));
    }
    return out;
}

bool UserSettings::GetBool(std::string_view key, bool fallback) const {
    const Json* v = Find(key, &Json::is_boolean, "true or false");
    return v ? v->get<bool>() : fallback;
}

}  // namespace engine
