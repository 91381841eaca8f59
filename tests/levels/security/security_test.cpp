// The security check, played by touches alone on the rendered art, at both screen sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random.h"
#include "levels/security/hall_test.h"

namespace airport::testing {
namespace {

class SecurityTest : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override {
        hall_ = std::make_unique<HallTest>(GetParam());
        if (std::string why = hall_->unavailable(); !why.empty()) {
            GTEST_SKIP() << why;
        }
        hall_->startLevel();
    }
    void TearDown() override { hall_.reset(); }

    // The level ended with its popup, once.
    void expectEndedOnce() {
        EXPECT_TRUE(hall().levelComplete());
        EXPECT_EQ(hall().effects("win_contest_music.mp3"), 1);
        hall().run(3s);
        EXPECT_EQ(hall().effects("win_contest_music.mp3"), 1);
        EXPECT_EQ(hall().all("fW_1.plist").size(), 1u);
    }

    HallTest& hall() { return *hall_; }

private:
    std::unique_ptr<HallTest> hall_;
};

std::string sizeName(const ::testing::TestParamInfo<engine::Size>& info) {
    return std::to_string(static_cast<int>(info.param.width)) + "x" +
           std::to_string(static_cast<int>(info.param.height));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SecurityTest, ::testing::Values(engine::Size{1024, 768}, engine::Size{1920, 1080}),
                         sizeName);

TEST_P(SecurityTest, PlaysFromTheQueueToTheLevelCompletePopup) {
    HallTest& h = hall();
    // The intro runs its course untouched: the hall takes touches when the last passenger has queued.
    h.run(29s);
    EXPECT_FALSE(h.touchInputOn());
    EXPECT_FALSE(h.hint().visible());
    ASSERT_TRUE(h.runUntil([&] { return h.touchInputOn(); }, 1s));
    EXPECT_TRUE(h.hint().visible());
    EXPECT_EQ(h.all("security_gray_light.png").size(), 2u);
    h.shoot("start");

    // Boy1: the switch, the walk through the frame and the X-ray, then the two things, the one in the bag first.
    ASSERT_TRUE(h.scan());
    EXPECT_FALSE(h.touchInputOn());
    EXPECT_FALSE(h.hint().visible());
    EXPECT_EQ(h.all("security_green_light.png").size(), 2u);
    EXPECT_EQ(h.effects("x_ray_revel_play.mp3"), 1);
    h.run(5.1s);
    EXPECT_TRUE(h.touchInputOn());
    EXPECT_FALSE(h.thing("security_itemBoy1.png").shown());
    h.run(2s);
    h.shoot("scan");
    h.run(2.95s);
    EXPECT_TRUE(h.thing("security_itemBoy1.png").shown());
    EXPECT_TRUE(h.thing("security_item1.png").shown());
    EXPECT_EQ(h.all("security_red_light.png").size(), 2u);
    EXPECT_EQ(h.effects("beep.mp3"), 1);

    // Held over the tray, the middle of the level.
    h.drag(centreOf(h.thing("security_itemBoy1.png")), h.design(505, 400), 0, false);
    ASSERT_NE(h.held(), nullptr);
    EXPECT_TRUE(h.hint().visible());
    h.run(0.3s);
    EXPECT_FALSE(h.trayParked());
    h.shoot("middle");
    h.move(h.trayZone());
    EXPECT_TRUE(h.inTray("security_itemBoy1.png"));
    EXPECT_FALSE(h.touchInputOn());
    h.lift(h.trayZone());
    // The first of two gives the touches back when the tray has gone, with the lights still red.
    h.run(1.9s);
    EXPECT_FALSE(h.touchInputOn());
    h.run(0.2s);
    EXPECT_TRUE(h.touchInputOn());
    EXPECT_TRUE(h.trayParked());
    EXPECT_EQ(h.all("security_red_light.png").size(), 2u);
    ASSERT_TRUE(h.putInTray("security_item1.png"));
    // The second sends Boy1 off: the switch is off again, and the touches stay off until he is gone.
    EXPECT_FALSE(h.switchOn());
    EXPECT_EQ(h.all("security_gray_light.png").size(), 2u);
    h.run(8.5s);
    EXPECT_FALSE(h.touchInputOn());
    ASSERT_TRUE(h.runUntil([&] { return h.touchInputOn(); }, 1s));
    EXPECT_TRUE(h.hint().visible());

    h.playPassenger(1);
    h.playPassenger(2);
    // Girl2's two in the other order.
    h.playPassenger(3, true);
    h.run(9s);
    EXPECT_FALSE(h.levelComplete());
    ASSERT_TRUE(h.runUntil([&] { return h.levelComplete(); }, 1s));
    EXPECT_FALSE(h.touchInputOn());
    h.run(1.5s);
    h.shoot("end");
    expectEndedOnce();
}

// Whatever the child taps before its time, nothing moves on; the level still plays through.
TEST_P(SecurityTest, TouchesOutOfTurnDoNothing) {
    HallTest& h = hall();
    std::vector<engine::Point> everywhere;
    for (float x = 50; x < 1024; x += 120) {
        for (float y = 50; y < 768; y += 120) {
            everywhere.push_back(h.design(x, y));
        }
    }
    const auto tapEverywhere = [&] {
        for (engine::Point point : everywhere) {
            h.tap(point);
        }
    };
    // The intro: touches are off, and the switch does not start a scan.
    h.run(5s);
    h.tap(h.scanSwitch());
    EXPECT_FALSE(h.switchOn());
    ASSERT_TRUE(h.runUntil([&] { return h.touchInputOn(); }));
    // Nothing is picked up before the scan shows it, nor during it; a second tap on the switch does nothing.
    for (int i = 0; i < 4; ++i) {
        for (const std::string& picture : kThingsOf[static_cast<std::size_t>(i)]) {
            h.tap(h.thing(picture));
        }
    }
    EXPECT_EQ(h.held(), nullptr);
    ASSERT_TRUE(h.scan());
    h.run(5.5s);
    h.tap(h.scanSwitch());
    tapEverywhere();
    EXPECT_EQ(h.effects("x_ray_revel_play.mp3"), 1);
    ASSERT_TRUE(h.revealed(0));
    // Girl1's thing is not Boy1's to give up, and the switch takes its touch without passing it on.
    h.drag(centreOf(h.thing("security_itemGirl1.png")), h.trayZone());
    EXPECT_FALSE(h.inTray("security_itemGirl1.png"));
    h.drag(centreOf(h.scanSwitch()), h.trayZone());
    EXPECT_EQ(h.effects("x_ray_revel_play.mp3"), 1);
    EXPECT_EQ(h.effects("tool_pick_up.mp3"), 0);
    tapEverywhere();
    EXPECT_TRUE(h.thing("security_itemBoy1.png").shown());
    // Between the completing drop and Boy1's leaving, the switch cannot be tapped.
    ASSERT_TRUE(h.putInTray("security_itemBoy1.png"));
    ASSERT_TRUE(h.putInTray("security_item1.png"));
    h.run(3s);
    h.tap(h.scanSwitch());
    EXPECT_FALSE(h.switchOn());
    ASSERT_TRUE(h.finish());
    expectEndedOnce();
}

// A thing let go anywhere but over the tray goes back, and the tray with it; one thing is held at a time.
TEST_P(SecurityTest, OneThingAtATimeAndBackToItsPlace) {
    HallTest& h = hall();
    ASSERT_TRUE(h.scan());
    ASSERT_TRUE(h.revealed(0));
    engine::Node& bagThing = h.thing("security_itemBoy1.png");
    engine::Node& bodyThing = h.thing("security_item1.png");

    // A quick tap: the tray, which had begun to slide in, is back at once and stays there.
    h.tap(bagThing);
    EXPECT_EQ(h.held(), nullptr);
    EXPECT_TRUE(bagThing.shown());
    h.run(0.5s);
    EXPECT_TRUE(h.trayParked());
    EXPECT_FALSE(h.hint().visible());

    // A second finger cannot take the other thing while one is held; its lift sends the held one back.
    h.drag(centreOf(bagThing), h.design(505, 450), 0, false);
    ASSERT_NE(h.held(), nullptr);
    h.press(centreOf(bodyThing), 1);
    EXPECT_TRUE(bodyThing.shown());
    EXPECT_EQ(h.effects("tool_pick_up.mp3"), 2);
    h.lift(centreOf(bodyThing), 1);
    EXPECT_EQ(h.held(), nullptr);
    EXPECT_TRUE(bagThing.shown());
    EXPECT_TRUE(h.trayParked());
    h.lift(h.design(505, 450), 0);
    EXPECT_EQ(h.effects("tool_back_to_place.mp3"), 2);

    // Both still go in, the body thing first.
    ASSERT_TRUE(h.putInTray("security_item1.png"));
    ASSERT_TRUE(h.putInTray("security_itemBoy1.png"));
    ASSERT_TRUE(h.finish());
    expectEndedOnce();
}

// The back key's popup, opened and closed in every phase, never leaves the level stuck or ends it twice.
TEST_P(SecurityTest, ThePopupOpensAndClosesInEveryPhase) {
    HallTest& h = hall();
    // During the intro: closing it gives the touches back at once, and a scan may start early. Boy1 and his bag
    // are then not yet at their places, yet the scan ends with both where it always does, in the child's reach.
    const engine::Seconds started = h.game().clock();
    h.run(1s);
    ASSERT_TRUE(h.openAndStay());
    EXPECT_TRUE(h.touchInputOn());
    ASSERT_TRUE(h.scan());
    ASSERT_TRUE(h.revealed(0));
    const engine::Node& boy1 = h.only("Boy1_Standing_Animation.json");
    const engine::Node& bag = *h.thing("security_itemBoy1.png").parent();
    EXPECT_NEAR(boy1.x(), h.design(265, 36).x, 1);
    EXPECT_NEAR(boy1.y(), h.design(265, 36).y, 1);
    EXPECT_NEAR(bag.x(), 869, 0.5);
    EXPECT_NEAR(bag.y(), 250, 0.5);
    EXPECT_TRUE(bag.visible());
    EXPECT_TRUE(h.putInTray("security_itemBoy1.png"));
    // Boy1 leaves while the others still queue: the end of the intro gives neither the touches nor the hint back.
    ASSERT_TRUE(h.runUntil([&] { return h.game().clock() - started > 25s; }));
    ASSERT_TRUE(h.putInTray("security_item1.png"));
    ASSERT_TRUE(h.runUntil([&] { return h.game().clock() - started > 30.5s; }));
    EXPECT_FALSE(h.touchInputOn());
    EXPECT_FALSE(h.hint().visible());
    ASSERT_TRUE(h.scan());
    ASSERT_TRUE(h.revealed(1));
    ASSERT_TRUE(h.runUntil([&] { return h.touchInputOn(); }));

    // With a thing held: the popup takes the lift, the thing stays on the finger's last place, and once the popup
    // has closed the next move drags it on and the next lift sends it back.
    h.drag(centreOf(h.thing("security_itemGirl1.png")), h.design(505, 450), 0, false);
    h.backKey();
    ASSERT_NE(h.popup(), nullptr);
    h.lift(h.design(505, 450), 0);
    ASSERT_NE(h.held(), nullptr);
    h.run(0.5s);
    h.tap(*h.inPopup("web_close.png"));
    h.run(0.3s);
    ASSERT_EQ(h.popup(), nullptr);
    h.press(h.design(700, 600), 2);
    h.move(h.design(710, 600), 2);
    EXPECT_EQ(h.held()->position(), h.design(710, 600));
    h.lift(h.design(710, 600), 2);
    EXPECT_EQ(h.held(), nullptr);
    EXPECT_TRUE(h.thing("security_itemGirl1.png").shown());
    EXPECT_TRUE(h.putInTray("security_itemGirl1.png"));

    // During a scan, kept open past the moment the walk through the frame ends: the hall stays off beneath it.
    ASSERT_TRUE(h.scan());
    h.run(1s);
    h.backKey();
    ASSERT_NE(h.popup(), nullptr);
    h.run(5s);
    EXPECT_FALSE(h.touchInputOn());
    h.tap(*h.inPopup("web_close.png"));
    h.run(0.3s);
    EXPECT_TRUE(h.touchInputOn());

    // While a passenger leaves, the menu is off: the back key opens nothing.
    ASSERT_TRUE(h.revealed(2));
    ASSERT_TRUE(h.putInTray("security_itemBoy2.png"));
    h.run(3s);
    h.backKey();
    EXPECT_EQ(h.popup(), nullptr);
    ASSERT_TRUE(h.finish());
    expectEndedOnce();
}

// A popup's closing signal that arrives just as a thing lands gives the touches back during the drop; the next thing
// can be taken then, and the level still ends once.
TEST_P(SecurityTest, APopupClosingAsAThingLands) {
    HallTest& h = hall();
    ASSERT_TRUE(h.scan());
    ASSERT_TRUE(h.revealed(0));
    ASSERT_TRUE(h.putInTray("security_itemBoy1.png"));
    RingIndex = ring::kClosed;
    h.frame();
    EXPECT_TRUE(h.touchInputOn());
    ASSERT_TRUE(h.putInTray("security_item1.png"));
    h.run(3s);
    // Only the latest landed thing is in the tray, and it goes with the tray.
    EXPECT_EQ(h.all("security_itemBoy1.png").size(), 1u);
    EXPECT_EQ(h.all("security_item1.png").size(), 1u);

    // Again in the middle of the departure: the next scan may start early; the hint does not come back over it.
    RingIndex = ring::kClosed;
    h.frame();
    ASSERT_TRUE(h.scan());
    h.run(7s);
    EXPECT_FALSE(h.hint().visible());

    // And as the last thing lands.
    ASSERT_TRUE(h.revealed(1));
    ASSERT_TRUE(h.putInTray("security_itemGirl1.png"));
    h.playPassenger(2);
    h.playPassenger(3);
    RingIndex = ring::kClosed;
    h.frame();
    ASSERT_TRUE(h.runUntil([&] { return h.levelComplete(); }, 15s));
    expectEndedOnce();
}

// Any number of fingers at any moment, taps and drags and the back key, in a seeded storm: nothing breaks, and the
// level can still be finished and ends once.
TEST_P(SecurityTest, AStormOfTouchesLeavesItFinishable) {
    HallTest& h = hall();
    engine::seedRandom(5);
    std::uint32_t dice = 12345;
    const auto roll = [&](std::uint32_t sides) {
        dice = dice * 1103515245u + 12345u;
        return (dice >> 8) % sides;
    };
    const auto anywhere = [&] { return h.design(static_cast<float>(roll(1024)), static_cast<float>(roll(768))); };
    const auto storm = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            if (h.scene().name() != "Security") {
                h.runUntil([&] { return !h.game().changingScene(); }, 2s);
                h.startLevel();
            }
            switch (roll(6)) {
            case 0: {
                std::vector<engine::Point> points;
                for (std::uint32_t finger = 0; finger < 1 + roll(4); ++finger) {
                    points.push_back(anywhere());
                }
                for (std::size_t finger = 0; finger < points.size(); ++finger) {
                    h.press(points[finger], static_cast<int>(finger) + 1);
                }
                for (std::size_t finger = 0; finger < points.size(); ++finger) {
                    h.lift(points[finger], static_cast<int>(finger) + 1);
                }
                break;
            }
            case 1:
                h.drag(anywhere(), h.trayZone(), static_cast<int>(roll(3)));
                break;
            case 2:
                h.tap(h.scanSwitch());
                break;
            case 3:
                if (!h.popup()) {
                    h.backKey();
                    break;
                }
                h.run(0.5s);
                if (engine::Node* stay = h.inPopup("web_close.png")) {
                    h.tap(*stay);
                }
                break;
            default:
                h.run(engine::Seconds{static_cast<float>(roll(40)) / 10});
                break;
            }
        }
        // The child may have left through the home button or the popup; it comes back and starts again.
        h.runUntil([&] { return !h.game().changingScene(); }, 2s);
        if (h.scene().name() != "Security") {
            h.startLevel();
        }
        // Whatever popup is left open is answered "stay".
        if (h.popup() && h.inPopup("web_close.png")) {
            h.run(0.5s);
            h.tap(*h.inPopup("web_close.png"));
            h.run(0.3s);
        }
    };
    storm(60);
    ASSERT_TRUE(h.runUntil([&] { return h.touchInputOn(); }));
    storm(80);
    ASSERT_TRUE(h.finish());
    expectEndedOnce();
}

// Leaving and coming back plays the intro again from its start.
TEST_P(SecurityTest, ComingBackStartsAgain) {
    HallTest& h = hall();
    h.run(12s);
    h.startLevel();
    EXPECT_FALSE(h.touchInputOn());
    h.run(28s);
    EXPECT_FALSE(h.touchInputOn());
    EXPECT_TRUE(h.runUntil([&] { return h.touchInputOn(); }, 2s));
}

}  // namespace
}  // namespace airport::testing
