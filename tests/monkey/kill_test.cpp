// The game killed while it writes: a writer process keeps changing settings and unlocks, taking the photo and saving
// copies of it to the pictures folder, and reports each write once it is done; it is killed at a random moment, over
// and over, and after each kill the files must hold every write that was reported, and nothing half written. What a
// kill leaves on the way, a hidden temporary, must not pile up: the next write of the same file removes it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "engine/game.h"
#include "platform/desktop/desktop_java.h"
#include "platform/files/file_store.h"
#include "platform/sdl/screen.h"
#include "shell/state.h"

namespace airport::monkey {

namespace fs = std::filesystem;

// The writer's process (main.cpp starts it when the test asks for it).
[[noreturn]] void writeUntilKilled(const fs::path& folder, int out);

namespace {

using namespace std::chrono_literals;

constexpr int kRounds = 40;
constexpr const char* kWriterOption = "--write-until-killed";
constexpr const char* kRound = "writerRound";
constexpr engine::Size kPhotoSize{64, 48};

std::uint64_t hashOf(const std::string& bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
int unlockOf(int round) { return unlock::kFirstMapLevel + round % 7; }

}  // namespace

// The writer, in a process of its own: on and on, a setting and an unlock, the photo, and a copy of it saved to the
// pictures folder. Each report goes out once the write has returned; "p" goes out before the photo is written, with the
// hash of what is about to be written.
void writeUntilKilled(const fs::path& folder, int out) {
    auto say = [out](const std::string& line) {
        const std::string whole = line + "\n";
        if (::write(out, whole.data(), whole.size()) < 0) {
            _exit(3);
        }
    };
    auto screen = platform::SdlScreen::open({.visible = kPhotoSize, .offscreen = true, .vsync = false});
    if (!screen) {
        _exit(2);
    }
    platform::FileStore file((folder / "settings.json").string());
    engine::Game game(engine::Platform{.visibleSize = kPhotoSize,
                                       .graphics = &screen->graphics(),
                                       .storeFile = &file,
                                       .writable = (folder / "game").string()});
    game.events().setRecording(true);
    platform::DesktopJava java([folder] { return (folder / "pictures").string(); });
    const fs::path photo = folder / "game" / "RenderedImage.jpg";
    const fs::path scratch = folder / "scratch.jpg";
    say("R");
    for (int round = game.store().getInt(kRound) + 1;; ++round) {
        game.store().setBool(keys::videoUnlock(unlockOf(round)), true);
        game.store().setInt(kRound, round);
        say("S " + std::to_string(round));

        const auto grey = static_cast<std::uint8_t>(28 + round * 53 % 200);
        engine::Image image{static_cast<int>(kPhotoSize.width), static_cast<int>(kPhotoSize.height), {}};
        image.rgba.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, grey);
        screen->graphics().saveImage(image, scratch.string(), engine::ImageFormat::Jpeg);
        say("p " + std::to_string(round) + " " + std::to_string(hashOf(bytesOf(scratch))));
        if (screen->graphics().saveImage(image, photo.string(), engine::ImageFormat::Jpeg)) {
            say("P " + std::to_string(round));
        }

        say("j");
        java.call("SaveImageAndroidJNI", "()V", {});
        for (const engine::GameEvent& event : game.events().take()) {
            if (event.kind == "message" && event.name == "Photo saved") {
                say("J " + std::get<std::string>(event.more.at(0).second));
            }
        }
    }
}

namespace {

// The files that the writer writes, by the names that their temporaries carry.
constexpr std::array<const char*, 4> kWrittenFiles = {"settings.json", "scratch.jpg", "RenderedImage.jpg",
                                                      "airport-photo.jpg"};

// What the writer reported before it died.
struct Reports {
    int setting = 0;
    int photo = 0;
    std::map<int, std::uint64_t> photoHashes;
    std::vector<std::string> saved;
    // The files of kWrittenFiles that it read or wrote in this life.
    std::set<std::string> touched;
};

Reports readReports(const std::string& text) {
    Reports reports;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "R") {
            reports.touched.insert("settings.json");  // read at start-up
        } else if (kind == "S") {
            words >> reports.setting;
            reports.touched.insert("settings.json");
        } else if (kind == "P") {
            words >> reports.photo;
            reports.touched.insert("RenderedImage.jpg");
        } else if (kind == "p") {
            int round = 0;
            std::uint64_t hash = 0;
            words >> round >> hash;
            reports.photoHashes[round] = hash;
            reports.touched.insert("scratch.jpg");
        } else if (kind == "J") {
            std::string path;
            std::getline(words >> std::ws, path);
            reports.saved.push_back(path);
            reports.touched.insert("airport-photo.jpg");
        }
    }
    return reports;
}

