// The test child drawn by the SDL back end on an offscreen renderer: its legs show where its bones put them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton.h"
#include "platform/sdl/screen.h"

namespace engine::testing {
namespace {

constexpr Color kNavy{0x3d, 0x6f, 0xc4, 255};  // the left leg
constexpr Color kTeal{0x2e, 0xc4, 0xb6, 255};  // the right leg
constexpr Size kScreen{1024, 768};
constexpr Point kFeet{512, 100};
constexpr float kScale = 2;

Color pixel(const Image& image, Point at) {
    int x = static_cast<int>(std::floor(at.x)), row = image.height - 1 - static_cast<int>(std::floor(at.y));
    auto i = static_cast<std::size_t>((row * image.width + x) * 4);
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

bool near(Color a, Color b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3 && std::abs(a.a - b.a) <= 3;
}

// A point of the setup pose turned clockwise about a pivot.
Point turned(Point point, Point pivot, float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180, x = point.x - pivot.x, y = point.y - pivot.y;
    return {pivot.x + x * std::cos(r) + y * std::sin(r), pivot.y - x * std::sin(r) + y * std::cos(r)};
}

class KidDrawing : public ::testing::Test {
protected:
    KidDrawing() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setMissingHook([this](const std::string& name) { missing_.push_back(name); });
        screen_ = platform::SdlScreen::open({.visible = kScreen, .offscreen = true, .vsync = false});
        if (screen_) {
            game_ = std::make_unique<Game>(
                Platform{.visibleSize = kScreen, .graphics = &screen_->graphics(), .assets = KID_ASSETS});
            auto scene = std::make_unique<Scene>("Test");
            kid_ = &scene->add<Skeleton>("Kid.json", "Kid.atlas", kScale, Place{.at = kFeet});
            game_->replaceScene(std::move(scene));
        }
    }
    ~KidDrawing() override {
        game_.reset();
        screen_.reset();
        setMissingHook(nullptr);
    }
    void SetUp() override { ASSERT_TRUE(screen_) << "no offscreen renderer"; }
    void TearDown() override { EXPECT_TRUE(missing_.empty()) << missing_.front(); }

    void frames(int count) {
        for (; count > 0; --count) {
            game_->tick();
        }
    }
    // The scene drawn, and kept as a picture to look at.
    Image render(const std::string& name) {
        DrawList list;
        game_->draw(list);
        auto image = screen_->graphics().renderImage(list, kScreen);
        EXPECT_TRUE(image);
        if (image) {
            screen_->graphics().saveImage(*image, (std::filesystem::temp_directory_path() / name).string(),
                                          ImageFormat::Png);
        }
        return image.value_or(Image{});
    }
    // A point of the child's own space on the screen.
    static Point onScreen(Point local) { return kFeet + local * kScale; }

    std::unique_ptr<platform::SdlScreen> screen_;
    std::unique_ptr<Game> game_;
    Skeleton* kid_ = nullptr;
    std::vector<std::string> missing_;
};

TEST_F(KidDrawing, AWalkingFrameShowsTheLegsWhereTheBonesPutThem) {
    // Middles of the shins as drawn, and the joints of the rig, in the child's own space.
    const Point leftShin{-10, 32}, leftHip{-10, 88};
    const Point rightShin{10, 32}, rightHip{10, 88}, rightKnee{10, 51};
    kid_->setAnimation("Walking_Animation", true);

    Image standing = render("skeleton-walk-0.png");
    EXPECT_TRUE(near(pixel(standing, onScreen(leftShin)), kNavy));
    EXPECT_TRUE(near(pixel(standing, onScreen(rightShin)), kTeal));

    frames(15);  // a quarter stride: the left leg 25 degrees forward, the right one back with its knee bent
    Image striding = render("skeleton-walk-1.png");
    const Point dip{0, -3};
    Point left = turned(leftShin, leftHip, 25) + dip;
    Point right = turned(turned(rightShin, rightKnee, 20), rightHip, -25) + dip;
    EXPECT_TRUE(near(pixel(striding, onScreen(left)), kNavy));
    EXPECT_TRUE(near(pixel(striding, onScreen(right)), kTeal));
    EXPECT_FALSE(near(pixel(striding, onScreen(leftShin)), kNavy));  // it has left where it stood

    frames(30);
    render("skeleton-walk-2.png");
}

}  // namespace
}  // namespace engine::testing
