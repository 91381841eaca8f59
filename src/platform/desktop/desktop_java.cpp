#include "platform/desktop/desktop_java.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/game.h"
#include "engine/log.h"
#include "platform/files/atomic_file.h"
#include "platform/files/folders.h"
#include "shell/game_inbox.h"
#include "shell/native_methods.h"

namespace platform {

using airport::inbox;
namespace native = airport::native;

namespace {

constexpr const char* kPhoto = "RenderedImage.jpg";
constexpr const char* kViewer = "xdg-open";
constexpr int kMostPhotos = 9999;
constexpr const char* kNotSaved = "The photo was not saved";
constexpr const char* kNotShown = "The photo cannot be shown";

std::string photoPath() { return engine::game().writableFolder() + "/" + kPhoto; }

void tell(const std::string& title, const std::string& text) { engine::host().showMessage(title, text); }

// Gives the finished file its name only if that name is free: renamed without replacing, or else linked and the
// temporary name dropped. False with errno EEXIST when the name is taken.
bool nameIfFree(const std::string& temporary, const std::string& path) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    if (::link(temporary.c_str(), path.c_str()) != 0) {
        return false;
    }
    ::unlink(temporary.c_str());
    return true;
}

// The photo is written whole under a hidden name first, so that a game killed on the way leaves no broken picture
// in the user's folder; then it takes the first free name among "airport-photo.jpg", "airport-photo-2.jpg", ...,
// and an existing file is never written over, even one that appears meanwhile. The hidden file is locked until it
// has its name, and a save that succeeds removes those that a save killed on its way left behind.
bool writeFresh(const std::filesystem::path& folder, const std::string& bytes, std::string& saved, std::string& why) {
    const std::string family = (folder / "airport-photo.jpg").string();
    std::string temporary;
    int file = openTemporaryOf(family, temporary);
    if (file < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool whole = writeAll(file, bytes) && ::fsync(file) == 0;
    if (!whole) {
        why = std::strerror(errno);
    }
    for (int number = 1; whole && number <= kMostPhotos; ++number) {
        std::string name = number == 1 ? "airport-photo.jpg" : fmt::format("airport-photo-{}.jpg", number);
        std::string path = (folder / name).string();
        if (nameIfFree(temporary, path)) {
            saved = path;
            ::close(file);
            removeStaleTemporaries(family);
            return true;
        }
        if (errno != EEXIST) {
            why = std::strerror(errno);
            break;
        }
        if (number == kMostPhotos) {
            why = "every name for it is taken";
        }
    }
    ::unlink(temporary.c_str());
    ::close(file);
    return false;
}

}  // namespace

DesktopJava::DesktopJava() : DesktopJava(userPicturesFolder) {}

DesktopJava::DesktopJava(std::function<std::string()> picturesFolder) : picturesFolder_(std::move(picturesFolder)) {}

void DesktopJava::call(const std::string& method, const std::string&, const std::vector<std::string>& args) {
    if (method == "showAd" || method == "hideAd") {
        native::HideBannerAd();
    } else if (method == "isAvailAd") {
        native::NotAvailAd();
    } else if (method == "loadAdcolony_Reward") {
        native::myCppFunction();
    } else if (method == "showMoreApps" && !args.empty()) {
        engine::host().openUrl(args.front());
    } else if (method == "SaveImageAndroidJNI") {
        savePhoto();
    } else if (method == "ShareImageJNI") {
        showPhoto();
    }
}

bool DesktopJava::ask(const std::string& method, const std::string&) { return method == "isConnected" && online_; }

void DesktopJava::savePhoto() {
    std::ifstream photo(photoPath(), std::ios::binary);
    if (!photo) {
        tell(kNotSaved, "There is no photo to save yet.");
        return;
    }
    std::string bytes{std::istreambuf_iterator<char>(photo), std::istreambuf_iterator<char>()};
    if (photo.bad()) {
        tell(kNotSaved, "The photo could not be read.");
        return;
    }
    std::filesystem::path folder = picturesFolder_();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        tell(kNotSaved, fmt::format("The folder {} cannot be made: {}", folder.string(), error.message()));
        return;
    }
    std::string saved, why;
    if (!writeFresh(folder, bytes, saved, why)) {
        tell(kNotSaved, fmt::format("It cannot be written to {}: {}", folder.string(), why));
        return;
    }
    tell("Photo saved", saved);
}

// The viewer is started with the photo's path as its one argument, with no shell in between, and left to run; a
// thread of its own waits for it and reports through the game's inbox if it failed.
void DesktopJava::showPhoto() {
    std::string path = photoPath();
    if (!std::filesystem::is_regular_file(path)) {
        tell(kNotShown, "There is no photo yet.");
        return;
    }
    std::string viewer = kViewer;
    std::vector<char*> argv = {viewer.data(), path.data(), nullptr};
    pid_t child = 0;
    int error = ::posix_spawnp(&child, viewer.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        tell(kNotShown, fmt::format("{} cannot be started: {}", viewer, std::strerror(error)));
        return;
    }
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            return;
        }
        inbox().postForFrame([] {
            if (engine::Game::current()) {
                tell(kNotShown, "The system found no program to show it with.");
            }
        });
    }).detach();
}

}  // namespace platform
