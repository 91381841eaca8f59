#pragma once
// The whole game as the desktop program runs it, on SDL's offscreen renderer with the rendered art, talking through
// the real libcurl client to an HTTPS peer on loopback that the test scripts. Replies are held back until the test
// lets them in, so that a test decides in what order and how late they come.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/random.h"
#include "https_peer.h"
#include "platform/desktop/desktop_java.h"
#include "platform/files/atomic_file.h"
#include "platform/net/curl_web_client.h"
#include "platform/sdl/screen.h"
#include "promo/new_game_icon.h"
#include "promo/ring_alert.h"
#include "shell/admob_helper.h"
#include "shell/menus/splash.h"
#include "shell/screen_manager.h"
#include "shell/start_up.h"
#include "shell/state.h"
#include "support/game_doubles.h"

namespace airport::testing {

using namespace std::chrono_literals;

inline constexpr const char* kBannerPath = "/webservice/api/banner/13";
inline constexpr const char* kSingleGamePath = "/webservice/api/singlegame/13";
inline constexpr const char* kMoreGamesPath = "/webservice/api/moregames/13";

inline std::string sizeName(engine::Size size) {
    return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

// A banner reply whose slot `slot` advertises one game; the other slots are empty.
inline std::string bannerReply(int slot, const std::string& landscape, const std::string& portrait,
                               const std::string& link) {
    std::string reply = "{";
    for (int each = 1; each <= RingAlert::kSlots; ++each) {
        reply += (each > 1 ? "," : "") + std::string("\"banner") + std::to_string(each) + "\":[";
        if (each == slot) {
            reply += R"({"bannerlandscape":")" + landscape + R"(","bannerportrait":")" + portrait +
                     R"(","ituneslink":")" + link + "\"}";
        }
        reply += "]";
    }
    return reply + "}";
}

inline std::string singleGameReply(const std::string& icon, const std::string& link) {
    return R"({"singlegame":[{"icon":")" + icon + R"(","ituneslink":")" + link + R"("}]})";
}

class PromoTest : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override {
        visible = GetParam();
        screen = platform::SdlScreen::open({.visible = visible, .offscreen = true, .vsync = false});
        if (!screen) {
            GTEST_SKIP() << "no offscreen renderer";
        }
        if (!std::filesystem::exists(std::filesystem::path(AIRPORT_TEST_ASSETS) / "web_poster1.png")) {
            GTEST_SKIP() << "the art is not rendered";
        }
        writable = std::filesystem::temp_directory_path() / ("promo_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(writable);
        std::filesystem::create_directories(writable);
        peer = std::make_unique<HttpsPeer>();
    }

    void TearDown() override {
        stop();
        peer.reset();
        std::filesystem::remove_all(writable);
        EXPECT_EQ(missing, std::vector<std::string>{});
    }

    // The game from start-up on, its web client trusting `caFile` (the peer's certificate unless told otherwise).
    void start(bool online = true, const std::optional<std::string>& caFile = std::nullopt,
               platform::WebSettings settings = {}) {
        stop();
        resetGlobals();
        webPosterURL.clear();
        webPosterGameLink.clear();
        engine::seedRandom(5);
        engine::setMissingHook([this](const std::string& name) { missing.push_back(name); });
        engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
        settings.caFile = caFile.value_or(peer->certificateFile());
        web = std::make_unique<platform::CurlWebClient>(settings);
        game = std::make_unique<engine::Game>(engine::Platform{.visibleSize = visible,
                                                               .graphics = &screen->graphics(),
                                                               .storeFile = &storeFile,
                                                               .files = &files,
                                                               .web = web.get(),
                                                               .assets = AIRPORT_TEST_ASSETS,
                                                               .writable = writable.string(),
                                                               .webHost = host.empty() ? peer->host() : host});
        game->events().setRecording(true);
        game->holdReplies(true);
        app = makeDesktopApplication({}, std::make_unique<platform::DesktopJava>());
        app->setOnline(online);
        app->launch(*game);
        frame();
    }

    // The game goes as the program ends; the persistent keys and the writable folder stay for the next start.
    void stop() {
        if (!game) {
            return;
        }
        app.reset();
        game.reset();
        web.reset();
        setJavaSide(nullptr);
        engine::setMissingHook({});
        engine::setLogSink({});
        engine::unseedRandom();
    }

