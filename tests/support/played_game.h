#pragma once
// A real game played as a child plays it: drawn offscreen by the SDL platform with the rendered art, so that picture
// sizes and hit boxes are the game's own, its clock run frame by frame, and fingers and the back key going in through
// the game's input. Each test gets a folder of its own for the game's files and a store that keeps its keys in
// memory; a missing asset fails the test. The level harness (levels/desks/desk_test.h) and the menus' harness stand
// on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "platform/sdl/screen.h"
#include "shell/admob_helper.h"
#include "shell/game_inbox.h"
#include "shell/state.h"
#include "support/game_doubles.h"

namespace airport::testing {

using namespace std::chrono_literals;

class PlayedGame {
public:
    explicit PlayedGame(engine::Size visible) : visible_(visible) {
        screen_ = platform::SdlScreen::open({.visible = visible, .offscreen = true, .vsync = false});
        if (!screen_ || !std::filesystem::exists(std::filesystem::path(AIRPORT_TEST_ASSETS) / "BT_Menu.png")) {
            return;
        }
        resetGlobals();
        engine::setMissingHook([this](const std::string& name) { missing_.push_back(name); });
        std::filesystem::create_directories(writable_);
        startGame();
    }
    virtual ~PlayedGame() {
        game_.reset();
        std::filesystem::remove_all(writable_);
        engine::setMissingHook({});
        engine::unseedRandom();
        setJavaSide(nullptr);
        EXPECT_EQ(missing_, std::vector<std::string>{});
    }
    PlayedGame(const PlayedGame&) = delete;
    PlayedGame& operator=(const PlayedGame&) = delete;

    // Why the test cannot run here, or empty.
    std::string unavailable() const {
        if (!screen_) {
            return "no offscreen renderer";
        }
        return game_ ? "" : "the art is not rendered";
    }

    // The app closes and opens again: a new game over the same stored keys and files.
    void restartGame() {
        game_.reset();
        startGame();
    }

    // --- Time ---

    // One frame; a harness that watches the game as it goes looks after each one.
    virtual void frame() {
        game_->tick();
        for (engine::GameEvent& event : game_->events().take()) {
            events_.push_back(std::move(event));
        }
    }
    void run(engine::Seconds time) {
        for (long frames = std::lround(time / engine::kFrame); frames > 0; --frames) {
            frame();
        }
    }
    // Runs until `done` holds, at most `limit`; false if it never did.
    bool runUntil(const std::function<bool()>& done, engine::Seconds limit = 60s) {
        for (long frames = std::lround(limit / engine::kFrame); frames > 0; --frames) {
            if (done()) {
                return true;
            }
            frame();
        }
        return done();
    }
    // Lets a change of scene and its fade end.
    void settle() {
        for (int frames = 0; game_->changingScene() && frames < 600; ++frames) {
            frame();
        }
    }

    // --- The child's hands, one event a frame ---

