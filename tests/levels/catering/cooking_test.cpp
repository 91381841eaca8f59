// The galley played by touches: order after order, the cup carried under the spout and poured, each dish made in a
// stand-in for the food popup, the bell rung, up to the next-level button that leads to serving; and a child who
// taps what is not in the order, taps two dishes at once, uses many fingers and opens the back key's popup at every
// phase. The stand-in finishes its dish when the test says so: the recipes themselves are played elsewhere.

#include "levels/catering/cooking.h"

#include <array>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "galley_orders.h"
#include "levels/catering/catering_state.h"
#include "levels/desks/desk_test.h"
#include "popup/layout.h"

namespace airport::testing {
namespace {

using catering::Recipe;

// The food popup's shape as the galley meets it: it reads its recipe as it is built and says when it closes.
class StandInPopup : public engine::Node {
public:
    StandInPopup() : recipe(static_cast<Recipe>(CookingAlertIndex)) { ++opened; }
    void finishDish(int colour = 0) {
        if (recipe == Recipe::Juice) {
            juiceColor = colour;
        }
        catering::finishDish(recipe);
    }
    void close() {
        catering::foodPopupClosed();
        removeFromParent();
    }
    const Recipe recipe;
    static inline int opened = 0;
};

class Galley : public DeskTest {
public:
    // The galley joins the game's navigator with its food popup; until then the test brings it in itself.
    explicit Galley(engine::Size visible) : DeskTest(visible) {
        StandInPopup::opened = 0;
        catering::setFoodPopupMaker([](Recipe) { return std::make_unique<StandInPopup>(); });
        ScreenManager::buildWith("Cooking", &Cooking::scene);
    }
    ~Galley() override {
        ScreenManager::buildWith("Cooking", {});
        catering::setFoodPopupMaker({});
    }
    Galley(const Galley&) = delete;
    Galley& operator=(const Galley&) = delete;

    void startGalley(int order) {
        seedFor(order);
        startLevel(2);
        ASSERT_EQ(scene().name(), "Cooking");
        ASSERT_EQ(level().orderNumber(), order);
    }
    Cooking& level() { return dynamic_cast<Cooking&>(layer()); }
    engine::Sprite& sprite(const std::string& name, std::size_t which = 0) {
        auto found = all(name);
        EXPECT_GT(found.size(), which) << name;
        return dynamic_cast<engine::Sprite&>(*found.at(which));
    }
    engine::Sprite& cup() {
        auto found = all("cooking_tea-glass_back.png");
        return found.empty() ? sprite("cooking_glass_back.png") : dynamic_cast<engine::Sprite&>(*found.front());
    }
    engine::Sprite& zone(Item drink) { return sprite("detectSpr_img.png", drink == Item::Tea ? 0 : 1); }
    engine::Sprite& machineButton(Item drink) { return sprite(drink == Item::Tea ? "tea_btn.png" : "coffe_btn.png"); }
    engine::Sprite& dishButton(Item dish) { return sprite(dishButtonOf(recipeOf(dish))); }
    // The item's picture on the tray: a child of the tray.
    engine::Sprite* onTray(Item item) {
        const std::string names[] = {"sandwich.png", "pasta_plate.png", "glass", "tea.png", "coffee.png"};
        engine::Node& tray = only("plate.png");
        for (const auto& child : tray.children()) {
            auto* picture = dynamic_cast<engine::Sprite*>(child.get());
            if (picture && picture->picture().starts_with(names[static_cast<int>(item)])) {
                return picture;
            }
        }
        return nullptr;
    }
    Layout layout() { return Layout::of(engine::visibleSize()); }
    engine::Sprite& hintHand() { return sprite("Indication_Hand.png"); }
    engine::Sprite& orderCard() { return sprite("order" + std::to_string(level().orderNumber()) + ".png"); }
    bool cardBlinks() { return orderCard().busy(); }
    StandInPopup* foodPopup() {
        auto popups = allOf<StandInPopup>();
        return popups.empty() ? nullptr : popups.front();
    }
    bool arrived() {
        return runUntil([&] { return touchInputOn(); }, 6s);
    }

