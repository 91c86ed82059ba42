#pragma once
// Where the game keeps per-user files: the data folder (the preferences store) and the config
// folder (settings.json). Folders are created when asked for.

#include <filesystem>
#include <string>

namespace engine {

class Paths {
public:
    /// Names used for the per-user folders; the app sets them once at start-up.
    static void SetIdentity(std::string organisation, std::string application);
    /// A folder given on the command line (--data-dir) replaces the platform's data folder;
    /// an empty path restores the default.
    static void SetDataDirOverride(std::filesystem::path folder);

    /// The data folder, created if missing: the override, else SDL's per-user folder for the
    /// application ($XDG_DATA_HOME/<organisation>/<application>, XDG_DATA_HOME defaulting to
    /// ~/.local/share on Linux). Empty, with an error logged, when it cannot be found or created.
    static std::filesystem::path DataDir();
    /// The config folder, created if missing: $XDG_CONFIG_HOME/<app> when XDG_CONFIG_HOME is an
    /// absolute path, else ~/.config/<app>. Empty, with an error logged, on failure.
    static std::filesystem::path ConfigDir();
    /// The preferences database inside DataDir(); empty when DataDir() is.
    static std::filesystem::path PreferencesFile();

private:
    static std::filesystem::path Ensure(const std::filesystem::path& folder, const char* what);
    static std::filesystem::path HomeDir();

    static inline std::string organisation_ = "ObstacleRun";
    static inline std::string application_ = "ObstacleRun";
    static inline std::filesystem::path dataOverride_;
};

}  // namespace engine
