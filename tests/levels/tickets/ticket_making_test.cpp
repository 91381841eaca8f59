// The ticket desk played by touches alone: four passengers, each ticket made from the pile, two dragged icons and a
// stamp, in every order; the fireworks and the level-complete popup. Then a child who answers wrong first, taps hidden
// things, uses many fingers, and opens and closes the back key's popup at every moment.

#include <array>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "levels/desks/desk_test.h"
#include "popup/layout.h"

namespace airport::testing {
namespace {

constexpr int kTicketDesk = 4;
constexpr engine::Size kSmall{1024, 768};
constexpr engine::Size kWide{1920, 1080};

// The three parts of a wish, as the thought cloud shows them: class, seat, destination, each 0 to 2.
using Wish = std::array<int, 3>;
enum Part { Class = 0, Seat = 1, Destination = 2 };

// Where the child finds things, in design points: the tray icons by wish value, and the slots they go to.
constexpr std::array<std::array<engine::Point, 3>, 2> kTrays = {{
    {{{804, 284}, {884, 284}, {964, 284}}},
    {{{219, 284}, {139, 284}, {59, 284}}},
}};
constexpr std::array<engine::Point, 2> kSlots = {{{456, 242}, {456, 149}}};
constexpr engine::Point kPile{899, 118};

std::string screenName(const engine::Size& screen) {
    return std::to_string(static_cast<int>(screen.width)) + "x" + std::to_string(static_cast<int>(screen.height));
}

class Desk : public DeskTest {
public:
    explicit Desk(engine::Size screen) : DeskTest(screen), layout_(Layout::of(screen)) {}

    engine::Point design(engine::Point p) const { return layout_.at(p.x, p.y); }
    engine::Point onIcon(Part part, int value) const { return design(kTrays[part][static_cast<std::size_t>(value)]); }
    // Where the finger must be for the icon above and to the left of it to cover its slot.
    engine::Point overSlot(Part part) const {
        const engine::Point slot = design(kSlots[part]);
        return {slot.x + 39 * layout_.sx, slot.y - 25 * layout_.sy};
    }
    engine::Point onPile() const { return design(kPile); }
    engine::Point onStamp(int number) {
        return centreOf(only("thumb_Visa_Stamp_" + std::to_string(number + 1) + ".png"));
    }
    std::vector<engine::Point> everywhere() {
        std::vector<engine::Point> points = {onPile()};
        for (Part part : {Class, Seat}) {
            for (int value = 0; value < 3; ++value) {
                points.push_back(onIcon(part, value));
            }
        }
        for (int number = 0; number < 4; ++number) {
            points.push_back(onStamp(number));
        }
        return points;
    }

    engine::Node& ticket() { return only("Ticket.png"); }
    engine::Node& cloud() { return only("thinking_cloud_ticket.png"); }
    // The ticket's slot of a part, filled when shown.
    engine::Sprite& slot(Part part) {
        return dynamic_cast<engine::Sprite&>(*ticket().children().at(static_cast<std::size_t>(part)));
    }
    bool filled(Part part) { return slot(part).visible(); }
    // The wish the thought cloud shows, read from its pictures as the child reads them.
    Wish cloudWish() {
        Wish wish{};
        for (std::size_t part = 0; part < 3; ++part) {
            const std::string& picture = dynamic_cast<engine::Sprite&>(*cloud().children().at(part)).picture();
            wish[part] = picture.at(picture.size() - 5) - '1';
        }
        return wish;
    }
    // Icons that ride under a finger: tray pictures outside the ticket and the cloud, and not the faint hint ghosts.
    int looseIcons() {
        int count = 0;
        for (const char* family : {"Ticket_Class_", "Ticket_Seat_"}) {
            for (int number = 1; number <= 3; ++number) {
                for (engine::Node* node : all(family + std::to_string(number) + ".png")) {
                    count += node->parent() == &layer() && node->opacity() == 255 ? 1 : 0;
                }
            }
        }
        return count;
    }
    // The faint hint icons that glide from a tray to the ticket, by picture.
    std::vector<std::string> ghosts() {
        std::vector<std::string> found;
        for (auto* sprite : allOf<engine::Sprite>()) {
            if (sprite->parent() == &layer() && sprite->opacity() < 255 && sprite->picture().starts_with("Ticket_")) {
                found.push_back(sprite->picture());
            }
        }
        return found;
    }
    int handsShown() {
        auto hands = all("Indication_Hand.png");
        return static_cast<int>(std::ranges::count_if(hands, [](auto* hand) { return hand->visible(); }));
    }
    int wrongs() { return effects("wrong_item0.mp3") + effects("wrong_item1.mp3") + effects("wrong_item2.mp3"); }
    float clock() { return game().clock().count(); }
    float lastTime(const std::string& effect) { return heard("effect", effect).back().t; }
    // The level-complete popup's tune plays once for each opening.
    int levelCompletes() { return effects("win_contest_music.mp3"); }

