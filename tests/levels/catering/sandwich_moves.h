#pragma once
// The sandwich made by a child's hands in the galley's open sandwich popup: the cucumber and the tomato cut and their
// slices carried to their bowls, the jam and the cheese tipped onto the bread and spread twice each, the three
// toppings laid on, and the wait while the sandwich stacks itself up, until the popup closes with it. Each step is a
// function of its own, so that a test can look in between; cookSandwich plays them all.

#include <gtest/gtest.h>

#include <functional>

#include "levels/catering/cooking_alert.h"
#include "levels/catering/sandwich.h"
#include "support/hands.h"

namespace airport::testing {

namespace sandwich_moves {

using Vegetable = SandwichRecipe::Vegetable;
using Spread = SandwichRecipe::Spread;

inline Cooking_Alert* openPopup(Hands auto& test) {
    for (Cooking_Alert* popup : test.template allOf<Cooking_Alert>()) {
        if (dynamic_cast<SandwichRecipe*>(&popup->content())) {
            return popup;
        }
    }
    return nullptr;
}

inline SandwichRecipe& recipe(Cooking_Alert& popup) { return dynamic_cast<SandwichRecipe&>(popup.content()); }

// A point of the board, on the screen.
inline engine::Point onScreen(const Cooking_Alert& popup, engine::Point inBoard) {
    return popup.board->toWorld(inBoard);
}

// Waits, as a child would, until the board listens again; false if it never did.
inline bool waitForInput(Hands auto& test, const Cooking_Alert& popup, engine::Seconds limit = 8s) {
    return test.runUntil([&] { return popup.touchesOn(); }, limit);
}

// A finger comes down on `from`, slides to `to` in board points, and lifts there.
inline void drag(Hands auto& test, const Cooking_Alert& popup, engine::Point from, engine::Point to, int finger = 0) {
    test.drag(onScreen(popup, from), onScreen(popup, to), 12, finger);
}

// The knife, held by its handle, brought down so that its edge meets the vegetable; the cut then runs to its end.
inline void cut(Hands auto& test, Cooking_Alert& popup, Vegetable v) {
    SandwichRecipe& making = recipe(popup);
    ASSERT_TRUE(waitForInput(test, popup));
    const int before = making.step();
    drag(test, popup, making.knifeSprite().box().centre(), making.zone(v).position() - SandwichRecipe::kKnifeEdge);
    ASSERT_FALSE(popup.touchesOn()) << "the knife did not cut";
    ASSERT_TRUE(waitForInput(test, popup));
    ASSERT_EQ(making.step(), before + 1);
}

inline void slicesToBowl(Hands auto& test, Cooking_Alert& popup, Vegetable v) {
    SandwichRecipe& making = recipe(popup);
    ASSERT_TRUE(waitForInput(test, popup));
    ASSERT_TRUE(test.runUntil([&] { return !making.bowl(v).front->busy(); }, 1s));
    const int before = making.step();
    drag(test, popup, making.slices(v).box().centre(), making.bowl(v).front->box().centre());
    ASSERT_EQ(making.step(), before + 1) << "the slices did not reach the bowl";
    ASSERT_TRUE(waitForInput(test, popup));
}

inline void pour(Hands auto& test, Cooking_Alert& popup, Spread spread) {
    SandwichRecipe& making = recipe(popup);
    ASSERT_TRUE(waitForInput(test, popup));
    const int before = making.step();
    drag(test, popup, making.bottle(spread).box().centre(), making.spreadTarget(spread).position());
    ASSERT_FALSE(popup.touchesOn()) << "the bottle did not pour";
    ASSERT_TRUE(waitForInput(test, popup));
    ASSERT_EQ(making.step(), before + 1);
}

// The finger holds still on the screen, with the small moves of a real hand, until `done` holds.
inline bool holdUntil(Hands auto& test, engine::Point at, const std::function<bool()>& done, engine::Seconds limit,
                      int finger = 0) {
    return test.runUntil(
        [&] {
            test.game().input().drag(finger, at + engine::Point{static_cast<float>(test.game().frames() % 2), 0});
            return done();
        },
        limit);
}

// Four passes of the spreading knife, held all the while: twice over the jam, then twice over the cheese, each once
// the one before has settled. `jamSpread` runs between the two, the knife still in the hand.
inline void spread(Hands auto& test, Cooking_Alert& popup, const std::function<void()>& jamSpread = {}) {
    SandwichRecipe& making = recipe(popup);
    ASSERT_TRUE(waitForInput(test, popup));
    ASSERT_EQ(making.step(), SandwichRecipe::kSpread);
    const engine::Point grip = making.spreadingKnife().box().centre();
    test.game().input().press(0, onScreen(popup, grip));
    test.frame();
    engine::Point at = grip;
    for (Spread over : {Spread::Jam, Spread::Cheese}) {
        const engine::Point to = making.spreadTarget(over).position() - SandwichRecipe::kSpreadKnifeBlade;
        test.slide(onScreen(popup, at), onScreen(popup, to), 12);
        at = to;
        ASSERT_TRUE(holdUntil(
            test, onScreen(popup, at), [&] { return making.passes(over) == 2; }, 4s))
            << "passes " << making.passes(over);
        if (over == Spread::Jam && jamSpread) {
            jamSpread();
        }
    }
    test.game().input().lift(0, onScreen(popup, at));
    test.frame();
    ASSERT_EQ(making.step(), SandwichRecipe::kCucumberOn);
}

// A topping taken from where it waits and laid on the jam, once it has come in.
inline void toppingOn(Hands auto& test, Cooking_Alert& popup, engine::Sprite& from) {
    SandwichRecipe& making = recipe(popup);
    ASSERT_TRUE(test.runUntil([&] { return !from.busy(); }, 3s));
    const int before = making.step();
    drag(test, popup, from.box().centre(), making.spreadTarget(Spread::Jam).position());
    ASSERT_EQ(making.step(), before + 1) << "the topping did not land";
}

inline void toppings(Hands auto& test, Cooking_Alert& popup) {
    SandwichRecipe& making = recipe(popup);
    toppingOn(test, popup, *making.bowl(Vegetable::Cucumber).inside);
    toppingOn(test, popup, *making.bowl(Vegetable::Tomato).inside);
    toppingOn(test, popup, making.lettuceLeaf());
}

}  // namespace sandwich_moves

// With the galley's sandwich popup open, makes the sandwich by touches alone and returns once the popup has closed.
inline void cookSandwich(Hands auto& test) {
    using namespace sandwich_moves;
    Cooking_Alert* popup = openPopup(test);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(recipe(*popup).step(), SandwichRecipe::kCutCucumber);
    ASSERT_NO_FATAL_FAILURE(cut(test, *popup, Vegetable::Cucumber));
    ASSERT_NO_FATAL_FAILURE(slicesToBowl(test, *popup, Vegetable::Cucumber));
    ASSERT_NO_FATAL_FAILURE(cut(test, *popup, Vegetable::Tomato));
    ASSERT_NO_FATAL_FAILURE(slicesToBowl(test, *popup, Vegetable::Tomato));
    ASSERT_NO_FATAL_FAILURE(pour(test, *popup, Spread::Jam));
    ASSERT_NO_FATAL_FAILURE(pour(test, *popup, Spread::Cheese));
    ASSERT_NO_FATAL_FAILURE(spread(test, *popup));
    ASSERT_NO_FATAL_FAILURE(toppings(test, *popup));
    ASSERT_TRUE(test.runUntil([&] { return openPopup(test) == nullptr; }, 3s));
}

}  // namespace airport::testing
