// Buttons and scroll views: the level strip is dragged, flicked, pulled past its ends and scrolled by itself; taps on
// its buttons are told from drags of the strip.

#include "engine/widgets/scroll_view.h"

#include <cmath>

#include "engine/widgets/button.h"
#include "engine/widgets/menu.h"
#include "widgets_test.h"

namespace engine::testing {
namespace {

constexpr float kLeftmost = 1024 - 7820;  // the content's place at the right end of the strip

class ScrollViewTest : public WidgetTest {
protected:
    ScrollViewTest() {
        auto& screen = root_->listen(std::make_unique<TouchListener>());
        screen.began = [this](const Touch&) { ++screenHeard; };
        strip = &root_->add<ScrollView>(ScrollDirection::Horizontal, Size{1024, 600}, Size{7820, 601},
                                        Place{.at = {0, 100}});
        level = &strip->content().add<Button>("BT_Level_3.png", Place{.at = {450, 300}, .tag = 3});
        level->setPressZoom(0.01f);
        level->onTap([this](Button& tapped) { tappedLevel = tapped.tag(); });
    }

    // The level button's centre on screen: the content's top stands at the view's top, one point above its own.
    Point onLevel() const { return level->toWorld(level->centre()); }

    ScrollView* strip;
    Button* level;
    int tappedLevel = 0;
    int screenHeard = 0;
};

TEST_F(ScrollViewTest, ATapOnAButtonFiresAndItsPressZoomComesAndGoes) {
    EXPECT_EQ(onLevel(), (Point{450, 399}));
    press(1, onLevel());
    EXPECT_TRUE(level->pressed());
    EXPECT_FLOAT_EQ(level->scale(), 1.01f);
    drag(1, onLevel() + Point{6, -6});  // a small wobble is still a tap
    lift(1, onLevel() + Point{6, -6});
    EXPECT_EQ(tappedLevel, 3);
    EXPECT_FLOAT_EQ(level->scale(), 1);
    EXPECT_EQ(strip->offset().x, 0);
    EXPECT_EQ(screenHeard, 0);
}

TEST_F(ScrollViewTest, ADragThatStartsOnAButtonScrollsTheStripAndFiresNothing) {
    Point start = onLevel();
    press(1, start);
    drag(1, start + Point{-40, 0});  // past the tap's reach: the strip takes the finger from here
    EXPECT_FALSE(level->pressed());
    EXPECT_FLOAT_EQ(level->scale(), 1);
    EXPECT_EQ(strip->offset().x, 0);
    drag(1, start + Point{-140, 0});
    drag(1, start + Point{-240, 0});
    EXPECT_FLOAT_EQ(strip->offset().x, -200);
    EXPECT_TRUE(strip->dragging());
    lift(1, start + Point{-240, 0});
    run(3s);
    EXPECT_EQ(tappedLevel, 0);
    EXPECT_LE(strip->offset().x, -200);  // it glides on the way it was dragged
    EXPECT_FALSE(strip->moving());
    EXPECT_EQ(screenHeard, 0);
}

TEST_F(ScrollViewTest, PulledPastAnEndTheContentGivesWayAndSpringsBackWhenLetGo) {
    for (bool bounce : {true, false}) {
        SCOPED_TRACE(bounce ? "bouncing" : "not bouncing");
        strip->setBounce(bounce);
        press(1, {600, 600});
        for (float x = 650; x <= 800; x += 50) {
            drag(1, {x, 600});
        }
        EXPECT_FLOAT_EQ(strip->offset().x, bounce ? 100 : 0);  // past the end by half the pull
        lift(1, {800, 600});
        run(1s);
        EXPECT_EQ(strip->offset().x, 0);
        EXPECT_FALSE(strip->moving());
    }
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndComesToRestWhileASlowDragStaysWhereLeft) {
    press(1, {900, 600});
    for (float x = 800; x >= 500; x -= 100) {
        drag(1, {x, 600});
    }
    float released = strip->offset().x;
    EXPECT_FLOAT_EQ(released, -400);
    lift(1, {500, 600});
    run(0.25s);
    float gliding = strip->offset().x;
    EXPECT_LT(gliding, released - 100);
    run(3s);
    EXPECT_FALSE(strip->moving());
    float rest = strip->offset().x;
    EXPECT_LT(rest, gliding);
    EXPECT_GE(rest, kLeftmost);
    run(1s);
    EXPECT_EQ(strip->offset().x, rest);

    press(1, {500, 600});
    drag(1, {450, 600});
    run(0.5s);  // the finger stands still before it lifts
    lift(1, {450, 600});
    run(1s);
    EXPECT_FLOAT_EQ(strip->offset().x, rest - 50);
}

TEST_F(ScrollViewTest, ScrollingToAPercentWithoutEasingKeepsAnEvenPaceAndArrivesOnTime) {
    // The guided tour: input is off, and the strip goes to its right end in 6 s and back in 4 s.
    strip->setEnabled(false);
    strip->setTouchEnabled(false);
    level->setTouchEnabled(false);
    strip->scrollToRight(6s, false);
    run(3s);
    EXPECT_NEAR(strip->offset().x, kLeftmost / 2, 1);
    tap({600, 600});  // input is off: the strip neither stops nor claims the touch
    EXPECT_EQ(screenHeard, 1);
    run(3s - 2 * kFrame);  // the tap took two frames
    EXPECT_EQ(strip->offset().x, kLeftmost);
    EXPECT_FLOAT_EQ(strip->percentHorizontal(), 100);
    EXPECT_FALSE(strip->moving());

    strip->scrollToLeft(4s, false);
    run(4s);
    EXPECT_EQ(strip->offset().x, 0);

    strip->scrollToPercentHorizontal(50, 2s, true);
    run(1s);
    EXPECT_LT(strip->offset().x, kLeftmost / 4 - 100);  // eased: well past the half of the way in half the time
    run(1s);
    EXPECT_FLOAT_EQ(strip->percentHorizontal(), 50);

    strip->scrollToPercentHorizontal(250, 0s, false);  // at once, and no farther than the end
    EXPECT_EQ(strip->offset().x, kLeftmost);
}

TEST_F(ScrollViewTest, ASwitchedOffStripLetsNoButtonInsideItBeTapped) {
    strip->setEnabled(false);
    tap(onLevel());
    EXPECT_EQ(tappedLevel, 0);
    EXPECT_EQ(screenHeard, 1);
    strip->setEnabled(true);
    strip->setTouchEnabled(false);
    tap(onLevel());
    EXPECT_EQ(tappedLevel, 0);
    strip->setTouchEnabled(true);
    tap(onLevel());
    EXPECT_EQ(tappedLevel, 3);
}

TEST_F(ScrollViewTest, ABadgeWhoseTouchIsOffLetsTapsThroughAndADisabledButtonShowsItsOwnPicture) {
    auto& badge = level->add<Button>("BT_Menu.png", Place{.at = level->centre(), .z = 1});
    badge.setTouchEnabled(false);
    tap(onLevel());
    EXPECT_EQ(tappedLevel, 3);
    EXPECT_EQ(badge.describe(), "BT_Menu.png");

    tappedLevel = 0;
    level->setPictures({.normal = "BT_Level_3.png", .pressed = "BT_Home.png", .disabled = "BT_Sound.png"});
    press(1, onLevel());
    EXPECT_EQ(level->describe(), "BT_Home.png");
    level->setEnabled(false);  // while held: it lets go at once and fires nothing
    EXPECT_EQ(level->describe(), "BT_Sound.png");
    EXPECT_FLOAT_EQ(level->scale(), 1);
    lift(1, onLevel());
    EXPECT_EQ(tappedLevel, 0);
    EXPECT_EQ(screenHeard, 0);
}

TEST_F(ScrollViewTest, WhatLiesOutsideTheViewIsClippedAndCannotBeTapped) {
    // Half in the view: the button's picture spans 674 to 824 on screen, the view ends at 700.
    auto& high = strip->content().add<Button>("BT_Level_3.png", Place{.at = {800, 650}});
    int highTaps = 0;
    high.onTap([&] { ++highTaps; });
    tap({800, 720});
    EXPECT_EQ(highTaps, 0);
    EXPECT_EQ(screenHeard, 1);
    tap({800, 690});
    EXPECT_EQ(highTaps, 1);

    strip->setScale(0.5f);
    for (const Quad& quad : drawn()) {
        ASSERT_TRUE(quad.clip.has_value());
        EXPECT_EQ(*quad.clip, (Rect{{0, 100}, {512, 300}}));
    }
    EXPECT_EQ(drawn().size(), 2u);
}

TEST_F(ScrollViewTest, AVerticalListOfThumbnailsScrollsAndTellsWhichWasTapped) {
    auto& panel = root_->add<ScrollView>(ScrollDirection::Vertical, Size{150, 300}, Size{150, 300},
                                         Place{.at = {800, 100}, .z = 5});
    int tapped = 0;
    constexpr int kThumbs = 8;
    constexpr float kPitch = 120;
    panel.setContentSize({150, (kThumbs + 0.5f) * kPitch});  // back to the top
    for (int k = 1; k <= kThumbs; ++k) {
        auto& thumb = panel.content().add<Button>(
            ButtonPictures{.normal = "thumb.png", .pressed = "thumb_on.png"},
            Place{.at = {75, static_cast<float>(kThumbs + 1 - k) * kPitch}, .tag = k});
        thumb.onTap([&](Button& button) { tapped = button.tag(); });
    }
    EXPECT_FLOAT_EQ(panel.percentVertical(), 0);
    Point first{875, 340};  // thumbnail 1, the topmost
    press(1, first);
    EXPECT_EQ(panel.content().childWithTag(1)->describe(), "thumb_on.png");
    lift(1, first);
    EXPECT_EQ(tapped, 1);

    // Dragged up by two pitches from where the list takes the finger, the third thumbnail stands where the first did.
    press(1, {875, 150});
    drag(1, {875, 170});
    drag(1, {875, 290});
    drag(1, {875, 170 + 2 * kPitch});
    run(0.5s);
    lift(1, {875, 170 + 2 * kPitch});
    run(1s);
    EXPECT_FLOAT_EQ(panel.offset().y, 300 - (kThumbs + 0.5f) * kPitch + 2 * kPitch);
    tap(first);
    EXPECT_EQ(tapped, 3);
    EXPECT_EQ(tappedLevel, 0);
}

TEST_F(ScrollViewTest, FingersOnDifferentWidgetsAtOnceEachDoTheirOwnThing) {
    auto& menu = root_->add<Menu>(Place{.z = 10});
    auto& home = menu.add<MenuItem>("BT_Home.png", Place{.at = {60, 730}});
    auto& corner = root_->add<Button>("BT_Menu.png", Place{.at = {960, 60}});
    int homeTaps = 0, cornerTaps = 0;
    home.onTap([&] { ++homeTaps; });
    corner.onTap([&] { ++cornerTaps; });

    press(1, {700, 500});  // the strip
    press(2, {60, 730});   // the menu item, above the strip's view
    press(3, {960, 60});   // a button below it
    press(4, onLevel());   // a level button in the strip, held still
    drag(1, {600, 500});
    drag(1, {500, 500});
    EXPECT_TRUE(home.selected());
    EXPECT_TRUE(corner.pressed());
    EXPECT_FLOAT_EQ(strip->offset().x, -200);
    EXPECT_EQ(onLevel(), (Point{250, 399}));  // the held button rides along with the strip

    lift(2, {60, 730});
    lift(3, {960, 60});
    game_.input().lift(1, {500, 500});
    game_.input().lift(4, {450, 399});  // lifted where it went down: off the button, which has moved away
    frame();
    EXPECT_EQ(homeTaps, 1);
    EXPECT_EQ(cornerTaps, 1);
    EXPECT_EQ(tappedLevel, 0);
    EXPECT_EQ(screenHeard, 0);
}

}  // namespace
}  // namespace engine::testing