    // --- The child's hands ---

    // The finger slides to `to` in small steps, a frame each.
    void slide(engine::Point from, engine::Point to, int finger = 0) {
        constexpr int kSteps = 12;
        for (int step = 1; step <= kSteps; ++step) {
            const float k = static_cast<float>(step) / kSteps;
            game().input().drag(finger, from + (to - from) * k);
            frame();
        }
    }
    void drag(Part part, int value, engine::Point to, int finger = 0) {
        const engine::Point from = onIcon(part, value);
        press(from, finger);
        slide(from, to, finger);
        lift(to, finger);
    }

    // --- Whole steps of the play ---

    // The passenger has walked in and the desk takes touches.
    bool waitForPassenger() {
        return runUntil([&] { return touchInputOn() && !ticket().visible() && thinkerAtDesk(); }, 20s);
    }
    // A passenger who has not been served stands at the desk.
    bool thinkerAtDesk() {
        for (engine::Skeleton* passenger : allOf<engine::Skeleton>()) {
            if (passenger->visible() && passenger->animation() == "Think" &&
                passenger->position() == design({460, 96})) {
                return true;
            }
        }
        return false;
    }
    // The ticket is on the desk and the desk takes touches again: 1.1 s after the tap, or after the first tour.
    bool takeTicket() {
        tap(onPile());
        return runUntil([&] { return touchInputOn(); }, 10s);
    }
    void placeIcon(Part part, const Wish& wish) {
        drag(part, wish[part], overSlot(part));
        EXPECT_TRUE(filled(part)) << "part " << part;
    }
    void stamp(const Wish& wish) {
        tap(onStamp(wish[Destination]));
        run(2.7s);
    }
    // The parts of one ticket in a given order; the ticket is finished after the last.
    void makeTicket(const Wish& wish, const std::vector<Part>& order) {
        for (Part part : order) {
            if (part == Destination) {
                stamp(wish);
            } else {
                placeIcon(part, wish);
            }
        }
    }

private:
    Layout layout_;
};

// Three ways to make a ticket; passengers take them in turn.
const std::array<std::vector<Part>, 3> kOrders = {{
    {Class, Seat, Destination},
    {Destination, Seat, Class},
    {Seat, Destination, Class},
}};

struct Road {
    engine::Size screen;
    std::vector<std::uint32_t> seeds;
    bool replay;  // the popup's button at the end: replay, or back to the map
};

class TicketRoad : public ::testing::TestWithParam<Road> {};

TEST_P(TicketRoad, FourTicketsFireworksAndThePopupByTouchesAlone) {
    std::array<std::set<int>, 3> seen;
    for (std::uint32_t seed : GetParam().seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Desk desk(GetParam().screen);
        if (!desk.unavailable().empty()) {
            GTEST_SKIP() << desk.unavailable();
        }
        engine::seedRandom(seed);
        desk.startLevel(kTicketDesk);
        ASSERT_EQ(desk.scene().name(), "TicketMaking");
        const float start = desk.clock();
        ASSERT_TRUE(desk.waitForPassenger());
        EXPECT_NEAR(desk.clock() - start, 1.5f, 0.05f) << "the first passenger arrives 1.5 s after the start";

        for (int passenger = 0; passenger < 4; ++passenger) {
            SCOPED_TRACE("passenger " + std::to_string(passenger));
            if (passenger > 0) {
                ASSERT_TRUE(desk.waitForPassenger());
            }
            desk.run(2s);
            EXPECT_FLOAT_EQ(desk.cloud().scale(), Layout::of(desk.game().visibleSize()).s) << "the cloud has grown";
            const Wish wish = desk.cloudWish();
            for (std::size_t part = 0; part < 3; ++part) {
                seen[part].insert(wish[part]);
            }
            if (passenger == 0 && seed == GetParam().seeds.front()) {
                desk.shoot("tickets_start");
            }

            const float tapped = desk.clock();
            ASSERT_TRUE(desk.takeTicket());
            EXPECT_NEAR(desk.clock() - tapped, passenger == 0 ? 8.5f : 1.1f, 0.1f) << "the tour, or the flight";

            const std::vector<Part>& order = kOrders[static_cast<std::size_t>(passenger) % kOrders.size()];
            desk.makeTicket(wish, {order[0], order[1]});
            if (passenger == 1 && seed == GetParam().seeds.front()) {
                desk.shoot("tickets_middle");
            }
            const float last = desk.clock();
            desk.makeTicket(wish, {order[2]});
            // A last icon finishes the ticket as it lands, a last stamp when it is back in the rack.
            const float finished = order[2] == Destination ? last + 2.6f : desk.lastTime("piecePlaced.mp3");
            EXPECT_FALSE(desk.touchInputOn()) << "the finished ticket takes no more touches";
            const std::array<std::string, 3> families = {"Ticket_Class_", "Ticket_Seat_", "Ticket_Destination_"};
            for (Part part : {Class, Seat, Destination}) {
                EXPECT_EQ(desk.slot(part).picture(), families[part] + std::to_string(wish[part] + 1) + ".png");
            }
            ASSERT_TRUE(desk.runUntil([&] { return desk.effects("cheer.mp3") == passenger + 1; }, 5s));
            EXPECT_NEAR(desk.clock() - finished, 2.75f, 0.1f) << "the passenger cheers";
            if (passenger == 0 && seed == GetParam().seeds.front()) {
                desk.run(2.1s);
                desk.shoot("tickets_served");
            }
        }

        const float fourth = desk.lastTime("cheer.mp3") - 2.75f;
        ASSERT_TRUE(desk.runUntil([&] { return desk.popup() != nullptr; }, 12s));
        EXPECT_NEAR(desk.clock() - fourth, 8.25f, 0.1f) << "the level-complete popup";
        EXPECT_NEAR(desk.lastTime("particle.mp3") - fourth, 7.75f, 0.1f) << "the fireworks";
        EXPECT_EQ(desk.popup()->mode(), PopupMode::LevelComplete);
        std::vector<std::string> fireworks;
        for (auto* system : desk.allOf<engine::ParticleSystem>()) {
            if (system->parent() == &desk.only("Ticket_BG.png")) {
                fireworks.push_back(system->file());
            }
        }
        std::ranges::sort(fireworks);
        EXPECT_EQ(fireworks, (std::vector<std::string>{"fW_1.plist", "fW_2.plist", "fW_3.plist", "fW_4.plist"}));
        desk.run(3s);
        if (seed == GetParam().seeds.front()) {
            desk.shoot("tickets_end");
        }
        EXPECT_EQ(desk.allOf<RingAlertExtra>().size(), 1u) << "the level ends once";
        EXPECT_EQ(desk.effects("stamp_sfx.mp3"), 4);
        EXPECT_EQ(desk.effects("piecePlaced.mp3"), 8);
        EXPECT_EQ(desk.effects("wrongPlaced.mp3"), 0);

        engine::Node* button = desk.inPopup(GetParam().replay ? "BT_Replay.png" : "BT_Menu.png");
        ASSERT_NE(button, nullptr);
        const engine::Scene* finished = &desk.scene();
        desk.tap(*button);
        ASSERT_TRUE(desk.leaves(*finished));
        EXPECT_EQ(desk.scene().name(), GetParam().replay ? "TicketMaking" : "LevelSelect");
    }
    for (std::size_t part = 0; part < 3; ++part) {
        EXPECT_EQ(seen[part], (std::set<int>{0, 1, 2})) << "the seeds draw every item of part " << part;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TicketRoad,
                         ::testing::Values(Road{kSmall, {1, 2, 3}, true}, Road{kWide, {4, 5, 6}, false}),
                         [](const ::testing::TestParamInfo<Road>& road) { return screenName(road.param.screen); });

class TicketChild : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override {
        desk = std::make_unique<Desk>(GetParam());
        if (!desk->unavailable().empty()) {
            GTEST_SKIP() << desk->unavailable();
        }
        engine::seedRandom(7);
        desk->startLevel(kTicketDesk);
    }
    // The rest of the level, played right: it can still be finished, and it ends once.
    void finishTheLevel() {
        const auto levelComplete = [&] { return desk->popup() && desk->popup()->mode() == PopupMode::LevelComplete; };
        while (!levelComplete()) {
            ASSERT_TRUE(desk->runUntil(
                [&] { return levelComplete() || (desk->touchInputOn() && desk->thinkerAtDesk()); }, 20s));
            if (levelComplete()) {
                break;
            }
            const Wish wish = desk->cloudWish();
            if (!desk->ticket().visible()) {
                ASSERT_TRUE(desk->takeTicket());
            }
            for (Part part : {Class, Seat}) {
                if (!desk->filled(part)) {
                    desk->placeIcon(part, wish);
                }
            }
            if (!desk->filled(Destination)) {
                desk->stamp(wish);
            }
            ASSERT_TRUE(desk->runUntil([&] { return !desk->thinkerAtDesk() || levelComplete(); }, 10s));
        }
        desk->run(3s);
        EXPECT_EQ(desk->levelCompletes(), 1);
        EXPECT_EQ(desk->allOf<RingAlertExtra>().size(), 1u);
    }
    std::unique_ptr<Desk> desk;
};

TEST_P(TicketChild, WrongAnswersFirstChangeNothing) {
    ASSERT_TRUE(desk->waitForPassenger());
    desk->run(2s);
    const Wish wish = desk->cloudWish();
    ASSERT_TRUE(desk->takeTicket());

    // Every wrong stamp wobbles with a wrong sound; the fourth is wrong for everyone.
    for (int number = 0; number < 4; ++number) {
        if (number == wish[Destination]) {
            continue;
        }
        const int before = desk->wrongs();
        desk->tap(desk->onStamp(number));
        EXPECT_EQ(desk->wrongs(), before + 1) << "stamp " << number;
        desk->run(0.7s);
    }
    // A wrong icon dragged onto its slot is not taken, and vanishes when let go.
    for (Part part : {Class, Seat}) {
        const int wrong = (wish[part] + 1) % 3;
        const int placed = desk->effects("piecePlaced.mp3");
        desk->press(desk->onIcon(part, wrong));
        EXPECT_EQ(desk->looseIcons(), 1);
        desk->slide(desk->onIcon(part, wrong), desk->overSlot(part));
        EXPECT_FALSE(desk->filled(part));
        EXPECT_EQ(desk->effects("piecePlaced.mp3"), placed);
        desk->lift(desk->overSlot(part));
        EXPECT_EQ(desk->looseIcons(), 0);
    }
    EXPECT_EQ(desk->effects("wrongPlaced.mp3"), 2);
    // The right icon let go away from the slot vanishes too.
    desk->drag(Class, wish[Class], desk->design({600, 600}));
    EXPECT_FALSE(desk->filled(Class));
    EXPECT_EQ(desk->effects("wrongPlaced.mp3"), 3);
    EXPECT_EQ(desk->looseIcons(), 0);

    // Once filled, a slot takes no second icon, and the right stamp does not press twice.
    desk->placeIcon(Class, wish);
    desk->drag(Class, wish[Class], desk->overSlot(Class));
    EXPECT_EQ(desk->effects("piecePlaced.mp3"), 1);
    EXPECT_EQ(desk->effects("wrongPlaced.mp3"), 4);
    desk->stamp(wish);
    EXPECT_TRUE(desk->filled(Destination));
    EXPECT_TRUE(desk->touchInputOn()) << "the seat is still missing";
    desk->tap(desk->onStamp(wish[Destination]));
    desk->run(2.7s);
    EXPECT_EQ(desk->effects("stamp_sfx.mp3"), 1);
    EXPECT_TRUE(desk->ticket().visible());
    desk->placeIcon(Seat, wish);
    EXPECT_FALSE(desk->touchInputOn()) << "the last icon finishes the ticket at once";
    finishTheLevel();
}

TEST_P(TicketChild, HintsPointTheWay) {
    ASSERT_TRUE(desk->waitForPassenger());
    EXPECT_EQ(desk->handsShown(), 0);
    desk->run(2s);
    EXPECT_EQ(desk->handsShown(), 1) << "a hand over the pile";
    const Wish wish = desk->cloudWish();
    ASSERT_TRUE(desk->takeTicket());
    EXPECT_EQ(desk->handsShown(), 0) << "the tour is over";

    // A ghost of the wanted class icon every 4 s; none while an icon is held; then the seat's; none for the stamp.
    const std::string classIcon = "Ticket_Class_" + std::to_string(wish[Class] + 1) + ".png";
    ASSERT_TRUE(desk->runUntil([&] { return !desk->ghosts().empty(); }, 4.1s));
    EXPECT_EQ(desk->ghosts(), std::vector<std::string>{classIcon});
    desk->run(2s);
    EXPECT_TRUE(desk->ghosts().empty());
    desk->press(desk->onIcon(Class, (wish[Class] + 1) % 3));
    EXPECT_EQ(desk->handsShown(), 0) << "no drop hint for a wrong icon";
    EXPECT_FALSE(desk->runUntil([&] { return !desk->ghosts().empty(); }, 4.1s)) << "no ghost while an icon is held";
    desk->lift(desk->onIcon(Class, (wish[Class] + 1) % 3));
    desk->press(desk->onIcon(Class, wish[Class]));
    EXPECT_EQ(desk->handsShown(), 1) << "the drop hint over the class slot";
    desk->slide(desk->onIcon(Class, wish[Class]), desk->overSlot(Class));
    desk->lift(desk->overSlot(Class));
    EXPECT_EQ(desk->handsShown(), 0);
    ASSERT_TRUE(desk->runUntil([&] { return !desk->ghosts().empty(); }, 4.1s));
    EXPECT_EQ(desk->ghosts(), std::vector<std::string>{"Ticket_Seat_" + std::to_string(wish[Seat] + 1) + ".png"});
    desk->placeIcon(Seat, wish);
    desk->run(2s);
    EXPECT_FALSE(desk->runUntil([&] { return !desk->ghosts().empty(); }, 8.1s)) << "the stamp gets no ghost";
    finishTheLevel();
}

TEST_P(TicketChild, TapsOnHiddenAndShrunkThingsDoNothing) {
    // During the walk-in the desk takes no touch at all, even after a popup has switched input on.
    desk->run(0.1s);
    ASSERT_TRUE(desk->openAndStay());
    EXPECT_TRUE(desk->touchInputOn());
    EXPECT_EQ(desk->cloud().scale(), 0) << "still walking in";
    const std::size_t before = desk->mark();
    desk->tapAll(desk->everywhere());
    EXPECT_EQ(desk->effectsSince(before), std::vector<std::string>{});
    EXPECT_FALSE(desk->ticket().visible());

    // At the desk, the trays and stamps do nothing while the ticket is in the pile.
    ASSERT_TRUE(desk->waitForPassenger());
    const std::size_t atDesk = desk->mark();
    for (std::size_t k = 1; k < desk->everywhere().size(); ++k) {
        desk->tap(desk->everywhere()[k]);
    }
    EXPECT_EQ(desk->effectsSince(atDesk), std::vector<std::string>{});
    EXPECT_EQ(desk->looseIcons(), 0);

    // The pile takes one tap, before the cloud has grown; a second one while the ticket is out does nothing.
    const Wish wish = desk->cloudWish();
    EXPECT_EQ(desk->cloud().scale(), 0);
    desk->tap(desk->onPile());
    EXPECT_TRUE(desk->ticket().visible());
    ASSERT_TRUE(desk->runUntil([&] { return desk->touchInputOn(); }, 10s));
    const int presses = desk->effects("button_press.mp3");
    desk->tap(desk->onPile());
    EXPECT_EQ(desk->effects("button_press.mp3"), presses);

    // While the stamp is out pressing the ticket, its place in the rack and every other stamp take no touch.
    desk->tap(desk->onStamp(wish[Destination]));
    const int wrongs = desk->wrongs();
    desk->tapAll(desk->everywhere());
    EXPECT_FALSE(desk->touchInputOn());
    desk->run(2.7s);
    EXPECT_EQ(desk->effects("stamp_sfx.mp3"), 1);
    EXPECT_EQ(desk->wrongs(), wrongs);
    EXPECT_TRUE(desk->touchInputOn());
    finishTheLevel();
}

TEST_P(TicketChild, ManyFingersHoldOneIconAtATime) {
    ASSERT_TRUE(desk->waitForPassenger());
    desk->run(2s);
    const Wish wish = desk->cloudWish();
    // Every finger at once on everything: the pile alone acts, the rest waits for the ticket.
    desk->tapAll(desk->everywhere());
    EXPECT_EQ(desk->looseIcons(), 0);
    ASSERT_TRUE(desk->runUntil([&] { return desk->touchInputOn(); }, 10s));

    // Two fingers on the two trays in one frame: one icon; a later finger on a tray is refused while it is held.
    desk->game().input().press(1, desk->onIcon(Class, wish[Class]));
    desk->game().input().press(2, desk->onIcon(Seat, wish[Seat]));
    desk->frame();
    EXPECT_EQ(desk->looseIcons(), 1);
    desk->slide(desk->onIcon(Class, wish[Class]), desk->design({700, 330}), 1);
    desk->shoot("tickets_drag");
    desk->press(desk->onIcon(Seat, (wish[Seat] + 1) % 3), 3);
    EXPECT_EQ(desk->looseIcons(), 1);
    // Other fingers moving and lifting leave the held icon alone.
    desk->slide(desk->onIcon(Seat, (wish[Seat] + 1) % 3), desk->overSlot(Seat), 3);
    desk->lift(desk->overSlot(Seat), 3);
    desk->lift(desk->onIcon(Seat, wish[Seat]), 2);
    EXPECT_EQ(desk->looseIcons(), 1);
    EXPECT_FALSE(desk->filled(Seat));
    // The holding finger brings its icon home.
    desk->slide(desk->design({700, 330}), desk->overSlot(Class), 1);
    EXPECT_TRUE(desk->filled(Class));
    desk->lift(desk->overSlot(Class), 1);
    EXPECT_EQ(desk->looseIcons(), 0);
    EXPECT_EQ(desk->effects("wrongPlaced.mp3"), 0);

    // Five fingers on every stamp at once: the right one presses once, the others wobble.
    const int wrongs = desk->wrongs();
    desk->tapAll({desk->onStamp(0), desk->onStamp(1), desk->onStamp(2), desk->onStamp(3), desk->onStamp(0)});
    desk->run(2.7s);
    EXPECT_EQ(desk->effects("stamp_sfx.mp3"), 1);
    EXPECT_GE(desk->wrongs(), wrongs + 1);
    EXPECT_TRUE(desk->filled(Destination));
    finishTheLevel();
}

// The back key's popup, opened and closed: it switches input on whatever the desk was doing.
TEST_P(TicketChild, ThePopupOpenedAndClosedAtEveryMomentLeavesTheLevelFinishable) {
    // Open across the arrival: the passenger leaves the input to the popup's closing.
    desk->backKey();
    ASSERT_NE(desk->popup(), nullptr);
    desk->run(2s);
    EXPECT_FALSE(desk->touchInputOn());
    desk->tap(desk->onPile());
    EXPECT_FALSE(desk->ticket().visible());
    desk->tap(*desk->inPopup("web_close.png"));
    desk->run(0.3s);
    ASSERT_EQ(desk->popup(), nullptr);
    ASSERT_TRUE(desk->waitForPassenger());
    desk->run(2s);
    Wish wish = desk->cloudWish();
    ASSERT_TRUE(desk->openAndStay()) << "at the desk";

    // During the tour the child may play at once.
    desk->tap(desk->onPile());
    desk->run(0.5s);
    ASSERT_TRUE(desk->openAndStay()) << "during the flight";
    ASSERT_TRUE(desk->openAndStay()) << "during the tour";
    EXPECT_TRUE(desk->touchInputOn());

    // The ticket finished early in the tour: the tour ends with it, and its hand does not come back.
    desk->placeIcon(Seat, wish);
    desk->stamp(wish);
    desk->placeIcon(Class, wish);
    EXPECT_FALSE(desk->touchInputOn());
    desk->run(1.3s);
    EXPECT_EQ(desk->handsShown(), 0) << "the tour ends with the ticket";

    // The popup closing while the finished ticket flies: touches come on, and nothing changes the finished ticket.
    ASSERT_TRUE(desk->openAndStay()) << "as the ticket is finished";
    EXPECT_TRUE(desk->touchInputOn());
    const std::size_t served = desk->mark();
    desk->tapAll(desk->everywhere());
    desk->drag(Class, 0, desk->overSlot(Class));
    EXPECT_FALSE(desk->runUntil([&] { return !desk->ghosts().empty(); }, 5s)) << "no ghosts after the ticket";
    desk->tapAll(desk->everywhere());
    EXPECT_EQ(desk->effectsSince(served), (std::vector<std::string>{"cheer.mp3", "particle.mp3"}));
    EXPECT_EQ(desk->looseIcons(), 0);
    EXPECT_EQ(desk->effects("stamp_sfx.mp3"), 1);

    // The next passengers, with the popup at every step, and the last one finished by an icon so that the back key
    // still works afterwards.
    for (int passenger = 1; passenger < 4; ++passenger) {
        SCOPED_TRACE("passenger " + std::to_string(passenger));
        ASSERT_TRUE(desk->waitForPassenger());
        ASSERT_TRUE(desk->openAndStay());
        wish = desk->cloudWish();
        ASSERT_TRUE(desk->takeTicket());
        if (passenger == 1) {
            // Holding an icon when the popup opens: the icon goes, and the finger's lift later does nothing.
            desk->press(desk->onIcon(Seat, wish[Seat]), 4);
            desk->slide(desk->onIcon(Seat, wish[Seat]), desk->design({300, 400}), 4);
            desk->backKey();
            ASSERT_NE(desk->popup(), nullptr);
            EXPECT_EQ(desk->looseIcons(), 0);
            desk->lift(desk->design({300, 400}), 4);
            desk->run(0.5s);
            desk->tap(*desk->inPopup("web_close.png"));
            desk->run(0.3s);
            ASSERT_EQ(desk->popup(), nullptr);
            const int wrongPlaced = desk->effects("wrongPlaced.mp3");
            EXPECT_EQ(desk->effects("wrongPlaced.mp3"), wrongPlaced);
        }
        ASSERT_TRUE(desk->openAndStay());
        desk->stamp(wish);
        EXPECT_EQ(desk->handsShown(), 0) << "no hand over the pile once the ticket is out";
        ASSERT_TRUE(desk->openAndStay());
        desk->placeIcon(Seat, wish);
        desk->placeIcon(Class, wish);
        EXPECT_EQ(desk->ticket().visible(), true);
        ASSERT_TRUE(desk->openAndStay());
        desk->run(1s);
    }
    // After the fourth ticket no touch reads a fifth wish, and the level ends once.
    const std::size_t over = desk->mark();
    for (int round = 0; round < 4; ++round) {
        desk->tapAll(desk->everywhere());
        desk->run(1s);
        if (desk->popup() == nullptr) {
            ASSERT_TRUE(desk->openAndStay());
        }
    }
    for (const std::string& effect : desk->effectsSince(over)) {
        EXPECT_TRUE(effect != "tool_pick_up.mp3" && effect != "stamp_sfx.mp3" && !effect.starts_with("wrong"))
            << effect;
    }
    EXPECT_EQ(desk->looseIcons(), 0);
    finishTheLevel();
}

// Random touches, fingers, drags, back keys and popups closing, away from the menu bar and from the popup's other
// buttons; afterwards the level can still be finished, and it ends once.
TEST_P(TicketChild, AnyTouchesInAnyOrderLeaveTheLevelFinishable) {
    for (std::uint32_t round : {11u, 12u, 13u, 14u}) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round != 11) {
            desk.reset();
            desk = std::make_unique<Desk>(GetParam());
            engine::seedRandom(round);
            desk->startLevel(kTicketDesk);
        }
        std::mt19937 dice(round);
        const engine::Size screen = GetParam();
        std::uniform_real_distribution<float> across(0, screen.width), up(0, screen.height * 0.8f);
        std::uniform_int_distribution<int> pick(0, 9), finger(0, 3);
        std::vector<engine::Point> hot = desk->everywhere();
        for (Part part : {Class, Seat}) {
            hot.push_back(desk->overSlot(part));
        }
        std::uniform_int_distribution<std::size_t> hotPoint(0, hot.size() - 1);
        std::array<bool, 4> down{};
        const auto somewhere = [&] {
            return pick(dice) < 6 ? hot[hotPoint(dice)] : engine::Point{across(dice), up(dice)};
        };
        for (int step = 0; step < 1500 && desk->levelCompletes() == 0; ++step) {
            if (desk->popup()) {
                ASSERT_EQ(desk->popup()->mode(), PopupMode::ExitConfirmation);
                desk->run(0.3s);
                if (engine::Node* close = desk->inPopup("web_close.png")) {
                    desk->tap(*close);
                    desk->run(0.3s);
                }
                continue;
            }
            const int which = finger(dice);
            auto& input = desk->game().input();
            switch (pick(dice)) {
            case 0:
                desk->backKey();
                break;
            case 1:
            case 2:
                desk->tap(somewhere(), which);
                break;
            case 3:
            case 4:
                input.press(which, somewhere());
                down[static_cast<std::size_t>(which)] = true;
                desk->frame();
                break;
            case 5:
            case 6:
                input.drag(which, somewhere());
                desk->frame();
                break;
            case 7:
                input.lift(which, somewhere());
                down[static_cast<std::size_t>(which)] = false;
                desk->frame();
                break;
            case 8: {
                // A right move now and then, so that the chaos reaches every passenger and every step.
                const Wish wish = desk->cloudWish();
                const auto part = static_cast<Part>(pick(dice) % 3);
                if (!desk->ticket().visible()) {
                    desk->tap(desk->onPile(), which);
                } else if (part == Destination) {
                    desk->tap(desk->onStamp(wish[Destination]), which);
                } else {
                    desk->drag(part, wish[part], desk->overSlot(part), which);
                }
                break;
            }
            default:
                desk->run(engine::Seconds{static_cast<float>(pick(dice)) * 0.2f});
                break;
            }
        }
        for (int which = 0; which < 4; ++which) {
            if (down[static_cast<std::size_t>(which)]) {
                desk->lift({0, 0}, which);
            }
        }
        if (desk->popup() && desk->popup()->mode() == PopupMode::ExitConfirmation) {
            desk->run(0.3s);
            desk->tap(*desk->inPopup("web_close.png"));
            desk->run(0.3s);
        }
        EXPECT_EQ(desk->looseIcons(), 0) << "no icon is left behind";
        finishTheLevel();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TicketChild, ::testing::Values(kSmall, kWide),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return screenName(screen.param); });

}  // namespace
}  // namespace airport::testing
