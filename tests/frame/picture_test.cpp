// The frame and each popup drawn for real, offscreen, with the rendered art, at the two screen shapes the game meets
// most: every picture they name must be in the art, and each drawing is saved for a look.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/game.h"
#include "engine/log.h"
#include "platform/sdl/screen.h"
#include "popup/ring_alert_extra.h"
#include "shell_double.h"
#include "test_level.h"

namespace airport::testing {
namespace {

// One drawing to make: the scene to set up and how long it runs before it is drawn.
struct Shot {
    std::string name;
    PopupMode mode;  // Answered: the level alone
    int sceneKind;   // indexScene
    // Game time, not real time; the loop below turns it into whole frames.
    engine::Seconds after;
};

// The parameter is the visible size of the screen.
class PictureTest : public ::testing::TestWithParam<engine::Size> {};

TEST_P(PictureTest, TheFrameAndEachPopupDrawWithTheGamesOwnPictures) {
    const engine::Size visible = GetParam();
    auto screen = platform::SdlScreen::open({.visible = visible, .offscreen = true, .vsync = false});
    if (!screen) {
        GTEST_SKIP() << "no offscreen renderer";
    }
    // One picture stands for the whole set: if it is absent, the test is skipped instead of
    // reporting every picture as missing.
    if (!std::filesystem::exists(std::filesystem::path(AIRPORT_TEST_ASSETS) / "BT_Menu.png")) {
        GTEST_SKIP() << "the art is not rendered";
    }
    std::vector<std::string> missing;
    // Set before the game is made, so that lookups during its start count too. Names are gathered,
    // not failed on at once, so one run lists them all.
    engine::setMissingHook([&missing](const std::string& name) { missing.push_back(name); });
    engine::Game game(
        engine::Platform{.visibleSize = visible, .graphics = &screen->graphics(), .assets = AIRPORT_TEST_ASSETS});
    // This test does not build on AirportTest, so it sets the shell's globals itself.
    deviceOrientation = 1;
    bannerAdLocation = 2;
    online = false;
    AdManage = true;

    const std::filesystem::path folder = AIRPORT_PICTURES;
    std::filesystem::create_directories(folder);
    // The exit confirmation comes twice because its look depends on the scene kind.
    for (const Shot& shot :
         {Shot{"level", PopupMode::Answered, 1, 1s}, Shot{"level_complete", PopupMode::LevelComplete, 1, 3s},
          Shot{"exit_level", PopupMode::ExitConfirmation, 1, 1s}, Shot{"exit_quit", PopupMode::ExitConfirmation, 0, 1s},
          Shot{"video_offer", PopupMode::VideoOffer, 1, 1s}, Shot{"social_links", PopupMode::SocialLinks, 0, 2s}}) {
        SCOPED_TRACE(shot.name);
        indexScene = shot.sceneKind;
        auto level = std::make_unique<TestLevel>(MenuBar{}, "bg_landscape.png");
        // Taken before the level is moved into the scene, as the unique_ptr is empty afterwards.
        TestLevel& shown = *level;
        game.replaceScene(engine::Scene::holding("Test", std::move(level)));
        game.tick();
        // Design points are stretched to the screen: at 1920x1080, {600, 300} becomes {1125,
        // 421.875}.
        shown.ArrowMove(*shown.hands[6], {600 * visible.width / 1024, 300 * visible.height / 768}, 0, Bob::UpAndDown);
        if (shot.mode != PopupMode::Answered) {
            // Must be set before create(), which is given no mode of its own.
            AlertIndexEx = shot.mode;
            shown.add(RingAlertExtra::create()).setZOrder(placeOf(shot.mode).z);
        }
        // Rounds to the nearest frame, so a quotient just under a whole number does not lose one.
        for (long frames = std::lround(shot.after / engine::kFrame); frames > 0; --frames) {
            game.tick();
        }
        engine::DrawList list;
        game.draw(list);
        std::optional<engine::Image> image = screen->graphics().renderImage(list, visible);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, static_cast<int>(visible.width));
        // Gives names such as level_1024x768.png, so the two screen sizes do not overwrite each
        // other's drawings.
        const std::string file = shot.name + "_" + std::to_string(image->width) + "x" + std::to_string(image->height) +
                                 ".png";
        EXPECT_TRUE(screen->graphics().saveImage(*image, (folder / file).string(), engine::ImageFormat::Png));
    }
    engine::setMissingHook({});
    // Comparing with an empty list makes a failure print the missing names.
    EXPECT_EQ(missing, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Screens, PictureTest, ::testing::Values(engine::Size{1024, 768}, engine::Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) {
                             // The casts drop the decimals, since a dot is not allowed in a test
                             // name.
                             return std::to_string(static_cast<int>(screen.param.width)) + "x" +
                                    std::to_string(static_cast<int>(screen.param.height));
                         });

}  // namespace
}  // namespace airport::testing
