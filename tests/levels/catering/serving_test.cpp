// Serving played by touches alone: eight wishes, each item carried from the counter to its passenger (the spoon by
// way of the bowl), up to the level-complete popup; and a child who offers the wrong things, taps with many fingers
// and opens and closes the back key's popup at every wish and in the middle of a carry.

#include "levels/catering/serving.h"

#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/widgets/progress_bar.h"
#include "levels/desks/desk_test.h"
#include "popup/layout.h"
#include "shell/banner/my_ads.h"

namespace airport::testing {
namespace {

using serving::Item;
using serving::kItems;
using serving::kOrders;
using serving::kPassengers;

class Cabin : public DeskTest {
public:
    using DeskTest::DeskTest;

    void startServing() {
        loadingScreenTag = 2;
        ScreenManager::onServing();
        settle();
    }
    Layout layout() { return Layout::of(engine::visibleSize()); }
    Serving& level() { return dynamic_cast<Serving&>(layer()); }
    engine::Point design(engine::Point p) { return {p.x * layout().sx, p.y * layout().sy}; }

    // A sprite of the scene whose picture starts with `stem`, nearest to a design point.
    engine::Sprite& nearest(const std::string& stem, engine::Point designPoint) {
        engine::Sprite* best = nullptr;
        for (auto* sprite : allOf<engine::Sprite>()) {
            if (sprite->picture().starts_with(stem) &&
                (!best || (sprite->position() - design(designPoint)).length() <
                              (best->position() - design(designPoint)).length())) {
                best = sprite;
            }
        }
        EXPECT_NE(best, nullptr) << stem;
        return *best;
    }
    engine::Sprite& item(Item which) {
        const auto& row = kItems[static_cast<std::size_t>(which)];
        const std::string stem = which == Item::Spoon ? "ser_pasta_spoon" : std::string(row.atRest.substr(0, 8));
        return nearest(stem, row.home);
    }
    engine::Sprite& passengerBox(int passenger) {
        return nearest("detectSpr_img.png", kPassengers[static_cast<std::size_t>(passenger)].box);
    }
    engine::Sprite& bowlBox() { return nearest("detectSpr_img.png", {670, 143}); }
    engine::Sprite& hintHand() { return dynamic_cast<engine::Sprite&>(only("Indication_Hand.png")); }
    engine::Sprite& bowlPasta() { return nearest("ser_pasta", {669, 116}); }

