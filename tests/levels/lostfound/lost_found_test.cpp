// Lost and found played by touches alone: four passengers, three lost things each dragged onto them (decoys and
// misses first), the fireworks and the level-complete popup; and a child who grabs everything, with many fingers, and
// opens and closes the back key's popup at every moment.

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "levels/desks/desk_test.h"
#include "popup/layout.h"

namespace airport::testing {
namespace {

// The level number handed to startLevel. The tests check by the scene's name, "LostFound", that
// this is the level that came up.
constexpr int kLostAndFound = 7;

// The item numbers that each passenger asks for, in order.
constexpr std::array<std::array<int, 3>, 4> kWanted = {{{1, 2, 16}, {10, 4, 17}, {5, 6, 18}, {7, 8, 12}}};
// These six and the twelve numbers in kWanted share none and together make 1 to 18. A number in
// both lists would break offerWrong, which counts on the item flying back.
constexpr std::array kDecoys = {3, 9, 11, 13, 14, 15};
// Row for row the same order as kWanted: place 2 is Boy2, who asks for 5, 6 and 18. Reordering one
// array means reordering the other.
constexpr std::array<const char*, 4> kOrder = {"Boy1_Standing_Animation.json", "Girl1_Standing_Animation.json",
                                               "Boy2_Standing_Animation.json", "Girl2_Standing_Animation.json"};

// Drives the level through touches and frames, and reads the outcome from the node tree and the
// recorded sounds. Items, cloud and passengers are looked up afresh on each call, so nothing here
// goes stale when a scene is replaced.
class Desk : public DeskTest {
public:
    explicit Desk(engine::Size screen) : DeskTest(screen) {}

    // An empty string means the level can run. The general reason comes first, and this level's
    // own art is looked for just when there is none.
    std::string unavailable() const {
        std::string why = DeskTest::unavailable();
        if (why.empty() && !std::filesystem::exists(std::filesystem::path(AIRPORT_TEST_ASSETS) / "lost_bg.png")) {
            return "the lost and found art is not rendered";
        }
        return why;
    }

    Layout layout() { return Layout::of(engine::visibleSize()); }

    // An item on the desk; the cloud's picture of it is not one of them.
    engine::Sprite& item(int number) {
        const std::string picture = "lost_item" + std::to_string(number) + ".png";
        for (engine::Node* node : all(picture)) {
            // The desk items hang directly on the layer, while the cloud's picture, which can have
            // the same file name, hangs on the cloud. Returned items must be found here too, since
            // returned() asks a hidden one for its tag.
            if (node->parent() == &layer()) {
                return dynamic_cast<engine::Sprite&>(*node);
            }
        }
        throw std::runtime_error("no " + picture);
    }
    // Where the item is now, not where it belongs: while it is carried this moves with the finger.
    // A test that needs the starting place has to save it before the drag.
    engine::Point spot(int number) { return centreOf(item(number)); }
    engine::Node& cloud() { return only("thinking_cloud.png"); }
    // The item number in the cloud, or 0.
    int wish() {
        engine::Node* picture = cloud().childWithTag(1001);
        if (!picture) {
            return 0;
        }
        // "lost_item16.png" without its first 9 characters is "16.png", and stoi stops at the dot,
        // giving 16.
        return std::stoi(picture->describe().substr(std::string("lost_item").size()));
    }
    // True from half the even scale on, so it already holds while the cloud is still growing.
    // Callers that need the full size also wait until the cloud is no longer busy.
    bool cloudShown() { return cloud().scaleX() > 0.5f * layout().s; }
    engine::Skeleton& passenger(int place) { return dynamic_cast<engine::Skeleton&>(only(kOrder[place])); }
    engine::Point counter() { return centreOf(only("detectDiff.png")); }
    // Tag 99 comes at the match, but the item is hidden only when it is taken, about a second
    // later. Right after a match this is therefore still false, and deliver checks the tag alone.
    bool returned(int number) { return item(number).tag() == 99 && !item(number).visible(); }
    int pickUps() { return effects("tool_pick_up.mp3"); }
    int backToPlace() { return effects("tool_back_to_place.mp3"); }
    float clock() { return game().clock().count(); }
    // The sound must have been heard at least once: back() on an empty list is undefined.
    float lastTime(const std::string& effect) { return heard("effect", effect).back().t; }