// The reports on the pipe so far, read until `enough` holds or the writer is gone.
void readUntil(int pipe, std::string& text, const std::function<bool()>& enough) {
    char chunk[4096];
    while (!enough()) {
        const ssize_t got = ::read(pipe, chunk, sizeof chunk);
        if (got <= 0) {
            return;
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
}

std::size_t copiesStarted(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = text.find("\nj\n"); at != std::string::npos; at = text.find("\nj\n", at + 1)) {
        ++count;
    }
    return count;
}

// One life of the writer: started as a fresh process of this program, killed after a random while, or right as a
// copy is being saved, when the window is narrowest. The answer is what it reported, and how it ended.
std::pair<std::string, int> liveAndDie(const fs::path& folder, std::mt19937& dice, bool duringACopy) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return {"", -1};
    }
    const pid_t writer = ::fork();
    if (writer < 0) {
        ::close(pipe[0]);
        ::close(pipe[1]);
        return {"", -1};
    }
    if (writer == 0) {
        ::close(pipe[0]);
        const std::string fd = std::to_string(pipe[1]);
        ::execl("/proc/self/exe", "monkey_tests", kWriterOption, folder.c_str(), fd.c_str(), nullptr);
        _exit(4);
    }
    ::close(pipe[1]);
    std::string text;
    readUntil(pipe[0], text, [&] { return text.find("R\n") != std::string::npos; });
    if (duringACopy) {
        const std::size_t copies = 1 + dice() % 3;
        readUntil(pipe[0], text, [&] { return copiesStarted(text) >= copies; });
        std::this_thread::sleep_for(std::chrono::microseconds(dice() % 300));
    } else {
        std::this_thread::sleep_for(std::chrono::microseconds(dice() % 40000));
    }
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    readUntil(pipe[0], text, [] { return false; });
    ::close(pipe[0]);
    return {text, status};
}

// What the files must hold after every death, given all the writer reported in its lives so far.
struct Survivors {
    int lastSetting = 0;
    int lastPhoto = 0;
    std::set<std::string> saved;
    std::map<std::uint64_t, int> photos;  // the hash of each photo written, by its round

    // The hidden files of the writer's folders, by the file that each was a temporary of.
    std::map<std::string, std::set<fs::path>> temporaries;
    int temporariesLeft = 0;

    void check(const fs::path& folder, const Reports& reports) {
        checkTemporaries(folder, reports);  // first: reading the settings removes theirs
        checkSettings(folder, reports);
        checkPhoto(folder, reports);
        checkCopies(folder, reports);
    }

    // A temporary that a kill left is gone once the next life has read or written the same file; nothing else hidden
    // is ever left.
    void checkTemporaries(const fs::path& folder, const Reports& reports) {
        std::map<std::string, std::set<fs::path>> now = hiddenFiles(folder);
        for (const auto& [of, before] : temporaries) {
            for (const fs::path& left : before) {
                EXPECT_TRUE(!reports.touched.contains(of) || !now[of].contains(left))
                    << left << " outlived a life that wrote " << of;
            }
        }
        for (const auto& [of, found] : now) {
            EXPECT_NE(std::ranges::find(kWrittenFiles, of), kWrittenFiles.end())
                << of << " is hidden and is no temporary of a file that the game writes";
            for (const fs::path& left : found) {
                temporariesLeft += temporaries[of].contains(left) ? 0 : 1;  // counted once, in the life that left it
            }
        }
        temporaries = std::move(now);
    }

