#pragma once
// What the galley and its food popup share: the names of the catering values kept in shell/state.h, the steps of an
// order, and the one seam through which the galley opens the food popup of a recipe. The popup registers its maker
// here, so that the galley needs to know nothing of the recipes.

#include <functional>
#include <memory>

#include "engine/node.h"
#include "shell/state.h"

namespace airport::catering {

// The recipe of a food popup, as CookingAlertIndex holds it.
enum class Recipe { Sandwich = 1, Pasta = 2, Juice = 3 };

// CookingIndex: a food popup has just closed, or nothing is pending.
inline constexpr int kNothingPending = 0;
inline constexpr int kFoodPopupClosed = 20;

// completedFood past the items made: the bell armed, then rung and the order leaving.
inline constexpr int kBothItemsMade = 2;
inline constexpr int kBellArmed = 3;
inline constexpr int kOrderLeaving = 4;

// From this many orders served in a run, the galley offers the next level.
inline constexpr int kOrdersBeforeNextLevel = 3;

// Juice colours, as juiceColor holds them.
enum class JuiceColour { None = 0, Green = 1, Orange = 2, Yellow = 3 };

// A new order starts with nothing made; CookingAlertIndex, CookingIndex and callOnce keep their values.
void startOrder();

// The popup's side of the hand-shake: a finished dish, counted once, while the popup is still open.
void finishDish(Recipe recipe);
// The popup's side: every way out of it says so, dish or none.
void foodPopupClosed();
// The dish's flag: kDishMade once finished in this order.
inline constexpr int kDishNotMade = 0;
inline constexpr int kDishMade = 1;
int& dishFlag(Recipe recipe);

// The food popup: whoever builds it registers a maker; without one no dish can be opened.
using FoodPopupMaker = std::function<std::unique_ptr<engine::Node>(Recipe)>;
void setFoodPopupMaker(FoodPopupMaker make);
bool hasFoodPopupMaker();
// A popup for the recipe from the registered maker, after setting CookingAlertIndex; nothing when none is registered.
std::unique_ptr<engine::Node> makeFoodPopup(Recipe recipe);

}  // namespace airport::catering
