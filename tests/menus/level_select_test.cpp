// The level map played by touches: the first-visit tour, the return to the last button, the locks opened by a
// video, the start of a level (and of one that the game lacks), the menu bar, and what moves by itself.

#include <algorithm>

#include "engine/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "menus_test.h"

namespace airport::testing {
namespace {

class LevelMap : public MenusTest {
protected:
    // Past the two visits that show the tour.
    void toursSeen() { engine::store().setInt(keys::kScrollTime, 2); }
};

TEST_P(LevelMap, FirstTwoVisitsTourTheStripWithInputOff) {
    for (int visit = 1; visit <= 3; ++visit) {
        SCOPED_TRACE(visit);
        openMap();
        const engine::Seconds opened = game().clock();
        if (visit == 3) {
            EXPECT_TRUE(inputOn());
            run(1s);
            EXPECT_LT(map().strip().percentHorizontal(), 1);
            continue;
        }
        EXPECT_FALSE(inputOn());
        backKey();  // no way out during the tour
        float farthest = 0;
        while (game().clock() - opened < 6.5s) {
            frame();
            farthest = std::max(farthest, map().strip().percentHorizontal());
        }
        EXPECT_EQ(sceneName(), "LevelSelect");
        EXPECT_GT(farthest, 99.5f);
        EXPECT_EQ(engine::store().getInt(keys::kScrollTime), visit);
        runUntil(9.4s, opened);
        EXPECT_FALSE(inputOn());
        runUntil(9.6s, opened);
        EXPECT_TRUE(inputOn());
        runUntil(10.1s, opened);
        EXPECT_LT(map().strip().percentHorizontal(), 0.5f);
    }
}

TEST_P(LevelMap, ReopensScrolledToTheButtonPressedLast) {
    toursSeen();
    openMap();
    bringIntoView(5);
    tap(map().levelButton(5));
    run(1.5s);
    ASSERT_EQ(sceneName(), "Security");
    EXPECT_EQ(loadingScreenTag, 5);
    openMap();
    run(0.2s);
    EXPECT_NEAR(map().strip().percentHorizontal(), 2150.f * 100 / 8950, 0.5);
}

TEST_P(LevelMap, LockedLevelOpensThroughTheVideoOfferAndStarts) {
    toursSeen();
    openMap();
    bringIntoView(10);
    ASSERT_TRUE(map().locked(10));

    // Offline a message explains, and the map stays as it was.
    app->setOnline(false);
    tap(map().levelButton(10));
    EXPECT_EQ(names("message"), std::vector<std::string>{"Please check internet connection"});
    EXPECT_TRUE(inputOn());
    app->setOnline(true);

    // Closing the offer keeps the lock.
    tap(map().levelButton(10));
    ASSERT_NE(find("Alert_video_ad.png"), nullptr);
    EXPECT_EQ(requestVideoItemIndex, 26);
    EXPECT_FALSE(inputOn());
    run(0.5s);
    tap(need("web_close.png"));
    frame();
    EXPECT_EQ(find("Alert_video_ad.png"), nullptr);
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(map().locked(10));

    // The video is watched at once: the badge goes, the offer closes, and the next tap starts the level.
    tap(map().levelButton(10));
    run(0.5s);
    take("java");
    tap(need("BT_video_ad.png"));
    EXPECT_EQ(names("java"), std::vector<std::string>{"loadAdcolony_Reward"});
    frame();
    EXPECT_FALSE(map().locked(10));
    EXPECT_EQ(find("Alert_video_ad.png"), nullptr);
    EXPECT_TRUE(inputOn());
    take("effect");
    tap(map().levelButton(10));
    EXPECT_EQ(names("effect"), std::vector<std::string>{"particle.mp3"});
    EXPECT_FALSE(inputOn());
    run(0.9s);
    EXPECT_EQ(sceneName(), "LevelSelect");
    run(0.5s);
    EXPECT_EQ(sceneName(), "Makeup");

    // Back on the map in the same run, the lock stays open.
    openMap();
    EXPECT_FALSE(map().locked(10));
    EXPECT_TRUE(map().locked(6));
}

// A level whose scene cannot be built leaves the map where it was, taking touches again.
TEST_P(LevelMap, ALevelThatCannotBeBuiltLeavesTheMapUsable) {
    ScreenManager::buildWith("Cleaning", [] { return nullptr; });
    toursSeen();
    openMap();
    bringIntoView(6);
    tap(map().levelButton(6));
    run(0.5s);
    tap(need("BT_video_ad.png"));
    frame();
    ASSERT_FALSE(map().locked(6));
    tap(map().levelButton(6));
    run(1.2s);
    EXPECT_EQ(sceneName(), "LevelSelect");
    EXPECT_TRUE(inputOn());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "the scene Cleaning could not be built"), logged.end());
    bringIntoView(5);
    tap(map().levelButton(5));
    run(1.5s);
    EXPECT_EQ(sceneName(), "Security");
    ScreenManager::buildWith("Cleaning", {});
}

TEST_P(LevelMap, SoundSwitchHomeButtonAndBackKey) {
    toursSeen();
    openMap();
    tap(need("BT_Menu.png"));
    run(0.3s);
    engine::Node& sound = need("BT_Sound.png");
    ASSERT_TRUE(sound.visible());
    take("music");
    tap(sound);
    EXPECT_FALSE(engine::store().getBool(keys::kSound));
    EXPECT_EQ(sound.describe(), "BT_Mute.png");
    EXPECT_EQ(names("music"), std::vector<std::string>{"pause"});
    run(0.5s);
    tap(sound);
    EXPECT_TRUE(engine::store().getBool(keys::kSound));
    EXPECT_EQ(names("music"), std::vector<std::string>{"resume"});
    run(0.5s);
    tap(need("BT_Home.png"));
    run(0.5s);
    EXPECT_EQ(sceneName(), "Splash");
    EXPECT_EQ(indexScene, 0);

    openMap();
    backKey();
    run(0.5s);
    EXPECT_EQ(sceneName(), "Splash");
}

TEST_P(LevelMap, LevelFiveBlinksAndAPlaneCrossesEverySixSeconds) {
    toursSeen();
    openMap();
    const engine::Seconds opened = game().clock();
    engine::Button& five = map().levelButton(5);
    std::vector<std::string> looks;
    for (int half = 1; half <= 4; ++half) {
        runUntil(0.5s * static_cast<float>(half) + 0.05s, opened);
        looks.push_back(five.describe());
    }
    EXPECT_EQ(looks,
              (std::vector<std::string>{"BT_Level_5_1.png", "BT_Level_5.png", "BT_Level_5_1.png", "BT_Level_5.png"}));

    const engine::Rect screenArea{{0, 0}, visible()};
    for (int flight = 1; flight <= 5; ++flight) {
        SCOPED_TRACE(flight);
        runUntil(6s * static_cast<float>(flight) + 0.05s, opened);
        engine::Sprite& plane = map().plane();
        // Setting out from beyond a lower corner, towards the opposite upper one.
        EXPECT_FALSE(screenArea.contains(plane.position()));
        EXPECT_LT(plane.y(), 0);
        EXPECT_EQ(plane.flippedX(), plane.x() < 0);
        run(3s);
        EXPECT_TRUE(screenArea.contains(plane.position()));
    }
    EXPECT_EQ(names("missing").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelMap, ::testing::Values(engine::Size{1024, 768}, engine::Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return sizeName(screen.param); });

}  // namespace
}  // namespace airport::testing
