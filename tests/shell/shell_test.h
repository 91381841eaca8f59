#pragma once
// A game with the shell's application and no platform behind it: the persistent keys in memory, a sound device that
// notes what it is asked, a recording Java side, and a stand-in scene for every destination of the navigator.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/game.h"
#include "engine/log.h"
#include "shell/admob_helper.h"
#include "shell/game_inbox.h"
#include "shell/scene_input.h"
#include "shell/screen_manager.h"
#include "shell/state.h"
#include "support/game_doubles.h"

namespace airport::testing {

using namespace std::chrono_literals;

inline constexpr std::array kSceneClasses = {
    "Splash",   "LevelSelect", "Certificate", "Simulation", "Cooking",         "Passport", "TicketMaking", "Security",
    "Cleaning", "LostFound",   "Hospital",    "Makeup",     "TowerManagement", "Dressup",  "Serving",
};

class NotingAudio : public engine::AudioDevice {
public:
    void playMusic(const std::string& path, bool loop) override {
        heard.push_back("play " + std::filesystem::path(path).filename().string() + (loop ? " looping" : ""));
    }
    void pauseMusic() override { heard.emplace_back("pause music"); }
    void resumeMusic() override { heard.emplace_back("resume music"); }
    void stopMusic() override { heard.emplace_back("stop music"); }
    void setMusicVolume(float) override {}
    int playEffect(const std::string&, bool, float) override { return 1; }
    void stopEffect(int) override {}
    void setEffectsVolume(float) override {}
    void pauseEffects() override { heard.emplace_back("pause effects"); }
    void resumeEffects() override { heard.emplace_back("resume effects"); }
    void stopEffects() override { heard.emplace_back("stop effects"); }
    std::vector<std::string> heard;
};

struct JavaCall {
    std::string method, signature;
    std::vector<std::string> args;
    friend bool operator==(const JavaCall&, const JavaCall&) = default;
};

// Notes every call; answers isConnected as told.
class RecordingJava : public JavaSide {
public:
    explicit RecordingJava(std::vector<JavaCall>& calls) : calls_(calls) {}
    void call(const std::string& method, const std::string& signature, const std::vector<std::string>& args) override {
        calls_.push_back({method, signature, args});
    }
    bool ask(const std::string& method, const std::string& signature) override {
        calls_.push_back({method, signature, {}});
        return method == "isConnected" && online_;
    }
    void setOnline(bool online) override { online_ = online; }

private:
    std::vector<JavaCall>& calls_;
    bool online_ = true;
};

// The layer of every stand-in scene: its touch listener is on unless a test says otherwise.
class StandInLayer : public engine::Node, public SceneWithInput {
public:
    bool touchInputOn() const override { return on; }
    bool on = true;
};

// A fresh folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    explicit TempFolder(const std::string& stem = "shell") {
        std::string pattern = ::testing::TempDir() + stem + "-XXXXXX";
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        EXPECT_FALSE(path_.empty());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        resetGlobals();
        setJavaSide(nullptr);
        for (const char* name : kSceneClasses) {
            ScreenManager::buildWith(name,
                                     [name] { return engine::Scene::holding(name, std::make_unique<StandInLayer>()); });
        }
        engine::setMissingHook([](const std::string& name) { ADD_FAILURE() << "missing asset " << name; });
    }

    ~ShellTest() override {
        if (game_) {
            inbox().enterForeground();
        }
        application_.reset();
        game_.reset();
        for (const char* name : kSceneClasses) {
            ScreenManager::buildWith(name, nullptr);
        }
        setJavaSide(nullptr);
        engine::setMissingHook(nullptr);
    }

    // A game launched by the shell's application, on the keys left by the game before, if any.
    void start(engine::Size visible = {1024, 768}, std::unique_ptr<engine::Application> application = nullptr) {
        application_.reset();
        game_.reset();
        game_ = std::make_unique<engine::Game>(engine::Platform{
            .visibleSize = visible, .audio = &audio_, .storeFile = &store_, .writable = writable_.path()});
        game_->events().setRecording(true);
        application_ = application ? std::move(application) : engine::makeApplication();
        game_->dispatch([&] { application_->launch(*game_); });
    }

    void frames(int count) {
        for (; count > 0; --count) {
            game_->tick();
        }
    }
    void run(engine::Seconds time) { frames(static_cast<int>(std::lround(time / engine::kFrame))); }

    // The events of one kind recorded since the last call, which takes them all.
    std::vector<engine::GameEvent> events(const std::string& kind) {
        auto all = game_->events().take();
        std::erase_if(all, [&](const engine::GameEvent& event) { return event.kind != kind; });
        return all;
    }

    std::string sceneName() const { return game_->runningScene() ? game_->runningScene()->name() : ""; }
    engine::Store& store() { return game_->store(); }

    // Installs a recording Java side in place of the application's.
    void recordJava() { setJavaSide(std::make_unique<RecordingJava>(javaCalls_)); }

    MemoryStore store_;
    NotingAudio audio_;
    TempFolder writable_{"shell writable"};
    std::vector<JavaCall> javaCalls_;
    std::unique_ptr<engine::Game> game_;
    std::unique_ptr<engine::Application> application_;
};

}  // namespace airport::testing
