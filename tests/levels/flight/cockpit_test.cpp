// The cockpit played by touches alone: each panel's task closed unfinished first and then finished, the towel, the
// screwdriver, the wires and the stick, to the level-complete popup; and a child who taps everything, with many
// fingers, and opens and closes the back key's popup at every job.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/widgets/menu.h"
#include "levels/desks/desk_test.h"
#include "levels/flight/simulation.h"
#include "popup/cockpit_task.h"
#include "popup/layout.h"
#include "popup/side_bar_knobs.h"
#include "popup/switch_board.h"
#include "popup/tiles.h"
#include "popup/wires.h"

namespace airport::testing {
namespace {

using Task = Simulation::Task;

constexpr int kCockpitLevel = 1;
constexpr engine::Size kSmall{1024, 768};
constexpr engine::Size kWide{1920, 1080};

std::string screenName(engine::Size screen) {
    return std::to_string(static_cast<int>(screen.width)) + "x" + std::to_string(static_cast<int>(screen.height));
}

class Cockpit : public DeskTest {
public:
    using DeskTest::DeskTest;

    Layout layout() { return Layout::of(engine::visibleSize()); }
    Simulation& level() { return dynamic_cast<Simulation&>(layer()); }
    Task task() { return level().task(); }
    engine::Sprite& sprite(const std::string& picture) { return dynamic_cast<engine::Sprite&>(only(picture)); }
    engine::Sprite& hand(int number) {
        return dynamic_cast<engine::Sprite&>(*all("Indication_Hand.png").at(static_cast<std::size_t>(number)));
    }
    // The one hint that shows, or nothing.
    engine::Sprite* shownHint() {
        engine::Sprite* shown = nullptr;
        for (engine::Node* hand : all("Indication_Hand.png")) {
            if (hand->visible()) {
                EXPECT_EQ(shown, nullptr) << "one hint at a time";
                shown = dynamic_cast<engine::Sprite*>(hand);
            }
        }
        return shown;
    }
    template <class Board>
    Board& board() {
        EXPECT_NE(popup(), nullptr);
        return dynamic_cast<Board&>(*popup()->content());
    }
    engine::Point onBoard(engine::Point inBoard) { return popup()->content()->board->toWorld(inBoard); }
    // Opens the task of a panel and lets its board grow.
    void openTask(const engine::Node& panel, PopupMode mode) {
        tap(panel);
        ASSERT_NE(popup(), nullptr);
        ASSERT_EQ(popup()->mode(), mode);
        EXPECT_FALSE(touchInputOn());
        run(0.6s);
    }
    // Presses the task's close button and waits for the board to fly home; the cockpit reads the result at once.
    void closeTask() {
        auto* task = dynamic_cast<CockpitTask*>(popup()->content());
        ASSERT_NE(task, nullptr);
        tap(*task->closeItem);
        ASSERT_TRUE(runUntil([&] { return popup() == nullptr; }, 1.2s));
        frame();
    }

