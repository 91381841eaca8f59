// The food popup's shell, played in the real galley: its one way out at any moment of a dish, its close button while
// the recipe rests its touches, the one finger it follows, and the recipe that a popup keeps.

#include "levels/catering/cooking_alert.h"

#include <string>
#include <tuple>

#include "kitchen_test.h"
#include "sandwich_moves.h"
#include "shell/banner/my_ads.h"

namespace airport::testing {
namespace {

using namespace sandwich_moves;

// The sandwich played up to the lettuce laid on, the moment its last animation starts.
void upToTheLettuce(DeskTest& test, Cooking_Alert& popup) {
    for (Vegetable v : {Vegetable::Cucumber, Vegetable::Tomato}) {
        ASSERT_NO_FATAL_FAILURE(cut(test, popup, v));
        ASSERT_NO_FATAL_FAILURE(slicesToBowl(test, popup, v));
    }
    ASSERT_NO_FATAL_FAILURE(pour(test, popup, Spread::Jam));
    ASSERT_NO_FATAL_FAILURE(pour(test, popup, Spread::Cheese));
    ASSERT_NO_FATAL_FAILURE(spread(test, popup));
    ASSERT_NO_FATAL_FAILURE(toppings(test, popup));
    ASSERT_EQ(recipe(popup).step(), SandwichRecipe::kAssembling);
}

struct Opening {
    Recipe recipe;
    int order;
    bool closesAtOnce;  // the pasta's one button, the done button, shows only with the dish
};

// Closed right after it opens, a popup leaves its dish unmade and gives the galley its touches back on the next
// frame; every opening keeps the banner away with a banner layer of its own.
TEST(FoodPopup, ClosedRightAfterOpeningLeavesTheDishUnmade) {
    for (const Opening opening :
         {Opening{Recipe::Sandwich, 4, true}, Opening{Recipe::Juice, 4, true}, Opening{Recipe::Pasta, 1, false}}) {
        SCOPED_TRACE("recipe " + std::to_string(static_cast<int>(opening.recipe)));
        Kitchen kitchen(kSmall);
        if (!kitchen.unavailable().empty()) {
            GTEST_SKIP() << kitchen.unavailable();
        }
        kitchen.startGalley(opening.order);
        AdManage = false;
        Cooking_Alert& popup = kitchen.openDish(opening.recipe);
        EXPECT_EQ(popup.recipe(), opening.recipe);
        EXPECT_TRUE(AdManage);
        const engine::Node* banner = popup.childWithTag(MyAds::kTag);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->zOrder(), MyAds::kZOrder);
        EXPECT_EQ(popup.backdrop->opacity(), 145);
        EXPECT_FALSE(kitchen.touchInputOn());

        const int presses = kitchen.effects("button_press.mp3");
        kitchen.tapClose(popup);
        if (!opening.closesAtOnce) {
            EXPECT_EQ(kitchen.foodPopup(), &popup);
            EXPECT_EQ(kitchen.effects("button_press.mp3"), presses);
            continue;
        }
        EXPECT_EQ(kitchen.foodPopup(), nullptr);
        EXPECT_EQ(kitchen.effects("button_press.mp3"), presses + 1);
        kitchen.frame();
        EXPECT_EQ(CookingIndex, catering::kNothingPending);
        EXPECT_TRUE(kitchen.touchInputOn());
        EXPECT_EQ(catering::dishFlag(opening.recipe), 0);
        EXPECT_EQ(completedFood, 0);
        // The same dish button opens a new popup, from its start.
        Cooking_Alert& again = kitchen.openDish(opening.recipe);
        EXPECT_EQ(again.recipe(), opening.recipe);
    }
}

// When a late close comes: while the sandwich stacks itself up, before it is made, or once it is made but before
// the popup closes by itself.
enum class Moment { WhileItStacks, OnceMade };

struct LateClose {
    Moment moment;
    engine::Seconds watched;  // how long the galley is watched afterwards
};

engine::Size screenOf(const engine::Size& screen) { return screen; }
engine::Size screenOf(const std::tuple<engine::Size, LateClose>& param) { return std::get<0>(param); }

// A galley on the parameter's screen whose sandwich popup a test opens.
template <class Param>
class InTheKitchen : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        if (!kitchen.unavailable().empty()) {
            GTEST_SKIP() << kitchen.unavailable();
        }
    }
    // The galley of this order as the map starts it, the sandwich's popup open.
    Cooking_Alert& openSandwich(int order) {
        kitchen.startGalley(order);
        return kitchen.openDish(Recipe::Sandwich);
    }

    Kitchen kitchen{screenOf(this->GetParam())};
};

