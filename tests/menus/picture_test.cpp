// The two screens drawn for real at their start, middle and end, saved beside the tests for a look.

#include "menus_test.h"

namespace airport::testing {
namespace {

using Pictures = MenusTest;

TEST_P(Pictures, MainMenuLoadingIntroAndIdle) {
    runUntil(5s);
    shoot("menu_loading");
    runUntil(15s);
    shoot("menu_intro");
    runUntil(22s);
    shoot("menu_idle");
}

TEST_P(Pictures, MapLeftMiddleRightAndUnlocked) {
    // The first visit's tour shows the middle and the right end.
    openMap();
    engine::Seconds opened = game().clock();
    runUntil(3s, opened);
    shoot("map_middle");
    runUntil(6s, opened);
    shoot("map_right");
    // Past the tours, the map opens at its left end.
    engine::store().setInt(keys::kScrollTime, 2);
    openMap();
    opened = game().clock();
    runUntil(1s, opened);
    shoot("map_left");
    engine::store().setBool(keys::videoUnlock(26), true);
    frame();
    bringIntoView(10);
    ASSERT_FALSE(map().locked(10));
    shoot("map_unlocked");
}

INSTANTIATE_TEST_SUITE_P(Screens, Pictures, ::testing::Values(engine::Size{1024, 768}, engine::Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return sizeName(screen.param); });

}  // namespace
}  // namespace airport::testing
