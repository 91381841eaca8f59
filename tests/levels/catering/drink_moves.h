#pragma once
// A hot drink made at the galley's drinks machine by a child's hands: the cup carried under the drink's spout, the
// drink's button pressed, and the wait while it pours and the cup comes back.

#include <gtest/gtest.h>

#include "levels/catering/cooking.h"
#include "support/hands.h"

namespace airport::testing {

// The picture of the drink's button on the machine.
inline const char* drinkButtonOf(Cooking::Drink drink) {
    return drink == Cooking::Drink::Tea ? "tea_btn.png" : "coffe_btn.png";
}

inline void pourDrink(Hands auto& test, Cooking::Drink drink) {
    const bool tea = drink == Cooking::Drink::Tea;
    // The cup shows the tea glass at home, and the glass of the drink once it stood under a spout.
    auto cups = showing(test, "cooking_tea-glass_back.png");
    if (cups.empty()) {
        cups = showing(test, "cooking_glass_back.png");
    }
    ASSERT_FALSE(cups.empty()) << "the cup";
    const auto zones = showing(test, "detectSpr_img.png");
    ASSERT_GE(zones.size(), 2u) << "the spouts' zones";
    engine::Node& zone = *zones.at(tea ? 0 : 1);
    test.drag(centreOf(*cups.front()), centreOf(zone), 10, 0);
    ASSERT_EQ(zone.tag(), Cooking::kCupUnderSpout);
    const auto button = showing(test, drinkButtonOf(drink));
    ASSERT_EQ(button.size(), 1u);
    test.tap(*button.front());
    Cooking* galley = test.template allOf<Cooking>().at(0);
    ASSERT_TRUE(test.runUntil([&] { return galley->touchInputOn(); }, 6s));
}

}  // namespace airport::testing