    void press(engine::Point at, int finger = 0) {
        game_->input().press(finger, at);
        frame();
    }
    void move(engine::Point at, int finger = 0) {
        game_->input().drag(finger, at);
        frame();
    }
    void lift(engine::Point at, int finger = 0) {
        game_->input().lift(finger, at);
        frame();
    }
    void tap(engine::Point at, int finger = 0) {
        press(at, finger);
        lift(at, finger);
    }
    void tap(const engine::Node& node) { tap(centreOf(node)); }
    // A finger comes down, slides in even steps, one a frame, and lifts where it ends.
    void drag(engine::Point from, engine::Point to, int steps = 8, int finger = 0) {
        press(from, finger);
        slide(from, to, steps, finger);
        lift(to, finger);
    }
    // A finger that is down slides in even steps, one a frame, and stays down.
    void slide(engine::Point from, engine::Point to, int steps, int finger = 0) {
        for (int step = 1; step <= steps; ++step) {
            move(from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps)), finger);
        }
    }
    // Every finger comes down in the same frame and lifts in the next.
    void tapAll(const std::vector<engine::Point>& points) {
        for (std::size_t finger = 0; finger < points.size(); ++finger) {
            game_->input().press(static_cast<int>(finger) + 1, points[finger]);
        }
        frame();
        for (std::size_t finger = 0; finger < points.size(); ++finger) {
            game_->input().lift(static_cast<int>(finger) + 1, points[finger]);
        }
        frame();
    }
    void backKey() {
        game_->input().releaseKey();
        frame();
    }

    // --- What the scene shows ---

    engine::Scene& scene() { return *game_->runningScene(); }
    // A design point (1024 x 768) on this screen, stretched as the scenes stretch their backdrops.
    engine::Point design(float x, float y) const { return {x * visible_.width / 1024, y * visible_.height / 768}; }
    // Every node of the running scene that shows this picture, text or file, hidden ones too, in drawing order.
    std::vector<engine::Node*> all(const std::string& name) { return nodesShowing(game_->runningScene(), name); }
    // The first of them, or nothing.
    engine::Node* find(const std::string& name) {
        auto found = all(name);
        return found.empty() ? nullptr : found.front();
    }
    engine::Node& only(const std::string& name) {
        auto found = all(name);
        EXPECT_EQ(found.size(), 1u) << name;
        return *found.at(0);
    }
    template <class T>
    std::vector<T*> allOf() {
        return nodesOf<T>(game_->runningScene());
    }

    // --- What the game did ---

    // The recorded events of a kind and name.
    std::vector<engine::GameEvent> heard(const std::string& kind, const std::string& name) const {
        std::vector<engine::GameEvent> found;
        std::copy_if(events_.begin(), events_.end(), std::back_inserter(found),
                     [&](const engine::GameEvent& event) { return event.kind == kind && event.name == name; });
        return found;
    }
    int effects(const std::string& name) const { return static_cast<int>(heard("effect", name).size()); }
    std::vector<std::string> effectsSince(std::size_t first) const {
        std::vector<std::string> names;
        for (std::size_t i = first; i < events_.size(); ++i) {
            if (events_[i].kind == "effect") {
                names.push_back(events_[i].name);
            }
        }
        return names;
    }
    std::size_t mark() const { return events_.size(); }
    // The recorded events of a kind, which are forgotten.
    std::vector<engine::GameEvent> take(const std::string& kind) {
        std::vector<engine::GameEvent> taken;
        std::erase_if(events_, [&](engine::GameEvent& event) {
            if (event.kind != kind) {
                return false;
            }
            taken.push_back(std::move(event));
            return true;
        });
        return taken;
    }
    // Everything recorded so far is forgotten.
    void forgetEvents() { events_.clear(); }

    // The present frame, drawn and saved beside the tests for a look, as <name>_<width>x<height>.png.
    void shoot(const std::string& name) {
        engine::DrawList list;
        game_->draw(list);
        std::optional<engine::Image> image = screen_->graphics().renderImage(list, visible_);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, static_cast<int>(visible_.width));
        ASSERT_EQ(image->height, static_cast<int>(visible_.height));
        const std::filesystem::path folder = AIRPORT_PICTURES;
        std::filesystem::create_directories(folder);
        const std::string file = name + "_" + std::to_string(image->width) + "x" + std::to_string(image->height) +
                                 ".png";
        EXPECT_TRUE(screen_->graphics().saveImage(*image, (folder / file).string(), engine::ImageFormat::Png));
    }

    engine::Game& game() { return *game_; }
    engine::Size visible() const { return visible_; }
    MemoryStore& storeFile() { return store_; }

private:
    void startGame() {
        game_ = std::make_unique<engine::Game>(engine::Platform{.visibleSize = visible_,
                                                                .graphics = &screen_->graphics(),
                                                                .storeFile = &store_,
                                                                .assets = AIRPORT_TEST_ASSETS,
                                                                .writable = writable_.string()});
        game_->events().setRecording(true);
        // The Java side's calls reach the game at the start of a frame, as in the app.
        game_->setFrameStart([] { inbox().drain(); });
    }

    // The game's files, one folder for each test; it outlives a restart, as the device's would.
    static std::filesystem::path freshFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "game";
        std::ranges::replace(name, '/', '_');
        return std::filesystem::path(::testing::TempDir()) / ("airport-" + name);
    }

    engine::Size visible_;
    std::filesystem::path writable_ = freshFolder();
    std::unique_ptr<platform::SdlScreen> screen_;
    MemoryStore store_;
    std::unique_ptr<engine::Game> game_;
    std::vector<engine::GameEvent> events_;
    std::vector<std::string> missing_;
};

}  // namespace airport::testing