    // A finger that comes down, moves in steps to a point, and lifts there.
    void drag(engine::Point from, engine::Point to, int finger = 0) {
        game().input().press(finger, from);
        frame();
        for (int step = 1; step <= 10; ++step) {
            game().input().drag(finger, from + (to - from) * (static_cast<float>(step) / 10));
            frame();
        }
        game().input().lift(finger, to);
        frame();
    }

    void pourDrink(Item drink) {
        drag(centreOf(cup()), centreOf(zone(drink)));
        ASSERT_EQ(zone(drink).tag(), Cooking::kCupUnderSpout);
        EXPECT_EQ(hintHand().opacity(), 255);
        tap(machineButton(drink));
        EXPECT_FALSE(touchInputOn());
        EXPECT_EQ(effects("maker_pouring_water.mp3"), ++pours);
        ASSERT_TRUE(runUntil([&] { return touchInputOn(); }, 6s));
        EXPECT_EQ(onTray(drink)->opacity(), 255);
        EXPECT_EQ(zone(drink).tag(), Cooking::kNotOrdered);
        // Nothing of the pour stays at the spout.
        for (int frame = 1; frame <= 4; ++frame) {
            const std::string stem = drink == Item::Tea ? "cooking_tea" : "cooking_coffee";
            EXPECT_EQ(sprite(stem + std::to_string(frame) + ".png").opacity(), 0) << frame;
        }
    }
    void makeDish(Item dish, int colour = 2) {
        tap(dishButton(dish));
        EXPECT_EQ(foodPopup(), nullptr);
        ASSERT_TRUE(runUntil([&] { return foodPopup() != nullptr; }, 1s));
        EXPECT_FALSE(touchInputOn());
        foodPopup()->finishDish(colour);
        run(0.5s);
        foodPopup()->close();
        ASSERT_TRUE(runUntil([&] { return touchInputOn(); }, 0.5s));
        run(0.3s);
        EXPECT_EQ(onTray(dish)->opacity(), 255);
    }
    void makeItem(Item item) {
        if (item == Item::Tea || item == Item::Coffee) {
            pourDrink(item);
        } else {
            makeDish(item);
        }
    }
    // Both items made, the bell rung, and the next galley built with the given order; false if it never came.
    void serveOrder(int next) {
        const int order = level().orderNumber();
        for (Item item : itemsOf(order)) {
            makeItem(item);
        }
        frame();
        ASSERT_EQ(completedFood, catering::kBellArmed);
        EXPECT_EQ(hintHand().opacity(), 255);
        const int served = callOnce;
        const engine::Scene* before = &scene();
        tap(only("bell.png"));
        EXPECT_EQ(completedFood, catering::kOrderLeaving);
        EXPECT_EQ(hintHand().opacity(), 0);
        seedFor(next);
        ASSERT_TRUE(runUntil([&] { return &scene() != before; }, 7.5s));
        settle();
        EXPECT_EQ(callOnce, served + 1);
        ASSERT_EQ(level().orderNumber(), next);
        EXPECT_EQ(completedFood, 0);
    }
    bool nextLevelOffered() { return only("BT_Level_Next.png").visible() && !only("BT_Level_MoreApps.png").visible(); }

