// The control tower played as a child plays it, on the level harness: planes brought to their zones by touches,
// planes dropped wrong or let fly, several fingers, the back key's popup in every phase, and a storm of touches.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "levels/desks/desk_test.h"
#include "levels/flight/tower_management.h"

namespace airport::testing {
namespace {

constexpr int kTower = 9;
// The middle of each kind's drop zone, by kind 1 to 4 (design coordinates).
constexpr std::array<engine::Point, 4> kZones = {{{302, 608}, {729, 608}, {729, 156}, {302, 156}}};
// The bay that each kind's first parked plane takes.
constexpr std::array<engine::Point, 4> kFirstBays = {{{392, 691}, {818, 692}, {826, 224}, {396, 227}}};
// A plane is carried in this many moves, one a frame.
constexpr int kSlideSteps = 20;

class TowerTest : public ::testing::TestWithParam<engine::Size>, public DeskTest {
protected:
    TowerTest() : DeskTest(GetParam()) {}

    void SetUp() override {
        if (std::string why = unavailable(); !why.empty()) {
            GTEST_SKIP() << why;
        }
        engine::seedRandom(11);
        startLevel(kTower);
        frame();
    }

    void frame() override {
        DeskTest::frame();
        if (tower() && !tower()->removed()) {
            watchSpawns();
        }
    }

    // --- What the scene shows ---

    engine::Point zone(int kind) const {
        const engine::Point middle = kZones[static_cast<std::size_t>(kind - 1)];
        return design(middle.x, middle.y);
    }
    TowerManagement* tower() {
        auto& children = scene().children();
        return children.empty() ? nullptr : dynamic_cast<TowerManagement*>(children.front().get());
    }
    // The flying planes of every kind, in spawn order.
    std::vector<engine::Node*> planes() {
        std::vector<engine::Node*> found;
        for (engine::Node* node : scene().inDrawingOrder(true)) {
            const std::string name = node->describe();
            if (name.starts_with("tower_plane") && name != "tower_plane_count_alert.png" && !node->removed()) {
                found.push_back(node);
            }
        }
        return found;
    }
    // The nine bays of a kind, in fill order.
    std::vector<engine::Node*> bays(int kind) { return all("tower_small_plane" + std::to_string(kind) + ".png"); }
    int baysShown(int kind) {
        auto grid = bays(kind);
        return static_cast<int>(std::ranges::count_if(grid, [](engine::Node* bay) { return bay->visible(); }));
    }
    int baysShown() { return baysShown(1) + baysShown(2) + baysShown(3) + baysShown(4); }
    bool counterReads(int parked) { return all(std::to_string(parked) + "/36").size() == 1; }
    // A plane flying along the runway well inside the screen, the one furthest along first.
    engine::Node* planeToGrab() {
        for (engine::Node* plane : planes()) {
            const engine::Point at = centreOf(*plane);
            const bool onRunway = std::abs(plane->y() - design(0, 388).y) < 0.01f;
            if (plane->visible() && onRunway && plane->busy() && at.x > 0.1f * visible().width &&
                at.x < 0.9f * visible().width) {
                return plane;
            }
        }
        return nullptr;
    }
    // The plane whose middle is at a point: the one on the finger there.
    engine::Node* planeAt(engine::Point at) {
        for (engine::Node* plane : planes()) {
            if ((plane->position() - at).length() < 0.01f) {
                return plane;
            }
        }
        return nullptr;
    }
    bool levelComplete() { return tower() && DeskTest::levelComplete(); }
    // The back key's popup, answered "stay"; true when it opened and closed again and the tower takes touches.
    bool openAndStay() { return DeskTest::openAndStay() && touchInputOn(); }

    // --- Playing ---

