#pragma once
// The per-user settings file (settings.json in the config folder): a flat JSON object of values a
// player or tester may change without rebuilding (graphics quality, the advertisement stand-in's
// behaviour, the network-time address). Secrets never live here.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Fields.h"

namespace engine {

/// One object per engine, added by the app (`engine.Add<UserSettings>()`) so code reaches it through
/// the engine (`engine.Get<UserSettings>()`). Every getter takes the value to use when the key is missing or of the
/// wrong type; a wrong type is logged once per key, so a typo in the file never stops the game.
class UserSettings : public EngineSystem {
public:
    /// settings.json inside Paths::ConfigDir(); empty when that folder is unknown.
    static std::filesystem::path DefaultFile();

    /// Reads `file`. A missing file is no settings (not an error); a file that is not a JSON object
    /// is logged and ignored as a whole. Replaces what was loaded before. Returns false on a bad file.
    bool LoadFile(const std::filesystem::path& file);
    /// Same as LoadFile for a text already in memory (tests); `origin` names it in log lines.
    bool LoadText(std::string_view text, std::string_view origin);
    /// Sets one value in memory (test hooks, command-line overrides); never written to the file.
    void Set(std::string key, Json value);
    bool Has(std::string_view key) const;

    std::string GetString(std::string_view key, std::string_view fallback) const;
    int GetInt(std::string_view key, int fallback) const;
    double GetNumber(std::string_view key, double fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;
    /// An array of whole numbers; empty (logged once) when the value is no array or holds anything
    /// else, so a half-usable list is never taken for a whole one.
    std::vector<int> GetIntList(std::string_view key) const;

private:
    const Json* Find(std::string_view key, bool (Json::*is)() const noexcept, const char* expected) const;

    std::map<std::string, Json, std::less<>> values_;
    std::string origin_ = "settings";
    mutable std::map<std::string, bool, std::less<>> warned_;
};

}  // namespace engine
