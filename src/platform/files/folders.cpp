#include "folders.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/log.h"

namespace platform {

namespace {

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return home;
    }
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : ".";
}

// The base folder variables count only when they hold an absolute path; anything else is to be ignored.
std::optional<std::string> absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value && value[0] == '/') {
        return value;
    }
    return std::nullopt;
}

// One value of user-dirs.dirs: "$HOME/yyy" or "/yyy" in double quotes, with backslash escapes. Nothing for any other
// form, which the format does not allow.
std::optional<std::string> userDirValue(std::string_view quoted, const std::string& home) {
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
        return std::nullopt;
    }
    std::string value;
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 2 < quoted.size()) {
            ++i;
        }
        value += quoted[i];
    }
    constexpr std::string_view kHome = "$HOME";
    if (value.starts_with(kHome) && (value.size() == kHome.size() || value[kHome.size()] == '/')) {
        return home + value.substr(kHome.size());
    }
    if (value.starts_with('/')) {
        return value;
    }
    return std::nullopt;
}

std::optional<std::string> picturesFromUserDirs(const std::string& home) {
    std::string config = absoluteVariable("XDG_CONFIG_HOME").value_or(home + "/.config");
    std::ifstream file(config + "/user-dirs.dirs");
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    std::optional<std::string> found;
    std::string line;
    while (std::getline(file, line)) {
        std::string_view text = line;
        text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t")));
        if (!text.starts_with(kKey)) {
            continue;
        }
        text.remove_prefix(kKey.size());
        text = text.substr(0, text.find_last_not_of(" \t\r") + 1);
        // As in the shell that the file is written for, a later line wins.
        if (auto value = userDirValue(text, home)) {
            found = value;
        }
    }
    return found;
}

}  // namespace

std::string userDataFolder(std::string_view app) {
    std::string base = absoluteVariable("XDG_DATA_HOME").value_or(homeFolder() + "/.local/share");
    std::string folder = base + "/" + std::string(app);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::log("cannot make the folder %s: %s", folder.c_str(), error.message().c_str());
    }
    return folder;
}

std::string userPicturesFolder() {
    if (auto pictures = absoluteVariable("XDG_PICTURES_DIR")) {
        return *pictures;
    }
    std::string home = homeFolder();
    return picturesFromUserDirs(home).value_or(home + "/Pictures");
}

}  // namespace platform
