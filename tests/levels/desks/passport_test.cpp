// Passport control played by touches alone: the door, four passengers stamped (wrong stamps first), the fireworks and
// the level-complete popup; and a child who taps everything, with many fingers, and opens and closes the back key's
// popup at every moment.

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "levels/desks/desk_test.h"
#include "popup/layout.h"

namespace airport::testing {
namespace {

// Plays the passport level through simulated touches and reads the results back from the live
// scene: sounds heard, pictures shown, scales, input state and the game clock. Hall holds the
// lookups, and both tests build one for their screen, seed the random numbers and only then start
// the level. A passenger's turn runs in a fixed order: wait until the stamps are out, press one,
// then wait for the passport's stamped picture. The first test checks this against exact times;
// the second disturbs it with extra fingers and the back key's popup, and counts sounds to show
// that nothing happens twice.
constexpr int kPassportControl = 3;

// Each character's own number: its passport pictures and its stamp, whatever the queue.
const std::map<std::string, int> kCharacterNumbers = {
    {"Boy2_Standing_Animation.json", 1},
    {"Girl1_Standing_Animation.json", 2},
    {"Girl2_Standing_Animation.json", 3},
    {"Boy1_Standing_Animation.json", 4},
};

class Hall : public DeskTest {
public:
    using DeskTest::DeskTest;