    // A finger that is down moves in steps to a point, and stays down.
    void moveTo(engine::Point from, engine::Point to, int finger = 0, int steps = 6) {
        // Counting from 1 skips a useless move to the starting point and ends on share 1, the
        // target. With 6 steps, k = 3 is halfway. A frame after each move lets the game see the
        // item at the points between, where a match can already happen.
        for (int k = 1; k <= steps; ++k) {
            const float share = static_cast<float>(k) / static_cast<float>(steps);
            game().input().drag(finger, from + (to - from) * share);
            frame();
        }
    }
    // The whole gesture: down on the item, over to a point, up.
    void drag(int number, engine::Point to, int finger = 0) {
        // Saved before the press, because the item's centre moves once the finger carries it.
        const engine::Point from = spot(number);
        press(from, finger);
        moveTo(from, to, finger);
        lift(to, finger);
    }
    // A thing that is not wanted now, dragged onto the passenger and let go: it flies back to where it lay.
    void offerWrong(int number) {
        SCOPED_TRACE("wrong item " + std::to_string(number));
        const engine::Point home = item(number).position();
        const int backBefore = backToPlace();
        drag(number, counter());
        EXPECT_FALSE(returned(number));
        EXPECT_EQ(backToPlace(), backBefore + 1);
        EXPECT_FALSE(touchInputOn()) << "the flight home";
        // An ASSERT in a helper leaves just the helper, so after a failure here the position check
        // is skipped but the calling test runs on.
        ASSERT_TRUE(runUntil([&] { return touchInputOn(); }, 1s));
        EXPECT_EQ(item(number).position(), home);
    }
    // The fireworks of the level's end and their global z-orders.
    std::vector<std::string> fireworks() {
        std::vector<std::string> files;
        for (auto* system : allOf<engine::ParticleSystem>()) {
            // An item's own burst can also be an "fW_" file, but it is a child of the item. Asking
            // for the background as parent keeps those out of the count.
            if (system->file().starts_with("fW_") && system->parent() == &only("lost_bg.png")) {
                files.push_back(system->file());
                EXPECT_EQ(system->globalZ(), 1);
            }
        }
        // Sorted so that the caller can compare with a fixed list whatever order the systems stand
        // in the tree.
        std::ranges::sort(files);
        return files;
    }
    // The order in which two nodes are drawn: true when `above` comes after `below`.
    bool drawnAbove(const engine::Node& above, const engine::Node& below) {
        // A later place in the drawing order means drawn on top. Both nodes have to be in the
        // list, since find gives the end for a missing one, and the end compares as later than any
        // place.
        auto order = scene().inDrawingOrder(true);
        auto a = std::ranges::find(order, &above), b = std::ranges::find(order, &below);
        return a > b;
    }
};

// One playthrough: the screen decides the layout scales, the seed fixes the random choices, and
// the flag picks the way out at the end.
struct Road {
    engine::Size screen;
    std::uint32_t seed;
    bool replay;  // the popup's button at the end: replay, or back to the map
};

// The fixture carries just the parameter. The test builds its own Desk in its body, where
// GTEST_SKIP can return before the level starts.
class LostFoundRoad : public ::testing::TestWithParam<Road> {};

// Each of the twelve items goes through wrong offers first, then the real match, then a timeline
// measured from that match: burst at 0.5 s, next wish at 1.5 s, full cloud at 3 s. A passenger's
// third item leads instead to the cheer at 1.5 s and the next passenger at 5 s, or after the last
// one to the popup at 4.75 s.
TEST_P(LostFoundRoad, TwelveItemsFireworksAndThePopupByTouchesAlone) {
    const Road& road = GetParam();
    Desk desk(road.screen);
    if (!desk.unavailable().empty()) {
        GTEST_SKIP() << desk.unavailable();
    }
    // Seeded before the level starts, so that random choices made while it is set up repeat as
    // well.
    engine::seedRandom(road.seed);
    desk.startLevel(kLostAndFound);
    ASSERT_EQ(desk.scene().name(), "LostFound");
    const Layout layout = desk.layout();
    EXPECT_TRUE(desk.touchInputOn()) << "input is on from the start";
    ASSERT_TRUE(desk.runUntil([&] { return desk.cloudShown() && !desk.cloud().busy(); }, 3s));
    EXPECT_EQ(desk.wish(), 1);
    EXPECT_FLOAT_EQ(desk.cloud().scaleX(), layout.s) << "the first cloud grows to the even scale";
    EXPECT_NEAR(desk.passenger(0).x(), 460 * layout.sx, 0.01f);
    desk.shoot("lostfound_start");

    std::set<std::string> bursts;
    for (int place = 0; place < 4; ++place) {
        SCOPED_TRACE("passenger " + std::to_string(place));
        for (int k = 0; k < 3; ++k) {
            const int wanted = kWanted[place][k];
            SCOPED_TRACE("item " + std::to_string(wanted));
            ASSERT_TRUE(desk.touchInputOn());
            EXPECT_EQ(desk.wish(), wanted);
            EXPECT_EQ(desk.cloud().childWithTag(1001)->scaleX(), place == 2 && k == 0 ? 0.5f : 1.f)
                << "Boy2's teddy is shown at half size";
            // The passenger's tag counts the items received so far: 0, 1 and 2 before the three
            // matches, and 3 after the last.
            EXPECT_EQ(desk.passenger(place).tag(), k);
            if (place == 1 && k == 0) {
                // A decoy held over the passenger, for a look.
                desk.press(desk.spot(14));
                desk.moveTo(desk.spot(14), desk.counter());
                desk.shoot("lostfound_middle");
                desk.lift(desk.counter());
                ASSERT_TRUE(desk.runUntil([&] { return desk.touchInputOn(); }, 1s));
            }
            // A decoy and the next wanted item first: neither counts.
            desk.offerWrong(kDecoys[static_cast<std::size_t>(place + k) % kDecoys.size()]);
            // The third item has no successor in its row, and k + 1 would run past the array.
            if (k < 2) {
                desk.offerWrong(kWanted[place][k + 1]);
            }
            // The wanted one let go away from the passenger, and then only tapped, goes back too.
            desk.drag(wanted, {desk.spot(wanted).x, desk.spot(wanted).y + 20});
            ASSERT_TRUE(desk.runUntil([&] { return desk.touchInputOn(); }, 1s));
            desk.tap(desk.spot(wanted));
            ASSERT_TRUE(desk.runUntil([&] { return desk.touchInputOn(); }, 1s));
            EXPECT_FALSE(desk.returned(wanted));

            const int pickUps = desk.pickUps();
            const engine::Point from = desk.spot(wanted);
            desk.press(from);
            EXPECT_EQ(desk.pickUps(), pickUps + 1);
            desk.moveTo(from, desk.counter());
            // Read after the whole slide, so the match itself may have come a few frames earlier.
            // The 0.05 s allowances below have to take in that gap.
            const float matched = desk.clock();
            EXPECT_FALSE(desk.touchInputOn()) << "the item counts while the finger moves";
            const int backBefore = desk.backToPlace();
            desk.lift(desk.counter());
            EXPECT_EQ(desk.backToPlace(), backBefore) << "lifting after a match does nothing";

            // Just past the burst at 0.5 s and before the item is taken, so the burst can still be
            // found as its child. The further 0.5 s leads to 1.05 s, when the item is hidden and
            // the praise has been heard.
            desk.run(0.55s);
            EXPECT_NEAR(desk.item(wanted).x(), 456 * layout.sx, 0.01f);
            EXPECT_NEAR(desk.lastTime("particle.mp3") - matched, 0.5f, 0.05f);
            ASSERT_FALSE(desk.item(wanted).children().empty()) << "the burst is the item's child";
            const std::string burst =
                dynamic_cast<engine::ParticleSystem&>(*desk.item(wanted).children().front()).file();
            // A name like "fW_1.plist" has 10 characters, so the length lets through one character
            // for the number.
            EXPECT_TRUE(burst == "successParticles.plist" || (burst.starts_with("fW_") && burst.size() == 10)) << burst;
            // All fireworks go in under one name, so the set can hold two entries at most. The
            // size of 2 checked at the end means that both sorts came up among the twelve items.
            bursts.insert(burst == "successParticles.plist" ? burst : "a firework");
            const int praisedBefore = desk.praises();
            desk.run(0.5s);
            EXPECT_TRUE(desk.returned(wanted));
            EXPECT_EQ(desk.praises(), praisedBefore + 1) << "praise as the item is taken";

            if (k < 2) {
                ASSERT_TRUE(desk.runUntil([&] { return desk.touchInputOn(); }, 1s));
                // Touches come back here, a second and a half before the new cloud is full grown.
                // The child test uses this gap to return items before their wish is shown.
                EXPECT_NEAR(desk.clock() - matched, 1.5f, 0.05f) << "the next wish, in the hidden cloud";
                EXPECT_FALSE(desk.cloudShown());
                ASSERT_TRUE(desk.runUntil([&] { return desk.cloudShown() && !desk.cloud().busy(); }, 2s));
                EXPECT_NEAR(desk.clock() - matched, 3.f, 0.05f);
                EXPECT_FLOAT_EQ(desk.cloud().scaleX(), layout.sx) << "later clouds grow to the screen's shape";
                EXPECT_FLOAT_EQ(desk.cloud().scaleY(), layout.sy);
                continue;
            }
            ASSERT_TRUE(desk.runUntil([&] { return desk.effects("cheer.mp3") == place + 1; }, 1s));
            EXPECT_NEAR(desk.lastTime("cheer.mp3") - matched, 1.5f, 0.05f);
            EXPECT_EQ(desk.passenger(place).animation(), "General");
            if (place < 3) {
                if (place == 0) {
                    // Runs what is left up to 4.2 s after the match: with the cheer at 1.5 s that
                    // is about 2.7 s. This catches the picture in the middle of the change.
                    desk.run(engine::Seconds{matched + 4.2f - desk.clock()});
                    desk.shoot("lostfound_change");
                }
                ASSERT_TRUE(desk.runUntil([&] { return desk.touchInputOn(); }, 5s));
                EXPECT_NEAR(desk.clock() - matched, 5.f, 0.05f) << "the next passenger at the counter";
                EXPECT_FALSE(desk.passenger(place).visible()) << "the one served has gone";
                EXPECT_NEAR(desk.passenger(place + 1).x(), 460 * layout.sx, 0.01f);
                ASSERT_TRUE(desk.runUntil([&] { return desk.cloudShown() && !desk.cloud().busy(); }, 1s));
                continue;
            }
            ASSERT_TRUE(desk.runUntil([&] { return desk.popup() != nullptr; }, 5s));
            EXPECT_NEAR(desk.clock() - matched, 4.75f, 0.05f) << "fireworks and the popup";
        }
    }

    EXPECT_EQ(bursts.size(), 2u) << "both bursts go off on the way";
    EXPECT_EQ(desk.fireworks(), (std::vector<std::string>{"fW_1.plist", "fW_2.plist", "fW_3.plist", "fW_4.plist"}));
    // One burst sound for each of the 4 x 3 items, and none added by the four fireworks.
    EXPECT_EQ(desk.effects("particle.mp3"), 12) << "the fireworks of the end go off in silence";
    EXPECT_EQ(desk.popup()->mode(), PopupMode::LevelComplete);
    EXPECT_FALSE(desk.touchInputOn());
    EXPECT_FALSE(desk.cloudShown());
    desk.run(2.4s);
    EXPECT_FALSE(desk.passenger(3).visible()) << "the last one has gone";
    desk.shoot("lostfound_end");
    EXPECT_EQ(desk.effects("cheer.mp3"), 4);
    for (int number : kDecoys) {
        EXPECT_TRUE(desk.item(number).visible()) << "decoy " << number << " is still on the desk";
    }

    engine::Node* button = desk.inPopup(road.replay ? "BT_Replay.png" : "BT_Menu.png");
    ASSERT_NE(button, nullptr);
    // Kept for comparing addresses only. After a replay the old layer may be gone, so this pointer
    // must not be followed.
    engine::Node* finished = &desk.layer();
    // A replay brings a scene of the same name, so the name alone would not show that the button
    // worked. The wait therefore also accepts a scene change in progress.
    desk.tap(*button);
    // The map comes at once, a replay through a fade.
    ASSERT_TRUE(desk.runUntil([&] { return desk.game().changingScene() || desk.scene().name() != "LostFound"; }, 2s));
    desk.settle();
    if (road.replay) {
        ASSERT_EQ(desk.scene().name(), "LostFound");
        EXPECT_NE(&desk.layer(), finished);
    } else {
        EXPECT_EQ(desk.scene().name(), "LevelSelect");
    }
}

// The casts drop the decimals, giving "1024x768". Test names may hold letters, digits and
// underscores, so a decimal point would not do.
std::string screenName(const engine::Size& screen) {
    return std::to_string(static_cast<int>(screen.width)) + "x" + std::to_string(static_cast<int>(screen.height));
}

// One 4:3 and one 16:9 screen, so that the checks on sx, sy and s run on two shapes.
constexpr engine::Size kSmall{1024, 768};
constexpr engine::Size kWide{1920, 1080};

// Each screen is left once by replay and once by the map, and each seed is played on both. The
// names, such as "1024x768_seed1_replay", must differ from one another, or gtest refuses them.
INSTANTIATE_TEST_SUITE_P(Screens, LostFoundRoad,
                         ::testing::Values(Road{kSmall, 1, true}, Road{kSmall, 2, false}, Road{kWide, 1, false},
                                           Road{kWide, 2, true}),
                         [](const ::testing::TestParamInfo<Road>& road) {
                             return screenName(road.param.screen) + "_seed" + std::to_string(road.param.seed) +
                                    (road.param.replay ? "_replay" : "_map");
                         });

class LostFoundChild : public ::testing::TestWithParam<engine::Size> {};

// Whatever the child does, each item is returned once, the level's end comes once, and the level can be finished.
TEST_P(LostFoundChild, GrabsEverythingWithManyFingersAndTheBackKeyAtEveryMoment) {
    Desk desk(GetParam());
    if (!desk.unavailable().empty()) {
        GTEST_SKIP() << desk.unavailable();
    }
    engine::seedRandom(3);
    desk.startLevel(kLostAndFound);
    // The ASSERT ends just this lambda. After a timeout the test goes on, and later checks may
    // fail as a consequence.
    auto waitForInput = [&](engine::Seconds limit) {
        ASSERT_TRUE(desk.runUntil([&] { return desk.touchInputOn(); }, limit));
    };
    // Returns right after the match without waiting for input, so that the caller can act while
    // the item still flies. The number must be the one wanted now.
    auto deliver = [&](int number) {
        SCOPED_TRACE("deliver " + std::to_string(number));
        desk.drag(number, desk.counter());
        EXPECT_EQ(desk.item(number).tag(), 99) << "returned";
        EXPECT_FALSE(desk.touchInputOn());
    };
    // Drags that must count for nothing now: no item is returned and none is left away from its place.
    auto dragsFindNothing = [&](const std::string& when, std::initializer_list<int> numbers) {
        SCOPED_TRACE(when);
        for (int number : numbers) {
            // Compared with the state before the drag, so that items returned earlier can be tried
            // too. The 0.6 s leave time for a flight home.
            const bool wasReturned = desk.item(number).tag() == 99;
            desk.drag(number, desk.counter());
            desk.run(0.6s);
            EXPECT_EQ(desk.item(number).tag() == 99, wasReturned) << number;
        }
    };

    {
        SCOPED_TRACE("walk-in");
        desk.backKey();
        ASSERT_NE(desk.popup(), nullptr);
        dragsFindNothing("under the exit popup", {1});
        desk.tap(*desk.inPopup("web_close.png"));
        desk.run(0.3s);
        ASSERT_EQ(desk.popup(), nullptr);
        EXPECT_TRUE(desk.touchInputOn());
        EXPECT_FALSE(desk.cloudShown());
        // The first wish counts before the cloud has shown it.
        deliver(1);
        EXPECT_FALSE(desk.cloudShown());
        EXPECT_EQ(desk.passenger(0).tag(), 1);
        const int presses = desk.effects("button_press.mp3");
        desk.backKey();
        EXPECT_EQ(desk.popup(), nullptr) << "no back key while the item flies";
        EXPECT_EQ(desk.effects("button_press.mp3"), presses);
        // Item 2 is this passenger's next wish, so a touch heard too early would count at once.
        // Both drags are made within the 1.5 s in which the input is off.
        dragsFindNothing("while the ball flies", {2, 16});
        waitForInput(2s);
        ASSERT_TRUE(desk.runUntil([&] { return desk.cloudShown() && !desk.cloud().busy(); }, 3s));
        EXPECT_EQ(desk.wish(), 2);
        EXPECT_NEAR(desk.passenger(0).x(), 460 * desk.layout().sx, 0.01f);
    }
    {
        SCOPED_TRACE("many fingers");
        // The first finger carries the wanted plane; a second one on a decoy counts for nothing at all.
        const int pickUps = desk.pickUps();
        const engine::Point decoyHome = desk.item(3).position();
        desk.press(desk.spot(2), 1);
        desk.press(desk.spot(3), 2);
        desk.moveTo(desk.spot(3), desk.counter(), 2);
        desk.lift(desk.counter(), 2);
        // One sound for two presses: the second finger was turned away when it came down, not just
        // when it moved.
        EXPECT_EQ(desk.pickUps(), pickUps + 1);
        EXPECT_EQ(desk.item(3).position(), decoyHome) << "the second finger moved nothing";
        EXPECT_TRUE(desk.touchInputOn()) << "the plane is still in hand";
        desk.moveTo(desk.spot(2), desk.counter(), 1);
        EXPECT_EQ(desk.item(2).tag(), 99);
        desk.lift(desk.counter(), 1);
        waitForInput(2s);
        // Five fingers on five items at once: one is picked up, and everything lies where it lay.
        std::vector<engine::Point> spots;
        std::vector<engine::Point> homes;
        // Five of the six decoys; the umbrella, 13, has its own checks with the hooks. Decoys
        // cannot match, so whichever one is picked up must fly home.
        for (int number : {3, 9, 11, 14, 15}) {
            spots.push_back(desk.spot(number));
            // The touch point is the item's centre, while the check afterwards needs its position,
            // so both are saved. The counter k below depends on the same order of numbers.
            homes.push_back(desk.item(number).position());
        }
        const int before = desk.pickUps();
        desk.tapAll(spots);
        EXPECT_EQ(desk.pickUps(), before + 1);
        desk.run(0.6s);
        int k = 0;
        for (int number : {3, 9, 11, 14, 15}) {
            EXPECT_EQ(desk.item(number).position(), homes[static_cast<std::size_t>(k++)]) << number;
        }
        dragsFindNothing("returned items", {1, 2});
        EXPECT_EQ(desk.pickUps(), before + 1) << "returned items are not picked up";
    }
    {
        SCOPED_TRACE("the back key while an item is carried");
        const engine::Point home = desk.item(16).position();
        desk.press(desk.spot(16));
        desk.moveTo(desk.spot(16), {desk.spot(16).x, desk.spot(16).y + 60});
        const int back = desk.backToPlace();
        desk.backKey();
        ASSERT_NE(desk.popup(), nullptr);
        EXPECT_EQ(desk.backToPlace(), back + 1) << "the cap goes home at once";
        desk.run(0.6s);
        EXPECT_EQ(desk.item(16).position(), home);
        // A landing normally switches the input on, as in offerWrong. Under an open popup it must
        // not, or the desk would take touches meant for the popup.
        EXPECT_FALSE(desk.touchInputOn()) << "the landing leaves the input to the popup";
        desk.tap(*desk.inPopup("web_close.png"));
        desk.run(0.3s);
        ASSERT_EQ(desk.popup(), nullptr);
        EXPECT_TRUE(desk.touchInputOn());
        // The finger that was down is not heard going on.
        desk.moveTo({desk.spot(16).x, desk.spot(16).y + 60}, desk.counter());
        // Item 16 is the one wanted now: had the old finger still held it, the slide to the
        // counter would have returned it.
        desk.lift(desk.counter());
        EXPECT_EQ(desk.item(16).position(), home);
        EXPECT_NE(desk.item(16).tag(), 99);
        deliver(16);
    }
    {
        SCOPED_TRACE("the change of passenger");
        // One second after the third item the change of passenger is under way, and it lasts until
        // about 5 s. The two drags that follow still fall inside it, and 10 is the first thing
        // Girl1 will ask for.
        desk.run(1s);
        desk.backKey();
        EXPECT_EQ(desk.popup(), nullptr) << "no back key while the passengers change";
        dragsFindNothing("Girl1 on her way", {10, 3});
        waitForInput(5s);
        EXPECT_EQ(desk.wish(), 10);
        deliver(10);
        waitForInput(2s);
        // A late popup signal at the moment the next item is returned: input comes back early, the next one counts.
        deliver(4);
        // Sets the popup's "closed" signal by hand though no popup is open. The level acts on it
        // in the next frame, so the frame must run before the input is checked.
        RingIndex = ring::kClosed;
        desk.frame();
        EXPECT_TRUE(desk.touchInputOn());
        deliver(17);
        // All three counted, although item 17 was returned while 4 was still on its way.
        EXPECT_EQ(desk.passenger(1).tag(), 3);
        waitForInput(6s);
        ASSERT_TRUE(desk.runUntil([&] { return desk.cloudShown() && !desk.cloud().busy(); }, 1s));
        EXPECT_EQ(desk.wish(), 5);
        EXPECT_FALSE(desk.passenger(1).visible());
        EXPECT_NEAR(desk.passenger(2).x(), 460 * desk.layout().sx, 0.01f);
        deliver(5);
        waitForInput(2s);
        deliver(6);
        waitForInput(2s);
        ASSERT_TRUE(desk.openAndStay()) << "the exit popup while a passenger waits";
        deliver(18);
        waitForInput(6s);
    }
    {
        SCOPED_TRACE("the hooks");
        engine::Node& purse = desk.item(12);
        engine::Node& umbrella = desk.item(13);
        auto hooks = desk.all("lost_item_hook.png");
        ASSERT_EQ(hooks.size(), 2u);
        EXPECT_TRUE(desk.drawnAbove(*hooks[0], purse));
        EXPECT_TRUE(desk.drawnAbove(*hooks[1], umbrella));
        // Picking the umbrella up lifts it over the hook, and letting go puts it behind again at
        // once, before it has landed. That is why the order is checked ahead of the wait for
        // input.
        desk.press(desk.spot(13));
        EXPECT_TRUE(desk.drawnAbove(umbrella, *hooks[1])) << "carried over its hook";
        desk.lift(desk.spot(13));
        EXPECT_TRUE(desk.drawnAbove(*hooks[1], umbrella)) << "back behind it";
        waitForInput(1s);
        // Tapping an item without a hook shows that a pick-up does not disturb the drawing order
        // of the hanging ones.
        desk.tap(desk.spot(9));
        waitForInput(1s);
        EXPECT_TRUE(desk.drawnAbove(*hooks[0], purse)) << "another item picked up leaves the purse on its hook";
        EXPECT_TRUE(desk.drawnAbove(*hooks[1], umbrella));
    }
    {
        SCOPED_TRACE("finale");
        deliver(7);
        waitForInput(2s);
        deliver(8);
        // The last one the moment input comes back: the cloud of the wish before does not come back after it.
        waitForInput(2s);
        deliver(12);
        // Item 12 goes about 1.5 s after item 8, whose next cloud would be full at 3 s. Two more
        // seconds lead to about 3.5 s, past the moment when that cloud would have shown.
        desk.run(2s);
        EXPECT_FALSE(desk.cloudShown());
        // A late popup signal after the last item: input comes on, and a drag counts for nothing.
        RingIndex = ring::kClosed;
        desk.frame();
        EXPECT_TRUE(desk.touchInputOn());
        // After the 2 s above, three drags of a little over 0.6 s each end shortly before the
        // popup's time of 4.75 s. That leaves room to open the exit popup first; more numbers here
        // could miss it.
        dragsFindNothing("after the last item", {13, 3, 12});
        // The exit popup is open when the level would end: the end waits for it, then comes once.
        desk.backKey();
        ASSERT_NE(desk.popup(), nullptr);
        ASSERT_EQ(desk.popup()->mode(), PopupMode::ExitConfirmation);
        // Goes well past 4.75 s. The fireworks have gone off by then, while the win music has to
        // wait with its popup.
        desk.run(3s);
        EXPECT_EQ(desk.effects("win_contest_music.mp3"), 0);
        EXPECT_EQ(desk.fireworks().size(), 4u);
        desk.tap(*desk.inPopup("web_close.png"));
        // Between the two popups there may be none, so the pointer is tested before its mode is
        // read.
        ASSERT_TRUE(
            desk.runUntil([&] { return desk.popup() && desk.popup()->mode() == PopupMode::LevelComplete; }, 1s));
        EXPECT_FALSE(desk.cloudShown());
        desk.run(3s);
        dragsFindNothing("level complete", {13, 3});
        desk.backKey();
        EXPECT_EQ(desk.popup()->mode(), PopupMode::LevelComplete) << "no exit popup over the level's end";
        // Ten more seconds give a second end time to show itself. The counts below would then rise
        // above one win music, four cheers and four fireworks.
        desk.run(10s);
        EXPECT_EQ(desk.effects("win_contest_music.mp3"), 1);
        EXPECT_EQ(desk.allOf<RingAlertExtra>().size(), 1u);
        EXPECT_EQ(desk.effects("cheer.mp3"), 4);
        EXPECT_EQ(desk.fireworks().size(), 4u);
        for (int place = 0; place < 4; ++place) {
            // Checks tag and hiding together for all twelve items, including those returned early
            // or while another was in flight.
            for (int number : kWanted[static_cast<std::size_t>(place)]) {
                EXPECT_TRUE(desk.returned(number)) << number;
            }
        }
        desk.tap(*desk.inPopup("BT_Menu.png"));
        ASSERT_TRUE(desk.runUntil([&] { return desk.scene().name() == "LevelSelect"; }, 2s));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LostFoundChild, ::testing::Values(kSmall, kWide),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return screenName(screen.param); });

}  // namespace
}  // namespace airport::testing
