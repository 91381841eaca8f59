#pragma once
// A bare game for the popup, banner and frame tests: its graphics knows the sizes of the game's pictures (those of
// the rendered art), its store lives in memory, and Java calls, navigator calls, sounds and links are recorded as
// game events. A picture that is not in the table is a missing asset and fails the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/random.h"
#include "shell/state.h"
#include "shell_double.h"
#include "support/game_doubles.h"

namespace airport::testing {

class SizedGraphics : public engine::Graphics {
public:
    std::map<std::string, engine::Size> sizes{
        // The menu bar and the hint hand.
        {"BT_Menu.png", {96, 96}},
        {"BT_Home.png", {96, 96}},
        {"BT_Sound.png", {96, 96}},
        {"BT_Mute.png", {96, 96}},
        {"BT_Level_MoreApps.png", {96, 96}},
        {"Indication_Hand.png", {110, 130}},
        {"BT_Next.png", {96, 96}},
        {"test_bg.png", {1024, 768}},
        // The level popup.
        {"black_screen.png", {1024, 768}},
        {"web_close.png", {72, 72}},
        {"Alert_levelup.png", {920, 600}},
        {"BT_Replay.png", {96, 96}},
        {"Alert_Exit.png", {468, 356}},
        {"BT_Exit_No_now.png", {170, 100}},
        {"BT_Exit_Rateus.png", {170, 100}},
        {"Alert_Exit2.png", {470, 330}},
        {"BT_Yes.png", {130, 100}},
        {"BT_No.png", {130, 100}},
        {"Alert_video_ad.png", {480, 368}},
        {"BT_video_ad.png", {170, 100}},
        {"social_media_alert.png", {480, 368}},
        {"BT_facebook.png", {100, 100}},
        {"BT_twitter.png", {100, 100}},
        {"BT_youtube.png", {100, 100}},
        {"privacy.png", {180, 56}},
        {"privacy1.png", {180, 56}},
        // The banner layer.
        {"block_landscape.png", {1024, 100}},
        {"block_portraint.png", {768, 100}},
        {"banner_ad_1.png", {728, 90}},
        {"banner_ad_2.png", {728, 90}},
        {"banner_ad_3.png", {728, 90}},
        {"banner_touch.png", {728, 90}},
        {"BT_get_it.png", {140, 60}},
    };

    std::shared_ptr<engine::Texture> loadTexture(const std::string& path) override {
        if (auto found = sizes.find(path.substr(path.rfind('/') + 1)); found != sizes.end()) {
            return std::make_shared<engine::Texture>(found->second);
        }
        if (auto size = pngSize(path)) {
            return std::make_shared<engine::Texture>(*size);
        }
        return nullptr;
    }
    // The size in a PNG file's header, for the pictures of rendered particles.
    static std::optional<engine::Size> pngSize(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::array<unsigned char, 24> head{};
        if (!file.read(reinterpret_cast<char*>(head.data()), head.size()) || head[1] != 'P' || head[12] != 'I') {
            return std::nullopt;
        }
        auto word = [&head](std::size_t at) {
            return static_cast<float>(head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]);
        };
        return engine::Size{word(16), word(20)};
    }
    std::shared_ptr<engine::Texture> loadTexture(const std::vector<std::uint8_t>&) override { return nullptr; }
    std::shared_ptr<engine::Texture> makeTexture(const engine::Image& image) override {
        return std::make_shared<engine::Texture>(
            engine::Size{static_cast<float>(image.width), static_cast<float>(image.height)});
    }
    std::shared_ptr<engine::Texture> renderText(const std::string&, float, std::string_view, engine::Color) override {
        return nullptr;
    }
    std::optional<engine::Image> renderImage(engine::DrawList&, engine::Size) override { return std::nullopt; }
    bool saveImage(const engine::Image&, const std::string&, engine::ImageFormat) override { return false; }
};

class AirportTest : public ::testing::Test {
protected:
    explicit AirportTest(engine::Size visible = {1024, 768}, std::string assets = "assets")
        : game_(engine::Platform{
              .visibleSize = visible, .graphics = &graphics_, .storeFile = &storeFile_, .assets = std::move(assets)}) {
        // The shared state that these tests touch, as at start-up.
        RingIndex = ring::kIdle;
        AlertIndexEx = PopupMode::Answered;
        AlertIndex_MoreGame = loadingScreenTag = indexScene = 0;
        requestVideoItemIndex = 1;
        AdManage = isAvail = IsBannerShow = isLoadMoreGames = false;
        BannerSec = WhichGame = BannerNo = 0;
        deviceOrientation = 1;
        bannerAdLocation = 2;
        online = false;
        videoAskedFor.reset();
        setJavaSide(std::make_unique<TestJavaSide>());
        engine::seedRandom(7);
        engine::setMissingHook([this](const std::string& name) { missing_.push_back(name); });
        engine::setLogSink([this](const std::string& line) { logged_.push_back(line); });
        game_.events().setRecording(true);
    }
    ~AirportTest() override {
        engine::setMissingHook({});
        engine::setLogSink({});
        engine::unseedRandom();
        setJavaSide(nullptr);
        EXPECT_EQ(missing_, std::vector<std::string>{});
    }

    // Runs a scene holding this layer, and returns the layer.
    template <class Layer>
    Layer& start(std::unique_ptr<Layer> layer) {
        Layer& started = *layer;
        game_.replaceScene(engine::Scene::holding("Test", std::move(layer)));
        frame();
        events_.clear();
        game_.events().take();
        return started;
    }

    void frame() {
        game_.tick();
        collect();
    }
    void run(engine::Seconds time) {
        for (long frames = std::lround(time / engine::kFrame); frames > 0; --frames) {
            frame();
        }
    }
    void tap(engine::Point at, int finger = 0) {
        game_.input().press(finger, at);
        frame();
        game_.input().lift(finger, at);
        frame();
    }
    void backKey() {
        game_.input().releaseKey();
        frame();
    }

    // The names of the recorded events of a kind, in order; `take` forgets them.
    std::vector<std::string> take(const std::string& kind) {
        std::vector<std::string> names = seen(kind);
        std::erase_if(events_, [&kind](const engine::GameEvent& event) { return event.kind == kind; });
        return names;
    }
    std::vector<std::string> seen(const std::string& kind) {
        collect();
        std::vector<std::string> names;
        for (const engine::GameEvent& event : events_) {
            if (event.kind == kind) {
                names.push_back(event.name);
            }
        }
        return names;
    }
    int count(const std::string& kind, const std::string& name) {
        auto names = seen(kind);
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // Gathers what the game recorded since the last look.
    void collect() {
        for (engine::GameEvent& event : game_.events().take()) {
            events_.push_back(std::move(event));
        }
    }
    // The links that the host opened; a link left empty in the configuration opens nothing.
    static std::vector<std::string> opened(std::string_view link) {
        return link.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::string(link)};
    }
    // The log lines so far, and forgets them.
    std::vector<std::string> takeLog() { return std::exchange(logged_, {}); }

    SizedGraphics graphics_;
    MemoryStore storeFile_;
    engine::Game game_;
    std::vector<engine::GameEvent> events_;
    std::vector<std::string> missing_;
    std::vector<std::string> logged_;
};

}  // namespace airport::testing