    // Waits for a plane and the input, grabs the plane and slides it to a point, finger still down. Returns the
    // plane's kind, or 0 when none came.
    int grabAndSlide(const std::function<engine::Point(int kind)>& to) {
        engine::Node* plane = nullptr;
        if (!runUntil([&] { return touchInputOn() && (plane = planeToGrab()) != nullptr; }, 30s)) {
            return 0;
        }
        const int kind = plane->tag();
        const engine::Point from = centreOf(*plane);
        press(from);
        slide(from, to(kind), kSlideSteps);
        return kind;
    }
    // Brings the next plane to its own zone and lets go. Returns its kind when it parked, kLatecomer for a plane whose
    // grid filled while it was in the air (it must vanish instead), or 0 when none came or it went wrong.
    static constexpr int kLatecomer = -1;
    int parkOne() {
        const int before = tower()->parkedCount();
        const int wrong = effects("wrongPlaced.mp3");
        const int kind = grabAndSlide([this](int k) { return zone(k); });
        if (kind == 0) {
            return 0;
        }
        const bool full = baysShown(kind) == TowerManagement::kBaysPerKind;
        lift(zone(kind));
        if (full) {
            ++latecomers_;
            const bool vanished = tower()->parkedCount() == before && effects("wrongPlaced.mp3") == wrong + 1;
            return vanished ? kLatecomer : 0;
        }
        return tower()->parkedCount() == before + 1 ? kind : 0;
    }
    // Parks planes until every bay shows; false when it got stuck.
    bool parkAll() {
        while (tower()->parkedCount() < TowerManagement::kBays) {
            if (parkOne() == 0) {
                ADD_FAILURE() << "stuck at " << tower()->parkedCount();
                return false;
            }
        }
        return runUntil([this] { return baysShown() == TowerManagement::kBays; }, 2s);
    }

    // --- What the game did ---

    std::optional<float> firstEffect(const std::string& name) const {
        const std::vector<engine::GameEvent> found = heard("effect", name);
        return found.empty() ? std::nullopt : std::optional<float>(found.front().t);
    }