using FoodPopupEnd = InTheKitchen<engine::Size>;
using FoodPopupClosedLate = InTheKitchen<std::tuple<engine::Size, LateClose>>;

constexpr int kTeaAndSandwich = 3;
constexpr int kJuiceAndSandwich = 4;

// Closed while the sandwich stacks itself up, the steps still to come never run and no dish is made; closed once the
// sandwich is made, the popup closes once, with the dish.
TEST_P(FoodPopupClosedLate, ClosesOnceWithTheDishOnlyIfItWasMade) {
    const LateClose late = std::get<1>(GetParam());
    const bool made = late.moment == Moment::OnceMade;
    Cooking_Alert& popup = openSandwich(kTeaAndSandwich);
    ASSERT_NO_FATAL_FAILURE(upToTheLettuce(kitchen, popup));
    if (made) {
        ASSERT_TRUE(kitchen.runUntil([&] { return sandwich == 1; }, 2.2s));
    } else {
        kitchen.run(1.5s);
        ASSERT_TRUE(popup.touchesOn());
    }
    kitchen.tapClose(popup);
    EXPECT_EQ(kitchen.foodPopup(), nullptr);
    kitchen.run(late.watched);
    EXPECT_EQ(sandwich, made ? 1 : 0);
    EXPECT_EQ(kitchen.effects("button_press.mp3"), 2);
    EXPECT_EQ(completedFood, made ? 1 : 0);
    EXPECT_EQ(CookingIndex, catering::kNothingPending);
    EXPECT_TRUE(kitchen.touchInputOn());
    EXPECT_EQ(kitchen.onTray("sandwich.png").opacity(), made ? 255 : 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, FoodPopupClosedLate,
                         ::testing::Combine(::testing::Values(kSmall, kWide),
                                            ::testing::Values(LateClose{Moment::WhileItStacks, 3s},
                                                              LateClose{Moment::OnceMade, 2s})),
                         [](const ::testing::TestParamInfo<std::tuple<engine::Size, LateClose>>& param) {
                             const bool made = std::get<1>(param.param).moment == Moment::OnceMade;
                             return screenName(std::get<0>(param.param)) + (made ? "_OnceMade" : "_WhileItStacks");
                         });

// While the recipe rests its touches, the close button answers no finger, however many; then it closes again.
TEST_P(FoodPopupEnd, TapsOnCloseWhileTheTouchesRestDoNothing) {
    Cooking_Alert& popup = openSandwich(kTeaAndSandwich);
    SandwichRecipe& making = recipe(popup);
    drag(kitchen, popup, making.knifeSprite().box().centre(),
         making.zone(Vegetable::Cucumber).position() - SandwichRecipe::kKnifeEdge);
    ASSERT_FALSE(popup.touchesOn());
    const int presses = kitchen.effects("button_press.mp3");
    const engine::Point close = centreOf(*popup.closeItem);
    kitchen.tap(close);
    kitchen.tapAll({close, close, centreOf(making.knifeSprite())});
    kitchen.run(1s);
    kitchen.tap(close);
    EXPECT_EQ(kitchen.foodPopup(), &popup);
    EXPECT_EQ(kitchen.effects("button_press.mp3"), presses);
    EXPECT_EQ(CookingIndex, catering::kNothingPending);
    ASSERT_TRUE(waitForInput(kitchen, popup));
    kitchen.tap(close);
    EXPECT_EQ(kitchen.foodPopup(), nullptr);
    EXPECT_EQ(sandwich, 0);
}

// The popup follows the first finger down and no other: a second finger neither carries the knife nor takes over
// when the first lifts.
TEST_P(FoodPopupEnd, OnlyTheFirstFingerCounts) {
    Cooking_Alert& popup = openSandwich(kTeaAndSandwich);
    SandwichRecipe& making = recipe(popup);
    const engine::Point home = making.knifeSprite().position();
    const engine::Point onKnife = making.knifeSprite().box().centre();
    const engine::Point cuts = making.zone(Vegetable::Cucumber).position() - SandwichRecipe::kKnifeEdge;
    auto& input = kitchen.game().input();
    input.press(0, onScreen(popup, onKnife));
    kitchen.frame();
    input.press(1, onScreen(popup, onKnife + engine::Point{10, 10}));
    kitchen.frame();
    kitchen.slide(onScreen(popup, onKnife), onScreen(popup, {300, 200}), 6, 0);
    EXPECT_EQ(making.knifeSprite().position(), (engine::Point{300, 200}));
    kitchen.slide(onScreen(popup, onKnife), onScreen(popup, cuts), 12, 1);
    EXPECT_EQ(making.knifeSprite().position(), (engine::Point{300, 200}));
    EXPECT_EQ(making.step(), SandwichRecipe::kCutCucumber);
    input.lift(0, onScreen(popup, {300, 200}));
    kitchen.frame();
    kitchen.slide(onScreen(popup, cuts), onScreen(popup, onKnife), 12, 1);
    kitchen.slide(onScreen(popup, onKnife), onScreen(popup, cuts), 12, 1);
    input.lift(1, onScreen(popup, cuts));
    kitchen.frame();
    kitchen.run(0.3s);
    EXPECT_EQ(making.knifeSprite().position(), home);
    EXPECT_EQ(making.step(), SandwichRecipe::kCutCucumber);
    EXPECT_TRUE(popup.touchesOn());
    // A new first finger is followed again.
    drag(kitchen, popup, onKnife, cuts, 2);
    EXPECT_FALSE(popup.touchesOn());
}

// Two dish buttons tapped within the 0.7 s open one popup, and it keeps the recipe it was made with.
TEST_P(FoodPopupEnd, TwoDishTapsOpenOnePopupThatKeepsItsRecipe) {
    kitchen.startGalley(kJuiceAndSandwich);
    kitchen.tap(kitchen.dishButton(Recipe::Sandwich));
    kitchen.tap(kitchen.dishButton(Recipe::Juice));
    ASSERT_TRUE(kitchen.runUntil([&] { return kitchen.foodPopup() != nullptr; }, 1s));
    kitchen.run(1s);
    ASSERT_EQ(kitchen.allOf<Cooking_Alert>().size(), 1u);
    Cooking_Alert& popup = *kitchen.foodPopup();
    EXPECT_EQ(popup.recipe(), Recipe::Sandwich);
    EXPECT_EQ(popup.board->picture(), "alert-board.png");
    EXPECT_EQ(CookingAlertIndex, static_cast<int>(Recipe::Sandwich));
    // Whatever the global says later, the popup goes on with its own recipe.
    CookingAlertIndex = static_cast<int>(Recipe::Juice);
    ASSERT_NO_FATAL_FAILURE(cut(kitchen, popup, Vegetable::Cucumber));
    EXPECT_EQ(recipe(popup).step(), SandwichRecipe::kCucumberToBowl);
}

INSTANTIATE_TEST_SUITE_P(Screens, FoodPopupEnd, ::testing::Values(kSmall, kWide),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return screenName(screen.param); });

}  // namespace
}  // namespace airport::testing
