// The sandwich made by touches in the real galley: both vegetables cut and carried to their bowls, the jam and the
// cheese tipped and spread, the toppings laid on and the sandwich on the tray; everything let go in the wrong place
// going back; the spreading knife's passes that come too soon; and the popup closed at every step.

#include "levels/catering/sandwich.h"

#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "kitchen_test.h"
#include "sandwich_moves.h"

namespace airport::testing {
namespace {

using namespace sandwich_moves;

class SandwichKitchen : public Kitchen {
public:
    using Kitchen::Kitchen;

    // The tea and sandwich order, the sandwich's popup open.
    Cooking_Alert& openSandwich() {
        startGalley(3);
        Cooking_Alert& popup = openDish(Recipe::Sandwich);
        frame();
        return popup;
    }
    // The board's point, where it shows on the screen.
    void press(const Cooking_Alert& popup, engine::Point inBoard, int finger = 0) {
        game().input().press(finger, onScreen(popup, inBoard));
        frame();
    }
    void slideTo(const Cooking_Alert& popup, engine::Point from, engine::Point to, int finger = 0) {
        slide(onScreen(popup, from), onScreen(popup, to), 12, finger);
    }
    void lift(const Cooking_Alert& popup, engine::Point inBoard, int finger = 0) {
        game().input().lift(finger, onScreen(popup, inBoard));
        frame();
    }
};

class SandwichRoad : public ::testing::TestWithParam<engine::Size> {};

// The whole recipe by touches, looked at on the way; the sandwich lands on the tray and the galley listens again.
TEST_P(SandwichRoad, FromTheWholeCucumberToTheSandwichOnTheTray) {
    SandwichKitchen kitchen(GetParam());
    if (!kitchen.unavailable().empty()) {
        GTEST_SKIP() << kitchen.unavailable();
    }
    Cooking_Alert& popup = kitchen.openSandwich();
    SandwichRecipe& making = recipe(popup);
    EXPECT_EQ(CookingAlertIndex, static_cast<int>(Recipe::Sandwich));
    EXPECT_FALSE(kitchen.touchInputOn());
    kitchen.run(0.6s);
    kitchen.shoot("sandwich_start");

    // The knife brought onto the cucumber cuts it, frame by frame, while the slices pile up.
    drag(kitchen, popup, making.knifeSprite().box().centre(),
         making.zone(Vegetable::Cucumber).position() - SandwichRecipe::kKnifeEdge);
    EXPECT_FALSE(popup.touchesOn());
    kitchen.run(2.6s);
    kitchen.shoot("sandwich_cutting");
    ASSERT_TRUE(waitForInput(kitchen, popup));
    EXPECT_EQ(making.step(), SandwichRecipe::kCucumberToBowl);
    EXPECT_FALSE(making.whole(Vegetable::Cucumber).visible());
    EXPECT_EQ(making.slices(Vegetable::Cucumber).picture(), "cooking_cucu_cut21.png");
    kitchen.run(0.6s);
    kitchen.shoot("sandwich_cut");
    ASSERT_NO_FATAL_FAILURE(slicesToBowl(kitchen, popup, Vegetable::Cucumber));
    ASSERT_TRUE(waitForInput(kitchen, popup));
    drag(kitchen, popup, making.knifeSprite().box().centre(),
         making.zone(Vegetable::Tomato).position() - SandwichRecipe::kKnifeEdge);
    kitchen.run(2s);
    kitchen.shoot("sandwich_tomato_cut");
    ASSERT_TRUE(waitForInput(kitchen, popup));
    EXPECT_EQ(making.step(), SandwichRecipe::kTomatoToBowl);
    EXPECT_EQ(making.slices(Vegetable::Tomato).picture(), "cooking_tomato_cut16.png");
    ASSERT_NO_FATAL_FAILURE(slicesToBowl(kitchen, popup, Vegetable::Tomato));
    EXPECT_EQ(kitchen.effects("peel_carrot.mp3"), 21 + 16);
    EXPECT_EQ(kitchen.effects("item_placed.mp3"), 2);

    // The jam bottle tips over its bread and pours; the cheese's follows.
    drag(kitchen, popup, making.bottle(Spread::Jam).box().centre(), making.spreadTarget(Spread::Jam).position());
    EXPECT_FALSE(popup.touchesOn());
    kitchen.run(1.6s);
    kitchen.shoot("sandwich_pouring");
    ASSERT_TRUE(waitForInput(kitchen, popup));
    EXPECT_EQ(making.spreadOnBread(Spread::Jam).opacity(), 255);
    drag(kitchen, popup, making.bottle(Spread::Cheese).box().centre(), making.spreadTarget(Spread::Cheese).position());
    kitchen.run(1.6s);
    kitchen.shoot("sandwich_pouring_cheese");
    ASSERT_TRUE(waitForInput(kitchen, popup));
    EXPECT_EQ(making.step(), SandwichRecipe::kSpread);
    ASSERT_NO_FATAL_FAILURE(spread(kitchen, popup, [&] { kitchen.shoot("sandwich_spreading"); }));
    EXPECT_EQ(making.spreadOnBread(Spread::Jam).picture(), "cooking_jam3.png");
    EXPECT_EQ(making.spreadOnBread(Spread::Cheese).picture(), "cooking_cheeze3.png");
    EXPECT_EQ(kitchen.effects("jellyOnBread_03.mp3"), 1);
    kitchen.run(2s);
    kitchen.shoot("sandwich_spread");

    // The toppings on the jam, and the sandwich stacks itself up.
    ASSERT_NO_FATAL_FAILURE(toppingOn(kitchen, popup, *making.bowl(Vegetable::Cucumber).inside));
    ASSERT_NO_FATAL_FAILURE(toppingOn(kitchen, popup, *making.bowl(Vegetable::Tomato).inside));
    kitchen.run(1.2s);
    kitchen.shoot("sandwich_toppings");
    ASSERT_NO_FATAL_FAILURE(toppingOn(kitchen, popup, making.lettuceLeaf()));
    EXPECT_EQ(making.step(), SandwichRecipe::kAssembling);
    kitchen.run(1.7s);
    kitchen.shoot("sandwich_stacked");
    EXPECT_EQ(sandwich, 0);
    kitchen.run(0.4s);
    kitchen.shoot("sandwich_end");
    EXPECT_EQ(sandwich, 1);
    EXPECT_EQ(completedFood, 1);

    // It closes by itself, and the galley takes the sandwich onto its tray.
    ASSERT_TRUE(kitchen.runUntil([&] { return kitchen.foodPopup() == nullptr; }, 0.5s));
    kitchen.frame();
    EXPECT_EQ(CookingIndex, catering::kNothingPending);
    EXPECT_TRUE(kitchen.touchInputOn());
    EXPECT_EQ(kitchen.effects("button_press.mp3"), 2);  // the dish button, and the popup's way out
    kitchen.run(0.5s);
    EXPECT_EQ(kitchen.onTray("sandwich.png").opacity(), 255);
    kitchen.shoot("sandwich_tray");
    EXPECT_EQ(completedFood, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, SandwichRoad, ::testing::Values(kSmall, kWide),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return screenName(screen.param); });

class SandwichChild : public ::testing::TestWithParam<engine::Size> {};

// Whatever is let go short of its place goes back there, wrong places do nothing, and the recipe still ends.
TEST_P(SandwichChild, EverythingLetGoShortOfItsPlaceGoesBack) {
    SandwichKitchen kitchen(GetParam());
    if (!kitchen.unavailable().empty()) {
        GTEST_SKIP() << kitchen.unavailable();
    }
    Cooking_Alert& popup = kitchen.openSandwich();
    SandwichRecipe& making = recipe(popup);
    const engine::Point knifeHome = making.knifeSprite().position();
    const auto knifeOver = [&](Vegetable v) { return making.zone(v).position() - SandwichRecipe::kKnifeEdge; };

    // The knife over the tomato's place before the cucumber is cut: nothing is cut, and it goes home.
    drag(kitchen, popup, making.knifeSprite().box().centre(), knifeOver(Vegetable::Tomato));
    EXPECT_TRUE(popup.touchesOn());
    EXPECT_EQ(making.demonstrationKnife().opacity(), 0);
    kitchen.run(0.3s);
    EXPECT_EQ(making.knifeSprite().position(), knifeHome);
    EXPECT_EQ(making.step(), SandwichRecipe::kCutCucumber);
    ASSERT_NO_FATAL_FAILURE(cut(kitchen, popup, Vegetable::Cucumber));
    // Over the cucumber a second time it cuts nothing.
    drag(kitchen, popup, making.knifeSprite().box().centre(), knifeOver(Vegetable::Cucumber));
    EXPECT_TRUE(popup.touchesOn());
    kitchen.run(0.3s);
    EXPECT_EQ(making.knifeSprite().position(), knifeHome);
    EXPECT_EQ(kitchen.effects("peel_carrot.mp3"), 21);

    // Slices let go beside the bowl fly back to where they were cut, the hand shows the bowl, and they can be taken
    // again at once; the tomato's go back to the board's middle, not to where they waited by the tomato.
    struct Heap {
        Vegetable v;
        engine::Point home;
    };
    for (const Heap heap : {Heap{Vegetable::Cucumber, {604, 270}}, Heap{Vegetable::Tomato, {576, 220}}}) {
        if (heap.v == Vegetable::Tomato) {
            ASSERT_NO_FATAL_FAILURE(cut(kitchen, popup, Vegetable::Tomato));
        }
        const engine::Point from = making.slices(heap.v).box().centre();
        drag(kitchen, popup, from, from + engine::Point{0, 90});
        EXPECT_TRUE(kitchen.runUntil([&] { return making.slices(heap.v).position() == heap.home; }, 0.25s));
        EXPECT_EQ(popup.hand->opacity(), 255);
        EXPECT_TRUE(popup.hand->busy());
        ASSERT_NO_FATAL_FAILURE(slicesToBowl(kitchen, popup, heap.v));
    }

    // The jam bottle let go on the way goes home with its cap, and the hand shows the way again.
    const engine::Point bottleHome = making.bottle(Spread::Jam).position();
    drag(kitchen, popup, making.bottle(Spread::Jam).box().centre(), {300, 150});
    EXPECT_EQ(popup.hand->opacity(), 255);
    kitchen.run(0.3s);
    EXPECT_EQ(making.bottle(Spread::Jam).position(), bottleHome);
    EXPECT_EQ(making.step(), SandwichRecipe::kPourJam);
    ASSERT_NO_FATAL_FAILURE(pour(kitchen, popup, Spread::Jam));
    ASSERT_NO_FATAL_FAILURE(pour(kitchen, popup, Spread::Cheese));

    // A second pass over the jam too soon does not count; held there until it has settled, it counts on the next
    // move. The cheese waits for both jam passes to settle.
    ASSERT_TRUE(waitForInput(kitchen, popup));
    const engine::Point knifeRest = making.spreadingKnife().position();
    const auto over = [&](Spread spread) {
        return making.spreadTarget(spread).position() - SandwichRecipe::kSpreadKnifeBlade;
    };
    kitchen.press(popup, making.spreadingKnife().box().centre());
    kitchen.slideTo(popup, making.spreadingKnife().box().centre(), over(Spread::Jam));
    EXPECT_EQ(making.passes(Spread::Jam), 1);
    kitchen.slideTo(popup, over(Spread::Jam), over(Spread::Jam) + engine::Point{0, -150});
    kitchen.slideTo(popup, over(Spread::Jam) + engine::Point{0, -150}, over(Spread::Jam));
    EXPECT_EQ(making.passes(Spread::Jam), 1);
    kitchen.run(1.2s);
    EXPECT_EQ(making.passes(Spread::Jam), 1);
    kitchen.slideTo(popup, over(Spread::Jam), over(Spread::Jam) + engine::Point{2, 0});
    EXPECT_EQ(making.passes(Spread::Jam), 2);
    kitchen.slideTo(popup, over(Spread::Jam), over(Spread::Cheese));
    EXPECT_EQ(making.passes(Spread::Cheese), 0);
    // Let go between passes, the knife goes back to its place; taken again, it goes on from the passes made.
    kitchen.lift(popup, over(Spread::Cheese));
    kitchen.run(0.6s);
    EXPECT_EQ(making.spreadingKnife().position(), knifeRest);
    EXPECT_EQ(making.spreadingKnife().rotation(), 0);
    kitchen.run(1s);
    kitchen.press(popup, making.spreadingKnife().box().centre());
    kitchen.slideTo(popup, making.spreadingKnife().box().centre(), over(Spread::Cheese));
    EXPECT_EQ(making.passes(Spread::Jam), 2);
    EXPECT_EQ(making.passes(Spread::Cheese), 1);
    ASSERT_TRUE(holdUntil(
        kitchen, onScreen(popup, over(Spread::Cheese)), [&] { return making.step() == SandwichRecipe::kCucumberOn; },
        2s));
    kitchen.lift(popup, over(Spread::Cheese));

    // The cucumber taken from its bowl as soon as the bowl is there: the hint that was still to come stays away.
    ASSERT_TRUE(kitchen.runUntil([&] { return !making.bowl(Vegetable::Cucumber).inside->busy(); }, 3s));
    const engine::Point inBowl = making.bowl(Vegetable::Cucumber).inside->box().centre();
    kitchen.press(popup, inBowl);
    kitchen.slideTo(popup, inBowl, {300, 250});
    EXPECT_TRUE(making.single(Vegetable::Cucumber).visible());
    kitchen.run(0.5s);
    EXPECT_EQ(popup.hand->opacity(), 0);
    // Let go beside the bread, the slice is gone back to the bowl and the hint follows.
    kitchen.lift(popup, {300, 250});
    EXPECT_FALSE(making.single(Vegetable::Cucumber).visible());
    EXPECT_EQ(making.single(Vegetable::Cucumber).position(), (engine::Point{70, 295}));
    EXPECT_TRUE(kitchen.runUntil([&] { return popup.hand->opacity() == 255; }, 0.4s));
    ASSERT_NO_FATAL_FAILURE(toppingOn(kitchen, popup, *making.bowl(Vegetable::Cucumber).inside));
    ASSERT_NO_FATAL_FAILURE(toppingOn(kitchen, popup, *making.bowl(Vegetable::Tomato).inside));

    // The lettuce let go beside the bread lies small on its dish again, and no hint comes.
    ASSERT_TRUE(kitchen.runUntil([&] { return !making.lettuceLeaf().busy(); }, 2s));
    kitchen.run(1s);
    const engine::Point lettuceHome = making.lettuceLeaf().position();
    const float small = making.lettuceLeaf().scale();
    drag(kitchen, popup, making.lettuceLeaf().box().centre(), {300, 120});
    EXPECT_EQ(making.lettuceLeaf().position(), lettuceHome);
    EXPECT_EQ(making.lettuceLeaf().scale(), small);
    kitchen.run(1.5s);
    EXPECT_EQ(popup.hand->opacity(), 0);
    ASSERT_NO_FATAL_FAILURE(toppingOn(kitchen, popup, making.lettuceLeaf()));
    ASSERT_TRUE(kitchen.runUntil([&] { return kitchen.foodPopup() == nullptr; }, 3s));
    EXPECT_EQ(sandwich, 1);
    EXPECT_EQ(completedFood, 1);
}

// The knife slides off the board once the tomato is cut: a finger on it then does not bring it back.
TEST_P(SandwichChild, TheKnifeIsNotTakenBackOnceTheTomatoIsCut) {
    SandwichKitchen kitchen(GetParam());
    if (!kitchen.unavailable().empty()) {
        GTEST_SKIP() << kitchen.unavailable();
    }
    Cooking_Alert& popup = kitchen.openSandwich();
    SandwichRecipe& making = recipe(popup);
    ASSERT_NO_FATAL_FAILURE(cut(kitchen, popup, Vegetable::Cucumber));
    ASSERT_NO_FATAL_FAILURE(slicesToBowl(kitchen, popup, Vegetable::Cucumber));
    ASSERT_NO_FATAL_FAILURE(cut(kitchen, popup, Vegetable::Tomato));
    const engine::Point on = making.knifeSprite().box().centre();
    drag(kitchen, popup, on, {500, 300});
    kitchen.run(0.6s);
    EXPECT_LT(making.knifeSprite().x(), 0);
    // Gone is out of sight, on the widest screen too.
    EXPECT_LT(making.knifeSprite().worldBox().right(), 0);
    EXPECT_EQ(popup.dragging, Cooking_Alert::kLetGo);
    ASSERT_NO_FATAL_FAILURE(slicesToBowl(kitchen, popup, Vegetable::Tomato));
}

INSTANTIATE_TEST_SUITE_P(Screens, SandwichChild, ::testing::Values(kSmall, kWide, engine::Size{2400, 1080}),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return screenName(screen.param); });

// Closed at any step, the popup leaves no sandwich and the galley listens again; the next popup starts anew.
TEST(SandwichClosed, AtAnyStepLeavesNoSandwichAndTheNextStartsAnew) {
    SandwichKitchen kitchen(kSmall);
    if (!kitchen.unavailable().empty()) {
        GTEST_SKIP() << kitchen.unavailable();
    }
    using Steps = void (*)(DeskTest&, Cooking_Alert&);
    const std::vector<std::pair<int, Steps>> upTo = {
        {SandwichRecipe::kCutCucumber, [](DeskTest&, Cooking_Alert&) {}},
        {SandwichRecipe::kCutTomato,
         [](DeskTest& test, Cooking_Alert& popup) {
             cut(test, popup, Vegetable::Cucumber);
             slicesToBowl(test, popup, Vegetable::Cucumber);
         }},
        {SandwichRecipe::kPourJam,
         [](DeskTest& test, Cooking_Alert& popup) {
             for (Vegetable v : {Vegetable::Cucumber, Vegetable::Tomato}) {
                 cut(test, popup, v);
                 slicesToBowl(test, popup, v);
             }
         }},
        {SandwichRecipe::kCucumberOn,
         [](DeskTest& test, Cooking_Alert& popup) {
             for (Vegetable v : {Vegetable::Cucumber, Vegetable::Tomato}) {
                 cut(test, popup, v);
                 slicesToBowl(test, popup, v);
             }
             pour(test, popup, Spread::Jam);
             pour(test, popup, Spread::Cheese);
             spread(test, popup);
         }},
    };
    kitchen.startGalley(3);
    for (const auto& [step, play] : upTo) {
        SCOPED_TRACE("closed at step " + std::to_string(step));
        Cooking_Alert& popup = kitchen.openDish(Recipe::Sandwich);
        EXPECT_EQ(recipe(popup).step(), SandwichRecipe::kCutCucumber);
        ASSERT_NO_FATAL_FAILURE(play(kitchen, popup));
        ASSERT_EQ(recipe(popup).step(), step);
        ASSERT_TRUE(popup.touchesOn());
        kitchen.tapClose(popup);
        EXPECT_EQ(kitchen.foodPopup(), nullptr);
        kitchen.frame();
        EXPECT_TRUE(kitchen.touchInputOn());
        kitchen.run(8s);
        EXPECT_EQ(sandwich, 0);
        EXPECT_EQ(completedFood, 0);
        EXPECT_EQ(kitchen.onTray("sandwich.png").opacity(), 0);
    }
}

}  // namespace
}  // namespace airport::testing
