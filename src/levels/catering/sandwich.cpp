// The sandwich's kitchen board as it is laid out, and the child's hands on the knife, the slices, the bottles, the
// spreading knife and the toppings. What the board does by itself in between is in sandwich_steps.cpp.
#include "levels/catering/sandwich.h"

#include "engine/game.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite.h"
#include "levels/catering/sandwich_layout.h"
#include "shell/state.h"

namespace airport {

using namespace engine;
using namespace sandwich_board;

// --- Building ---

// Sprites of equal z-order draw in the order they are added, so the order here is the board's depth.
void SandwichRecipe::build(Sprite& board) {
    // The pick-up tests in touchBegan compare against this step, so a freshly built board must set
    // it back to the first cut, whatever step it held before.
    CookingTask = kCutCucumber;
    board.add<Sprite>("sandwich_pantry.png", Place{.at = kPantryAt});
    choppingBoard = &board.add<Sprite>("chopping_board.png", Place{.at = kChoppingBoardAt, .tag = 0});
    addVegetables(board);
    addKnives(board);
    addSpreads(board);
    addToppings(board);

    // The cucumber is added at its row's wholeStart and slides in from there, while the tomato is
    // left waiting at its own start.
    whole(Vegetable::Cucumber).run(moveTo(0.3s, kVegetables[0].wholeAt));
    startDemonstration(false);
}

void SandwichRecipe::addVegetables(Sprite& board) {
    for (Vegetable v : {Vegetable::Cucumber, Vegetable::Tomato}) {
        const VegetableRow& row = rowOf(v);
        Cut& parts = cut(v);
        // The frame number has to agree with the picture loaded on the next line, which is also
        // frame 1.
        parts.frame = 1;
        parts.whole = &board.add<Sprite>(frameOf(row.wholeStem, 1),
                                         Place{.at = row.wholeStart, .scale = kVegetableScale, .tag = 0});
        parts.heap = &board.add<Sprite>(frameOf(row.heapStem, 1),
                                        Place{.at = row.heapStart, .scale = kVegetableScale, .tag = 0, .hidden = true});
        if (v == Vegetable::Cucumber) {
            // There is one probe for both vegetables, added here in the cucumber's turn. It stays
            // hidden and serves through its box alone; its tag names the vegetable that may be
            // cut, and carryKnife starts a cut only if that tag equals the row's ready value.
            knifeProbe = &board.add<Sprite>("detectDiff.png",
                                            Place{.at = kProbeStart, .tag = kCucumberReady, .hidden = true});
        }
        // A hidden hit area that is reused as the recipe goes on. At first the knife must reach it
        // to cut; then it travels with the slices to the bowl. Later the tomato's zone marks the
        // pouring spot and the cucumber's zone becomes the blade of the spreading knife, so moving
        // or removing one affects those later steps too.
        parts.zone = &board.add<Sprite>("detectDiff.png", Place{.at = row.zoneAt, .z = kZoneZOrder, .hidden = true});
        // Back, contents and front are added in this order so that the slices appear to lie inside
        // the bowl.
        parts.bowl.back = &board.add<Sprite>(row.bowlBack, Place{.at = kBowlAway});
        parts.bowl.inside = &board.add<Sprite>(row.inBowl, Place{.at = row.inBowlStart, .hidden = true});
        parts.bowl.front = &board.add<Sprite>(row.bowlFront, Place{.at = kBowlAway});
    }
}

void SandwichRecipe::addKnives(Sprite& board) {
    // The demonstration knife shares the real knife's home and is added first, so the real one
    // covers it where they overlap.
    demoKnife = &board.add<Sprite>("knife.png",
                                   Place{.at = kKnifeHome, .anchor = Point{0, 0}, .opacity = kDemonstrationOpacity});
    knife = &board.add<Sprite>("knife.png", Place{.at = kKnifeHome, .anchor = Point{0, 0}, .tag = 0});
    for (Vegetable v : {Vegetable::Cucumber, Vegetable::Tomato}) {
        // The seeds are children of the knife, not of the board, so they follow it wherever it is
        // carried.
        cut(v).seeds = &knife->add<ParticleSystem>(rowOf(v).seeds, Place{.at = kSeedsOnKnife, .hidden = true});
    }
}

void SandwichRecipe::addSpreads(Sprite& board) {
    // The cheese's slice lies behind the jam's, as the bottles do the other way round.
    for (Spread spread : {Spread::Cheese, Spread::Jam}) {
        spreading(spread).bread = &board.add<Sprite>("cooking_bread.png",
                                                     Place{.at = rowOf(spread).breadStart, .tag = 0});
    }
    for (Spread spread : {Spread::Jam, Spread::Cheese}) {
        spreading(spread).bottle = &board.add<Sprite>(rowOf(spread).bottle, Place{.at = kBottleAway, .tag = 0});
    }
    // One cap serves both bottles: pickUpBottle and carryBottle take it along with whichever
    // bottle is held.
    bottleCap = &board.add<Sprite>("cooking_bottle_top.png", Place{.at = kCapAway, .tag = 0});
    for (Spread spread : {Spread::Jam, Spread::Cheese}) {
        const SpreadRow& row = rowOf(spread);
        Spreading& parts = spreading(spread);
        // This must start equal to the tag of onBread below, which passes() reads. spreadWithKnife
        // allows a new pass only while the two numbers match, so unequal starting values would
        // block the first one.
        parts.settled = 0;
        parts.onBread = &board.add<Sprite>(spreadPicture(row, 1), Place{.at = row.spreadAt, .tag = 0, .opacity = 0});
        // The target is made invisible by its opacity and is there for its box. The spreading
        // knife is tested against it, and the jam's target is also where both vegetable toppings
        // and the lettuce land.
        parts.target = &board.add<Sprite>(spreadPicture(row, 1),
                                          Place{.at = row.spreadAt, .scale = kTargetScale, .opacity = 0});
    }
    // The anchor lies at the grip, so setting the position to the touch point puts the grip under
    // the finger; the blade is then found by an offset from there.
    spreadKnife = &board.add<Sprite>("cooking_knife_plain.png",
                                     Place{.at = kSpreadKnifeAway, .anchor = kSpreadKnifeGrip, .tag = 0});
}

void SandwichRecipe::addToppings(Sprite& board) {
    for (Vegetable v : {Vegetable::Cucumber, Vegetable::Tomato}) {
        // This is the slice the finger carries, hidden until pickUpTopping shows it. The one that
        // lies on the finished bread is a separate sprite, onSandwich.
        cut(v).single = &board.add<Sprite>(
            rowOf(v).single, Place{.at = kToppingHome, .scale = kToppingScale, .z = kToppingZOrder, .hidden = true});
    }
    for (Vegetable v : {Vegetable::Cucumber, Vegetable::Tomato}) {
        cut(v).onSandwich = &board.add<Sprite>(rowOf(v).onSandwich, Place{.at = rowOf(v).onBread, .hidden = true});
    }
    lettuceDish = &board.add<Sprite>("fruit_dish.png", Place{.at = kLettuceDishAway, .scale = kLettuceDishScale});
    lettuce = &board.add<Sprite>("cooking_lettuce.png", Place{.at = kLettuceAway, .scale = kLettuceSmall});
}

// --- The child's finger ---

int SandwichRecipe::step() const { return CookingTask; }

// The count of passes is kept in the tag of the spread's picture, not in a field of its own, so
// that tag must not be used for anything else.
int SandwichRecipe::passes(Spread spread) const { return spreads[index(spread)].onBread->tag(); }

// Each test stands on its own; where two match, the later one holds the finger.
void SandwichRecipe::touchBegan(Point inBoard) {
    // The knife is on the board until the tomato is cut; it then slides away and is not picked up again.
    if (knife->box().contains(inBoard) && step() < kTomatoToBowl) {
        // The order test relies on the steps being numbered in the order they are played.
        pickUpKnife();
    }
    for (Vegetable v : {Vegetable::Cucumber, Vegetable::Tomato}) {
        if (slices(v).box().contains(inBoard) && step() == rowOf(v).slicesStep) {
            // The heap's box exists even while the heap is hidden, so it is the step that keeps
            // slices from being picked up too early.
            pickUpSlices(v);
        }
    }
    for (Spread spread : {Spread::Jam, Spread::Cheese}) {
        if (bottle(spread).box().contains(inBoard) && step() == rowOf(spread).pourStep) {
            pickUpBottle(spread);
        }
    }
    if (spreadKnife->box().contains(inBoard) && step() == kSpread) {
        pickUpSpreadingKnife();
    }
    for (Vegetable v : {Vegetable::Cucumber, Vegetable::Tomato}) {
        if (bowl(v).inside->box().contains(inBoard) && step() == rowOf(v).toppingStep) {
            // The finger touches the contents of the bowl, but what it then carries is the single
            // slice.
            pickUpTopping(v);
        }
    }
    if (lettuce->box().contains(inBoard) && step() == kLettuceOn) {
        pickUpLettuce();
    }
}

void SandwichRecipe::touchMoved(Point inBoard) {
    // What was picked up decides here, not the step or what lies under the finger, so a fast
    // finger that slips off the sprite still carries it.
    switch (popup.dragging) {
    case kKnife:
        carryKnife(inBoard);
        break;
    case kCucumberSlices:
        carrySlices(Vegetable::Cucumber, inBoard);
        break;
    case kTomatoSlices:
        carrySlices(Vegetable::Tomato, inBoard);
        break;
    case kJamBottle:
        carryBottle(Spread::Jam, inBoard);
        break;
    case kCheeseBottle:
        carryBottle(Spread::Cheese, inBoard);
        break;
    case kSpreadingKnife:
        spreadWithKnife(inBoard);
        break;
    case kCucumber:
        carryTopping(Vegetable::Cucumber, inBoard);
        break;
    case kTomato:
        carryTopping(Vegetable::Tomato, inBoard);
        break;
    case kLettuce:
        carryLettuce(inBoard);
        break;
    default:
        break;
    }
}

void SandwichRecipe::touchEnded() { letGo(popup.dragging); }

void SandwichRecipe::pickUpKnife() {
    popup.dragging = kKnife;
    // A slide home begun by letGo may still be running, and would go on pulling the knife away
    // from the finger.
    knife->stopActions();
    demoKnife->stopActions();
    demoKnife->setOpacity(0);
}

void SandwichRecipe::pickUpSlices(Vegetable v) {
    popup.dragging = rowOf(v).held;
    slices(v).stopActions();
    slices(v).setZOrder(kCarriedZOrder);
    bowlHint();
}

void SandwichRecipe::pickUpBottle(Spread spread) {
    popup.dragging = rowOf(spread).held;
    bottle(spread).stopActions();
    // The cap has its own slide home, separate from the bottle's, so both have to be stopped.
    bottleCap->stopActions();
    bottle(spread).setZOrder(kCarriedZOrder);
    bottleCap->setZOrder(kCarriedZOrder);
    hideHand();
    // The tomato's zone has done its work; it now marks where the bottle pours.
    cut(Vegetable::Tomato).zone->setPosition(rowOf(spread).pourAt);
}

void SandwichRecipe::pickUpSpreadingKnife() {
    popup.dragging = kSpreadingKnife;
    spreadKnife->stopActions();
    spreadKnife->setRotation(kSpreadKnifeHeld);
    spreadKnife->setZOrder(kCarriedZOrder);
    hideHand();
}

void SandwichRecipe::pickUpTopping(Vegetable v) {
    popup.dragging = rowOf(v).toppingHeld;
    // The slice shows at kToppingHome first and joins the finger with the next move.
    cut(v).single->show();
    cut(v).single->setZOrder(kToppingZOrder);
    hideHand();
}

void SandwichRecipe::pickUpLettuce() {
    popup.dragging = kLettuce;
    lettuce->stopActions();
    lettuce->setScale(1);
    lettuce->setZOrder(kToppingZOrder);
    hideHand();
}

// The knife's edge, not its handle under the finger, is what cuts.
void SandwichRecipe::carryKnife(Point to) {
    knife->setPosition(to);
    knifeProbe->setPosition(to + kKnifeEdge);
    for (Vegetable v : {Vegetable::Cucumber, Vegetable::Tomato}) {
        if (knifeProbe->box().intersects(cut(v).zone->box()) && knifeProbe->tag() == rowOf(v).ready) {
            startCut(v);
            return;
        }
    }
}

void SandwichRecipe::carrySlices(Vegetable v, Point to) {
    Cut& parts = cut(v);
    parts.heap->setPosition(to);
    // The zone goes along because its box, not that of the heap's picture, is tested against the
    // front of the bowl.
    parts.zone->setPosition(to);
    if (parts.zone->box().intersects(parts.bowl.front->box())) {
        slicesIntoBowl(v);
    }
}

void SandwichRecipe::carryBottle(Spread spread, Point to) {
    bottle(spread).setPosition(to);
    bottleCap->setPosition(to + kCapOnBottle);
    if (bottle(spread).box().intersects(cut(Vegetable::Tomato).zone->box())) {
        pour(spread);
    }
}

// At most one pass for each move, and each only once the one before has settled.
void SandwichRecipe::spreadWithKnife(Point to) {
    Sprite& blade = *cut(Vegetable::Cucumber).zone;
    spreadKnife->setPosition(to);
    blade.setPosition(to + kSpreadKnifeBlade);
    const Spreading& jam = spreading(Spread::Jam);
    const Spreading& cheese = spreading(Spread::Cheese);
    // The tag gives the passes counted so far and settled those that have finished. With one jam
    // pass counted and settled still 0, a move does nothing; once settled is 1, the next touch of
    // the target starts pass 2, provided kPassesEach allows it. The cheese's turn comes when all
    // the jam passes have settled.
    if (blade.box().intersects(jam.target->box()) && passes(Spread::Jam) < kPassesEach &&
        jam.settled == passes(Spread::Jam)) {
        passOfJam(passes(Spread::Jam) + 1);
    } else if (blade.box().intersects(cheese.target->box()) && jam.settled == kPassesEach &&
               passes(Spread::Cheese) < kPassesEach && cheese.settled == passes(Spread::Cheese)) {
        passOfCheese(passes(Spread::Cheese) + 1);
    }
}

void SandwichRecipe::carryTopping(Vegetable v, Point to) {
    cut(v).single->setPosition(to);
    // Both vegetables go onto the jam's slice, so its target is tested whichever one is held.
    if (cut(v).single->box().intersects(spreading(Spread::Jam).target->box())) {
        toppingOn(v);
    }
}

void SandwichRecipe::carryLettuce(Point to) {
    lettuce->setPosition(to);
    if (lettuce->box().intersects(spreading(Spread::Jam).target->box())) {
        lettuceOn();
    }
}

// What was let go before it reached its place goes back there.
void SandwichRecipe::letGo(int held) {
    switch (held) {
    case kKnife:
        knife->setRotation(0);
        knife->run(moveTo(0.2s, kKnifeHome));
        break;
    case kCucumberSlices:
    case kTomatoSlices: {
        const Vegetable v = held == kCucumberSlices ? Vegetable::Cucumber : Vegetable::Tomato;
        // The zone is left where the finger let go; carrySlices moves it to the finger again
        // before its next test.
        slices(v).run(moveTo(0.2s, rowOf(v).heapHome));
        bowlHint();
        break;
    }
    case kJamBottle:
    case kCheeseBottle: {
        const Spread spread = held == kJamBottle ? Spread::Jam : Spread::Cheese;
        bottle(spread).run(moveTo(0.2s, kBottleHome));
        bottleCap->run(moveTo(0.2s, kCapHome));
        if (spread == Spread::Jam) {
            jam_indication();
        } else {
            cheeze_indication();
        }
        break;
    }
    case kSpreadingKnife:
        // Only the knife goes back. The tags and settled counts stay as they are, so the passes
        // already made are kept and spreading goes on from there.
        spreadKnife->setRotation(0);
        spreadKnife->run(moveTo(0.5s, kSpreadKnifeHome));
        break;
    case kCucumber:
    case kTomato: {
        Sprite& single = *cut(held == kCucumber ? Vegetable::Cucumber : Vegetable::Tomato).single;
        // The slice jumps home out of sight instead of sliding, so that the next pick-up shows it
        // at its home and not where it was dropped.
        single.setPosition(kToppingHome);
        single.hide();
        hintLater(0.3s);
        break;
    }
    case kLettuce:
        // Undoes the full size given by pickUpLettuce, so that the leaf fits its dish again.
        lettuce->setScale(kLettuceSmall);
        lettuce->setPosition(kLettuceHome);
        break;
    default:
        break;
    }
}

}  // namespace airport
