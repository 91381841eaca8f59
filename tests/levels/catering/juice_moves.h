#pragma once
// The juice made by a child's hands in the galley's open juice popup: three fruits carried into the jug, the switch
// pressed, and the wait while the blender runs and the jug pours, until the popup closes with the juice.

#include <gtest/gtest.h>

#include "levels/catering/cooking_alert.h"
#include "levels/catering/juice.h"
#include "support/hands.h"

namespace airport::testing {

// The open food popup's juice recipe, or nothing.
inline JuiceRecipe* openJuice(Hands auto& test) {
    for (Cooking_Alert* popup : test.template allOf<Cooking_Alert>()) {
        if (auto* juice = dynamic_cast<JuiceRecipe*>(&popup->content())) {
            return juice;
        }
    }
    return nullptr;
}

// A fruit picked up, held while it hops, and carried to the jug's middle; true when it went in.
inline bool carryFruitToJug(Hands auto& test, JuiceRecipe& juice, int number, int finger = 0) {
    const int before = juice.fruitsIn();
    const engine::Point from = centreOf(juice.fruit(number));
    const engine::Point to = centreOf(juice.jugTop());
    test.game().input().press(finger, from);
    test.frame();
    test.run(0.25s);
    test.slide(from, to, 10, finger);
    test.game().input().lift(finger, to);
    test.frame();
    return juice.fruitsIn() > before;
}

inline void cookJuice(Hands auto& test) {
    JuiceRecipe* juice = openJuice(test);
    ASSERT_NE(juice, nullptr);
    const Cooking_Alert* popup = test.template allOf<Cooking_Alert>().front();
    for (int number = 1; number <= JuiceRecipe::kFruits && juice->fruitsIn() < JuiceRecipe::kSlots; ++number) {
        if (juice->fruit(number).tag() == JuiceRecipe::kUsed) {
            continue;
        }
        ASSERT_TRUE(test.runUntil([&] { return popup->touchesOn(); }, 2s));
        ASSERT_TRUE(carryFruitToJug(test, *juice, number)) << "fruit " << number;
    }
    ASSERT_EQ(juice->fruitsIn(), JuiceRecipe::kArmed);
    ASSERT_TRUE(test.runUntil([&] { return popup->touchesOn(); }, 2s));
    test.tap(juice->switchButton());
    ASSERT_EQ(juice->switchButton().tag(), JuiceRecipe::kSwitchOn);
    ASSERT_TRUE(test.runUntil([&] { return test.template allOf<Cooking_Alert>().empty(); }, 13s));
}

}  // namespace airport::testing
