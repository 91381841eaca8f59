// First aid played by touches alone: the girl and then the boy treated with the seven tools up to the level-complete
// popup; and a child who misses, lets go early, taps hidden things, uses many fingers, opens the back key's popup in
// every step and has a stray popup close in the middle of an answer.

#include "levels/cabin/hospital.h"

#include <algorithm>
#include <string>
#include <vector>

#include "levels/desks/desk_test.h"
#include "popup/layout.h"

namespace airport::testing {
namespace {

constexpr int kFirstAid = 8;
using Step = Hospital::Step;

class FirstAid : public DeskTest {
public:
    using DeskTest::DeskTest;

    Layout layout() { return Layout::of(engine::visibleSize()); }
    Hospital& level() { return dynamic_cast<Hospital&>(layer()); }
    engine::Sprite& sprite(const std::string& name) { return dynamic_cast<engine::Sprite&>(only(name)); }
    engine::Sprite& tool(int number) { return sprite("BT_Hospital_" + std::to_string(number) + ".png"); }
    // The wound pad's tool, not the pad that lands on the wound.
    engine::Sprite& padTool() {
        for (engine::Node* node : all("BT_Hospital_2.png")) {
            if (node->parent() == &layer()) {
                return dynamic_cast<engine::Sprite&>(*node);
            }
        }
        throw std::runtime_error("no wound pad");
    }
    engine::Sprite& toolOnTable(int number) { return number == 2 ? padTool() : tool(number); }
    engine::Skeleton& patient() { return *allOf<engine::Skeleton>().at(0); }
    // The face zone is the probe box of the layer that is not the finger's probe: the one placed off the origin.
    engine::Sprite& faceZone() {
        for (engine::Node* node : all("detectSpr_img.png")) {
            if (node->parent() == &layer() && node->position() != engine::Point{}) {
                return dynamic_cast<engine::Sprite&>(*node);
            }
        }
        throw std::runtime_error("no face zone");
    }
    engine::Point face() { return centreOf(faceZone()); }
    // A point of the patient's own space on the screen.
    engine::Point onPatient(engine::Point local) { return patient().toWorld(local); }
    engine::Point shiftedOnPatient(const engine::Node& target, engine::Point tip) {
        return onPatient(target.position() - tip);
    }
    float clock() { return game().clock().count(); }

    // Down on `from`, eight moves on the way to `to`, and up there.
    void drag(engine::Point from, engine::Point to, int finger = 0) {
        press(from, finger);
        slide(from, to, finger);
        lift(to, finger);
    }
    void slide(engine::Point from, engine::Point to, int finger = 0) {
        for (int i = 1; i <= 8; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / 8), finger);
        }
    }
    // Waits for the tool of the next step to lie on the side table with input back on; a restless child taps the
    // table, the face and the bulb all the while.
    void waitForTool(int number) {
        const auto arrived = [&] {
            engine::Sprite& next = toolOnTable(number);
            return touchInputOn() && next.visible() && !next.busy();
        };
        for (int frames = 0; !arrived() && frames < 480; ++frames) {
            if (restless && frames % 10 == 0) {
                tapAll({layout().at(110, 80), face(), centreOf(sprite("bg_machine2.png"))});
            } else {
                frame();
            }
        }
        ASSERT_TRUE(arrived()) << "tool " << number;
        EXPECT_EQ(toolOnTable(number).position(), layout().at(110, 80));
    }
    bool restless = false;

    // --- The steps, played as a child who gets them right ---

