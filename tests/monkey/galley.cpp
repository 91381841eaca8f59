/*
 * Advances the catering level by one step per call, chosen afresh from what is on screen, so it
 * can take over from any state a child left. An open cooking popup comes first and goes to the
 * recipe it holds; otherwise the galley itself is read for a next button, an armed bell, an
 * ordered dish, then an ordered drink. No progress is remembered here between calls: it is read
 * back from the recipes, node tags and dish flags. Moves that can fail a test assertion are
 * followed by a check that turns the failure into an exception.
 */
#include "galley.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/widgets/menu.h"
#include "levels/catering/catering_state.h"
#include "levels/catering/cooking.h"
#include "levels/catering/cooking_alert.h"
#include "levels/catering/drink_moves.h"
#include "levels/catering/galley_orders.h"
#include "levels/catering/juice_moves.h"
#include "levels/catering/pasta_moves.h"
#include "levels/catering/sandwich_moves.h"
#include "shell/state.h"

namespace airport::monkey {

namespace {

using engine::Node;
using P = Playground;
using catering::Recipe;
namespace moves = testing::sandwich_moves;

constexpr engine::Seconds kLongestWait = 8s;

// A shared move that failed has said why; the finisher stops there.
void stopOnFailure(const char* move) {
    // A fatal GoogleTest assertion only returns from the function it sits in, so without this
    // check the caller would carry on after a failed move. The flag covers the whole current test,
    // so an earlier fatal failure also throws here.
    if (::testing::Test::HasFatalFailure()) {
        throw std::runtime_error(std::string("the galley's move ") + move + " failed");
    }
}

// The sandwich from the step it stands at.
void sandwichMove(P& p, Cooking_Alert& popup) {
    using Vegetable = SandwichRecipe::Vegetable;
    using Spread = SandwichRecipe::Spread;
    SandwichRecipe& making = moves::recipe(popup);
    switch (making.step()) {
    case SandwichRecipe::kCutCucumber:
        moves::cut(p, popup, Vegetable::Cucumber);
        break;
    case SandwichRecipe::kCucumberToBowl:
        moves::slicesToBowl(p, popup, Vegetable::Cucumber);
        break;
    case SandwichRecipe::kCutTomato:
        moves::cut(p, popup, Vegetable::Tomato);
        break;
    case SandwichRecipe::kTomatoToBowl:
        moves::slicesToBowl(p, popup, Vegetable::Tomato);
        break;
    case SandwichRecipe::kPourJam:
        moves::pour(p, popup, Spread::Jam);
        break;
    case SandwichRecipe::kPourCheese:
        moves::pour(p, popup, Spread::Cheese);
        break;
    case SandwichRecipe::kSpread:
        moves::spread(p, popup);
        break;
    case SandwichRecipe::kCucumberOn:
        // The topping is whatever the bowl holds, so the slices must already have been moved there
        // by the earlier bowl step.
        moves::toppingOn(p, popup, *making.bowl(Vegetable::Cucumber).inside);
        break;
    case SandwichRecipe::kTomatoOn:
        moves::toppingOn(p, popup, *making.bowl(Vegetable::Tomato).inside);
        break;
    case SandwichRecipe::kLettuceOn:
        moves::toppingOn(p, popup, making.lettuceLeaf());
        break;
    default:  // it stacks itself up and closes the popup
        p.run(0.5s);
        break;
    }
    // One check after the switch serves every step above.
    stopOnFailure("of the sandwich");
}

// The pasta: the next free pasta into the bowl until the done button shows, then the done button.
void pastaMove(P& p, Cooking_Alert& popup) {
    using namespace testing::pasta_moves;
    // The done button outranks more pasta: once it shows, nothing further is dropped in the bowl.
    if (popup.closeMenu->visible()) {
        p.tap(*popup.closeItem);
        p.runUntil([&] { return p.allOf<Cooking_Alert>().empty(); }, 1s);
        return;
    }
    // The count of portions already dropped picks the next pasta, wrapping round the list: with as
    // many dropped as the list is long, the remainder is 0 and the first is picked again.
    const int next = recipe(popup).portionsDropped();
    pickPasta(p, popup, kFreePastas.at(static_cast<std::size_t>(next) % kFreePastas.size()));
    // Checked before carrying, so a pick that failed is never followed by a drag.
    stopOnFailure("of the pasta");
    carryToBowl(p, popup);
}

// The juice: fruits into the jug until it is armed, then the switch, then the wait while it pours.
void juiceMove(P& p, Cooking_Alert& popup) {
    JuiceRecipe& juice = dynamic_cast<JuiceRecipe&>(popup.content());
    // Each call carries one fruit, the lowest-numbered one not yet used, and returns; the count is
    // read again on the next call.
    if (juice.fruitsIn() < JuiceRecipe::kArmed) {
        for (int number = 1; number <= JuiceRecipe::kFruits; ++number) {
            if (juice.fruit(number).tag() != JuiceRecipe::kUsed) {
                testing::carryFruitToJug(p, juice, number);
                return;
            }
        }
    } else if (juice.switchButton().tag() == JuiceRecipe::kSwitchAtRest) {
        p.tap(juice.switchButton());
        return;
    }
    // Reached once the switch has left its rest position, or when no unused fruit is left to
    // carry.
    p.runUntil([&] { return p.allOf<Cooking_Alert>().empty(); }, kLongestWait);
}

void recipeMove(P& p, Cooking_Alert& popup) {
    if (!popup.touchesOn()) {
        // The empty check must stay first: when the popup has closed, the short circuit keeps its
        // reference from being read.
        p.runUntil([&] { return p.allOf<Cooking_Alert>().empty() || popup.touchesOn(); }, kLongestWait);
        return;
    }
    switch (popup.recipe()) {
    case Recipe::Sandwich:
        sandwichMove(p, popup);
        break;
    case Recipe::Pasta:
        pastaMove(p, popup);
        break;
    case Recipe::Juice:
        juiceMove(p, popup);
        break;
    }
}

}  // namespace

void galleyMove(P& p) {
    if (auto popups = p.allOf<Cooking_Alert>(); !popups.empty()) {
        recipeMove(p, *popups.front());
        return;
    }
    auto* galley = p.level<Cooking>();
    if (!galley || !p.inputOn()) {
        // Either event ends the wait, since a popup takes priority on the next call even while the
        // scene's input is off.
        p.runUntil([&] { return p.inputOn() || !p.allOf<Cooking_Alert>().empty(); }, kLongestWait);
        return;
    }
    if (Node* next = p.shown("BT_Level_Next.png")) {
        p.tap(*next);
        p.run(1.5s);
        return;
    }
    if (completedFood == catering::kBellArmed) {
        p.tap(*p.shown("bell.png"));
        p.run(1s);
        return;
    }
    for (Recipe recipe : {Recipe::Sandwich, Recipe::Pasta, Recipe::Juice}) {
        Node* button = p.shown(testing::dishButtonOf(recipe));
        // Both conditions are needed: the tag says the dish was ordered, the flag that it has not
        // been made yet, so a finished dish is not opened again.
        if (button && button->tag() == Cooking::kOrdered && catering::dishFlag(recipe) == catering::kDishNotMade) {
            p.tap(*button);
            p.runUntil([&] { return !p.allOf<Cooking_Alert>().empty(); }, 1.5s);
            return;
        }
    }
    const auto zones = p.all("detectSpr_img.png");
    for (Cooking::Drink drink : {Cooking::Drink::Tea, Cooking::Drink::Coffee}) {
        // The drink's enum value is the index into the zones, which holds only when exactly two
        // are found; with any other number both drinks are skipped.
        const Node* zone = zones.size() == 2 ? zones[static_cast<std::size_t>(drink)] : nullptr;
        if (zone && zone->tag() == Cooking::kOrdered) {
            testing::pourDrink(p, drink);
            stopOnFailure("at the drinks machine");
            return;
        }
        if (zone && zone->tag() == Cooking::kCupUnderSpout) {
            // The child left the cup under the spout: the button alone pours.
            p.tap(*p.shown(testing::drinkButtonOf(drink)));
            p.runUntil([&] { return p.inputOn(); }, kLongestWait);
            return;
        }
    }
    // Nothing to act on yet, so time moves on half a second before the next look.
    p.run(0.5s);
}

}  // namespace airport::monkey
