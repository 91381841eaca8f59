/*
 * Keeps one order's progress in shared globals that the galley polls: startOrder clears them, and
 * the popup marks its dish before signalling that it has closed.
 */
#include "levels/catering/catering_state.h"

#include <utility>

namespace airport::catering {

namespace {

// Built on first call, so registration works even during static initialisation.
FoodPopupMaker& maker() {
    static FoodPopupMaker registered;
    return registered;
}

}  // namespace

void startOrder() {
    completedFood = 0;
    CookingTask = 0;
    sandwich = kDishNotMade;
    pasta = kDishNotMade;
    juice = kDishNotMade;
    juiceColor = static_cast<int>(JuiceColour::None);
}

int& dishFlag(Recipe recipe) {
    switch (recipe) {
    case Recipe::Sandwich:
        return sandwich;
    case Recipe::Pasta:
        return pasta;
    case Recipe::Juice:
        break;
    }
    // Juice and any value outside the enum end here, so a valid reference always returns.
    return juice;
}

void finishDish(Recipe recipe) {
    int& flag = dishFlag(recipe);
    // Without this, finishing pasta twice would take completedFood from 0 to 2 and arm the bell
    // with one item made.
    if (flag == kDishMade) {
        return;
    }
    flag = kDishMade;
    ++completedFood;
}

void foodPopupClosed() { CookingIndex = kFoodPopupClosed; }

void setFoodPopupMaker(FoodPopupMaker make) { maker() = std::move(make); }

bool hasFoodPopupMaker() { return static_cast<bool>(maker()); }

std::unique_ptr<engine::Node> makeFoodPopup(Recipe recipe) {
    if (!maker()) {
        return nullptr;
    }
    // Set before the maker runs, so the popup can read it while being built.
    CookingAlertIndex = static_cast<int>(recipe);
    return maker()(recipe);
}

}  // namespace airport::catering
