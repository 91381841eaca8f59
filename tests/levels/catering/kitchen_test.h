#pragma once
// The galley with its real food popup, played through the game's input on a real game drawn offscreen with the
// rendered art. A test picks the order by seeding the game's dice, waits for the attendant, and opens a dish.

#include <string>

#include "engine/widgets/menu.h"
#include "galley_orders.h"
#include "levels/catering/catering_state.h"
#include "levels/catering/cooking.h"
#include "levels/catering/cooking_alert.h"
#include "levels/desks/desk_test.h"

namespace airport::testing {

using catering::Recipe;

class Kitchen : public DeskTest {
public:
    explicit Kitchen(engine::Size visible) : DeskTest(visible) {
        catering::setFoodPopupMaker([](Recipe recipe) { return Cooking_Alert::create(recipe); });
        ScreenManager::buildWith("Cooking", &Cooking::scene);
    }
    ~Kitchen() override {
        ScreenManager::buildWith("Cooking", {});
        catering::setFoodPopupMaker({});
    }
    Kitchen(const Kitchen&) = delete;
    Kitchen& operator=(const Kitchen&) = delete;

    // The galley of this order, as the map starts it, once the attendant has brought the order.
    void startGalley(int order) {
        seedFor(order);
        startLevel(2);
        ASSERT_EQ(scene().name(), "Cooking");
        ASSERT_EQ(galley().orderNumber(), order);
        ASSERT_TRUE(runUntil([&] { return touchInputOn(); }, 6s));
    }
    Cooking& galley() { return dynamic_cast<Cooking&>(layer()); }
    engine::Node& dishButton(Recipe recipe) { return only(dishButtonOf(recipe)); }
    Cooking_Alert* foodPopup() {
        auto popups = allOf<Cooking_Alert>();
        return popups.empty() ? nullptr : popups.front();
    }
    // A tap on the dish button and the 0.7 s until its popup is up.
    Cooking_Alert& openDish(Recipe recipe) {
        tap(dishButton(recipe));
        EXPECT_TRUE(runUntil([&] { return foodPopup() != nullptr; }, 1s));
        return *foodPopup();
    }
    // The finished dish's picture on the tray.
    engine::Node& onTray(const std::string& picture) {
        for (const auto& child : only("plate.png").children()) {
            if (child->describe().starts_with(picture)) {
                return *child;
            }
        }
        ADD_FAILURE() << picture << " is not on the tray";
        return only("plate.png");
    }
    void tapClose(const Cooking_Alert& popup) { tap(centreOf(*popup.closeItem)); }
};

}  // namespace airport::testing