    static std::vector<engine::Point> way(engine::Point from, engine::Point to, int steps = 8) {
        std::vector<engine::Point> points;
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            points.push_back(from + (to - from) * k);
        }
        return points;
    }
    // A finger that comes down, moves through the points one frame each, and lifts at the last.
    void drag(engine::Point from, const std::vector<engine::Point>& through, int finger = 0) {
        game().input().press(finger, from);
        frame();
        for (engine::Point p : through) {
            game().input().drag(finger, p);
            frame();
        }
        game().input().lift(finger, through.empty() ? from : through.back());
        frame();
    }
    // The wished item, carried to whoever `to` is (the spoon through the bowl first when `dip`).
    void carry(Item which, int to, bool dip) {
        const engine::Point from = centreOf(item(which));
        std::vector<engine::Point> path;
        engine::Point last = from;
        if (dip) {
            path = way(from, centreOf(bowlBox()));
            last = path.back();
        }
        for (engine::Point p : way(last, centreOf(passengerBox(to)))) {
            path.push_back(p);
        }
        drag(from, path);
    }
    // The item carried high over the counter to a passenger, clear of the bowl, so that the spoon stays as it is.
    void carryHigh(Item which, int to) {
        const engine::Point from = centreOf(item(which));
        const engine::Point high{1000 * layout().sx, 600 * layout().sy};
        std::vector<engine::Point> path = way(from, {from.x > high.x ? from.x : high.x, from.y});
        for (engine::Point p : way(path.back(), {path.back().x, high.y})) {
            path.push_back(p);
        }
        for (engine::Point p : way(path.back(), centreOf(passengerBox(to)))) {
            path.push_back(p);
        }
        drag(from, path);
    }
    // Waits for the wish of order `number` (1 to 8): input on and the hand at its item.
    bool wishReady() {
        return runUntil([&] { return touchInputOn() && hintHand().opacity() == 255; }, 15s);
    }
    void serve(int number) {
        const auto& order = kOrders[static_cast<std::size_t>(number - 1)];
        ASSERT_TRUE(wishReady()) << "order " << number;
        carry(order.item, order.passenger, order.item == Item::Spoon);
        ASSERT_EQ(level().served(), number);
    }
    // The banner layers of the level itself, not those of its popups.
    int banners() {
        return static_cast<int>(std::ranges::count_if(
            layer().children(), [](const auto& child) { return dynamic_cast<MyAds*>(child.get()) != nullptr; }));
    }
    std::vector<engine::ProgressBar*> liquids() { return allOf<engine::ProgressBar>(); }
    bool levelComplete() { return popup() && popup()->mode() == PopupMode::LevelComplete; }
    int levelCompletes() { return effects("win_contest_music.mp3"); }
};

struct Road {
    engine::Size screen;
    std::uint32_t seed;
};

std::string screenName(const engine::Size& screen) {
    return std::to_string(static_cast<int>(screen.width)) + "x" + std::to_string(static_cast<int>(screen.height));
}

constexpr engine::Size kSmall{1024, 768};
constexpr engine::Size kWide{1920, 1080};

class ServingRoad : public ::testing::TestWithParam<Road> {};

TEST_P(ServingRoad, EightWishesAndThePopupByTouchesAlone) {
    Cabin cabin(GetParam().screen);
    if (!cabin.unavailable().empty()) {
        GTEST_SKIP() << cabin.unavailable();
    }
    engine::seedRandom(GetParam().seed);
    cabin.startServing();
    ASSERT_EQ(cabin.scene().name(), "Serving");
    const engine::Scene* started = &cabin.scene();

    // The hand points at the spoon at 0.5 s, before the bubble shows at 1.5 s.
    cabin.run(0.6s);
    EXPECT_EQ(cabin.hintHand().opacity(), 255);
    engine::Sprite& bubble = cabin.nearest("think_item", {448, 464});
    EXPECT_EQ(bubble.opacity(), 0);
    cabin.run(1.1s);
    EXPECT_EQ(bubble.opacity(), 255);
    cabin.shoot("serving_start");

    cabin.serve(1);
    EXPECT_EQ(cabin.bowlPasta().picture(), "ser_pasta2.png");
    EXPECT_FALSE(cabin.touchInputOn());
    EXPECT_NEAR(cabin.game().audio().musicVolume(), 0.3f, 1e-3f);
    engine::Skeleton& girl1 = *cabin.allOf<engine::Skeleton>().at(serving::kGirl1);
    EXPECT_EQ(girl1.animation(), "Girl1_Sitting_Eating_Animation");
    cabin.run(2s);
    cabin.shoot("serving_eating");
    cabin.run(2.1s);
    EXPECT_EQ(girl1.animation(), "General");
    EXPECT_EQ(cabin.item(Item::Spoon).picture(), "ser_pasta_spoon.png");
    for (int number = 2; number <= 8; ++number) {
        cabin.serve(number);
        if (number == 2) {
            cabin.run(5s);
            cabin.shoot("serving_drinking");
        }
    }
    EXPECT_EQ(cabin.bowlPasta().picture(), "ser_pasta3.png");
    cabin.run(10.6s);
    // Every glass was drunk down to the last sip and stands grown on the counter where its icon was.
    for (engine::ProgressBar* liquid : cabin.liquids()) {
        EXPECT_FLOAT_EQ(liquid->percent(), 3) << liquid->describe();
    }
    const engine::Sprite& teaGlass = cabin.nearest("ser_glass_back.png", kItems[1].home);
    EXPECT_LT((teaGlass.position() - cabin.design(kItems[1].home)).length(), 1.f);
    EXPECT_NEAR(teaGlass.scale(), 1.3f * cabin.layout().s, 1e-3f);
    // After the eighth nothing more is wished; input comes back for the last second before the popup.
    ASSERT_TRUE(cabin.runUntil([&] { return cabin.touchInputOn(); }, 12s));
    EXPECT_FALSE(cabin.levelComplete());
    cabin.tap(cabin.item(Item::Spoon));
    EXPECT_EQ(cabin.level().held(), Serving::kNothingHeld);
    ASSERT_TRUE(cabin.runUntil([&] { return cabin.levelComplete(); }, 2s));
    EXPECT_FALSE(cabin.allOf<engine::ParticleSystem>().empty());
    cabin.run(1.5s);
    cabin.shoot("serving_end");
    EXPECT_EQ(cabin.levelCompletes(), 1);
    EXPECT_NEAR(cabin.game().audio().musicVolume(), 0.4f, 1e-3f);

    cabin.tap(*cabin.inPopup("BT_Menu.png"));
    ASSERT_TRUE(cabin.leaves(*started));
    EXPECT_EQ(cabin.scene().name(), "LevelSelect");
}

INSTANTIATE_TEST_SUITE_P(Screens, ServingRoad, ::testing::Values(Road{kSmall, 1}, Road{kWide, 2}),
                         [](const ::testing::TestParamInfo<Road>& road) { return screenName(road.param.screen); });

class ServingChild : public ::testing::TestWithParam<engine::Size> {};

// Whatever the child does, each wish is served once, nothing is wished past the eighth, and the level ends once.
TEST_P(ServingChild, WrongThingsManyFingersAndTheBackKeyAtEveryWish) {
    Cabin cabin(GetParam());
    if (!cabin.unavailable().empty()) {
        GTEST_SKIP() << cabin.unavailable();
    }
    engine::seedRandom(3);
    cabin.startServing();
    const engine::Point spoonHome = cabin.item(Item::Spoon).position();

    // Order 1: an empty spoon at the passenger counts for nothing and glides home empty.
    ASSERT_TRUE(cabin.wishReady());
    cabin.carryHigh(Item::Spoon, serving::kGirl1);
    EXPECT_EQ(cabin.level().served(), 0);
    cabin.run(0.3s);
    EXPECT_EQ(cabin.item(Item::Spoon).position(), spoonHome);
    EXPECT_EQ(cabin.item(Item::Spoon).picture(), "ser_pasta_spoon.png");
    EXPECT_EQ(cabin.hintHand().opacity(), 255);
    // Dipped and let go, it comes back loaded and needs no second dip.
    cabin.drag(centreOf(cabin.item(Item::Spoon)),
               Cabin::way(centreOf(cabin.item(Item::Spoon)), centreOf(cabin.bowlBox())));
    cabin.run(0.3s);
    EXPECT_EQ(cabin.item(Item::Spoon).picture(), "ser_pasta_spoon1.png");

    for (int number = 1; number <= 8; ++number) {
        const auto& order = kOrders[static_cast<std::size_t>(number - 1)];
        ASSERT_TRUE(cabin.wishReady()) << number;
        // Every other item tapped with many fingers at once, and the wished one offered to the wrong passenger.
        std::vector<engine::Point> fingers;
        for (std::size_t k = 0; k < kItems.size(); ++k) {
            fingers.push_back(centreOf(cabin.item(static_cast<Item>(k))));
        }
        std::erase(fingers, centreOf(cabin.item(order.item)));
        cabin.tapAll(fingers);
        EXPECT_EQ(cabin.level().held(), Serving::kNothingHeld);
        // Other fingers that come and go while one holds the item leave it in that hand.
        cabin.game().input().press(0, centreOf(cabin.item(order.item)));
        cabin.frame();
        cabin.tapAll(fingers);
        EXPECT_EQ(cabin.level().held(), number);
        cabin.game().input().lift(0, centreOf(cabin.item(order.item)));
        cabin.frame();
        EXPECT_EQ(cabin.level().held(), Serving::kNothingHeld);
        cabin.run(0.3s);
        cabin.carryHigh(order.item, (order.passenger + 1) % 4);
        EXPECT_EQ(cabin.level().served(), number - 1);
        cabin.run(0.3s);
        // The back key's popup, answered "stay", and then once more in the middle of a carry.
        EXPECT_EQ(cabin.banners(), number == 1 ? 1 : 2);
        ASSERT_TRUE(cabin.openAndStay()) << number;
        // The first popup to close brings the banner; the later ones add no more layers.
        EXPECT_EQ(cabin.banners(), 2);
        EXPECT_FALSE(AdManage);
        ASSERT_TRUE(cabin.wishReady());
        const engine::Point from = centreOf(cabin.item(order.item));
        cabin.game().input().press(0, from);
        cabin.frame();
        cabin.game().input().drag(0, from + engine::Point{0, 60});
        cabin.frame();
        cabin.backKey();
        ASSERT_NE(cabin.popup(), nullptr);
        EXPECT_EQ(cabin.level().held(), Serving::kNothingHeld);
        cabin.game().input().lift(0, from);
        cabin.run(0.5s);
        cabin.tap(*cabin.inPopup("web_close.png"));
        cabin.run(0.3s);
        ASSERT_EQ(cabin.popup(), nullptr);

        cabin.serve(number);
        // During the serve the back key and every finger do nothing.
        cabin.backKey();
        EXPECT_EQ(cabin.popup(), nullptr);
        cabin.tapAll(fingers);
        EXPECT_EQ(cabin.level().served(), number);
    }
    // The exit popup open over the level's end: the level-complete popup waits for it, and comes once.
    ASSERT_TRUE(cabin.runUntil([&] { return cabin.touchInputOn(); }, 12s));
    cabin.backKey();
    ASSERT_NE(cabin.popup(), nullptr);
    cabin.run(2s);
    EXPECT_FALSE(cabin.levelComplete());
    cabin.tap(*cabin.inPopup("web_close.png"));
    ASSERT_TRUE(cabin.runUntil([&] { return cabin.levelComplete(); }, 2s));
    cabin.run(3s);
    EXPECT_EQ(cabin.levelCompletes(), 1);
    EXPECT_FALSE(cabin.touchInputOn());
}

INSTANTIATE_TEST_SUITE_P(Screens, ServingChild, ::testing::Values(kSmall, kWide),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return screenName(screen.param); });

}  // namespace
}  // namespace airport::testing
