#pragma once
// The whole game as the desktop program runs it, on a real game (support/played_game.h): start-up, the navigator, the
// desktop Java side (online, no interstitial, every rewarded video watched at once). The levels beyond the map are
// stand-ins that only show which scene came.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widgets/button.h"
#include "platform/desktop/desktop_java.h"
#include "shell/menus/level_select.h"
#include "shell/menus/splash.h"
#include "shell/screen_manager.h"
#include "shell/start_up.h"
#include "support/played_game.h"

namespace airport::testing {

inline constexpr std::array kStandInLevels = {"Simulation", "Cooking",         "Passport", "TicketMaking", "Security",
                                              "LostFound",  "TowerManagement", "Makeup",   "Hospital"};

inline std::string sizeName(engine::Size size) {
    return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

class MenusTest : public ::testing::TestWithParam<engine::Size>, public PlayedGame {
protected:
    MenusTest() : PlayedGame(GetParam()) {}

    void SetUp() override {
        if (std::string why = unavailable(); !why.empty()) {
            GTEST_SKIP() << why;
        }
        engine::seedRandom(11);
        engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
        // Only the map and the main menu are under test: each level is a bare scene of its name.
        for (const char* level : kStandInLevels) {
            ScreenManager::buildWith(level, [level] { return std::make_unique<engine::Scene>(level); });
        }
        app = makeDesktopApplication({}, std::make_unique<platform::DesktopJava>());
        app->launch(game());
        frame();
    }

    void TearDown() override {
        app.reset();
        for (const char* level : kStandInLevels) {
            ScreenManager::buildWith(level, {});
        }
        engine::setLogSink({});
    }

    // --- The clock and the child ---

    using PlayedGame::runUntil;
    // Runs until the game clock reads `time` since the scene started at `since`.
    void runUntil(engine::Seconds time, engine::Seconds since = engine::Seconds{0}) {
        while (game().clock() - since < time) {
            frame();
        }
    }
    // A slow drag, a few points a frame, so that the content follows the finger and does not glide on.
    void slowDrag(engine::Point from, engine::Point to) {
        constexpr int kSteps = 40;
        press(from);
        slide(from, to, kSteps);
        run(0.3s);
        game().input().lift(0, to);
        run(0.5s);
    }

    // --- What the child sees and hears ---

    std::string sceneName() { return game().runningScene() ? game().runningScene()->name() : ""; }
    template <class Layer>
    Layer* layer() {
        engine::Scene* scene = game().runningScene();
        if (!scene || game().changingScene()) {
            return nullptr;
        }
        for (const auto& child : scene->children()) {
            if (auto* found = dynamic_cast<Layer*>(child.get())) {
                return found;
            }
        }
        return nullptr;
    }
    engine::Node& need(const std::string& name) {
        engine::Node* node = find(name);
        if (!node) {
            throw std::runtime_error("nothing on screen shows " + name);
        }
        return *node;
    }
    bool inputOn() const { return app->sceneInputOn().value_or(false); }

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
            const float width = visible().width;
            if (at.x > 0.2f * width && at.x < 0.8f * width) {
                return;
            }
            const float y = 0.5f * visible().height;
            if (at.x >= 0.8f * width) {
                slowDrag({0.8f * width, y}, {0.3f * width, y});
            } else {
                slowDrag({0.3f * width, y}, {0.8f * width, y});
            }
        }
        FAIL() << "level " << level << " does not come into view";
    }

    std::unique_ptr<engine::Application> app;
    std::vector<std::string> logged;
};

}  // namespace airport::testing