    // --- The clock, the web and the child ---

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
    // Waits for every request in flight and lets the replies in, then one frame; again while new requests follow, up
    // to `rounds` times.
    void replies(int rounds = 1) {
        for (int round = 0; round < rounds; ++round) {
            game->deliverReplies(true);
            frame();
        }
    }
    void tap(engine::Point at) {
        game->input().press(0, at);
        frame();
        game->input().lift(0, at);
        frame();
    }
    void tap(const engine::Node& node) { tap(centreOf(node)); }

    // --- What the child sees ---

    std::string sceneName() const { return game->runningScene() ? game->runningScene()->name() : ""; }
    // The first node of this type in the running scene that is not on its way out.
    template <class T>
    T* find() const {
        if (!game->runningScene()) {
            return nullptr;
        }
        for (engine::Node* node : game->runningScene()->inDrawingOrder(true)) {
            if (auto* found = dynamic_cast<T*>(node); found && !node->removed()) {
                return found;
            }
        }
        return nullptr;
    }
    RingAlert* poster() const { return find<RingAlert>(); }
    NewGameIcon* newGameIcon() const { return find<NewGameIcon>(); }
    bool inputOn() const { return app->sceneInputOn().value_or(false); }

    std::vector<std::string> names(const std::string& kind) {
        std::vector<std::string> found;
        std::erase_if(events, [&](engine::GameEvent& event) {
            if (event.kind != kind) {
                return false;
            }
            found.push_back(event.name);
            return true;
        });
        return found;
    }
    // The store pages that the Java side was asked to open.
    std::vector<std::string> storePages() const {
        std::vector<std::string> pages;
        for (const engine::GameEvent& event : events) {
            if (event.kind != "java" || event.name != "showMoreApps") {
                continue;
            }
            for (const auto& [key, value] : event.more) {
                const auto* args = std::get_if<std::vector<std::string>>(&value);
                if (key == "args" && args && !args->empty()) {
                    pages.push_back(args->front());
                }
            }
        }
        return pages;
    }
    bool logs(const std::string& line) const { return std::find(logged.begin(), logged.end(), line) != logged.end(); }

    std::string fileText(const std::string& name) const {
        std::ifstream file(writable / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    bool fileExists(const std::string& name) const { return std::filesystem::exists(writable / name); }
    engine::Store& store() const { return game->store(); }

    // --- Pictures of the screen ---

    engine::Image drawn() {
        engine::DrawList list;
        game->draw(list);
        std::optional<engine::Image> image = screen->graphics().renderImage(list, visible);
        if (!image) {
            throw std::runtime_error("the screen cannot be drawn");
        }
        return *image;
    }
    // The colour at a screen point (origin at the lower left).
    static Pixel pixelAt(const engine::Image& image, engine::Point at) {
        const int x = std::clamp(static_cast<int>(at.x), 0, image.width - 1);
        const int y = std::clamp(image.height - 1 - static_cast<int>(at.y), 0, image.height - 1);
        const auto start = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(x)) *
                           4;
        return {image.rgba[start], image.rgba[start + 1], image.rgba[start + 2], image.rgba[start + 3]};
    }
    // Saves the screen beside the tests, for a look.
    void shoot(const std::string& name) {
        const std::filesystem::path folder = AIRPORT_PICTURES;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(screen->graphics().saveImage(drawn(), (folder / (name + "_" + sizeName(visible) + ".png")).string(),
                                                 engine::ImageFormat::Png));
    }

    // Presses Play as the child would once the intro is over: the menu is left, and what the web sends later is late.
    void pressPlay() {
        run(Splash::kIntroDone + 0.5s);
        engine::Node* play = nullptr;
        for (engine::Node* node : game->runningScene()->inDrawingOrder(true)) {
            if (node->describe() == "play.png") {
                play = node;
            }
        }
        ASSERT_NE(play, nullptr);
        tap(*play);
    }

    engine::Size visible;
    std::unique_ptr<platform::SdlScreen> screen;
    std::filesystem::path writable;
    std::unique_ptr<HttpsPeer> peer;
    // The web service's host as the game names it; empty for the peer's.
    std::string host;
    MemoryStore storeFile;
    platform::AtomicFiles files;
    std::unique_ptr<platform::CurlWebClient> web;
    std::unique_ptr<engine::Game> game;
    std::unique_ptr<engine::Application> app;
    std::vector<engine::GameEvent> events;
    std::vector<std::string> missing;
    std::vector<std::string> logged;
};

}  // namespace airport::testing
