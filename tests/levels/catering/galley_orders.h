#pragma once
// What the galley's tests share of its orders: the two items each order's card asks for, the dish button of each
// recipe, the dice seeded so that the next galley draws a chosen order, and the two screens the galley is played at.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/geometry.h"
#include "engine/random.h"
#include "levels/catering/catering_state.h"

namespace airport::testing {

enum class Item { Sandwich, Pasta, Juice, Tea, Coffee };

// The two items of each order, as its card shows them.
inline constexpr std::array<std::array<Item, 2>, 6> kOrderItems = {{
    {Item::Pasta, Item::Sandwich},
    {Item::Coffee, Item::Sandwich},
    {Item::Tea, Item::Sandwich},
    {Item::Juice, Item::Sandwich},
    {Item::Pasta, Item::Coffee},
    {Item::Juice, Item::Pasta},
}};

// The two items of an order, numbered from 1 as the galley numbers them.
inline const std::array<Item, 2>& itemsOf(int order) { return kOrderItems.at(static_cast<std::size_t>(order - 1)); }

// The recipe of a dish; a hot drink has none, and is made at the machine.
inline catering::Recipe recipeOf(Item dish) {
    return dish == Item::Sandwich ? catering::Recipe::Sandwich
           : dish == Item::Pasta  ? catering::Recipe::Pasta
                                  : catering::Recipe::Juice;
}

// The picture of the dish button that opens the recipe's food popup.
inline std::string dishButtonOf(catering::Recipe recipe) {
    return recipe == catering::Recipe::Sandwich ? "sandwich_btn.png"
           : recipe == catering::Recipe::Pasta  ? "pasta_btn.png"
                                                : "juice_btn.png";
}

// Seeds the dice with the first seed whose first draw makes this order, so that the next galley draws it.
inline void seedFor(int order) {
    for (std::uint32_t seed = 1;; ++seed) {
        engine::seedRandom(seed);
        if (static_cast<int>(engine::random() % kOrderItems.size()) + 1 == order) {
            engine::seedRandom(seed);
            return;
        }
    }
}

inline constexpr engine::Size kSmall{1024, 768};
inline constexpr engine::Size kWide{1920, 1080};

inline std::string screenName(const engine::Size& screen) {
    return std::to_string(static_cast<int>(screen.width)) + "x" + std::to_string(static_cast<int>(screen.height));
}

}  // namespace airport::testing