    int spawnsOfFullKinds_ = 0;
    int latecomers_ = 0;
    int spawns_ = 0;

private:
    // Every new plane is looked at the frame it comes: none is of a kind whose grid shows full.
    void watchSpawns() {
        std::erase_if(seen_, [](const engine::Handle<engine::Node>& plane) { return !plane; });
        for (engine::Node* plane : planes()) {
            if (std::ranges::any_of(seen_, [plane](const auto& handle) { return handle.get() == plane; })) {
                continue;
            }
            seen_.push_back(plane->handle<engine::Node>());
            ++spawns_;
            if (baysShown(plane->tag()) == TowerManagement::kBaysPerKind) {
                ++spawnsOfFullKinds_;
            }
        }
    }
    std::vector<engine::Handle<engine::Node>> seen_;
};

std::string sizeName(const ::testing::TestParamInfo<engine::Size>& size) {
    return std::to_string(static_cast<int>(size.param.width)) + "x" +
           std::to_string(static_cast<int>(size.param.height));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TowerTest, ::testing::Values(engine::Size{1024, 768}, engine::Size{1920, 1080}),
                         sizeName);

// From the first plane to the level-complete popup, by touches alone, for a few orders of kinds.
TEST_P(TowerTest, PlaysFromTheFirstPlaneToTheLevelCompletePopup) {
    for (std::uint32_t seed : {11u, 4u}) {
        if (seed != 11u) {
            // The popup's replay button starts the level afresh.
            engine::seedRandom(seed);
            engine::Scene* finished = &scene();
            tap(centreOf(*inPopup("BT_Replay.png")));
            forgetEvents();
            spawnsOfFullKinds_ = 0;
            ASSERT_TRUE(runUntil([&] { return &scene() != finished && !game().changingScene(); }, 3s));
            ASSERT_NE(tower(), nullptr);
        }
        SCOPED_TRACE("seed " + std::to_string(seed));

        // The first plane comes at once at the right of the runway, the next 2 s later.
        ASSERT_EQ(planes().size(), 1u);
        EXPECT_EQ(planes()[0]->y(), design(1144, 388).y);
        if (seed == 11u) {
            EXPECT_NEAR(planes()[0]->x(), design(1144, 388).x, 5 * visible().width / 1024) << "one frame in";
        }
        EXPECT_TRUE(counterReads(0));
        EXPECT_EQ(effects("tower_plane_fly.mp3"), 1);
        if (seed == 11u) {
            run(1s);
            shoot("tower_start");
        }
        ASSERT_TRUE(runUntil([this] { return planes().size() == 2; }, 2.1s));

        std::array<int, 5> parkedOfKind{};
        while (tower()->parkedCount() < TowerManagement::kBays) {
            // Before a grid's last bay fills, the next plane is let into the air too: it may be of that kind.
            engine::Node* next = nullptr;
            ASSERT_TRUE(runUntil([&] { return touchInputOn() && (next = planeToGrab()) != nullptr; }));
            if (baysShown(next->tag()) == TowerManagement::kBaysPerKind - 1) {
                ASSERT_TRUE(runUntil([this] { return planes().size() >= 2; }, 2.1s));
            }
            const int kind = parkOne();
            ASSERT_NE(kind, 0) << "at " << tower()->parkedCount();
            if (kind == kLatecomer) {
                continue;
            }
            const int nth = parkedOfKind[static_cast<std::size_t>(kind)]++;
            // It rolls into the first free bay of its grid; touches and menu are off until that bay shows.
            EXPECT_FALSE(touchInputOn());
            engine::Node& bay = *bays(kind)[static_cast<std::size_t>(nth)];
            EXPECT_FALSE(bay.visible());
            ASSERT_TRUE(runUntil([&] { return touchInputOn(); }, 1s));
            EXPECT_TRUE(bay.visible());
            EXPECT_TRUE(counterReads(tower()->parkedCount()));
            if (seed == 11u && tower()->parkedCount() == 18) {
                shoot("tower_middle");
            }
        }
        EXPECT_EQ(spawnsOfFullKinds_, 0);
        for (int kind = 1; kind <= 4; ++kind) {
            EXPECT_EQ(baysShown(kind), 9) << kind;
        }

        // Once the last bay shows: the sparkle at once, the fireworks 1 s later, the popup half a second after.
        const float lastShown = game().clock().count();
        const std::size_t spawned = planes().size();
        ASSERT_TRUE(runUntil([this] { return all("fW_1.plist").size() == 1; }, 3s));
        const float fireworks = game().clock().count();
        if (seed == 11u) {
            run(0.3s);
            shoot("tower_fireworks");
        }
        ASSERT_TRUE(runUntil([this] { return levelComplete(); }, 3s));
        const std::optional<float> sparkle = firstEffect("particle.mp3");
        const std::optional<float> popupAt = firstEffect("win_contest_music.mp3");
        ASSERT_TRUE(sparkle && popupAt);
        EXPECT_NEAR(*sparkle, lastShown, 0.05f);
        EXPECT_NEAR(fireworks - *sparkle, 1.0f, 0.05f);
        EXPECT_NEAR(*popupAt - *sparkle, 1.5f, 0.05f);
        EXPECT_EQ(effects("particle.mp3"), 1) << "the fireworks go off in silence";
        EXPECT_EQ(all("fW_4.plist").size(), 1u);
        EXPECT_EQ(all("successSparkle_fullScreen.plist").size(), 1u);
        EXPECT_TRUE(counterReads(36));
        run(4s);
        EXPECT_LE(planes().size(), spawned) << "no plane comes after the end";
        EXPECT_EQ(effects("win_contest_music.mp3"), 1);
        if (seed == 11u) {
            shoot("tower_end");
        }
        ASSERT_TRUE(inPopup("BT_Replay.png"));
    }
    EXPECT_GE(latecomers_, 1) << "a plane whose grid filled while it flew was brought home and vanished";
}

// Wrong answers: another kind's zone, a tap without a drag, and a plane let fly; nothing parks and nothing breaks.
TEST_P(TowerTest, PlanesDroppedWrongOrLetFlyVanish) {
    // An untouched plane crosses the runway in 5 s and is gone.
    engine::Node* first = planes().front();
    auto firstHandle = first->handle<engine::Node>();
    run(2.5s);
    EXPECT_NEAR(first->x(), design(497, 0).x, 6 * visible().width / 1024);
    EXPECT_NEAR(first->y(), design(0, 388).y, 0.01f);
    run(2.6s);
    EXPECT_FALSE(firstHandle) << "a plane that left the screen is gone";

    // Over another kind's zone the plane follows the finger; let go there, it vanishes.
    engine::Node* plane = nullptr;
    const int kind = grabAndSlide([this](int k) { return zone(k % 4 + 1); });
    ASSERT_NE(kind, 0);
    EXPECT_EQ(effects("tool_pick_up.mp3"), 1);
    plane = planeAt(zone(kind % 4 + 1));
    ASSERT_NE(plane, nullptr) << "the plane stays under the finger";
    auto handle = plane->handle<engine::Node>();
    EXPECT_EQ(tower()->parkedCount(), 0);
    lift(zone(kind % 4 + 1));
    EXPECT_EQ(effects("wrongPlaced.mp3"), 1);
    EXPECT_FALSE(handle);

    // A tap halts a plane, and on release it vanishes.
    ASSERT_TRUE(runUntil([this] { return planeToGrab() != nullptr; }));
    engine::Node& tapped = *planeToGrab();
    auto tappedHandle = tapped.handle<engine::Node>();
    press(centreOf(tapped));
    const engine::Point halted = tapped.position();
    run(0.5s);
    EXPECT_EQ(tapped.position(), halted);
    lift(halted);
    EXPECT_FALSE(tappedHandle);
    EXPECT_EQ(effects("wrongPlaced.mp3"), 2);
    EXPECT_EQ(effects("tool_pick_up.mp3"), 2);

    // A tap on the empty grass or the parking bays grabs nothing.
    tap(design(900, 700));
    tap(design(302, 608));
    EXPECT_EQ(effects("tool_pick_up.mp3"), 2);
    EXPECT_TRUE(counterReads(0));
    EXPECT_EQ(baysShown(), 0);
}

// While a plane rolls into its bay: no touch, no menu, no back key; the shrinking plane cannot be grabbed.
TEST_P(TowerTest, NothingAnswersWhileAPlaneRollsIn) {
    const int kind = grabAndSlide([this](int k) { return zone(k); });
    ASSERT_EQ(tower()->parkedCount(), 1);
    engine::Node& rolling = *planes().front();
    const int pickUps = effects("tool_pick_up.mp3");
    lift(zone(kind));
    EXPECT_EQ(effects("wrongPlaced.mp3"), 0) << "a parked plane is not let go";
    tap(centreOf(rolling));
    tap(centreOf(*all("BT_Menu.png").front()));
    backKey();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(effects("tool_pick_up.mp3"), pickUps);
    EXPECT_EQ(effects("button_press.mp3"), 0) << "the menu is off too";
    ASSERT_TRUE(runUntil([this] { return touchInputOn(); }, 1s));
    // The plane still shrinks into its bay for half a second, and takes no touch.
    ASSERT_TRUE(rolling.visible());
    tap(centreOf(rolling));
    EXPECT_EQ(effects("tool_pick_up.mp3"), pickUps);
    const engine::Point firstBay = kFirstBays[static_cast<std::size_t>(kind - 1)];
    EXPECT_EQ(rolling.position(), design(firstBay.x, firstBay.y));
    EXPECT_TRUE(bays(kind)[0]->visible());
}

// Several fingers: one plane at a time, and only the finger that holds it drags it or lets it go.
TEST_P(TowerTest, OnePlaneAtATimeWhateverTheFingers) {
    ASSERT_TRUE(runUntil([this] { return planes().size() == 2 && planeToGrab() == planes()[0]; }));
    run(0.8s);
    engine::Node& first = *planes()[0];
    engine::Node& second = *planes()[1];
    auto firstHandle = first.handle<engine::Node>();
    // Both fingers come down in the same frame, one on each plane.
    game().input().press(1, centreOf(first));
    game().input().press(2, centreOf(second));
    frame();
    EXPECT_EQ(effects("tool_pick_up.mp3"), 1);
    const float secondX = second.x();
    run(0.2s);
    EXPECT_LT(second.x(), secondX) << "the second plane flies on";
    // The free finger lifts: the held plane stays on the other one.
    lift(centreOf(second), 2);
    EXPECT_TRUE(firstHandle);
    EXPECT_EQ(effects("wrongPlaced.mp3"), 0);
    // A third finger slides to the held plane's zone: the plane does not follow it.
    press(design(512, 300), 3);
    slide(design(512, 300), zone(first.tag()), kSlideSteps, 3);
    EXPECT_EQ(tower()->parkedCount(), 0);
    lift(zone(first.tag()), 3);
    // The holding finger takes it home.
    slide(centreOf(first), zone(first.tag()), kSlideSteps, 1);
    EXPECT_EQ(tower()->parkedCount(), 1);
    lift(zone(first.tag()), 1);
    EXPECT_EQ(effects("wrongPlaced.mp3"), 0);
    ASSERT_TRUE(parkAll());
    EXPECT_TRUE(runUntil([this] { return levelComplete(); }, 3s));
}

// Planes that fly over one another are all picked up by the finger that lands on them: each halts with its own sound,
// and the last to come is the one in hand. The other stays where it halted until a finger takes it.
TEST_P(TowerTest, PlanesUnderOneFingerAllHaltAndTheLastComesAlong) {
    ASSERT_TRUE(runUntil([this] { return planes().size() == 2 && planeToGrab() == planes()[0]; }));
    run(0.8s);
    engine::Node& first = *planes()[0];
    engine::Node& second = *planes()[1];
    second.setPosition(first.position());
    const engine::Point at = centreOf(first);
    press(at);
    EXPECT_EQ(effects("tool_pick_up.mp3"), 2);
    const engine::Point halted = first.position();
    slide(at, design(512, 384), kSlideSteps);
    EXPECT_EQ(first.position(), halted) << "the first plane halts and stays";
    EXPECT_EQ(centreOf(second), design(512, 384)) << "the second plane is in hand";
    lift(design(512, 384));
    // The halted plane is taken home later all the same, and the level still ends.
    drag(centreOf(first), zone(first.tag()), kSlideSteps);
    EXPECT_EQ(tower()->parkedCount(), 1);
    EXPECT_EQ(effects("tool_pick_up.mp3"), 3);
    ASSERT_TRUE(parkAll());
    EXPECT_TRUE(runUntil([this] { return levelComplete(); }, 3s));
}

// The back key's popup opened and answered "stay" in every phase where it can open; where it cannot, the key does
// nothing. The level still ends, once.
TEST_P(TowerTest, TheExitPopupInEveryPhase) {
    // Playing, with nothing in hand.
    EXPECT_TRUE(openAndStay());
    // With a plane on the finger: the plane is let go, and the finger's later moves and lift do nothing.
    const int kind = grabAndSlide([this](int k) { return zone(k % 4 + 1); });
    ASSERT_NE(kind, 0);
    auto held = planeAt(zone(kind % 4 + 1))->handle<engine::Node>();
    EXPECT_TRUE(openAndStay());
    EXPECT_FALSE(held);
    EXPECT_EQ(effects("wrongPlaced.mp3"), 1);
    slide(zone(kind % 4 + 1), zone(kind), kSlideSteps);
    lift(zone(kind));
    EXPECT_EQ(tower()->parkedCount(), 0);
    // While a plane rolls in, the key does nothing.
    grabAndSlide([this](int k) { return zone(k); });
    ASSERT_EQ(tower()->parkedCount(), 1);
    backKey();
    EXPECT_EQ(popup(), nullptr);
    lift(design(0, 0));
    ASSERT_TRUE(runUntil([this] { return touchInputOn(); }, 1s));
    // A popup open while planes fly on: they keep coming, and the level goes on after it.
    backKey();
    ASSERT_NE(popup(), nullptr);
    run(4.5s);
    tap(centreOf(*inPopup("web_close.png")));
    run(0.3s);
    ASSERT_TRUE(touchInputOn());
    ASSERT_TRUE(parkAll());
    // During the end the key does nothing, and the end comes once.
    ASSERT_TRUE(runUntil([this] { return !touchInputOn(); }, 1s));
    backKey();
    EXPECT_TRUE(runUntil([this] { return levelComplete(); }, 3s));
    // Over the level-complete popup the key does nothing either.
    backKey();
    run(3s);
    EXPECT_EQ(effects("win_contest_music.mp3"), 1);
    EXPECT_EQ(popup()->mode(), PopupMode::LevelComplete);
    EXPECT_EQ(effects("button_press.mp3"), 6) << "three exit popups, each opened and answered once";
    EXPECT_EQ(all("successSparkle_fullScreen.plist").size(), 1u);
}

// A popup that closes while a plane rolls in (a late signal from a web popup, say) switches the input on early: a
// second plane of the same kind takes the next bay, never the one still filling, and the count keeps to the bays.
TEST_P(TowerTest, APopupClosingWhileAPlaneRollsIn) {
    // Two planes of one kind on the runway at once.
    engine::Node* first = nullptr;
    engine::Node* second = nullptr;
    ASSERT_TRUE(runUntil([&] {
        auto flying = planes();
        for (std::size_t a = 0; a + 1 < flying.size(); ++a) {
            first = flying[a], second = flying[a + 1];
            if (first->tag() == second->tag() && planeToGrab() == first && centreOf(*second).x < visible().width) {
                return true;
            }
        }
        return false;
    }));
    const int kind = first->tag();
    press(centreOf(*first));
    slide(centreOf(*first), zone(kind), 4);
    lift(zone(kind));
    ASSERT_EQ(tower()->parkedCount(), 1);
    ASSERT_FALSE(touchInputOn());
    RingIndex = ring::kClosed;
    frame();
    ASSERT_TRUE(touchInputOn());
    // The second one, before the first has rolled in.
    press(centreOf(*second));
    slide(centreOf(*second), zone(kind), 4);
    lift(zone(kind));
    ASSERT_EQ(tower()->parkedCount(), 2);
    EXPECT_EQ(baysShown(kind), 0) << "both still roll in";
    run(1.2s);
    EXPECT_EQ(baysShown(kind), 2);
    EXPECT_EQ(tower()->parkedCount(), baysShown());
    // A popup-closed signal at the end's very start does not start it again.
    ASSERT_TRUE(parkAll());
    ASSERT_TRUE(runUntil([this] { return all("successSparkle_fullScreen.plist").size() == 1; }, 1s));
    RingIndex = ring::kClosed;
    frame();
    EXPECT_FALSE(touchInputOn());
    ASSERT_TRUE(runUntil([this] { return levelComplete(); }, 3s));
    run(3s);
    EXPECT_EQ(all("successSparkle_fullScreen.plist").size(), 1u);
    EXPECT_EQ(effects("win_contest_music.mp3"), 1);
    EXPECT_EQ(tower()->parkedCount(), TowerManagement::kBays);
}

// Any number of fingers at any moment, taps and drags and the back key, in a seeded storm: nothing breaks, and the
// level can still be finished, once.
TEST_P(TowerTest, AStormOfTouchesLeavesItFinishable) {
    engine::seedRandom(5);
    auto pick = [](int below) { return static_cast<int>(engine::random() % static_cast<std::uint32_t>(below)); };
    for (int round = 0; round < 400; ++round) {
        const engine::Point at = design(static_cast<float>(pick(1024)), static_cast<float>(pick(768)));
        const int finger = pick(4);
        switch (pick(7)) {
        case 0:
            game().input().press(finger, at);
            break;
        case 1:
            game().input().drag(finger, at);
            break;
        case 2:
            game().input().lift(finger, at);
            break;
        case 3:
            if (engine::Node* plane = planeToGrab()) {
                game().input().press(finger, centreOf(*plane));
            }
            break;
        case 4:
            game().input().drag(finger, zone(pick(4) + 1));
            break;
        case 5:
            game().input().releaseKey();
            break;
        default:
            if (engine::Node* close = inPopup("web_close.png")) {
                const engine::Point button = centreOf(*close);
                game().input().press(finger, button);
                frame();
                game().input().lift(finger, button);
            }
            break;
        }
        frame();
        ASSERT_LE(tower()->parkedCount(), TowerManagement::kBays);
        ASSERT_GE(baysShown() + 1, tower()->parkedCount());
    }
    for (int finger = 0; finger < 4; ++finger) {
        game().input().lift(finger, design(0, 0));
    }
    run(1s);
    if (popup()) {
        run(0.5s);
        tap(centreOf(*inPopup("web_close.png")));
        run(0.3s);
    }
    ASSERT_TRUE(touchInputOn());
    ASSERT_TRUE(parkAll());
    EXPECT_TRUE(runUntil([this] { return levelComplete(); }, 3s));
    run(3s);
    EXPECT_EQ(effects("win_contest_music.mp3"), 1);
}

}  // namespace
}  // namespace airport::testing