    float s() { return Layout::of(engine::visibleSize()).s; }
    // The cast to a reference throws std::bad_cast if the node found is not a sprite, so a wrong
    // node ends the test instead of giving a null.
    engine::Sprite& stamp(int number) {
        return dynamic_cast<engine::Sprite&>(only("Visa_Stamp_" + std::to_string(number) + ".png"));
    }
    // Where a finger lands on a stamp: the middle of its hit zone.
    engine::Point onStamp(int number) { return centreOf(*stamp(number).children().front()); }
    std::vector<engine::Point> onEveryStamp() { return {onStamp(1), onStamp(2), onStamp(3), onStamp(4)}; }
    engine::Node& rightDoor() { return only("Visa_BG_rightdoor.png"); }
    engine::Node& leftDoor() { return only("Visa_BG_leftdoor.png"); }
    // Found by prefix because the picture changes during play: passenger 2 shows
    // Visa_Passport_2.png before the stamp and Visa_Passport_2_1.png after it.
    engine::Sprite& passport() {
        for (auto* sprite : allOf<engine::Sprite>()) {
            if (sprite->picture().starts_with("Visa_Passport_")) {
                return *sprite;
            }
        }
        throw std::runtime_error("no passport");
    }
    // The character numbers in queue order, first served first, read from the passengers themselves.
    std::vector<int> queue() {
        auto passengers = allOf<engine::Skeleton>();
        // The passenger drawn in front has the highest z-order and is served first, so the sort is
        // descending.
        std::ranges::sort(passengers, [](auto* a, auto* b) { return a->zOrder() > b->zOrder(); });
        std::vector<int> ids;
        for (auto* passenger : passengers) {
            // A skeleton that is not in the map makes at() throw; a known one with another tag is
            // reported, and the tag is still what goes into the queue.
            EXPECT_EQ(kCharacterNumbers.at(passenger->describe()), passenger->tag()) << passenger->describe();
            ids.push_back(passenger->tag());
        }
        return ids;
    }
    // True only when a press can be accepted: four stamps visible at full scale, the passport at
    // full scale and the input on. A stamp that is still growing, or one put away at scale 0,
    // makes it false.
    bool stampsOut() {
        for (int number = 1; number <= 4; ++number) {
            if (!stamp(number).visible() || std::abs(stamp(number).scaleX() - s()) > 1e-4f) {
                return false;
            }
        }
        return touchInputOn() && std::abs(passport().scaleX() - s()) < 1e-4f;
    }
    // The scene may hold several hands, so the visible ones are counted; two showing at once is as
    // false as none.
    bool doorHintShown() {
        auto hands = all("Indication_Hand.png");
        return std::ranges::count_if(hands, [](auto* hand) { return hand->visible(); }) == 1;
    }
    float clock() { return game().clock().count(); }
    // The effect must have been heard at least once, since back() on an empty list is undefined.
    float lastTime(const std::string& effect) { return heard("effect", effect).back().t; }
    // The wrong-stamp sounds so far.
    int wrongs() { return effects("wrong_item0.mp3") + effects("wrong_item1.mp3") + effects("wrong_item2.mp3"); }
};

struct Road {
    engine::Size screen;
    std::uint32_t seed;
    std::vector<int> queue;  // the order that the seed draws
    bool replay;             // the popup's button at the end: replay, or back to the map
};

// Holds no state: the hall needs the screen from the parameter, so the test body builds it.
class PassportRoad : public ::testing::TestWithParam<Road> {};

TEST_P(PassportRoad, FourStampsFireworksAndThePopupByTouchesAlone) {
    const Road& road = GetParam();
    Hall hall(road.screen);
    if (!hall.unavailable().empty()) {
        GTEST_SKIP() << hall.unavailable();
    }
    // Must come before the level starts: the queue is read straight afterwards and compared with
    // the order expected for this seed.
    engine::seedRandom(road.seed);
    hall.startLevel(kPassportControl);
    ASSERT_EQ(hall.scene().name(), "Passport");
    const std::vector<int> queue = hall.queue();
    ASSERT_EQ(queue, road.queue);
    EXPECT_EQ(queue.back(), 3) << "Girl2 comes last";

    hall.run(1s);
    EXPECT_TRUE(hall.doorHintShown());
    hall.shoot("passport_start");

    hall.tap(hall.rightDoor());
    // Start of the first measurement. With the tap at 1.1 s, the card sound is expected between
    // 25.15 s and 25.25 s.
    const float doorTap = hall.clock();
    EXPECT_EQ(hall.effects("visa_dooropen_sound.mp3"), 1);
    EXPECT_FALSE(hall.doorHintShown());
    hall.tap(hall.leftDoor());
    EXPECT_EQ(hall.effects("visa_dooropen_sound.mp3"), 1) << "the doors open once";

    // The 30 s is only a ceiling that stops a stuck level; the exact time is checked on the next
    // line.
    ASSERT_TRUE(hall.runUntil([&] { return hall.stampsOut(); }, 30s));
    EXPECT_NEAR(hall.lastTime("flight_card.mp3") - doorTap, 24.1f, 0.05f) << "the first passenger reaches the desk";

    for (std::size_t place = 0; place < queue.size(); ++place) {
        SCOPED_TRACE("queue place " + std::to_string(place));
        const int id = queue[place];
        EXPECT_EQ(hall.passport().picture(), "Visa_Passport_" + std::to_string(id) + ".png");
        if (place == 0) {
            hall.run(0.5s);
            hall.shoot("passport_middle");
        }
        // Tries the three other stamps before the right one: passenger 2 gets 1, 3 and 4. None of
        // them may use up the turn.
        for (int wrong = 1; wrong <= 4; ++wrong) {
            if (wrong == id) {
                continue;
            }
            const int wrongsBefore = hall.wrongs();
            hall.tap(hall.onStamp(wrong));
            EXPECT_EQ(hall.wrongs(), wrongsBefore + 1);
            EXPECT_FALSE(hall.touchInputOn()) << "the stamp wobbles";
            // The next tap has to wait for the input, because a tap during the wobble is ignored.
            ASSERT_TRUE(hall.runUntil([&] { return hall.touchInputOn(); }, 2s));
            EXPECT_TRUE(hall.stampsOut()) << "the passenger waits with all four stamps out";
        }

        // Read after the wrong stamps, because they play the press sound too.
        const int pressesBefore = hall.effects("button_press.mp3");
        hall.tap(hall.onStamp(id));
        const float stamped = hall.clock();
        EXPECT_EQ(hall.effects("button_press.mp3"), pressesBefore + 1);
        for (int other = 1; other <= 4; ++other) {
            if (other != id) {
                EXPECT_EQ(hall.stamp(other).scaleX(), 0) << "stamp " << other << " is put away";
            }
        }
        // Runs just past the landing, which is heard 1.5 s after the press, so the stamped picture
        // must be there by now.
        hall.run(1.6s);
        EXPECT_EQ(hall.passport().picture(), "Visa_Passport_" + std::to_string(id) + "_1.png");
        EXPECT_NEAR(hall.lastTime("stamp_sfx.mp3") - stamped, 1.5f, 0.05f);
        if (place + 1 < queue.size()) {
            ASSERT_TRUE(hall.runUntil([&] { return hall.stampsOut(); }, 20s));
            EXPECT_NEAR(hall.lastTime("flight_card.mp3") - stamped, 15.5f, 0.05f) << "the next one at the desk";
            continue;
        }
        // Only the last passenger gets here. The fireworks are due 8.5 s after the stamp and the
        // music at 9.5 s, so 12 s leaves room for both.
        ASSERT_TRUE(hall.runUntil([&] { return hall.popup() != nullptr; }, 12s));
        EXPECT_NEAR(hall.lastTime("win_contest_music.mp3") - stamped, 9.5f, 0.05f);
        EXPECT_NEAR(hall.lastTime("particle.mp3") - stamped, 8.5f, 0.05f) << "the fireworks";
    }

    std::vector<std::string> fireworks;
    for (auto* system : hall.allOf<engine::ParticleSystem>()) {
        if (system->file().starts_with("fW_")) {
            fireworks.push_back(system->file());
            EXPECT_EQ(system->globalZ(), 1);
        }
    }
    // Sorted so that the order in the scene does not matter; comparing whole lists also catches a
    // missing or doubled firework.
    std::ranges::sort(fireworks);
    EXPECT_EQ(fireworks, (std::vector<std::string>{"fW_1.plist", "fW_2.plist", "fW_3.plist", "fW_4.plist"}));
    EXPECT_EQ(hall.popup()->mode(), PopupMode::LevelComplete);
    EXPECT_FALSE(hall.touchInputOn());
    hall.run(1.2s);
    hall.shoot("passport_end");
    hall.run(1.2s);
    // Counted 2.4 s after the popup appeared, so a late repeat of a sound would show up in the
    // totals.
    EXPECT_EQ(hall.effects("stamp_sfx.mp3"), 4);
    EXPECT_EQ(hall.effects("cheer.mp3"), 4);
    EXPECT_EQ(hall.effects("win_contest_music.mp3"), 1);

    engine::Node* button = hall.inPopup(road.replay ? "BT_Replay.png" : "BT_Menu.png");
    ASSERT_NE(button, nullptr);
    // A replay opens a scene with the same name, so the finished scene is remembered by address to
    // tell that it was really left.
    const engine::Scene* finished = &hall.scene();
    hall.tap(*button);
    ASSERT_TRUE(hall.leaves(*finished));
    if (road.replay) {
        ASSERT_EQ(hall.scene().name(), "Passport");
        EXPECT_TRUE(hall.doorHintShown()) << "a new level, doors closed";
    } else {
        EXPECT_EQ(hall.scene().name(), "LevelSelect");
    }
}

std::string screenName(const engine::Size& screen) {
    return std::to_string(static_cast<int>(screen.width)) + "x" + std::to_string(static_cast<int>(screen.height));
}

// One 4:3 and one 16:9 screen, so positions and scales are tested in two shapes.
constexpr engine::Size kSmall{1024, 768};
constexpr engine::Size kWide{1920, 1080};

// Each screen and each queue is paired once with replay and once with the map, so four rows cover
// these pairs without running all eight combinations.
INSTANTIATE_TEST_SUITE_P(ScreensAndQueues, PassportRoad,
                         ::testing::Values(Road{kSmall, 2, {1, 2, 4, 3}, true}, Road{kSmall, 1, {2, 4, 1, 3}, false},
                                           Road{kWide, 2, {1, 2, 4, 3}, false}, Road{kWide, 1, {2, 4, 1, 3}, true}),
                         [](const ::testing::TestParamInfo<Road>& road) {
                             // Test names may hold only letters, digits and underscores, and must
                             // differ. The first row becomes 1024x768_queue1_replay.
                             return screenName(road.param.screen) + "_queue" +
                                    std::to_string(road.param.queue.front()) + (road.param.replay ? "_replay" : "_map");
                         });

class PassportChild : public ::testing::TestWithParam<engine::Size> {};

// Whatever the child does, each door, stamp, hand-over and the level's end happen once, and the level can be finished.
TEST_P(PassportChild, TapsEverywhereManyFingersAndTheBackKeyAtEveryMoment) {
    Hall hall(GetParam());
    if (!hall.unavailable().empty()) {
        GTEST_SKIP() << hall.unavailable();
    }
    // Seed 2 gives the queue 1, 2, 4, 3, as in the rows above.
    engine::seedRandom(2);
    hall.startLevel(kPassportControl);
    const std::vector<int> queue = hall.queue();
    auto presses = [&] { return hall.effects("button_press.mp3"); };
    // Taps on every stamp and on the passport that must find nothing at this moment: no stamp is pressed.
    auto tapsFindNothing = [&](const std::string& when) {
        SCOPED_TRACE(when);
        const int before = presses();
        for (engine::Point at : hall.onEveryStamp()) {
            hall.tap(at);
        }
        hall.tap(hall.passport());
        EXPECT_EQ(presses(), before);
    };

    {
        SCOPED_TRACE("doors closed");
        tapsFindNothing("hidden stamps");
        ASSERT_TRUE(hall.openAndStay());
        EXPECT_TRUE(hall.touchInputOn());
        EXPECT_TRUE(hall.doorHintShown());
        hall.tapAll({centreOf(hall.leftDoor()), centreOf(hall.rightDoor()), centreOf(hall.rightDoor())});
        EXPECT_EQ(hall.effects("visa_dooropen_sound.mp3"), 1) << "three fingers on the doors open them once";
    }
    {
        SCOPED_TRACE("walk-in");
        hall.run(2s);
        ASSERT_TRUE(hall.openAndStay());
        EXPECT_TRUE(hall.touchInputOn()) << "the closed popup gives the hall its touches early";
        // With the input on, the hidden stamps themselves have to refuse the taps; switched-off
        // input cannot hide a mistake here.
        tapsFindNothing("walk-in, input on");
        hall.tap(hall.rightDoor());
        EXPECT_EQ(hall.effects("visa_dooropen_sound.mp3"), 1);
    }
    {
        SCOPED_TRACE("waiting for the desk");
        // The fifth walking sound belongs to the first passenger's walk to the desk. The loop
        // below waits for 4 + passengerNumber, so it finds this one already heard and goes on to 8
        // for the last.
        ASSERT_TRUE(hall.runUntil([&] { return hall.effects("walking_effect.mp3") == 5; }, 20s));
        ASSERT_TRUE(hall.openAndStay());
        tapsFindNothing("the first passenger on the way to the desk");
    }

    for (std::size_t place = 0; place < queue.size(); ++place) {
        SCOPED_TRACE("queue place " + std::to_string(place));
        const int id = queue[place];
        const int passengerNumber = static_cast<int>(place) + 1;
        // The popup opens a moment before the passenger reaches the desk: arriving leaves the input off under it.
        ASSERT_TRUE(hall.runUntil([&] { return hall.effects("walking_effect.mp3") == 4 + passengerNumber; }, 20s));
        // Runs only what is left until 5.8 s after the walking sound: heard at 20 s with the clock
        // at 21.5 s, that is 4.3 s. The steps before this must therefore take less than 5.8 s.
        hall.run(engine::Seconds{hall.lastTime("walking_effect.mp3") + 5.8f - hall.clock()});
        hall.backKey();
        ASSERT_NE(hall.popup(), nullptr);
        ASSERT_TRUE(hall.runUntil([&] { return hall.effects("flight_card.mp3") == passengerNumber; }, 2s));
        hall.run(0.5s);
        EXPECT_FALSE(hall.touchInputOn()) << "input stays off under the popup";
        // Aimed at the right stamp on purpose: if the popup let the touch through, the passport
        // picture checked below would change.
        hall.tap(hall.onStamp(id));
        hall.tap(*hall.inPopup("web_close.png"));
        hall.run(0.3s);
        ASSERT_EQ(hall.popup(), nullptr);
        ASSERT_TRUE(hall.runUntil([&] { return hall.stampsOut(); }, 5s));
        EXPECT_EQ(hall.passport().picture(), "Visa_Passport_" + std::to_string(id) + ".png")
            << "nothing stamped through the popup";

        // Four fingers on the four stamps at once: one stamp acts. During a wobble nothing acts.
        const int before = presses();
        const int wrongsBefore = hall.wrongs();
        hall.tapAll(hall.onEveryStamp());
        EXPECT_EQ(presses(), before + 1) << "one stamp acts";
        // Which finger wins is not assumed. If a wrong stamp acted, the right one must still be
        // pressed after the wobble; if the right one acted, it is already flying and this block is
        // skipped.
        if (hall.wrongs() > wrongsBefore) {
            hall.tap(hall.onStamp(id));
            EXPECT_EQ(presses(), before + 1) << "no stamp acts during the wobble";
            ASSERT_TRUE(hall.runUntil([&] { return hall.touchInputOn(); }, 2s));
            hall.tap(hall.onStamp(id));
        }

        // The right stamp flies; the back key's popup closes while it flies, or just as it lands on the passport.
        const float stamped = hall.clock();
        const bool midFlight = place == 0;
        hall.backKey();
        ASSERT_NE(hall.popup(), nullptr);
        // Counted from the press, so time already spent opening the popup is taken off. The stamp
        // lands at about 1.5 s, so 0.3 s is well before that and 1.25 s is close to it.
        hall.run(engine::Seconds{stamped + (midFlight ? 0.3f : 1.25f) - hall.clock()});
        hall.tap(*hall.inPopup("web_close.png"));
        ASSERT_TRUE(hall.runUntil([&] { return hall.popup() == nullptr; }, 1s));
        hall.frame();
        EXPECT_TRUE(hall.touchInputOn());
        if (midFlight) {
            // Makes sure the stamp is still there to be hit; otherwise the ignored tap would prove
            // nothing.
            ASSERT_TRUE(hall.stamp(id).visible());
            const int pressed = presses();
            hall.tap(hall.onStamp(id));
            EXPECT_EQ(presses(), pressed) << "the flying stamp takes no tap";
        }
        tapsFindNothing("put-away and landed stamps");
        // Three more fingers before the landing is awaited. A second stamping caused by them would
        // be caught by the stamp sound count below.
        hall.tapAll({centreOf(hall.stamp(id)), hall.onStamp(id), hall.onStamp(1)});
        const std::string stampedPicture = "Visa_Passport_" + std::to_string(id) + "_1.png";
        EXPECT_TRUE(hall.runUntil([&] { return hall.passport().picture() == stampedPicture; }, 2s));
        hall.run(1s);
        EXPECT_EQ(hall.effects("stamp_sfx.mp3"), passengerNumber) << "each passenger is stamped once";
    }

    {
        SCOPED_TRACE("finale");
        // The back key's popup is open when the level would end: the end waits for it, then comes once.
        ASSERT_TRUE(hall.runUntil([&] { return hall.effects("particle.mp3") == 5; }, 10s));
        // The fireworks come 8.5 s after the last stamp and the music at 9.5 s, so the popup opens
        // at about 9 s. One second later the music's time has passed, and it must still be silent.
        hall.run(0.5s);
        hall.backKey();
        ASSERT_NE(hall.popup(), nullptr);
        EXPECT_EQ(hall.popup()->mode(), PopupMode::ExitConfirmation);
        hall.run(1s);
        EXPECT_EQ(hall.effects("win_contest_music.mp3"), 0);
        hall.tap(*hall.inPopup("web_close.png"));
        ASSERT_TRUE(
            hall.runUntil([&] { return hall.popup() && hall.popup()->mode() == PopupMode::LevelComplete; }, 1s));
        hall.run(3s);
        tapsFindNothing("level complete");
        hall.backKey();
        EXPECT_EQ(hall.popup()->mode(), PopupMode::LevelComplete) << "no exit popup over the level's end";
        // Leaves ten seconds for a second ending to appear before the music, popups, stamps and
        // cheers are counted.
        hall.run(10s);
        EXPECT_EQ(hall.effects("win_contest_music.mp3"), 1);
        EXPECT_EQ(hall.allOf<RingAlertExtra>().size(), 1u);
        EXPECT_EQ(hall.effects("stamp_sfx.mp3"), 4);
        EXPECT_EQ(hall.effects("cheer.mp3"), 4);
        const engine::Scene* finished = &hall.scene();
        hall.tap(*hall.inPopup("BT_Menu.png"));
        ASSERT_TRUE(hall.leaves(*finished));
        EXPECT_EQ(hall.scene().name(), "LevelSelect");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PassportChild, ::testing::Values(kSmall, kWide),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return screenName(screen.param); });

}  // namespace
}  // namespace airport::testing