    void mask() {
        drag(centreOf(tool(1)), face());
        EXPECT_EQ(level().step(), Step::WoundPad);
        waitForTool(2);
    }
    void woundPad() {
        drag(centreOf(padTool()), onPatient(sprite("Injury_wound.png").position()));
        EXPECT_EQ(level().step(), Step::Cream);
        waitForTool(3);
    }
    void creamDabs() {
        const engine::Point on = shiftedOnPatient(sprite("injury_cream_wound.png"), {-25, 25});
        press(centreOf(tool(3)));
        slide(centreOf(tool(3)), on);
        run(0.6s);  // the cream fades in
        slide(on + engine::Point{3, 0}, on);
        EXPECT_EQ(sprite("injury_cream_wound.png").tag(), Hospital::kDone);
        EXPECT_EQ(level().step(), Step::Cream) << "the cream step ends on the release";
        lift(on);
        EXPECT_EQ(level().step(), Step::Thermometer);
        waitForTool(4);
    }
    void thermometer() {
        drag(centreOf(tool(4)), face() + engine::Point{40, 30});
        EXPECT_EQ(level().step(), Step::Syringe);
        waitForTool(5);
    }
    void syringe() {
        drag(centreOf(tool(5)), shiftedOnPatient(sprite("injury_foli.png"), {-25, 20}));
        EXPECT_EQ(level().step(), Step::Pump);
        waitForTool(6);
    }
    engine::Point bulb() { return centreOf(sprite("bg_machine2.png")); }
    void pump() {
        tap(tool(6));
        ASSERT_TRUE(runUntil([&] { return touchInputOn(); }, 1s));
        for (int press = 1; press <= Hospital::kPumpPresses; ++press) {
            tap(bulb());
            EXPECT_EQ(sprite("bp_result1.png").tag(), press + 1);
            if (press < Hospital::kPumpPresses) {
                ASSERT_TRUE(runUntil([&] { return touchInputOn(); }, 1s));
            }
        }
        EXPECT_EQ(level().step(), Step::Pill);
        waitForTool(7);
    }
    // A drag that hits on the way; the answer is the game time of the move that hit, when input went off.
    float hitOnTheWay(engine::Point from, engine::Point to) {
        press(from);
        float hit = -1;
        for (int i = 1; i <= 8 && hit < 0; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / 8));
            if (!touchInputOn()) {
                hit = clock();
            }
        }
        lift(to);
        EXPECT_GE(hit, 0) << "no hit on the way";
        return hit;
    }
    float pill() { return hitOnTheWay(centreOf(tool(7)), face()); }
    int levelCompletes() { return effects("win_contest_music.mp3"); }
};

std::string screenName(const engine::Size& screen) {
    return std::to_string(static_cast<int>(screen.width)) + "x" + std::to_string(static_cast<int>(screen.height));
}

const engine::Size kSmall{1024, 768};
const engine::Size kWide{1920, 1080};

class FirstAidRoad : public ::testing::TestWithParam<engine::Size> {};

