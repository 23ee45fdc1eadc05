#include "engine/prefs/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* APP_FOLDER = "tenfold";

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string{} : std::string{value};
}

std::string HomeFolder() {
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty()) {
        return home;
    }
    // Services and some sandboxes start without HOME; the account entry still knows it.
    const passwd* account = getpwuid(getuid());
    return account != nullptr && account->pw_dir != nullptr ? std::string{account->pw_dir} : std::string{};
}

void SetError(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
}

} // namespace

std::string DefaultDataFolder() {
    // Relative values are invalid for XDG variables and are ignored rather than resolved against the
    // current folder, which changes from run to run.
    const std::filesystem::path xdg = EnvOrEmpty("XDG_DATA_HOME");
    if (xdg.is_absolute()) {
        return (xdg / APP_FOLDER).string();
    }
    const std::string home = HomeFolder();
    if (home.empty()) {
        return {};
    }
    return (std::filesystem::path{home} / ".local" / "share" / APP_FOLDER).string();
}

bool EnsureFolder(const std::string& path, std::string* error) {
    if (path.empty()) {
        SetError(error, "no folder given");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        SetError(error, "cannot create folder " + path + ": " + ec.message());
        return false;
    }
    if (!std::filesystem::is_directory(path, ec)) {
        SetError(error, path + " exists and is not a folder");
        return false;
    }
    return true;
}

} // namespace engine
