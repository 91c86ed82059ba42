#include "Paths.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

void Paths::SetIdentity(std::string organisation, std::string application) {
    organisation_ = std::move(organisation);
    application_ = std::move(application);
}

void Paths::SetDataDirOverride(std::filesystem::path folder) { dataOverride_ = std::move(folder); }

std::filesystem::path Paths::DataDir() {
    if (!dataOverride_.empty()) return Ensure(dataOverride_, "data folder");
    // SDL creates the folder itself and needs no SDL_Init for this call.
    char* pref = SDL_GetPrefPath(organisation_.c_str(), application_.c_str());
    if (pref == nullptr) {
        Debug::LogError("Paths: no per-user data folder for '{0}' ({1}); start the game with --data-dir FOLDER",
                        application_, SDL_GetError());
        return {};
    }
    std::filesystem::path folder(pref);
    SDL_free(pref);
    // SDL ends the path with a separator; callers join file names onto a plain folder path.
    if (!folder.has_filename()) folder = folder.parent_path();
    return Ensure(folder, "data folder");
}

std::filesystem::path Paths::ConfigDir() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // The XDG rules say a relative value is invalid and is ignored.
    if (xdg != nullptr && xdg[0] == '/') return Ensure(std::filesystem::path(xdg) / application_, "config folder");
    std::filesystem::path home = HomeDir();
    if (home.empty()) {
        Debug::LogError("Paths: neither XDG_CONFIG_HOME nor a home folder is known; set XDG_CONFIG_HOME");
        return {};
    }
    return Ensure(home / ".config" / application_, "config folder");
}

std::filesystem::path Paths::PreferencesFile() {
    std::filesystem::path folder = DataDir();
    return folder.empty() ? folder : folder / "preferences.db";
}

std::filesystem::path Paths::Ensure(const std::filesystem::path& folder, const char* what) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        Debug::LogError("Paths: cannot create the {0} '{1}': {2}", what, folder.string(),
                        error ? error.message() : std::string("a file of that name is in the way"));
        return {};
    }
    return folder;
}

std::filesystem::path Paths::HomeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    // No HOME (some service environments): the account database still knows the folder.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace engine
