#pragma once
// The static front game code uses for the preferences store (PlayerPrefs.SetString("GameData", ...)).
// It forwards to the store the app installed, or to a private in-memory store when none is.

#include <string>
#include <string_view>

namespace engine {

class PreferencesStore;

class PlayerPrefs {
public:
    /// Routes every call to `store` (not owned; the installer removes it with Install(nullptr)
    /// before destroying it). nullptr goes back to the private in-memory store.
    static void Install(PreferencesStore* store);
    /// The store calls go to now.
    static PreferencesStore& Current();

    /// The value under `key`, or `defaultValue` when there is none.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    /// Stores and commits at once; a failed write is logged by the store.
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    /// Writes are committed as they are made; Save only tidies the store's files.
    static void Save();

private:
    static inline PreferencesStore* installed_ = nullptr;
};

}  // namespace engine
