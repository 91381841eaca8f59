#pragma once
// The whole game as the desktop program runs it, on SDL's offscreen renderer with the rendered art: start-up, the
// navigator, the desktop Java side (online, no interstitial, every rewarded video watched at once). Touches go in
// through the engine's input, and the clock runs frame by frame. The levels beyond the map are stand-ins that only
// show which scene came.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widgets/button.h"
#include "platform/sdl/screen.h"
#include "shell/admob_helper.h"
#include "shell/menus/level_select.h"
#include "shell/menus/splash.h"
#include "shell/screen_manager.h"
#include "shell/start_up.h"
#include "shell/state.h"
#include "support/game_doubles.h"

namespace airport::testing {

using namespace std::chrono_literals;

inline constexpr std::array kStandInLevels = {"Simulation", "Cooking",         "Passport", "TicketMaking", "Security",
                                              "LostFound",  "TowerManagement", "Makeup",   "Hospital"};

inline std::string sizeName(engine::Size size) {
    return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

class MenusTest : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override {
        visible = GetParam();
        screen = platform::SdlScreen::open({.visible = visible, .offscreen = true, .vsync = false});
        if (!screen) {
            GTEST_SKIP() << "no offscreen renderer";
        }
        if (!std::filesystem::exists(std::filesystem::path(AIRPORT_TEST_ASSETS) / "main_bg.png")) {
            GTEST_SKIP() << "the art is not rendered";
        }
        writable = std::filesystem::temp_directory_path() / ("menus_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(writable);
        resetGlobals();
        engine::seedRandom(11);
        engine::setMissingHook([this](const std::string& name) { missing.push_back(name); });
        engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
        game = std::make_unique<engine::Game>(engine::Platform{.visibleSize = visible,
                                                               .graphics = &screen->graphics(),
                                                               .storeFile = &storeFile,
                                                               .assets = AIRPORT_TEST_ASSETS,
                                                               .writable = writable.string()});
        game->events().setRecording(true);
        // Only the map and the main menu are under test: each level is a bare scene of its name.
        for (const char* level : kStandInLevels) {
            ScreenManager::buildWith(level, [level] { return std::make_unique<engine::Scene>(level); });
        }
        app = makeDesktopApplication({});
        app->launch(*game);
        frame();
    }

    void TearDown() override {
        app.reset();
        for (const char* level : kStandInLevels) {
            ScreenManager::buildWith(level, {});
        }
        game.reset();
        setJavaSide(nullptr);
        engine::setMissingHook({});
        engine::setLogSink({});
        engine::unseedRandom();
        std::filesystem::remove_all(writable);
        EXPECT_EQ(missing, std::vector<std::string>{});
    }

    // --- The clock and the child ---

    void frame() {
        game->tick();
        for (engine::GameEvent& event : game->events().take()) {
            events.push_back(std::move(event));
        }
    }
    void run(engine::Seconds time) {
        for (long frames = std::lround(time / engine::kFrame); frames > 0; --frames) {
            frame();
        }
    }
    // Runs until the game clock reads `time` since the scene started at `since`.
    void runUntil(engine::Seconds time, engine::Seconds since = engine::Seconds{0}) {
        while (game->clock() - since < time) {
            frame();
        }
    }
    void tap(engine::Point at, int finger = 0) {
        game->input().press(finger, at);
        frame();
        game->input().lift(finger, at);
        frame();
    }
    void tap(const engine::Node& node) { tap(centreOf(node)); }
    void backKey() {
        game->input().releaseKey();
        frame();
    }
    // A slow drag, a few points a frame, so that the content follows the finger and does not glide on.
    void drag(engine::Point from, engine::Point to) {
        constexpr int kSteps = 40;
        game->input().press(0, from);
        frame();
        for (int step = 1; step <= kSteps; ++step) {
            game->input().drag(0, from + (to - from) * (static_cast<float>(step) / kSteps));
            frame();
        }
        run(0.3s);
        game->input().lift(0, to);
        run(0.5s);
    }

    // --- What the child sees and hears ---

    std::string sceneName() const { return game->runningScene() ? game->runningScene()->name() : ""; }
    template <class Layer>
    Layer* layer() const {
        engine::Scene* scene = game->runningScene();
        if (!scene || game->changingScene()) {
            return nullptr;
        }
        for (const auto& child : scene->children()) {
            if (auto* found = dynamic_cast<Layer*>(child.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // The first node of the running scene, hidden ones included, that shows this picture, text or file.
    engine::Node* find(const std::string& name) const {
        if (!game->runningScene()) {
            return nullptr;
        }
        for (engine::Node* node : game->runningScene()->inDrawingOrder(true)) {
            if (node->describe() == name && !node->removed()) {
                return node;
            }
        }
        return nullptr;
    }
    engine::Node& need(const std::string& name) const {
        engine::Node* node = find(name);
        if (!node) {
            throw std::runtime_error("nothing on screen shows " + name);
        }
        return *node;
    }
    bool inputOn() const { return app->sceneInputOn().value_or(false); }

    // The recorded events of a kind, and forgets them.
    std::vector<engine::GameEvent> take(const std::string& kind) {
        std::vector<engine::GameEvent> taken;
        std::erase_if(events, [&](engine::GameEvent& event) {
            if (event.kind != kind) {
                return false;
            }
            taken.push_back(std::move(event));
            return true;
        });
        return taken;
    }
    std::vector<std::string> names(const std::string& kind) {
        std::vector<std::string> found;
        for (const engine::GameEvent& event : take(kind)) {
            found.push_back(event.name);
        }
        return found;
    }

    // The calls into Java, but for the banner layer's ten a second.
    std::vector<std::string> javaCalls() {
        std::vector<std::string> calls = names("java");
        std::erase_if(calls, [](const std::string& call) { return call == "hideAd" || call == "showAd"; });
        return calls;
    }

    // Goes to the level map as Play does, and lets it settle for a frame.
    void openMap() {
        ScreenManager::onLevelSelect();
        frame();
        frame();
    }
    LevelSelect& map() {
        LevelSelect* found = layer<LevelSelect>();
        if (!found) {
            throw std::runtime_error("the level map is not running");
        }
        return *found;
    }
    // Drags the strip leftwards until the level's button stands inside the view.
    void bringIntoView(int level) {
        for (int tries = 0; tries < 20; ++tries) {
            const engine::Point at = centreOf(map().levelButton(level));
            if (at.x > 0.2f * visible.width && at.x < 0.8f * visible.width) {
                return;
            }
            const float y = 0.5f * visible.height;
            if (at.x >= 0.8f * visible.width) {
                drag({0.8f * visible.width, y}, {0.3f * visible.width, y});
            } else {
                drag({0.3f * visible.width, y}, {0.8f * visible.width, y});
            }
        }
        FAIL() << "level " << level << " does not come into view";
    }

    engine::Size visible;
    std::unique_ptr<platform::SdlScreen> screen;
    std::filesystem::path writable;
    MemoryStore storeFile;
    std::unique_ptr<engine::Game> game;
    std::unique_ptr<engine::Application> app;
    std::vector<engine::GameEvent> events;
    std::vector<std::string> missing;
    std::vector<std::string> logged;
};

}  // namespace airport::testing
