/*
 * Drives the test application through a real SDL screen opened offscreen and checks drawn pixels
 * and elapsed time. The fixture gives each test its own screen and a temporary folder that is
 * removed afterwards. One test has play() write a screenshot, then loads that file as a texture
 * and renders it to read its pixels. The others hand a game to desktop::runGame(), which returns
 * once the timer set by QuittingApplication has quit the game.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/sprite.h"
#include "platform/desktop/game_loop.h"
#include "platform/sdl/screen.h"
#include "replay_run.h"

namespace programs::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

engine::Image filled(int width, int height, std::array<std::uint8_t, 4> rgba) {
    engine::Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        image.rgba.insert(image.rgba.end(), rgba.begin(), rgba.end());
    }
    return image;
}

class OnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        screen_ = platform::SdlScreen::open({.visible = {1024, 768}, .offscreen = true, .vsync = false});
        // A failed assertion here makes GoogleTest skip the test body, so the tests can use
        // screen_ without checking it.
        ASSERT_NE(screen_, nullptr);
        folder_ = fs::temp_directory_path() / ("programs-test-" + std::to_string(::getpid()));
        fs::create_directories(folder_ / "assets");
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::unique_ptr<platform::SdlScreen> screen_;
    fs::path folder_;
};

// The width and height that a PNG file's header gives.
std::pair<int, int> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // The height ends at byte 23, so 24 bytes are the least needed; a missing file reads as empty
    // and also gives {0, 0}.
    if (bytes.size() < 24 || bytes[1] != 'P' || bytes[2] != 'N' || bytes[3] != 'G') {
        return {0, 0};
    }
    auto word = [&](std::size_t at) {
        // PNG numbers are big-endian: 1024 is stored as 0, 0, 4, 0 and comes back as 4 << 8.
        return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
    };
    return {word(16), word(20)};
}

TEST_F(OnScreen, ShotWritesAPngOfTheVisibleSizeWithTheFramesPixels) {
    engine::Graphics& graphics = screen_->graphics();
    ASSERT_TRUE(graphics.saveImage(filled(100, 50, {255, 0, 0, 255}), (folder_ / "assets/BT_Play.png").string(),
                                   engine::ImageFormat::Png));
    for (const char* other : {"home_bg.png", "hint_hand.png", "star.png"}) {
        ASSERT_TRUE(graphics.saveImage(filled(2, 2, {0, 0, 255, 255}), (folder_ / "assets" / other).string(),
                                       engine::ImageFormat::Png));
    }
    // The space in the name matters: a path cut short there would leave this file unwritten and
    // pngSize() at {0, 0}.
    fs::path shot = folder_ / "a shot.png";
    Played played = play("shot " + shot.string(), {}, &graphics, (folder_ / "assets").string());
    ASSERT_EQ(played.status, 0) << played.errors;
    EXPECT_FALSE(played.last().HasMember("error")) << played.lines.back();
    EXPECT_EQ(pngSize(shot), std::make_pair(1024, 768));

    // Read back, the picture shows the play button where the nodes say it is (rows from the top).
    auto texture = graphics.loadTexture(shot.string());
    ASSERT_NE(texture, nullptr);
    engine::DrawList list;
    // The quad fills the target pixel for pixel, with v running against y: the edge at y = 0 takes
    // v = 1, the edge at y = 768 takes v = 0.
    list.add({texture.get(),
              {engine::Vertex{{0, 0}, {0, 1}}, engine::Vertex{{1024, 0}, {1, 1}}, engine::Vertex{{1024, 768}, {1, 0}},
               engine::Vertex{{0, 768}, {0, 0}}}});
    auto image = graphics.renderImage(list, {1024, 768});
    ASSERT_TRUE(image);
    auto pixel = [&](int x, int yFromTop) { return &image->rgba[(static_cast<std::size_t>(yFromTop) * 1024 + x) * 4]; };
    EXPECT_EQ(pixel(512, 384)[0], 255);
    EXPECT_EQ(pixel(512, 384)[2], 0);
    EXPECT_EQ(pixel(10, 10)[3], 0) << "nothing drawn in the corner";
}

// The test application, quitting after half a second of game time.
class QuittingApplication : public TestApplication {
public:
    void launch(engine::Game& game) override {
        // The base launch comes first because it puts in the scene that the timer is set on.
        TestApplication::launch(game);
        game.runningScene()->once("quit", 0.5s, [&game] { game.quit(); });
    }
};

TEST_F(OnScreen, TheDesktopLoopKeepsToRealTimeAndQuitsWhenTheGameAsks) {
    engine::Game game(engine::Platform{.graphics = &screen_->graphics(), .assets = (folder_ / "assets").string()});
    QuittingApplication application;
    application.launch(game);
    auto start = std::chrono::steady_clock::now();
    desktop::runGame(game, application, *screen_);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(game.quitting());
    EXPECT_NEAR(game.clock().count(), 0.5, 0.02);
    // With vsync off, a loop that did not pace itself would finish the half second of game time
    // too early.
    EXPECT_GT(took, 450ms);
    EXPECT_LT(took, 3s) << "a loaded machine may be slow, but not this slow";
}

TEST_F(OnScreen, MinimisingPausesTheGameUntilTheWindowIsRestored) {
    engine::Game game(engine::Platform{.graphics = &screen_->graphics(), .assets = (folder_ / "assets").string()});
    game.events().setRecording(true);
    QuittingApplication application;
    application.launch(game);
    auto windowEvent = [](Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    };
    screen_->pollEvents(game.input());  // the window's own arrival, out of the way
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // runGame() holds this thread until the game quits, so the restoring event has to be pushed
    // from another one.
    std::thread restorer([&] {
        std::this_thread::sleep_for(300ms);
        windowEvent(SDL_WINDOWEVENT_RESTORED);
    });
    auto start = std::chrono::steady_clock::now();
    desktop::runGame(game, application, *screen_);
    auto took = std::chrono::steady_clock::now() - start;
    restorer.join();

    // 300 ms away and 500 ms of play make 800 ms, less 50 ms of slack; the game clock must still
    // show 0.5, not 0.8.
    EXPECT_GT(took, 750ms) << "half a second of play after the time away";
    EXPECT_NEAR(game.clock().count(), 0.5, 0.02);
    std::vector<std::string> music;
    for (const auto& event : game.events().take()) {
        // The home scene starts no music, so the list should hold just one pause from
        // enterBackground() and one resume from enterForeground().
        if (event.kind == "music") {
            music.push_back(event.name);
        }
    }
    EXPECT_EQ(music, (std::vector<std::string>{"pause", "resume"}));
}

}  // namespace
}  // namespace programs::testing