    void flipSwitch(std::size_t k) {
        const engine::Point on = centreOf(*board<SwitchBoard>().switches[k]);
        drag({on.x - 5, on.y - 5}, on, 2);
    }
    // Drops tile k where its drawn box covers place `place`: the tile hangs 80 left of and 40 above the finger.
    void dropTile(std::size_t k, std::size_t place) {
        TileBoard& tiles = board<TileBoard>();
        const engine::Point from = centreOf(*tiles.tiles[k]);
        const engine::Point target = tiles.places[place]->position();
        drag(from, onBoard({target.x + 80, target.y - 40}));
    }
    void pushKnob(std::size_t k) {
        SideBarKnobs& knobs = board<SideBarKnobs>();
        engine::Sprite& bar = *knobs.bars[k];
        const engine::Point from = centreOf(*knobs.knobs[k]);
        const engine::Point end = bar.toWorld({SideBarKnobs::kEnd + 20, 30});
        game().input().press(0, from);
        frame();
        slide(from, end, 6);
        slide(end, {end.x + 4, end.y}, 1);  // the move that finds it past the end locks it
        game().input().lift(0, end);
        frame();
    }
    void connectWire(std::size_t k) {
        Wires& wires = board<Wires>();
        drag(centreOf(*wires.starts[k]), centreOf(*wires.sockets[k]), 6);
    }
    // Rubs the towel over a dust spot until it is gone, one move a frame.
    void rub(engine::Sprite& spot) {
        const engine::Point middle = centreOf(spot);
        for (int move = 0; move < 110 && spot.tag() != 99; ++move) {
            game().input().drag(0, {middle.x + ((move % 2 == 0) ? 3.f : -3.f), middle.y});
            frame();
        }
    }
    // Where the finger goes so that the screwdriver's tip lies on the screw.
    engine::Point overScrew(const engine::Sprite& screw) {
        const engine::Point middle = centreOf(screw);
        return {middle.x, middle.y + 115 * layout().sy};
    }
    bool hintAt(engine::Point at, float angle) {
        engine::Sprite* hint = shownHint();
        return hint && std::abs(hint->x() - at.x) < 1 && std::abs(hint->y() - at.y) < 15 * layout().sy + 1 &&
               std::abs(hint->rotation() - angle) < 0.01f;
    }
};

// Each panel's task is closed once unfinished, with part of it done, and then finished.
void playPanels(Cockpit& cockpit) {
    const Layout l = cockpit.layout();

    // The switch board: seven switches and close, then all eight.
    engine::Sprite& switchBoard = cockpit.sprite("simulator_top_switch_board.png");
    cockpit.openTask(switchBoard, PopupMode::SwitchBoard);
    const engine::Point onFirst = centreOf(*cockpit.board<SwitchBoard>().switches[0]);
    cockpit.tap(onFirst);
    EXPECT_EQ(cockpit.board<SwitchBoard>().switches[0]->tag(), engine::kNoTag) << "a tap without a move flips nothing";
    cockpit.drag(onFirst, centreOf(*cockpit.board<SwitchBoard>().switches[3]), 12);
    int on = 0;
    for (engine::Sprite* toggle : cockpit.board<SwitchBoard>().switches) {
        on += toggle->tag() == 99 ? 1 : 0;
    }
    EXPECT_EQ(on, 1) << "one touch flips one switch";
    for (std::size_t k = 1; k < 7; ++k) {
        cockpit.flipSwitch(k);
    }
    EXPECT_EQ(cockpit.effects("switch7.mp3"), 1);
    cockpit.closeTask();
    EXPECT_EQ(cockpit.task(), Task::SwitchBoard);
    EXPECT_TRUE(cockpit.touchInputOn());
    EXPECT_TRUE(cockpit.hintAt(l.at(661, 597), 0)) << "the hint goes back under the switch board";

    cockpit.openTask(switchBoard, PopupMode::SwitchBoard);
    for (std::size_t k = 0; k < SwitchBoard::kSwitches; ++k) {
        cockpit.flipSwitch(k);
    }
    EXPECT_EQ(cockpit.board<SwitchBoard>().closeItem->describe(), "BT_Right.png");
    const int sparkles = cockpit.effects("particle.mp3");
    cockpit.closeTask();
    EXPECT_EQ(cockpit.task(), Task::Temperature);
    EXPECT_EQ(cockpit.effects("particle.mp3"), sparkles + 1);

    // The temperature and latitude boards: a tile on the wrong place slides back; one tile and close; then all.
    struct Tiles {
        const char* panel;
        PopupMode mode;
        Task next;
    };
    for (const Tiles& row : {Tiles{"simulator_temp_view.png", PopupMode::TemperatureTiles, Task::Latitude},
                             Tiles{"simulator_latitude_view.png", PopupMode::LatitudeTiles, Task::SideBars}}) {
        SCOPED_TRACE(row.panel);
        const Task job = cockpit.task();
        engine::Sprite& panel = cockpit.sprite(row.panel);
        const engine::Point hintBefore = cockpit.shownHint()->position();
        cockpit.openTask(panel, row.mode);
        EXPECT_EQ(cockpit.shownHint(), nullptr);
        const int backs = cockpit.effects("tool_back_to_place.mp3");
        const engine::Point start = cockpit.board<TileBoard>().tiles[0]->position();
        cockpit.dropTile(0, 1);
        EXPECT_EQ(cockpit.effects("tool_back_to_place.mp3"), backs + 1) << "only its own place takes a tile";
        EXPECT_FALSE(cockpit.popup()->touchesOn());
        cockpit.run(0.6s);
        EXPECT_EQ(cockpit.board<TileBoard>().tiles[0]->position(), start);
        cockpit.dropTile(2, 2);
        EXPECT_TRUE(cockpit.board<TileBoard>().places[2]->visible());
        cockpit.closeTask();
        EXPECT_EQ(cockpit.task(), job);
        EXPECT_EQ(cockpit.shownHint()->position(), hintBefore);

        cockpit.openTask(panel, row.mode);
        for (std::size_t k = 0; k < TileBoard::kTiles; ++k) {
            cockpit.dropTile(k, k);
        }
        EXPECT_TRUE(cockpit.board<TileBoard>().finished());
        cockpit.closeTask();
        EXPECT_EQ(cockpit.task(), row.next);
    }
    EXPECT_TRUE(cockpit.sprite("simulator_latitude_on.png").visible()) << "the temperature is set";

    // The side bars: two knobs and close, then all four.
    engine::Sprite& sideBars = cockpit.sprite("simulator_sideBar_view1.png");
    cockpit.openTask(sideBars, PopupMode::SideBarKnobs);
    cockpit.pushKnob(0);
    cockpit.pushKnob(2);
    EXPECT_EQ(cockpit.board<SideBarKnobs>().lamps[2]->picture(), "BT_simulator_adjust_on.png");
    cockpit.closeTask();
    EXPECT_EQ(cockpit.task(), Task::SideBars);
    EXPECT_TRUE(cockpit.hintAt({sideBars.x() - 30 * l.sx, sideBars.y() + 125 * l.sy}, 180));

    cockpit.openTask(sideBars, PopupMode::SideBarKnobs);
    for (std::size_t k = 0; k < SideBarKnobs::kBars; ++k) {
        cockpit.pushKnob(k);
    }
    EXPECT_TRUE(cockpit.board<SideBarKnobs>().finished());
    cockpit.closeTask();
    EXPECT_EQ(cockpit.task(), Task::Towel);
    EXPECT_FALSE(cockpit.touchInputOn()) << "the towel comes after half a second";
    EXPECT_EQ(sideBars.picture(), "simulator_sideBar_view2.png");
    ASSERT_TRUE(cockpit.runUntil([&] { return cockpit.touchInputOn(); }, 0.6s));
    EXPECT_TRUE(cockpit.sprite("simulator_towel.png").visible());
}

void playTools(Cockpit& cockpit) {
    const Layout l = cockpit.layout();
    engine::Sprite& towel = cockpit.sprite("simulator_towel.png");
    engine::Sprite& dust1 = cockpit.sprite("simulator_window_dust1.png");
    engine::Sprite& dust2 = cockpit.sprite("simulator_window_dust2.png");

    // The towel, let go halfway over the first spot, keeps the spot's dirt; taken up again, it wipes both.
    cockpit.game().input().press(0, centreOf(towel));
    cockpit.frame();
    cockpit.slide(centreOf(towel), centreOf(dust1), 4);
    for (int move = 0; move < 20; ++move) {
        cockpit.slide(centreOf(dust1), {centreOf(dust1).x + (move % 2 ? 3.f : -3.f), centreOf(dust1).y}, 1);
    }
    cockpit.game().input().lift(0, centreOf(dust1));
    cockpit.frame();
    const std::uint8_t dirt = dust1.opacity();
    EXPECT_LT(dirt, 255);
    EXPECT_GT(dirt, 50);
    EXPECT_NE(cockpit.shownHint(), nullptr) << "the towel waits with its hint";

    cockpit.game().input().press(0, centreOf(towel));
    cockpit.frame();
    EXPECT_EQ(dust1.opacity(), dirt);
    cockpit.rub(dust1);
    EXPECT_EQ(dust1.tag(), 99);
    cockpit.slide(centreOf(dust1), centreOf(dust2), 6);
    cockpit.rub(dust2);
    EXPECT_EQ(dust2.tag(), 99);
    EXPECT_EQ(cockpit.task(), Task::Screwdriver);
    EXPECT_LE(cockpit.effects("towel.mp3"), 5) << "the towel's sound re-arms after a second";
    cockpit.game().input().lift(0, centreOf(dust2));
    cockpit.frame();
    ASSERT_TRUE(cockpit.runUntil([&] { return cockpit.touchInputOn(); }, 1s));
    cockpit.run(0.6s);
    engine::Sprite& screwdriver = cockpit.sprite("simulator_screwDriver.png");
    EXPECT_NEAR(screwdriver.x(), 570 * l.sx, 0.5f);
    EXPECT_NEAR(screwdriver.y(), 180 * l.sy, 0.5f);
    EXPECT_TRUE(cockpit.hintAt(l.at(530, 255), 180));

    // Screw 2 first does nothing; screw 1, then a new touch for screw 2.
    auto screws = cockpit.all("simulator_screw1.png");
    ASSERT_EQ(screws.size(), 2u);
    auto& screw1 = dynamic_cast<engine::Sprite&>(*screws[0]);
    auto& screw2 = dynamic_cast<engine::Sprite&>(*screws[1]);
    cockpit.game().input().press(0, centreOf(screwdriver));
    cockpit.frame();
    cockpit.slide(centreOf(screwdriver), cockpit.overScrew(screw2), 6);
    EXPECT_NE(screw2.tag(), 99) << "the screws come out in order";
    // Round about, not straight across: a tip between the two screws touches both and takes both out at once.
    const engine::Point above{cockpit.overScrew(screw2).x, cockpit.overScrew(screw2).y + 100 * l.sy};
    cockpit.slide(cockpit.overScrew(screw2), above, 3);
    cockpit.slide(above, {cockpit.overScrew(screw1).x, above.y}, 3);
    cockpit.slide({cockpit.overScrew(screw1).x, above.y}, cockpit.overScrew(screw1), 3);
    EXPECT_EQ(screw1.tag(), 99);
    EXPECT_NE(screw2.tag(), 99) << "one screw a touch";
    EXPECT_EQ(cockpit.task(), Task::Screwdriver);
    EXPECT_FALSE(cockpit.touchInputOn());
    cockpit.game().input().lift(0, cockpit.overScrew(screw1));
    cockpit.frame();
    ASSERT_TRUE(cockpit.runUntil([&] { return cockpit.touchInputOn(); }, 1.2s));
    cockpit.drag(centreOf(screwdriver), cockpit.overScrew(screw2), 6);
    EXPECT_EQ(screw2.tag(), 99);
    EXPECT_EQ(cockpit.task(), Task::Wires);
    const float lastScrew = cockpit.game().clock().count();
    ASSERT_TRUE(cockpit.runUntil([&] { return cockpit.popup() != nullptr; }, 3s));
    EXPECT_NEAR(cockpit.game().clock().count() - lastScrew, 2.f, 0.1f) << "the wires open by themselves";
    EXPECT_EQ(cockpit.popup()->mode(), PopupMode::Wires);
}

void playWiresAndFly(Cockpit& cockpit, const std::string& shots, const std::function<void()>& duringFlight = {}) {
    const Layout l = cockpit.layout();
    cockpit.run(0.6s);
    Wires& wires = cockpit.board<Wires>();
    EXPECT_FALSE(wires.closeItem->visible()) << "the wires have no way out but done";
    // A wire let go short of its socket stays loose.
    cockpit.drag(centreOf(*wires.starts[1]), centreOf(*wires.sockets[0]), 6);
    EXPECT_NE(wires.starts[1]->tag(), 99);
    for (std::size_t k = 0; k < Wires::kWires; ++k) {
        cockpit.connectWire(k);
    }
    cockpit.shoot(shots + "_middle");
    EXPECT_TRUE(wires.closeItem->visible());
    cockpit.closeTask();
    EXPECT_EQ(cockpit.task(), Task::Stick);
    EXPECT_FALSE(cockpit.sprite("simulator_broken_plane.png").visible());
    ASSERT_TRUE(cockpit.runUntil([&] { return cockpit.touchInputOn(); }, 0.6s));
    EXPECT_TRUE(cockpit.hintAt(l.at(480, 250), 180));

    cockpit.tap(cockpit.sprite("simulator_bg.png").toWorld({960, 300}));
    EXPECT_FALSE(cockpit.level().flying()) << "only the stick takes off";
    cockpit.tap(cockpit.sprite("simulator_stick.png"));
    const float takeOff = cockpit.game().clock().count() - engine::kFrame.count();
    EXPECT_TRUE(cockpit.level().flying());
    EXPECT_FALSE(cockpit.touchInputOn());
    cockpit.run(8s);
    cockpit.shoot(shots + "_flight");
    if (duringFlight) {
        duringFlight();
    }
    ASSERT_TRUE(cockpit.runUntil([&] { return cockpit.popup() != nullptr; }, 10s));
    EXPECT_EQ(cockpit.popup()->mode(), PopupMode::LevelComplete);
    EXPECT_NEAR(cockpit.game().clock().count() - takeOff, 17.f, 0.1f);
    cockpit.run(2.5s);
    cockpit.shoot(shots + "_end");
    EXPECT_EQ(cockpit.effects("win_contest_music.mp3"), 1);
    EXPECT_EQ(cockpit.effects("tower_plane_fly.mp3"), 1);
}

class CockpitRoad : public ::testing::TestWithParam<engine::Size> {};

TEST_P(CockpitRoad, FromTheFirstSwitchToTheLevelCompletePopupByTouchesAlone) {
    Cockpit cockpit(GetParam());
    if (!cockpit.unavailable().empty()) {
        GTEST_SKIP() << cockpit.unavailable();
    }
    engine::seedRandom(7);
    cockpit.startLevel(kCockpitLevel);
    ASSERT_EQ(cockpit.scene().name(), "Simulation");
    cockpit.run(0.5s);
    EXPECT_TRUE(cockpit.hintAt(cockpit.layout().at(661, 597), 0));
    const std::string shots = "cockpit_" + screenName(GetParam());
    cockpit.shoot(shots + "_start");

    playPanels(cockpit);
    playTools(cockpit);
    playWiresAndFly(cockpit, shots);

    cockpit.tap(*cockpit.inPopup("BT_Menu.png"));
    EXPECT_TRUE(cockpit.leaves(cockpit.scene()));
    EXPECT_EQ(cockpit.scene().name(), "LevelSelect");
}

INSTANTIATE_TEST_SUITE_P(Screens, CockpitRoad, ::testing::Values(kSmall, kWide),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return screenName(screen.param); });

// Every finger on every control at once, then the back key's popup opened and answered "stay"; a task that the
// fingers opened is closed unfinished. The job and its hint stay as they were.
void tapEverything(Cockpit& cockpit) {
    const Task job = cockpit.task();
    std::vector<engine::Point> points;
    for (const char* picture : {"simulator_top_switch_board.png", "simulator_temp_view.png",
                                "simulator_latitude_view.png", "simulator_sideBar_view1.png", "simulator_towel.png",
                                "simulator_screwDriver.png", "simulator_stick.png", "simulator_window_dust1.png"}) {
        for (engine::Node* node : cockpit.all(picture)) {
            points.push_back(centreOf(*node));
        }
    }
    cockpit.tapAll(points);
    if (cockpit.popup()) {
        EXPECT_EQ(cockpit.popup()->content() != nullptr, true);
        cockpit.run(0.6s);
        cockpit.closeTask();
    }
    EXPECT_TRUE(cockpit.openAndStay());
    EXPECT_TRUE(cockpit.touchInputOn());
    EXPECT_EQ(cockpit.task(), job);
    EXPECT_NE(cockpit.shownHint(), nullptr);
}

class CockpitChild : public ::testing::TestWithParam<engine::Size> {};

TEST_P(CockpitChild, ManyFingersAndTheBackKeyAtEveryJobLeaveTheLevelFinishableAndItEndsOnce) {
    Cockpit cockpit(GetParam());
    if (!cockpit.unavailable().empty()) {
        GTEST_SKIP() << cockpit.unavailable();
    }
    engine::seedRandom(11);
    cockpit.startLevel(kCockpitLevel);
    cockpit.run(0.5s);
    tapEverything(cockpit);
    EXPECT_TRUE(cockpit.hintAt(cockpit.layout().at(661, 597), 0));

    // The back key does nothing while a task is open: its opener's input is off.
    cockpit.openTask(cockpit.sprite("simulator_top_switch_board.png"), PopupMode::SwitchBoard);
    cockpit.backKey();
    EXPECT_EQ(cockpit.popup()->mode(), PopupMode::SwitchBoard);
    cockpit.closeTask();

    playPanels(cockpit);
    tapEverything(cockpit);

    // The back key while the towel is held: the towel is put down with its hint, and can be taken up again.
    engine::Sprite& towel = cockpit.sprite("simulator_towel.png");
    cockpit.game().input().press(0, centreOf(towel));
    cockpit.frame();
    cockpit.slide(centreOf(towel), {centreOf(towel).x + 30, centreOf(towel).y}, 3);
    cockpit.backKey();
    ASSERT_NE(cockpit.popup(), nullptr);
    EXPECT_TRUE(cockpit.hand(Simulation::kTowelHand).visible()) << "the towel waits with its hint";
    cockpit.game().input().lift(0, centreOf(towel));
    cockpit.frame();
    cockpit.run(0.5s);
    cockpit.tap(*cockpit.inPopup("web_close.png"));
    cockpit.run(0.3s);
    ASSERT_EQ(cockpit.popup(), nullptr);
    EXPECT_TRUE(cockpit.touchInputOn());

    playTools(cockpit);
    playWiresAndFly(cockpit, "child_" + screenName(GetParam()), [&] {
        // Nothing brings the flight back to the start: not the stick again, not the back key, not a closing popup.
        cockpit.tapAll({centreOf(cockpit.sprite("simulator_stick.png")), cockpit.layout().at(68, 711)});
        cockpit.backKey();
        EXPECT_EQ(cockpit.popup(), nullptr);
        RingIndex = ring::kClosed;
        cockpit.frame();
        EXPECT_FALSE(cockpit.touchInputOn());
        cockpit.tap(cockpit.sprite("simulator_stick.png"));
        EXPECT_EQ(cockpit.effects("tower_plane_fly.mp3"), 1);
    });
    cockpit.run(3s);
    EXPECT_EQ(cockpit.allOf<RingAlertExtra>().size(), 1u) << "the level ends once";
}

INSTANTIATE_TEST_SUITE_P(Screens, CockpitChild, ::testing::Values(kSmall, kWide),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return screenName(screen.param); });

