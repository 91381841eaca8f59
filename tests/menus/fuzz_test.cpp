// Fingers in any number and order, and the back key, over both screens: nothing breaks, and afterwards the screen
// that runs still takes touches and still leads on.

#include <random>

#include "menus_test.h"

namespace airport::testing {
namespace {

class AnyTouches : public MenusTest {
protected:
    // Taps whatever closes the popup on screen, if one is.
    void closePopups() {
        for (const char* close : {"web_close.png", "BT_No.png"}) {
            if (engine::Node* button = find(close); button && button->shown()) {
                tap(*button);
                run(2.5s);
            }
        }
    }
};

TEST_P(AnyTouches, LeaveBothScreensPlayable) {
    std::mt19937 dice(static_cast<unsigned>(visible().width));
    auto below = [&dice](float limit) { return static_cast<int>(dice() % static_cast<unsigned>(limit)); };
    auto anywhere = [&] {
        return engine::Point{static_cast<float>(below(visible().width)), static_cast<float>(below(visible().height))};
    };
    constexpr int kFingers = 4;
    // Past the map's guided tours, so that the fingers reach its buttons too.
    engine::store().setInt(keys::kScrollTime, 2);
    for (long frames = 0; frames < 120 * 60; ++frames) {
        const int roll = below(100);
        const int finger = below(kFingers);
        if (roll < 2) {
            game().input().releaseKey();
        } else if (roll < 30) {
            // Everything but the quit answer, which would end the game.
            const engine::Point at = anywhere();
            engine::Node* yes = find("BT_Yes.png");
            if (!yes || !yes->worldBox().contains(at)) {
                game().input().press(finger, at);
            }
        } else if (roll < 60) {
            game().input().drag(finger, anywhere());
        } else if (roll < 85) {
            game().input().lift(finger, anywhere());
        }
        frame();
        // A level that started stands in for itself: the child comes straight back to the map.
        if (!game().changingScene() && sceneName() != "Splash" && sceneName() != "LevelSelect") {
            ScreenManager::onLevelSelect();
        }
    }
    ASSERT_FALSE(game().quitting());
    for (int finger = 0; finger < kFingers; ++finger) {
        game().input().lift(finger, {1, 1});
    }
    run(25s);  // any intro, tour or popup entrance is over
    closePopups();
    ASSERT_TRUE(inputOn()) << sceneName();
    if (sceneName() == "LevelSelect") {
        tap(need("BT_Menu.png"));
        run(0.5s);
        tap(need("BT_Home.png"));
        run(0.5s);
        ASSERT_EQ(sceneName(), "Splash");
        runUntil(Splash::kIntroDone + 0.1s, game().clock());
    }
    tap(need("play.png"));
    run(1.6s);
    EXPECT_EQ(sceneName(), "LevelSelect");
}

INSTANTIATE_TEST_SUITE_P(Screens, AnyTouches, ::testing::Values(engine::Size{1024, 768}, engine::Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return sizeName(screen.param); });

}  // namespace
}  // namespace airport::testing
