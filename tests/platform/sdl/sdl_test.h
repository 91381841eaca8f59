#pragma once
// A game drawn by the SDL back end on an offscreen renderer, with pictures made in memory, and a check that no test
// meets a missing asset it did not expect.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "platform/sdl/screen.h"

namespace platform::testing {

using engine::Color;
using engine::Image;
using engine::Point;
using engine::Size;

inline constexpr Color kRed{255, 0, 0, 255};
inline constexpr Color kGreen{0, 255, 0, 255};
inline constexpr Color kBlue{0, 0, 255, 255};
inline constexpr Color kClear{0, 0, 0, 0};

inline Image solid(int width, int height, Color color) {
    Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        image.rgba.insert(image.rgba.end(), {color.r, color.g, color.b, color.a});
    }
    return image;
}

inline void paint(Image& image, int x, int y, Color color) {
    auto at = static_cast<std::size_t>((y * image.width + x) * 4);
    image.rgba[at] = color.r, image.rgba[at + 1] = color.g, image.rgba[at + 2] = color.b, image.rgba[at + 3] = color.a;
}

// The pixel under a point of the picture's plane (y up), as the engine places things.
inline Color pixel(const Image& image, Point at) {
    int x = static_cast<int>(std::floor(at.x)), row = image.height - 1 - static_cast<int>(std::floor(at.y));
    auto i = static_cast<std::size_t>((row * image.width + x) * 4);
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

inline bool near(Color a, Color b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

namespace {
// Rows of a table of cases show as their names in the test output. (In the unnamed namespace of each test file, where
// its rows live, so that the test framework finds it.)
template <class Row>
requires requires(const Row& row) { std::string_view(row.name); }
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }
}  // namespace

inline std::string show(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

class SdlTest : public ::testing::Test {
public:
    SdlTest() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("airport-sdl-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        engine::setMissingHook([this](const std::string& name) { missing_.push_back(name); });
        screen_ = SdlScreen::open({.visible = {1024, 768}, .offscreen = true, .vsync = false});
        if (screen_) {
            game_ = std::make_unique<engine::Game>(
                engine::Platform{.visibleSize = {1024, 768}, .graphics = &screen_->graphics(), .assets = folder_});
            auto scene = std::make_unique<engine::Scene>("Test");
            root_ = scene.get();
            game_->replaceScene(std::move(scene));
        }
    }
    ~SdlTest() override {
        game_.reset();
        screen_.reset();
        engine::setMissingHook(nullptr);
        std::filesystem::remove_all(folder_);
    }
    void SetUp() override { ASSERT_TRUE(screen_) << "no offscreen renderer"; }
    void TearDown() override { EXPECT_EQ(missing_, expectedMissing_) << "missing assets"; }

    engine::Graphics& graphics() { return screen_->graphics(); }
    std::shared_ptr<engine::Texture> texture(const Image& image) { return graphics().makeTexture(image); }

    // A square sprite of one colour, `side` points wide.
    engine::Sprite& square(engine::Node& parent, Color color, float side, engine::Place place = {}) {
        place.scale = side / 8;
        return parent.add<engine::Sprite>(texture(solid(8, 8, color)), place);
    }

    // The running scene drawn into a picture of the given size.
    Image render(Size size) {
        engine::DrawList list;
        game_->draw(list);
        auto image = graphics().renderImage(list, size);
        EXPECT_TRUE(image);
        return image ? *image : Image{};
    }

    std::filesystem::path folder_;
    std::vector<std::string> missing_;
    std::vector<std::string> expectedMissing_;
    std::unique_ptr<SdlScreen> screen_;
    std::unique_ptr<engine::Game> game_;
    engine::Scene* root_ = nullptr;
};

}  // namespace platform::testing