// The tasks follow one finger; a second hand neither takes a piece from the first nor strands one.
TEST(CockpitTasks, OneFingerAtATimeAndClosingWhilePiecesAreHeld) {
    Cockpit cockpit(kSmall);
    if (!cockpit.unavailable().empty()) {
        GTEST_SKIP() << cockpit.unavailable();
    }
    engine::seedRandom(3);
    cockpit.startLevel(kCockpitLevel);
    cockpit.run(0.5s);
    engine::Sprite& switchBoard = cockpit.sprite("simulator_top_switch_board.png");
    cockpit.openTask(switchBoard, PopupMode::SwitchBoard);
    for (std::size_t k = 0; k < SwitchBoard::kSwitches; ++k) {
        cockpit.flipSwitch(k);
    }
    cockpit.flipSwitch(0);
    EXPECT_EQ(cockpit.effects("switch1.mp3"), 1) << "a switch that is on stays on";
    cockpit.closeTask();
    ASSERT_EQ(cockpit.task(), Task::Temperature);

    cockpit.openTask(cockpit.sprite("simulator_temp_view.png"), PopupMode::TemperatureTiles);
    TileBoard& tiles = cockpit.board<TileBoard>();
    const engine::Point second = tiles.tiles[1]->position();
    cockpit.game().input().press(1, centreOf(*tiles.tiles[0]));
    cockpit.frame();
    cockpit.game().input().press(2, centreOf(*tiles.tiles[1]));
    cockpit.frame();
    cockpit.game().input().drag(2, cockpit.onBoard({400, 100}));
    cockpit.frame();
    EXPECT_EQ(tiles.tiles[1]->position(), second) << "the second finger moves nothing";
    const engine::Point place = tiles.places[0]->position();
    cockpit.game().input().drag(1, cockpit.onBoard({place.x + 80, place.y - 40}));
    cockpit.frame();
    cockpit.game().input().lift(2, cockpit.onBoard({400, 100}));
    cockpit.frame();
    cockpit.game().input().lift(1, cockpit.onBoard({place.x + 80, place.y - 40}));
    cockpit.frame();
    EXPECT_TRUE(tiles.places[0]->visible());
    EXPECT_FALSE(tiles.tiles[0]->visible());

    // The close button pressed while another finger holds a tile: the board closes unfinished, once.
    cockpit.game().input().press(1, centreOf(*tiles.tiles[2]));
    cockpit.frame();
    cockpit.game().input().drag(1, cockpit.onBoard({300, 300}));
    cockpit.frame();
    cockpit.tap(centreOf(*tiles.closeItem));
    cockpit.tap(centreOf(*tiles.closeItem));
    cockpit.game().input().lift(1, cockpit.onBoard({300, 300}));
    ASSERT_TRUE(cockpit.runUntil([&] { return cockpit.popup() == nullptr; }, 1.2s));
    cockpit.frame();
    EXPECT_EQ(cockpit.task(), Task::Temperature);
    EXPECT_EQ(cockpit.effects("pop_up_close.mp3"), 2) << "one closing for each board";
    EXPECT_TRUE(cockpit.touchInputOn());
}

