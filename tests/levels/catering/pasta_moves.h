#pragma once
// The pasta played by a child's hands: pick a pasta in the list, carry its portion into the bowl, four times, and tap
// the done button. For any test that has the pasta's food popup open in the galley, whole orders included.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/widgets/button.h"
#include "engine/widgets/menu.h"
#include "engine/widgets/scroll_view.h"
#include "levels/catering/cooking_alert.h"
#include "levels/catering/pasta.h"
#include "shell/state.h"
#include "support/hands.h"

namespace airport::testing {

namespace pasta_moves {

// Four pastas that need no video.
inline constexpr std::array kFreePastas = {0, 2, 3, 5};

inline Cooking_Alert* openPopup(Hands auto& test) {
    auto popups = test.template allOf<Cooking_Alert>();
    return popups.empty() ? nullptr : popups.front();
}

inline PastaRecipe& recipe(Cooking_Alert& popup) { return dynamic_cast<PastaRecipe&>(popup.content()); }

// A point of the board, on the screen.
inline engine::Point onScreen(const Cooking_Alert& popup, engine::Point inBoard) {
    return popup.board->toWorld(inBoard);
}

// Pushes the list with a finger until the pasta's thumbnail shows whole, held still before it lifts so that the list
// does not glide on; false if it never did.
inline bool bringIntoView(Hands auto& test, PastaRecipe& pasta, int type) {
    const engine::ScrollView& list = pasta.typeList();
    const engine::Button& thumb = pasta.thumbnail(type);
    for (int push = 0; push < 8; ++push) {
        const engine::Rect window = list.worldBox();
        const engine::Rect seen = thumb.worldBox();
        if (seen.bottom() >= window.bottom() && seen.top() <= window.top()) {
            return true;
        }
        // The content follows the finger: a thumbnail below the window wants a push up, one above it a pull down.
        const float reach = window.size.height - 40;
        const bool up = seen.bottom() < window.bottom();
        const float by = up ? std::min(reach, window.bottom() - seen.bottom() + 12)
                            : -std::min(reach, seen.top() - window.top() + 12);
        const engine::Point from{window.centre().x, up ? window.bottom() + 20 : window.top() - 20};
        const engine::Point to{from.x, from.y + by};
        test.game().input().press(0, from);
        test.frame();
        test.slide(from, to, 12);
        test.run(0.2s);
        test.game().input().lift(0, to);
        test.frame();
        test.run(0.3s);
    }
    return false;
}

// A tap on the pasta in the list, scrolled to first when it is out of sight.
inline void pickPasta(Hands auto& test, Cooking_Alert& popup, int type) {
    PastaRecipe& pasta = recipe(popup);
    ASSERT_TRUE(bringIntoView(test, pasta, type)) << "pasta " << type + 1;
    test.tap(pasta.thumbnail(type));
}

// The portion carried from its place onto the bowl; it drops in on the way, while the finger is still down.
inline void carryToBowl(Hands auto& test, Cooking_Alert& popup) {
    PastaRecipe& pasta = recipe(popup);
    test.drag(centreOf(pasta.portionSprite()), centreOf(pasta.bowlSprite()), 10);
}

}  // namespace pasta_moves

// With the pasta's popup open in the galley: portions of four pastas into the bowl, then the done button; returns once
// the popup has closed with the dish.
inline void cookPasta(Hands auto& test) {
    using namespace pasta_moves;
    Cooking_Alert* popup = openPopup(test);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->recipe(), catering::Recipe::Pasta);
    for (std::size_t next = 0; !popup->closeMenu->visible(); ++next) {
        ASSERT_LT(next, 8u) << "the done button never came";
        ASSERT_TRUE(test.runUntil([&] { return popup->touchesOn(); }, 2s));
        pickPasta(test, *popup, kFreePastas.at(next % kFreePastas.size()));
        carryToBowl(test, *popup);
    }
    ASSERT_TRUE(test.runUntil([&] { return popup->touchesOn(); }, 2s));
    ASSERT_EQ(pasta, 1);
    test.tap(*popup->closeItem);
    ASSERT_TRUE(test.runUntil([&] { return openPopup(test) == nullptr; }, 1s));
}

}  // namespace airport::testing
