// What the sandwich's board does by itself: the knife's demonstration and its cuts, the bowls that come and go, the
// bottles that tip and pour, the passes of the spreading knife, the toppings, and the sandwich that stacks itself up.
// Every timer is the popup's, so that closing it stops whatever is still to come.
#include "engine/game.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite.h"
#include "levels/catering/catering_state.h"
#include "levels/catering/sandwich.h"
#include "levels/catering/sandwich_layout.h"
#include "shell/state.h"

namespace airport {

using namespace engine;
using namespace sandwich_board;
using namespace std::chrono_literals;

namespace {

// The knife chops: it rocks on its handle, forward and back.
Action rocking() { return forever(sequence(rotateTo(0.3s, kKnifeRock), rotateTo(0.3s, -kKnifeRock))); }

// The emitter becomes a child of the given node, so flecks put on the knife travel with it. No
// pointer is kept, because the emitter removes itself once it has run out.
void burst(Node& on, const char* file, Point at) {
    on.add<ParticleSystem>(file, Place{.at = at}).setRemoveWhenDone(true);
}

}  // namespace

// --- The knife ---

void SandwichRecipe::startDemonstration(bool tomato) {
    const auto& path = tomato ? kDemonstrationTomato : kDemonstrationCucumber;
    // A second call must first end the endless loops of the one before, or two paths and two
    // rocking motions would pull at the same sprite.
    demoKnife->stopActions();
    demoKnife->setOpacity(kDemonstrationOpacity);
    demoKnife->setPosition(kKnifeHome);
    // One round takes 2.1 s: a second to each of the two points and a 0.1 s jump home. The rocking
    // runs beside it as an action of its own.
    demoKnife->run(forever(sequence(moveTo(1s, path[0]), moveTo(1s, path[1]), moveTo(0.1s, kKnifeHome))));
    demoKnife->run(rocking());
}

void SandwichRecipe::demoknifeMove() { startDemonstration(true); }

// Starts a cut that then runs by itself: touches stay off and the knife is out of the child's hand
// until endCut gives control back. The probe's tag changes at once to mark the cut as begun.
void SandwichRecipe::startCut(Vegetable v) {
    const VegetableRow& row = rowOf(v);
    Cut& parts = cut(v);
    popup.onFeedBackSound();
    knifeProbe->setTag(row.cutting);
    popup.TouchStatus(false);
    popup.dragging = kDropped;
    parts.heap->show();
    knife->stopActions();
    knife->setPosition(row.knifeFrom);
    knife->run(rocking());
    // The knife's way lasts as long as all the frames together, so it arrives with the last slice:
    // 21 frames of 0.25 s make 5.25 s for the cucumber, 16 make 4 s for the tomato.
    knife->run(moveTo(kFrameEvery * static_cast<float>(row.frames), row.knifeTo));
    parts.seeds->show();
    popup.every(row.cutKey, kFrameEvery, [this, v] { changeFrame(v); });
}

// One chop: the vegetable is a slice shorter and the heap a slice higher.
void SandwichRecipe::changeFrame(Vegetable v) {
    const VegetableRow& row = rowOf(v);
    Cut& parts = cut(v);
    audio().playEffect("peel_carrot.mp3");
    parts.whole->setPicture(frameOf(row.wholeStem, parts.frame));
    parts.heap->setPicture(frameOf(row.heapStem, parts.frame));
    ++parts.frame;
    // The frame is counted up after it is shown, so the last one is still drawn: on the cucumber's
    // 21st tick picture 21 is set, the count becomes 22 and the cut ends.
    if (parts.frame > row.frames) {
        endCut(v);
    }
}

void SandwichRecipe::endCut(Vegetable v) {
    const VegetableRow& row = rowOf(v);
    Cut& parts = cut(v);
    // The timer repeats until it is cancelled. Left running, it would go on asking for pictures
    // beyond the row's last frame.
    popup.cancel(row.cutKey);
    popup.TouchStatus(true);
    // Rocking has no end of its own and can stop at any angle up to 30 degrees either way, so the
    // rotation is set back by hand.
    knife->stopActions();
    knife->setRotation(0);
    knife->setPosition(kKnifeHome);
    CookingTask = row.slicesStep;
    parts.whole->hide();
    parts.heap->setPicture(frameOf(row.heapStem, row.frames));
    parts.seeds->hide();
    if (v == Vegetable::Tomato) {
        knife->run(moveTo(0.5s, kKnifeGone));
    }
    // The contents are a sprite apart from the bowl's back and front and lie 16 lower, y 376
    // against 392. All three take the same time, so that the bowl arrives in one piece.
    parts.bowl.back->run(moveTo(0.5s, kBowlOnBoard));
    parts.bowl.front->run(moveTo(0.5s, kBowlOnBoard));
    parts.bowl.inside->run(moveTo(0.5s, kInBowlOnBoard));

    Sprite& hand = *popup.hand;
    hand.stopActions();
    hand.setOpacity(255);
    // This is the start of the first stroke alone; the loop then swings between the nudge and the
    // heap. For the tomato the hand sweeps in once from the left edge, while the cucumber's start
    // is already the heap point.
    hand.setPosition(row.handFrom);
    hand.run(forever(sequence(moveTo(0.5s, kHandNudge), moveTo(0.5s, kHandAtHeap))));
}

// --- The bowls ---

void SandwichRecipe::slicesIntoBowl(Vegetable v) {
    const VegetableRow& row = rowOf(v);
    Cut& parts = cut(v);
    popup.TouchStatus(false);
    audio().playEffect("item_placed.mp3");
    parts.heap->hide();
    parts.bowl.inside->show();
    popup.dragging = kDropped;
    CookingTask = row.nextStep;
    hideHand();
    parts.bowl.back->run(after(0.5s, moveTo(0.5s, kBowlGone)));
    parts.bowl.front->run(after(0.5s, moveTo(0.5s, kBowlGone)));
    parts.bowl.inside->run(after(0.5s, moveTo(0.5s, kInBowlGone)));
    if (v == Vegetable::Cucumber) {
        bringTomato();
    } else {
        bringBread();
    }
}

void SandwichRecipe::bringTomato() {
    // The tag still says that the cucumber is being cut; without this the knife's probe would not
    // be ready for the tomato.
    knifeProbe->setTag(kTomatoReady);
    whole(Vegetable::Tomato).run(after(1.2s, moveTo(0.5s, rowOf(Vegetable::Tomato).wholeAt)));
    // Touches come back when the heap arrives, 1.7 s after the call, which is also when the whole
    // tomato gets there.
    slices(Vegetable::Tomato).run(sequence(wait(1.2s), moveTo(0.5s, kTomatoHeapAt), [this] {
        popup.TouchStatus(true);
    }));
    popup.once("demoknifeMove", 1.6s, [this] { demoknifeMove(); });
}

void SandwichRecipe::bringBread() {
    for (Spread spread : {Spread::Cheese, Spread::Jam}) {
        bread(spread).run(after(1.2s, moveTo(0.5s, rowOf(spread).breadAt)));
    }
    bottle(Spread::Jam).run(after(1.8s, moveTo(0.5s, kBottleHome)));
    // The cap is a sprite of its own and has to keep time with the bottle: both leave at 1.8 s and
    // arrive at 2.3 s, the cap 48 higher. Touches and the hint start at that moment too.
    bottleCap->run(sequence(wait(1.8s), moveTo(0.5s, kCapHome), [this] { popup.TouchStatus(true); }));
    popup.once("jam_indication", 2.3s, [this] { jam_indication(); });
}

void SandwichRecipe::bringBowlToSandwich(Vegetable v, Seconds delay) {
    const Bowl& parts = bowl(v);
    const std::array<Sprite*, 3> layers = {parts.back, parts.inside, parts.front};
    for (std::size_t k = 0; k < layers.size(); ++k) {
        // Order and size change before the delay, while the bowl still stands at x 1500 where
        // slicesIntoBowl sent it. The contents must stay between back and front, hence 5, 6 and 7.
        layers[k]->setZOrder(kBowlBySandwichZOrders[k]);
        layers[k]->setScale(kBowlBySandwichScale);
    }
    parts.back->run(after(delay, moveTo(0.5s, kBowlBySandwich)));
    parts.front->run(after(delay, moveTo(0.5s, kBowlBySandwich)));
    parts.inside->run(after(delay, moveTo(0.5s, kInBowlBySandwich)));
}

// --- The bottles ---

void SandwichRecipe::pour(Spread spread) {
    const SpreadRow& row = rowOf(spread);
    Sprite& poured = bottle(spread);
    popup.onFeedBackSound();
    popup.TouchStatus(false);
    popup.dragging = kDropped;
    // The bottle hops to the bread by 0.2 s, rises until 1.2 s and is fully tipped at 0.7 s, so it
    // is in place when the drops begin. It stands upright again at 3.2 s.
    poured.run(together(sequence(jumpTo(0.2s, row.jumpTo, 50, 1), moveTo(1s, row.tiltedAt)),
                        after(0.2s, rotateTo(0.5s, kBottleTipped)), after(3s, rotateTo(0.2s, 0))));
    // The cap flies up and then across to the bottle's home x, so that it can later come straight
    // down onto the bottle.
    bottleCap->run(sequence(moveTo(0.2s, {row.jumpTo.x, kCapFlightY}), moveTo(0.2s, {kCapHome.x, kCapFlightY})));
    popup.once(row.startKey, 1.2s, [this, spread] { startPlist(spread); });
    spreadOnBread(spread).run(after(1.5s, fadeTo(1s, 255)));
}

void SandwichRecipe::startPlist(Spread spread) {
    const SpreadRow& row = rowOf(spread);
    // The pointer is kept for stopPlist, which hides the drops. They hang on the bottle, and their
    // turn of 75 is the opposite of its tilt of -75.
    spreading(spread).drops = &bottle(spread).add<ParticleSystem>(row.drops,
                                                                  Place{.at = kDropsOnBottle, .rotation = kDropsTurn});
    popup.once(row.stopKey, 1.5s, [this, spread] { stopPlist(spread); });
}

// The bottle stands up again, goes away with its cap, and what comes next comes in.
void SandwichRecipe::stopPlist(Spread spread) {
    const SpreadRow& row = rowOf(spread);
    spreading(spread).drops->hide();
    CookingTask = row.nextStep;
    // The wait of 0.5 s lets the bottle finish standing up, as stopPlist runs 2.7 s into the pour
    // and the turn back ends at 3.2 s.
    bottle(spread).run(sequence(wait(0.5s), moveTo(0.5s, kBottleHome), wait(1.5s), moveTo(0.5s, kBottleAway)));
    // Counted from here, the cap is down on the bottle at 2 s and both leave together at 2.5 s.
    const Action capBackAndAway = sequence(wait(1.5s), moveTo(0.5s, kCapHome), wait(0.5s), moveTo(0.5s, kCapAway));
    if (spread == Spread::Jam) {
        bottle(Spread::Cheese).run(after(3s, moveTo(0.5s, kBottleHome)));
        // One cap serves both bottles. It is away at 3 s, just as the cheese sets out, and comes
        // back in with it by 3.5 s, when touches return.
        bottleCap->run(sequence(capBackAndAway, moveTo(0.5s, kCapHome), [this] { popup.TouchStatus(true); }));
        popup.once("cheeze_indication", 3.5s, [this] { cheeze_indication(); });
    } else {
        bottleCap->run(capBackAndAway);
        spreadKnife->run(sequence(wait(3s), moveTo(0.5s, kSpreadKnifeHome), [this] { popup.TouchStatus(true); }));
        popup.once("jam_indication", 3.5s, [this] { jam_indication(); });
    }
}

// --- The spreading knife ---

void SandwichRecipe::passOfJam(int pass) {
    const SpreadRow& row = rowOf(Spread::Jam);
    Spreading& jam = spreading(Spread::Jam);
    if (pass == 1) {
        audio().playEffect("jellyOnBread_03.mp3");
    }
    popup.onFeedBackSound();
    spreadKnife->setPicture(row.knifePicture);
    // Picture 1 is the poured blob, so pass 1 shows picture 2, half spread, and pass 2 shows
    // picture 3, spread all over.
    jam.onBread->setPicture(spreadPicture(row, pass + 1));
    jam.onBread->setTag(pass);
    burst(*spreadKnife, row.flecks, kFlecksOnKnife);
    if (pass == kPassesEach) {
        burst(*jam.bread, "success.plist", kSparkleOnBread);
    }
    // The tag counts a pass at once, while `settled` follows 1.5 s later. The captured name is
    // itself a reference into `spreads`, so it stays valid after this call for as long as the
    // recipe lives.
    popup.once(pass == 1 ? "change_jamTag" : "change_jamTag1", kPassSettles, [&jam, pass] { jam.settled = pass; });
}

void SandwichRecipe::passOfCheese(int pass) {
    const SpreadRow& row = rowOf(Spread::Cheese);
    Spreading& cheese = spreading(Spread::Cheese);
    popup.onFeedBackSound();
    // The last pass takes the knife out of the child's hand, since it is about to leave by its own
    // action.
    if (pass == kPassesEach) {
        popup.dragging = kDropped;
    }
    spreadKnife->setPicture(row.knifePicture);
    cheese.onBread->setPicture(spreadPicture(row, pass + 1));
    cheese.onBread->setTag(pass);
    burst(*spreadKnife, row.flecks, kFlecksOnKnife);
    if (pass < kPassesEach) {
        popup.once("change_cheezetag", kPassSettles, [&cheese, pass] { cheese.settled = pass; });
        return;
    }
    // Both spread: the knife goes, and the cucumber's bowl comes to the sandwich.
    spreadKnife->run(sequence(rotateTo(0.3s, 0), moveTo(0.3s, kSpreadKnifeGone)));
    CookingTask = kCucumberOn;
    burst(*cheese.bread, "success.plist", kSparkleOnBread);
    bringBowlToSandwich(Vegetable::Cucumber, 1.5s);
    // The bowl sets out at 1.5 s and arrives at 2 s, so the hand comes just after it.
    hintLater(2.2s);
}

// --- The toppings ---

void SandwichRecipe::toppingOn(Vegetable v) {
    Cut& parts = cut(v);
    popup.onFeedBackSound();
    popup.dragging = kDropped;
    parts.single->hide();
    parts.onSandwich->show();
    const Bowl& done = parts.bowl;
    done.back->run(moveTo(0.5s, kBowlOffLeft));
    done.front->run(moveTo(0.5s, kBowlOffLeft));
    done.inside->run(moveTo(0.5s, kInBowlOffLeft));
    if (v == Vegetable::Cucumber) {
        CookingTask = kTomatoOn;
        bringBowlToSandwich(Vegetable::Tomato, 1s);
        hintLater(1.4s);
    } else {
        CookingTask = kLettuceOn;
        lettuce->run(after(0.5s, moveTo(0.5s, kLettuceHome)));
        lettuceDish->run(after(0.5s, moveTo(0.5s, kLettuceDishHome)));
        hintLater(1s);
    }
}

// The lettuce is on: the cheese's slice turns over onto the rest, and the sandwich stacks up.
void SandwichRecipe::lettuceOn() {
    popup.onFeedBackSound();
    popup.dragging = kDropped;
    // Wherever it was let go over the bread, the leaf is set on its exact spot, because the
    // stacking below counts on it.
    lettuce->setPosition(kLettuceOnBread);
    CookingTask = kAssembling;
    Sprite& bottom = bread(Spread::Jam);
    Sprite& top = bread(Spread::Cheese);
    Sprite& jam = spreadOnBread(Spread::Jam);
    Sprite& tomato = topping(Vegetable::Tomato);
    Sprite& cucumber = topping(Vegetable::Cucumber);
    // Of equal z-orders the one set last lies on top.
    bottom.setZOrder(1);
    for (Sprite* layer : {&jam, &tomato, &cucumber, lettuce}) {
        layer->setZOrder(2);
    }
    top.setZOrder(3);
    lettuceDish->run(moveTo(0.5s, kLettuceDishAway));
    // The jam's slice and all that lies on it shift by the same (-75, 38) in the same second, so
    // the pile moves as one: the bread goes from (596, 217) to (521, 255), the cucumber from (618,
    // 252) to (543, 290). A change to one place on the bread needs the same change to its stacked
    // one.
    bottom.run(after(0.5s, moveTo(1s, rowOf(Spread::Jam).breadStacked)));
    jam.run(after(0.5s, moveTo(1s, kJamStacked)));
    cucumber.run(after(0.5s, moveTo(1s, rowOf(Vegetable::Cucumber).stacked)));
    tomato.run(after(0.5s, moveTo(1s, rowOf(Vegetable::Tomato).stacked)));
    lettuce->run(after(0.5s, moveTo(1s, kLettuceStacked)));
    top.run(after(0.5s, moveTo(1s, rowOf(Spread::Cheese).breadStacked)));
    // The cheese is a sprite apart from its bread and gets no move here, so it has to vanish as
    // the slice sets off, or it would stay behind on the board.
    spreadOnBread(Spread::Cheese).run(after(0.5s, fadeTo(0.01s, 0)));
    // The layers come to rest at 1.5 s, which leaves the finished sandwich half a second before
    // the popup is told.
    popup.once("EndPlist", 2s, [this] { EndPlist(); });
}

void SandwichRecipe::EndPlist() { popup.dishMade(kSparkleAt, kSparkleScale); }

// --- The hint hand ---

void SandwichRecipe::bowlHint() {
    Sprite& hand = *popup.hand;
    hand.stopActions();
    hand.setPosition(kHandAtBowl);
    // The opacity is left as it is; endCut has already made the hand visible.
    hand.run(forever(sequence(moveTo(0.5s, kHandIntoBowl), moveTo(0.5s, kHandAtBowl))));
}

void SandwichRecipe::jam_indication() { pointOntoBread(kHandOntoJam); }

void SandwichRecipe::cheeze_indication() { pointOntoBread(kHandOntoCheese); }

// From the left edge, where the next thing waits, onto the bread, and again.
void SandwichRecipe::pointOntoBread(Point onto) {
    Sprite& hand = *popup.hand;
    hand.stopActions();
    hand.setOpacity(255);
    hand.setPosition(kHandFromEdge);
    // The hand is invisible on its way back, so the child sees a single direction, from the edge
    // to the bread. A round takes 1.12 s.
    hand.run(forever(sequence(moveTo(1s, onto), fadeTo(0.01s, 0), moveTo(0.1s, kHandFromEdge), fadeTo(0.01s, 255))));
}

// The child has taken what the hand would show: a hint still to come would only get in the way.
void SandwichRecipe::hideHand() {
    popup.cancel("jam_indication");
    popup.cancel("cheeze_indication");
    popup.hand->stopActions();
    // Stopping the loop leaves the hand wherever it was, so it is also made invisible; endCut and
    // pointOntoBread set the opacity back to 255.
    popup.hand->setOpacity(0);
}

void SandwichRecipe::hintLater(Seconds delay) {
    // The topping hints borrow the jam's key and its target on the bread, so hideHand cancels them
    // as well.
    popup.once("jam_indication", delay, [this] { jam_indication(); });
}

}  // namespace airport