    int pours = 0;
};

struct Road {
    engine::Size screen;
    std::array<int, 6> orders;
};

class GalleyRoad : public ::testing::TestWithParam<Road> {};

// Every order, each one made and served by touches; the next-level button comes with the fourth and leads on.
TEST_P(GalleyRoad, SixOrdersAndOnToServing) {
    Galley galley(GetParam().screen);
    if (!galley.unavailable().empty()) {
        GTEST_SKIP() << galley.unavailable();
    }
    const auto& orders = GetParam().orders;
    galley.startGalley(orders[0]);
    galley.run(1s);
    galley.shoot("galley_start");
    EXPECT_FALSE(galley.touchInputOn());
    EXPECT_FALSE(galley.nextLevelOffered());
    ASSERT_TRUE(galley.arrived());
    EXPECT_TRUE(galley.cardBlinks());

    for (std::size_t k = 0; k < orders.size(); ++k) {
        SCOPED_TRACE("order " + std::to_string(orders[k]));
        EXPECT_EQ(galley.nextLevelOffered(), k >= 3);
        EXPECT_EQ(galley.allOf<engine::ParticleSystem>().empty(), k < 3);
        ASSERT_TRUE(galley.arrived());
        if (k == 1) {
            // The middle of an order: a drink or dish made, the other one's cup at the spout or dish on its way.
            galley.makeItem(itemsOf(orders[k])[0]);
            galley.shoot("galley_middle");
            const Item second = itemsOf(orders[k])[1];
            galley.makeItem(second);
            galley.frame();
            const engine::Scene* before = &galley.scene();
            galley.tap(galley.only("bell.png"));
            galley.run(2s);
            galley.shoot("galley_tray_leaving");
            seedFor(orders[k + 1]);
            ASSERT_TRUE(galley.runUntil([&] { return &galley.scene() != before; }, 5.5s));
            galley.settle();
            continue;
        }
        if (k + 1 == orders.size()) {
            break;
        }
        galley.serveOrder(orders[k + 1]);
    }
    galley.shoot("galley_end");
    EXPECT_EQ(callOnce, 5);
    const engine::Scene* last = &galley.scene();
    galley.tap(galley.only("BT_Level_Next.png"));
    ASSERT_TRUE(galley.leaves(*last));
    EXPECT_EQ(galley.scene().name(), "Serving");
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleyRoad,
                         ::testing::Values(Road{kSmall, {1, 2, 3, 4, 5, 6}}, Road{kWide, {6, 5, 4, 3, 2, 1}}),
                         [](const ::testing::TestParamInfo<Road>& road) { return screenName(road.param.screen); });

class GalleyChild : public ::testing::TestWithParam<engine::Size> {};

// A tea and sandwich order: everything that is not in it, two dishes at once, many fingers, and the back key's popup
// at every phase; the order is still made, served once, and the next one follows.
TEST_P(GalleyChild, WrongTapsManyFingersAndTheBackKeyAtEveryPhase) {
    Galley galley(GetParam());
    if (!galley.unavailable().empty()) {
        GTEST_SKIP() << galley.unavailable();
    }
    galley.startGalley(3);
    // During the arrival nothing answers, not even the back key.
    galley.tap(galley.dishButton(Item::Sandwich));
    galley.backKey();
    EXPECT_EQ(galley.popup(), nullptr);
    ASSERT_TRUE(galley.arrived());
    EXPECT_EQ(galley.foodPopup(), nullptr);
    ASSERT_TRUE(galley.openAndStay());
    EXPECT_TRUE(galley.touchInputOn());

    // Not in the order: the pasta, the juice and the coffee button make the card blink and open nothing.
    galley.tap(galley.dishButton(Item::Sandwich));
    galley.run(0.7s);
    ASSERT_NE(galley.foodPopup(), nullptr);
    galley.foodPopup()->close();
    galley.frame();
    EXPECT_FALSE(galley.cardBlinks());
    for (Item wrong : {Item::Pasta, Item::Juice}) {
        galley.tap(galley.dishButton(wrong));
        EXPECT_TRUE(galley.cardBlinks());
        galley.run(0.8s);
        EXPECT_EQ(galley.foodPopup(), nullptr);
    }
    galley.tap(galley.machineButton(Item::Tea));
    galley.tap(galley.machineButton(Item::Coffee));
    EXPECT_TRUE(galley.touchInputOn());
    EXPECT_EQ(galley.effects("maker_pouring_water.mp3"), 0);

    // The cup let go at the coffee spout, which is not in the order, glides home. It is put there in one move: on
    // the way it would pass the tea spout and stay there.
    const engine::Point cupHome = galley.cup().position();
    const engine::Point coffeeSpout = centreOf(galley.zone(Item::Coffee)) + engine::Point{20 * galley.layout().s, 0};
    galley.game().input().press(0, centreOf(galley.cup()));
    galley.frame();
    galley.game().input().drag(0, coffeeSpout);
    galley.frame();
    galley.game().input().lift(0, coffeeSpout);
    galley.frame();
    EXPECT_EQ(galley.zone(Item::Coffee).tag(), Cooking::kNotOrdered);
    galley.run(0.3s);
    EXPECT_EQ(galley.cup().position(), cupHome);
    // Held halfway, the back key's popup sends it home too; stay, and it can be carried again.
    galley.game().input().press(0, centreOf(galley.cup()));
    galley.frame();
    galley.game().input().drag(0, centreOf(galley.cup()) + engine::Point{0, 80});
    galley.frame();
    galley.backKey();
    ASSERT_NE(galley.popup(), nullptr);
    galley.game().input().lift(0, cupHome);
    galley.run(0.5s);
    galley.tap(*galley.inPopup("web_close.png"));
    galley.run(0.3s);
    EXPECT_EQ(galley.cup().position(), cupHome);
    EXPECT_TRUE(galley.touchInputOn());

    // Two dish buttons, and the same one twice, within the 0.7 s: one popup, for the first.
    galley.tap(galley.dishButton(Item::Sandwich));
    galley.tap(galley.dishButton(Item::Sandwich));
    galley.tapAll({centreOf(galley.dishButton(Item::Sandwich)), centreOf(galley.dishButton(Item::Pasta)),
                   centreOf(galley.dishButton(Item::Juice)), centreOf(galley.cup())});
    galley.run(1.5s);
    EXPECT_EQ(StandInPopup::opened, 2);
    ASSERT_EQ(galley.allOf<StandInPopup>().size(), 1u);
    EXPECT_EQ(galley.foodPopup()->recipe, Recipe::Sandwich);
    // Under the popup the galley hears nothing and the back key does nothing.
    galley.backKey();
    EXPECT_EQ(galley.popup(), nullptr);
    // Closed early, nothing is on the tray and the same button opens it again.
    galley.foodPopup()->close();
    galley.frame();
    EXPECT_TRUE(galley.touchInputOn());
    EXPECT_EQ(sandwich, 0);
    EXPECT_EQ(galley.onTray(Item::Sandwich)->opacity(), 0);

    // The back key between a dish tap and its popup: the popup waits for the answer, then opens once.
    galley.tap(galley.dishButton(Item::Sandwich));
    galley.backKey();
    ASSERT_NE(galley.popup(), nullptr);
    galley.run(1.5s);
    EXPECT_EQ(galley.foodPopup(), nullptr);
    galley.tap(*galley.inPopup("web_close.png"));
    ASSERT_TRUE(galley.runUntil([&] { return galley.foodPopup() != nullptr; }, 1s));
    EXPECT_EQ(StandInPopup::opened, 3);
    EXPECT_FALSE(galley.touchInputOn());
    // The dish finished and the popup closed in the same frame: it lands on the tray once.
    galley.foodPopup()->finishDish();
    galley.foodPopup()->close();
    galley.frame();
    EXPECT_EQ(completedFood, 1);
    galley.run(0.3s);
    EXPECT_EQ(galley.onTray(Item::Sandwich)->opacity(), 255);
    // A finished dish does nothing at all: no sound, no blink, no popup.
    const std::size_t before = galley.mark();
    galley.tap(galley.dishButton(Item::Sandwich));
    galley.run(0.8s);
    EXPECT_EQ(galley.effectsSince(before), std::vector<std::string>{});
    EXPECT_FALSE(galley.cardBlinks());
    EXPECT_EQ(galley.foodPopup(), nullptr);

    // The bell does nothing before both items are made.
    galley.tap(galley.only("bell.png"));
    EXPECT_EQ(galley.effects("bell_ring.mp3"), 0);
    // During the pour every finger and the back key do nothing; the tea is poured once.
    galley.drag(centreOf(galley.cup()), centreOf(galley.zone(Item::Tea)));
    ASSERT_EQ(galley.zone(Item::Tea).tag(), Cooking::kCupUnderSpout);
    galley.tapAll({centreOf(galley.machineButton(Item::Tea)), centreOf(galley.machineButton(Item::Tea)),
                   centreOf(galley.dishButton(Item::Pasta))});
    EXPECT_EQ(galley.effects("maker_pouring_water.mp3"), 1);
    galley.run(1s);
    galley.backKey();
    galley.tap(galley.machineButton(Item::Tea));
    EXPECT_EQ(galley.popup(), nullptr);
    EXPECT_EQ(galley.effects("maker_pouring_water.mp3"), 1);
    ASSERT_TRUE(galley.runUntil([&] { return galley.touchInputOn(); }, 6s));
    EXPECT_EQ(completedFood, catering::kBellArmed);
    // Poured, the cup can no longer be picked up and the machine only blinks the card.
    const engine::Point home = galley.cup().position();
    galley.drag(centreOf(galley.cup()), centreOf(galley.zone(Item::Tea)));
    EXPECT_EQ(galley.cup().position(), home);
    galley.tap(galley.machineButton(Item::Tea));
    EXPECT_EQ(galley.effects("maker_pouring_water.mp3"), 1);

    // The bell armed, the exit popup opened and closed; then two rings with many fingers: one order served.
    ASSERT_TRUE(galley.openAndStay());
    const int served = callOnce;
    const engine::Scene* order = &galley.scene();
    galley.tapAll({centreOf(galley.only("bell.png")), centreOf(galley.only("bell.png"))});
    galley.tap(galley.only("bell.png"));
    EXPECT_EQ(galley.effects("bell_ring.mp3"), 1);
    // The back key's popup through the tray's leaving does not keep the next order away.
    galley.run(2s);
    galley.backKey();
    ASSERT_NE(galley.popup(), nullptr);
    seedFor(1);
    ASSERT_TRUE(galley.runUntil([&] { return &galley.scene() != order; }, 5.5s));
    galley.settle();
    EXPECT_EQ(callOnce, served + 1);
    EXPECT_EQ(galley.level().orderNumber(), 1);
    // The new galley starts with nothing made and no popup, and its order can be served.
    EXPECT_EQ(galley.popup(), nullptr);
    ASSERT_TRUE(galley.arrived());
    // Orders 1, 4 and 6 have no hot drink: the cup only blinks the card.
    galley.drag(centreOf(galley.cup()), centreOf(galley.zone(Item::Tea)));
    EXPECT_EQ(galley.zone(Item::Tea).tag(), Cooking::kNotOrdered);
    EXPECT_TRUE(galley.cardBlinks());
    galley.serveOrder(6);
}

// Two dishes at once open one popup; a popup that goes without its signal still gives the galley back; a juice lands
// in the colour it was made in.
TEST_P(GalleyChild, TwoDishesAtOnceAPopupGoneWithoutItsSignalAndTheJuiceColour) {
    Galley galley(GetParam());
    if (!galley.unavailable().empty()) {
        GTEST_SKIP() << galley.unavailable();
    }
    galley.startGalley(6);
    ASSERT_TRUE(galley.arrived());
    // Both dishes of the order tapped within the 0.7 s: one popup, and it keeps the first one's recipe.
    galley.tap(galley.dishButton(Item::Juice));
    galley.tap(galley.dishButton(Item::Pasta));
    ASSERT_TRUE(galley.runUntil([&] { return galley.foodPopup() != nullptr; }, 1s));
    galley.run(1s);
    ASSERT_EQ(galley.allOf<StandInPopup>().size(), 1u);
    EXPECT_EQ(galley.foodPopup()->recipe, Recipe::Juice);
    EXPECT_EQ(CookingAlertIndex, static_cast<int>(Recipe::Juice));
    galley.foodPopup()->removeFromParent();
    ASSERT_TRUE(galley.runUntil([&] { return galley.touchInputOn(); }, 0.2s));
    galley.makeDish(Item::Juice, static_cast<int>(catering::JuiceColour::Yellow));
    EXPECT_EQ(galley.onTray(Item::Juice)->picture(), "glass2.png");
    galley.makeDish(Item::Pasta);
    // Pasta beside a juice stands on the tray's right.
    EXPECT_EQ(galley.onTray(Item::Pasta)->position(), (engine::Point{200, 70}));
    galley.frame();
    EXPECT_EQ(completedFood, catering::kBellArmed);
    // Rung, and left for the map within the 7 s: the order is not counted, and a fresh visit starts anew.
    const int served = callOnce;
    galley.tap(galley.only("bell.png"));
    const engine::Scene* order = &galley.scene();
    galley.tap(galley.only("BT_Menu.png"));
    galley.run(0.5s);
    galley.tap(galley.only("BT_Home.png"));
    ASSERT_TRUE(galley.leaves(*order));
    EXPECT_EQ(galley.scene().name(), "LevelSelect");
    galley.run(8s);
    EXPECT_EQ(galley.scene().name(), "LevelSelect");
    EXPECT_EQ(callOnce, served);
    galley.startGalley(2);
    EXPECT_EQ(completedFood, 0);
    EXPECT_EQ(juice, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleyChild, ::testing::Values(kSmall, kWide),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return screenName(screen.param); });

}  // namespace
}  // namespace airport::testing