// Two visits: the girl first, then, through the popup's replay, the boy, whose face lies 20 points higher.
TEST_P(FirstAidRoad, SevenStepsWithTheGirlAndThenTheBoy) {
    FirstAid aid(GetParam());
    if (!aid.unavailable().empty()) {
        GTEST_SKIP() << aid.unavailable();
    }
    for (const bool boy : {false, true}) {
        SCOPED_TRACE(boy ? "the boy" : "the girl");
        engine::seedRandom(boy ? 7 : 3);
        if (!boy) {
            aid.startLevel(kFirstAid);
        }
        ASSERT_EQ(aid.scene().name(), "Hospital");
        const Layout layout = aid.layout();
        EXPECT_EQ(aid.level().boyPatient(), boy);
        EXPECT_EQ(aid.game().store().getBool("hospitalCharIndex"), !boy) << "the next visit's patient";
        EXPECT_EQ(aid.faceZone().position(),
                  engine::Point(516 * layout.s + (layout.sx - layout.s) * 512, (boy ? 340 : 320) * layout.sy));
        EXPECT_EQ(aid.patient().animation(), "sad");
        EXPECT_TRUE(aid.touchInputOn());
        aid.run(0.5s);
        const std::string who = boy ? "boy" : "girl";
        aid.shoot("firstaid_start_" + who);

        {
            SCOPED_TRACE("the mask and the monitor");
            const std::size_t before = aid.mark();
            const float hit = aid.hitOnTheWay(centreOf(aid.tool(1)), aid.face());
            aid.run(1s);
            EXPECT_TRUE(aid.sprite("electroencephalograph_1.png").visible());
            EXPECT_EQ(std::ranges::count(aid.effectsSince(before), "beep.mp3"), 1);
            aid.shoot("firstaid_monitor_" + who);
            aid.waitForTool(2);
            EXPECT_NEAR(aid.clock() - hit, 5.f, 0.05f);
            EXPECT_FALSE(aid.sprite("electroencephalograph_1.png").visible());
            EXPECT_FALSE(aid.sprite("ventilatore.png").visible());
        }
        {
            SCOPED_TRACE("the wound pad");
            const float hit = aid.hitOnTheWay(centreOf(aid.padTool()),
                                              aid.onPatient(aid.sprite("Injury_wound.png").position()));
            EXPECT_EQ(aid.patient().animation(), "smile");
            aid.runUntil([&] { return aid.patient().animation() == "sad"; }, 4s);
            EXPECT_NEAR(aid.clock() - hit, 3.f, 0.05f) << "sad again 3 s after the pad";
            aid.waitForTool(3);
        }
        aid.creamDabs();
        {
            SCOPED_TRACE("the thermometer, with its card in hand");
            const engine::Point from = centreOf(aid.tool(4));
            const engine::Point to = aid.face() + engine::Point{40, 30};
            aid.press(from);
            aid.slide(from, from + (to - from) * 0.5f);
            aid.run(0.3s);
            EXPECT_TRUE(aid.sprite("note_3.png").visible());
            aid.shoot("firstaid_card_" + who);
            aid.slide(from + (to - from) * 0.5f, to);
            aid.lift(to);
            EXPECT_EQ(aid.level().step(), Step::Syringe);
            aid.run(2s);
            aid.shoot("firstaid_thermometer_" + who);
            aid.waitForTool(5);
        }
        aid.syringe();
        aid.shoot("firstaid_middle_" + who);
        {
            SCOPED_TRACE("the pump");
            aid.tap(aid.tool(6));
            ASSERT_TRUE(aid.runUntil([&] { return aid.touchInputOn(); }, 1s));
            aid.tap(aid.bulb());
            aid.run(0.8s);
            aid.tap(aid.bulb());
            aid.run(0.8s);
            aid.shoot("firstaid_pump_" + who);
            aid.tap(aid.bulb());
            aid.run(0.8s);
            aid.tap(aid.bulb());
            EXPECT_EQ(aid.sprite("bp_result1.png").tag(), 1 + Hospital::kPumpPresses) << "a tap 0.75 s after a press";
            EXPECT_EQ(aid.level().step(), Step::Pill);
            aid.waitForTool(7);
        }
        const float hit = aid.pill();
        aid.run(1.2s);
        EXPECT_EQ(aid.patient().animation(), "smile");
        aid.shoot("firstaid_end_" + who);
        ASSERT_TRUE(aid.runUntil([&] { return aid.popup() != nullptr; }, 3s));
        EXPECT_NEAR(aid.clock() - hit, 2.5f, 0.05f);
        EXPECT_EQ(aid.popup()->mode(), PopupMode::LevelComplete);
        EXPECT_EQ(aid.level().step(), Step::Pill);
        aid.run(1.5s);
        aid.shoot("firstaid_popup_" + who);
        EXPECT_EQ(aid.levelCompletes(), boy ? 2 : 1);
        EXPECT_EQ(aid.effects("real_doctor.mp3"), 0) << "no popup came back to the level";

        if (!boy) {
            engine::Scene& finished = aid.scene();
            aid.tap(*aid.inPopup("BT_Replay.png"));
            ASSERT_TRUE(aid.leaves(finished));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstAidRoad, ::testing::Values(kSmall, kWide),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return screenName(screen.param); });

class FirstAidChild : public ::testing::TestWithParam<engine::Size> {};

// Misses, early releases, stray taps and many fingers in every step; the level still ends, once.
TEST_P(FirstAidChild, MissesStrayTapsAndManyFingers) {
    FirstAid aid(GetParam());
    if (!aid.unavailable().empty()) {
        GTEST_SKIP() << aid.unavailable();
    }
    engine::seedRandom(11);
    aid.startLevel(kFirstAid);
    aid.restless = true;
    const Layout layout = aid.layout();
    const engine::Point empty = layout.at(900, 600);
    // Where a tool goes to miss: up and left, away from every target.
    const engine::Point away = layout.at(250, 650);
    const engine::Point chest = aid.onPatient({150, 400});
    const auto strayTaps = [&] {
        aid.tapAll({empty, chest, aid.bulb(), layout.at(110, 80), aid.face()});
        aid.tap(empty);
        aid.tap(chest);
    };

    {
        SCOPED_TRACE("the mask");
        // Dragged only in the upper screen, the mask never shows and tool 1 stays; let go, it is put back.
        const engine::Point high = layout.at(300, 600);
        aid.drag(centreOf(aid.tool(1)), high);
        EXPECT_FALSE(aid.sprite("ventilatore.png").visible());
        EXPECT_TRUE(aid.tool(1).visible());
        EXPECT_EQ(aid.effects("tool_back_to_place.mp3"), 1);
        // Down below, let go away from the face: the mask vanishes and the tool is back at once.
        aid.drag(centreOf(aid.tool(1)), layout.at(800, 200));
        EXPECT_FALSE(aid.sprite("ventilatore.png").visible());
        EXPECT_TRUE(aid.tool(1).visible());
        EXPECT_TRUE(aid.touchInputOn());
        // A second finger on the side table while the first holds the tool does nothing.
        aid.press(centreOf(aid.tool(1)));
        aid.tap(aid.face(), 3);
        EXPECT_EQ(aid.level().step(), Step::Mask);
        aid.lift(centreOf(aid.tool(1)));
        strayTaps();
        EXPECT_EQ(aid.level().step(), Step::Mask);
        aid.mask();
    }
    {
        SCOPED_TRACE("the wound pad");
        const engine::Point home = aid.padTool().position();
        aid.drag(centreOf(aid.padTool()), away);
        EXPECT_FALSE(aid.touchInputOn()) << "the tool flies home with input off";
        ASSERT_TRUE(aid.runUntil([&] { return aid.touchInputOn(); }, 0.6s));
        EXPECT_EQ(aid.padTool().position(), home);
        strayTaps();
        aid.woundPad();
    }
    {
        SCOPED_TRACE("the cream");
        engine::Sprite& creamWound = aid.sprite("injury_cream_wound.png");
        const engine::Point on = aid.shiftedOnPatient(creamWound, {-25, 25});
        // The first dab, and a second contact while the cream fades in, which does nothing.
        aid.press(centreOf(aid.tool(3)));
        aid.slide(centreOf(aid.tool(3)), on);
        EXPECT_EQ(creamWound.tag(), Hospital::kFirstDab);
        aid.slide(on + engine::Point{4, 0}, on);
        EXPECT_EQ(creamWound.tag(), Hospital::kFirstDab);
        EXPECT_TRUE(aid.touchInputOn()) << "input stays on between the dabs";
        aid.lift(on);
        ASSERT_TRUE(aid.runUntil([&] { return aid.touchInputOn(); }, 0.6s));
        EXPECT_EQ(aid.level().step(), Step::Cream);
        EXPECT_EQ(creamWound.tag(), Hospital::kFirstDab) << "the first dab survives the release";
        EXPECT_TRUE(aid.sprite("cream1.png").visible());
        // The next contact is the second dab.
        aid.press(centreOf(aid.tool(3)));
        aid.slide(centreOf(aid.tool(3)), on);
        EXPECT_EQ(creamWound.tag(), Hospital::kDone);
        aid.lift(on);
        EXPECT_EQ(aid.level().step(), Step::Thermometer);
        aid.waitForTool(4);
    }
    {
        SCOPED_TRACE("the thermometer and the syringe");
        aid.drag(centreOf(aid.tool(4)), away);
        ASSERT_TRUE(aid.runUntil([&] { return aid.touchInputOn(); }, 0.6s));
        EXPECT_EQ(aid.level().step(), Step::Thermometer);
        strayTaps();
        aid.thermometer();
        aid.drag(centreOf(aid.tool(5)), aid.face());
        ASSERT_TRUE(aid.runUntil([&] { return aid.touchInputOn(); }, 0.6s));
        EXPECT_EQ(aid.level().step(), Step::Syringe) << "the syringe's target is the arm, not the face";
        aid.syringe();
    }
    {
        SCOPED_TRACE("the pump");
        aid.tap(aid.bulb());
        EXPECT_EQ(aid.sprite("bp_result1.png").tag(), 1) << "a tap where the bulb will be is no press";
        aid.tap(aid.tool(6));
        EXPECT_TRUE(aid.sprite("note_5.png").visible());
        aid.tap(aid.bulb());
        EXPECT_EQ(aid.sprite("bp_result1.png").tag(), 1) << "input is off while the pump flies";
        ASSERT_TRUE(aid.runUntil([&] { return aid.touchInputOn(); }, 1s));
        // The sixth hint hand, the only one this level shows.
        auto& hand = dynamic_cast<engine::Sprite&>(*aid.all("Indication_Hand.png").at(5));
        EXPECT_TRUE(hand.visible());
        for (int press = 1; press <= Hospital::kPumpPresses; ++press) {
            aid.tapAll({aid.bulb(), aid.bulb(), empty});
            EXPECT_EQ(aid.sprite("bp_result1.png").tag(), press + 1) << "many fingers make one press";
            EXPECT_FALSE(hand.visible());
            aid.tap(aid.bulb());
            EXPECT_EQ(aid.sprite("bp_result1.png").tag(), press + 1) << "a tap within 0.75 s is not heard";
            aid.run(0.8s);
            EXPECT_EQ(hand.visible(), press < Hospital::kPumpPresses);
        }
        aid.run(1s);
        EXPECT_NEAR(aid.sprite("bp_result1.png").scaleY(), 1.f, 1e-3f);
        aid.waitForTool(7);
    }
    {
        SCOPED_TRACE("the pill");
        aid.drag(centreOf(aid.tool(7)), away);
        EXPECT_FALSE(aid.sprite("tablet.png").visible());
        EXPECT_TRUE(aid.tool(7).visible());
        aid.run(0.5s);
        aid.pill();
        for (int i = 0; i < 3; ++i) {
            aid.tapAll({aid.face(), centreOf(aid.tool(7)), empty});
            aid.backKey();
        }
        ASSERT_TRUE(aid.runUntil([&] { return aid.popup() != nullptr; }, 3s));
        EXPECT_EQ(aid.popup()->mode(), PopupMode::LevelComplete);
        aid.run(3s);
        EXPECT_EQ(aid.levelCompletes(), 1);
    }
}

// The back key's popup opened and closed in every step, once with a tool in hand; and a stray popup closing in the
// middle of every answer, which must not bring input back early.
TEST_P(FirstAidChild, PopupsInEveryStep) {
    FirstAid aid(GetParam());
    if (!aid.unavailable().empty()) {
        GTEST_SKIP() << aid.unavailable();
    }
    aid.startLevel(kFirstAid);
    const auto strayClose = [&] {
        RingIndex = ring::kClosed;
        aid.frame();
        EXPECT_FALSE(aid.touchInputOn()) << "a closing popup does not cut an answer short";
    };
    const auto stayAndHold = [&](int number) {
        ASSERT_TRUE(aid.openAndStay());
        EXPECT_TRUE(aid.touchInputOn());
        // A tool in hand when the popup opens goes home, and the step waits.
        const engine::Point home = aid.toolOnTable(number).position();
        aid.press(centreOf(aid.toolOnTable(number)));
        aid.move(aid.layout().at(600, 300));
        ASSERT_TRUE(aid.openAndStay());
        ASSERT_TRUE(aid.runUntil([&] { return aid.touchInputOn() && !aid.toolOnTable(number).busy(); }, 1s));
        EXPECT_EQ(aid.toolOnTable(number).position(), home);
        EXPECT_TRUE(aid.toolOnTable(number).visible());
        aid.lift(aid.layout().at(600, 300));
    };

    stayAndHold(1);
    EXPECT_EQ(aid.effects("real_doctor.mp3"), 1) << "the doctor's line on the first popup closed";
    aid.drag(centreOf(aid.tool(1)), aid.face());
    strayClose();
    aid.backKey();
    EXPECT_EQ(aid.popup(), nullptr) << "no back key while an answer runs";
    aid.waitForTool(2);

    stayAndHold(2);
    aid.drag(centreOf(aid.padTool()), aid.onPatient(aid.sprite("Injury_wound.png").position()));
    strayClose();
    aid.waitForTool(3);

    stayAndHold(3);
    aid.creamDabs();
    stayAndHold(4);
    aid.drag(centreOf(aid.tool(4)), aid.face() + engine::Point{40, 30});
    strayClose();
    aid.waitForTool(5);
    stayAndHold(5);
    aid.drag(centreOf(aid.tool(5)), aid.shiftedOnPatient(aid.sprite("injury_foli.png"), {-25, 20}));
    strayClose();
    aid.waitForTool(6);

    ASSERT_TRUE(aid.openAndStay());
    aid.tap(aid.tool(6));
    strayClose();
    ASSERT_TRUE(aid.runUntil([&] { return aid.touchInputOn(); }, 1s));
    // The popup opened between two presses: the press's timer does not bring input back under it.
    aid.tap(aid.bulb());
    ASSERT_TRUE(aid.runUntil([&] { return aid.touchInputOn(); }, 1s));
    aid.backKey();
    ASSERT_NE(aid.popup(), nullptr);
    aid.tap(aid.bulb());
    aid.run(1s);
    EXPECT_FALSE(aid.touchInputOn());
    EXPECT_EQ(aid.sprite("bp_result1.png").tag(), 2);
    aid.tap(*aid.inPopup("web_close.png"));
    ASSERT_TRUE(aid.runUntil([&] { return aid.touchInputOn(); }, 1s));
    for (int press = 2; press <= Hospital::kPumpPresses; ++press) {
        aid.tap(aid.bulb());
        if (press < Hospital::kPumpPresses) {
            strayClose();
            ASSERT_TRUE(aid.runUntil([&] { return aid.touchInputOn(); }, 1s));
        }
    }
    aid.waitForTool(7);

    stayAndHold(7);
    aid.pill();
    for (int frames = 0; frames < 150; ++frames) {
        RingIndex = ring::kClosed;
        aid.frame();
        ASSERT_FALSE(aid.touchInputOn()) << "after the pill input stays off";
    }
    ASSERT_NE(aid.popup(), nullptr);
    aid.run(2s);
    EXPECT_EQ(aid.levelCompletes(), 1);
    EXPECT_EQ(aid.effects("real_doctor.mp3"), 1) << "once a visit";
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstAidChild, ::testing::Values(kSmall, kWide),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return screenName(screen.param); });

// The monitor's beep is soft, and a silenced game stays silent through it and after it.
TEST(FirstAidSound, TheMonitorKeepsTheSoundSwitch) {
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        FirstAid aid(kSmall);
        if (!aid.unavailable().empty()) {
            GTEST_SKIP() << aid.unavailable();
        }
        aid.game().store().setBool("isSound", soundOn);
        aid.startLevel(kFirstAid);
        const float switched = soundOn ? 1.f : 0.f;
        EXPECT_EQ(aid.game().audio().effectsVolume(), switched);
        aid.drag(centreOf(aid.tool(1)), aid.face());
        aid.run(1s);
        EXPECT_EQ(aid.heard("effect", "beep.mp3").size(), 1u);
        EXPECT_FLOAT_EQ(aid.game().audio().effectsVolume(), soundOn ? 0.1f : 0.f);
        aid.waitForTool(2);
        EXPECT_EQ(aid.game().audio().effectsVolume(), switched);
        aid.woundPad();
        EXPECT_EQ(aid.game().audio().effectsVolume(), switched);
    }
}

}  // namespace
}  // namespace airport::testing