// A knob carried past the end and let go at once is brought back to the end by the board, not yet locked; its next
// move locks it. A knob pulled left of its start comes back to the start.
TEST(CockpitTasks, KnobsPastEitherEnd) {
    Cockpit cockpit(kSmall);
    if (!cockpit.unavailable().empty()) {
        GTEST_SKIP() << cockpit.unavailable();
    }
    cockpit.startLevel(kCockpitLevel);
    AlertIndexEx = PopupMode::SideBarKnobs;
    cockpit.layer().add(RingAlertExtra::create());
    cockpit.run(0.6s);
    SideBarKnobs& knobs = cockpit.board<SideBarKnobs>();
    engine::Sprite& bar = *knobs.bars[1];
    const engine::Point from = centreOf(*knobs.knobs[1]);
    cockpit.drag(from, bar.toWorld({SideBarKnobs::kEnd + 30, 30}), 4);
    cockpit.frame();
    EXPECT_EQ(knobs.knobs[1]->x(), SideBarKnobs::kEnd);
    EXPECT_NE(knobs.knobs[1]->tag(), 99);
    EXPECT_EQ(knobs.lamps[1]->picture(), "BT_simulator_adjust_off.png");
    cockpit.drag(centreOf(*knobs.knobs[1]), bar.toWorld({SideBarKnobs::kEnd + 10, 30}), 1);
    EXPECT_EQ(knobs.knobs[1]->tag(), 99);
    EXPECT_EQ(knobs.lamps[1]->picture(), "BT_simulator_adjust_on.png");

    cockpit.drag(centreOf(*knobs.knobs[2]), knobs.bars[2]->toWorld({-40, 30}), 4);
    cockpit.frame();
    EXPECT_EQ(knobs.knobs[2]->x(), SideBarKnobs::kStart);
    EXPECT_FALSE(knobs.finished());
}

}  // namespace
}  // namespace airport::testing