    // The hidden files of the writer's folders, by the name up to ".part-": the file that each is a temporary of.
    static std::map<std::string, std::set<fs::path>> hiddenFiles(const fs::path& folder) {
        std::map<std::string, std::set<fs::path>> found;
        for (const fs::path& place : {folder, folder / "game", folder / "pictures"}) {
            std::error_code missing;
            for (const auto& entry : fs::directory_iterator(place, missing)) {
                const std::string name = entry.path().filename().string();
                if (name.starts_with(".")) {
                    found[name.substr(1, name.rfind(".part-") - 1)].insert(entry.path());
                }
            }
        }
        return found;
    }

    // Every setting and unlock reported, in this life or an earlier one, is still there.
    void checkSettings(const fs::path& folder, const Reports& reports) {
        platform::FileStore file((folder / "settings.json").string());
        engine::Store store(&file);
        lastSetting = std::max(lastSetting, reports.setting);
        EXPECT_GE(store.getInt(kRound), lastSetting);
        for (int round = 1; round <= lastSetting; ++round) {
            EXPECT_TRUE(store.getBool(keys::videoUnlock(unlockOf(round)))) << "the unlock of round " << round;
        }
        EXPECT_FALSE(fs::exists(folder / "settings.json.damaged-1")) << "the settings were never damaged";
    }

    // The photo is the last one reported, or the one after it, whole.
    void checkPhoto(const fs::path& folder, const Reports& reports) {
        for (const auto& [round, hash] : reports.photoHashes) {
            photos[hash] = round;
        }
        lastPhoto = std::max(lastPhoto, reports.photo);
        const fs::path photo = folder / "game" / "RenderedImage.jpg";
        if (fs::exists(photo)) {
            const auto found = photos.find(hashOf(bytesOf(photo)));
            ASSERT_NE(found, photos.end()) << "the photo is none that was written whole";
            EXPECT_GE(found->second, lastPhoto) << "an earlier photo came back";
        } else {
            EXPECT_EQ(lastPhoto, 0) << "a photo that was written has gone";
        }
    }

    // Every copy saved is still there; and every picture in the folder is whole, the one that the writer was killed
    // while saving too.
    void checkCopies(const fs::path& folder, const Reports& reports) {
        saved.insert(reports.saved.begin(), reports.saved.end());
        for (const std::string& path : saved) {
            EXPECT_TRUE(fs::exists(path)) << path;
        }
        if (!fs::exists(folder / "pictures")) {
            return;
        }
        for (const auto& entry : fs::directory_iterator(folder / "pictures")) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with(".")) {  // a copy on its way has a name that no viewer shows
                EXPECT_TRUE(photos.contains(hashOf(bytesOf(entry.path())))) << name << " is half written";
            }
        }
    }
};

TEST(KilledWhileWriting, LosesNoSettingUnlockOrPhotoThatWasWritten) {
    const fs::path folder = fs::temp_directory_path() / ("airport-killed-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "game");
    std::mt19937 dice(5);
    Survivors survivors;
    for (int kill = 0; kill < kRounds; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const auto [text, status] = liveAndDie(folder, dice, kill % 2 == 1);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
            GTEST_SKIP() << "no offscreen renderer";
        }
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        survivors.check(folder, readReports(text));
    }
    EXPECT_GT(survivors.lastSetting, kRounds) << "the writer wrote at least once in most lives";
    std::printf("[ killed   ] %d kills left %d temporaries on the way, and the next write removed each\n", kRounds,
                survivors.temporariesLeft);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace airport::monkey
