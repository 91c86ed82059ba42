#include "PlayerPrefs.h"

#include "PreferencesStore.h"

namespace engine {

void PlayerPrefs::Install(PreferencesStore* store) { installed_ = store; }

PreferencesStore& PlayerPrefs::Current() {
    if (installed_ != nullptr) return *installed_;
    static PreferencesStore fallback;
    return fallback;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void PlayerPrefs::Save() { Current().Save(); }

}  // namespace engine
