// The cabin at mealtime as it is built, the child's hands on the counter, each serve by the kind of its item, and
// the wishes that follow one another up to the level's end.
#include "levels/catering/serving.h"

#include <string>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widgets/progress_bar.h"
#include "shell/admob_helper.h"
#include "shell/banner/my_ads.h"

namespace airport {

using namespace engine;
using namespace serving;

namespace {

constexpr int kBoxZOrder = 12;
constexpr int kHintZOrder = 20;
constexpr int kBehind = 1;
constexpr int kInHand = 10;
constexpr float kIconScale = 0.85f;
// The sandwich lies on its plate at the size it is drawn, which is its hit box; it is eaten at 60 x 44, a bite's
// size before the child's mouth.
constexpr float kSandwichScale = 1;
constexpr float kSandwichEaten = 60.0f / 102;
constexpr float kFullGlass = 100;
constexpr float kEmptyGlass = 5;
// The music steps back while a passenger eats or drinks, and comes back after.
constexpr float kMusicWhileEating = 0.3f;
constexpr float kMusicVolume = 0.4f;
constexpr Seconds kDrainTick = 0.1s;
constexpr Seconds kGlassAppears = 0.05s;
constexpr Seconds kHomeGlide = 0.2s;
constexpr Seconds kBackOnAfterGlass = 0.5s;
constexpr Point kBelowScreen{910, -500};
constexpr Point kBurstInBubble{71, 56.6f};

std::string name(std::string_view view) { return std::string(view); }
std::string drainKey(int glass) { return "drain" + std::to_string(glass); }

}  // namespace

std::unique_ptr<Scene> Serving::scene() { return Scene::holding("Serving", std::make_unique<Serving>()); }

Serving::Serving() {
    addBanner();
    background = &addBackdrop("serving_bg.png");
    hintHand = &add<Sprite>("Indication_Hand.png",
                            Place{.at = at(780, 75), .scale = 0.75f * s, .z = kHintZOrder, .opacity = 0});
    addMenuItem();
    SoundChecking();
    addSprites();
    scheduleChecks();
    once("hint", 0.5s, [this] { showHint(kOrders.front().item); });
    listenForBackKey();
}

// Children of equal z-order draw in the order they are added, so the order here is the cabin's depth.
void Serving::addSprites() {
    const Scale stretched{sx, sy};
    for (const Passenger& seat : kPassengers) {
        add<Sprite>("serving_chair.png", Place{.at = design(seat.seat), .scale = stretched});
    }
    for (std::size_t k = 0; k < kPassengers.size(); ++k) {
        passengers[k] = &addPassenger(kPassengers[k].character, Posture::Sitting,
                                      Place{.at = design(kPassengers[k].at), .scale = stretched});
        passengers[k]->setAnimation("General", true);
    }
    for (const Passenger& seat : kPassengers) {
        add<Sprite>("cleaning_chiar_belt.png", Place{.at = design(seat.seat), .scale = stretched});
    }
    const Order& first = kOrders.front();
    const Passenger& firstWisher = kPassengers[static_cast<std::size_t>(first.passenger)];
    wishBubble = &add<Sprite>(name(first.bubble), Place{.at = design(firstWisher.bubbleAt), .scale = s, .opacity = 0});
    wishBubble->setFlipX(firstWisher.bubbleFlipped);
    wishBubble->run(sequence(wait(1.5s), fadeTo(0.1s, 255)));
    add<Sprite>("Air_lines_cooking_bg_front.png", Place{.at = at(512, 62), .scale = stretched});

    const auto addItem = [&](Item which, const Place& place) {
        const CounterItem& row = kItems[static_cast<std::size_t>(which)];
        Place home = place;
        home.at = design(row.home);
        home.tag = kItemUntouched;
        items[static_cast<std::size_t>(which)] = &add<Sprite>(name(row.atRest), home);
    };
    addItem(Item::OrangeJuice, Place{.scale = kIconScale * s});
    add<Sprite>("juice_green_icon_shadow.png", Place{.at = at(160, 110), .scale = kIconScale * s});
    addItem(Item::YellowJuice, Place{.scale = kIconScale * s});
    addItem(Item::Tea, Place{.scale = kIconScale * s});
    item(Item::Tea).setFlipX(true);
    addItem(Item::Coffee, Place{.scale = kIconScale * s});
    add<Sprite>("ser_pasta_bowl_back.png", Place{.at = at(672, 103), .scale = s});
    bowlPasta = &add<Sprite>("ser_pasta1.png", Place{.at = at(669, 116), .scale = s});
    add<Sprite>("ser_pasta_bowl_front.png", Place{.at = at(672, 103), .scale = s});
    addItem(Item::Spoon, Place{.anchor = Point{1, 0.5f}, .scale = stretched});
    add<Sprite>("sandwich_plat.png", Place{.at = at(911, 97), .scale = s});
    addItem(Item::Sandwich, Place{.scale = kSandwichScale * s});

    for (std::size_t k = 0; k < kPassengers.size(); ++k) {
        passengerBoxes[k] = &add<Sprite>(
            "detectSpr_img.png", Place{.at = design(kPassengers[k].box), .scale = s, .z = kBoxZOrder, .hidden = true});
    }
    bowlBox = &add<Sprite>("detectSpr_img.png", Place{.at = at(670, 143), .scale = s, .z = kBoxZOrder, .hidden = true});
    addGlasses();
}

void Serving::addGlasses() {
    for (std::size_t g = 0; g < kGlasses.size(); ++g) {
        const Glass& row = kGlasses[g];
        const Place place{.at = design(row.at), .scale = row.scale * s, .opacity = 0};
        glasses[g].back = &add<Sprite>(name(row.back), place);
        glasses[g].liquid = &add<ProgressBar>(name(row.liquid), ProgressBar::Upwards, place);
        glasses[g].liquid->setPercent(kFullGlass);
        glasses[g].front = &add<Sprite>(name(row.front), place);
    }
}

void Serving::TouchStatus(bool on) {
    if (on && (serveRunning || levelEnded())) {
        return;
    }
    if (!on) {
        // The finger that is down will not be heard again: a held item (under a popup) goes home now.
        if (heldOrder > 0) {
            letGo();
        }
        holdingFinger = kNoFinger;
    }
    SceneFrame::TouchStatus(on);
}

// --- The touch frame: only the finger that holds the item counts ---

void Serving::touchBegan(const Touch& touch) {
    if (holdingFinger != kNoFinger) {
        return;
    }
    touchPoint = toLocal(touch.at);
    pickUpWish();
    if (heldOrder > 0) {
        holdingFinger = touch.finger;
    }
}

void Serving::touchMoved(const Touch& touch) {
    if (touch.finger != holdingFinger) {
        return;
    }
    touchPoint = toLocal(touch.at);
    logTouch("Move: X= %f  and  Y=%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
    if (heldOrder > 0) {
        carryItem();
    }
}

void Serving::touchEnded(const Touch& touch) {
    if (touch.finger != holdingFinger) {
        return;
    }
    holdingFinger = kNoFinger;
    if (heldOrder > 0) {
        letGo();
    }
    heldOrder = kNothingHeld;
}

// --- The child's hands ---

// Only the wished item can be picked up; everything else stays where it is.
void Serving::pickUpWish() {
    if (orderStep >= kOrderCount) {
        return;
    }
    const Order& order = kOrders[static_cast<std::size_t>(orderStep)];
    Sprite& wished = item(order.item);
    if (!wished.box().contains(touchPoint)) {
        return;
    }
    heldOrder = orderStep + 1;
    audio().playEffect("tool_pick_up.mp3");
    wished.setPicture(name(kItems[static_cast<std::size_t>(order.item)].held));
    for (int earlier = 0; earlier < orderStep; ++earlier) {
        item(kOrders[static_cast<std::size_t>(earlier)].item).setZOrder(kBehind);
    }
    wished.setZOrder(kInHand);
    hideHint();
}

void Serving::carryItem() {
    const Order& order = kOrders[static_cast<std::size_t>(heldOrder - 1)];
    Sprite& carried = item(order.item);
    if (order.item == Item::Spoon) {
        carried.setPosition({touchPoint.x + 25 * s, touchPoint.y - 10 * sy});
        dipSpoon(order);
    } else {
        carried.setPosition(touchPoint);
    }
    const Sprite& wisher = *passengerBoxes[static_cast<std::size_t>(order.passenger)];
    if (carried.tag() == order.ready && carried.box().intersects(wisher.box())) {
        giveToPassenger(heldOrder);
    }
}

void Serving::dipSpoon(const Order& order) {
    Sprite& spoon = item(Item::Spoon);
    if (spoon.tag() != order.ready - 1 || !spoon.box().intersects(bowlBox->box())) {
        return;
    }
    spoon.setTag(order.ready);
    onFeedBackSound();
    spoon.setPicture("ser_pasta_spoon1.png");
    bowlPasta->setPicture(name(order.bowlAfterDip));
}

void Serving::giveToPassenger(int number) {
    const Order& order = kOrders[static_cast<std::size_t>(number - 1)];
    item(order.item).setTag(order.served);
    heldOrder = kNothingHeld;
    serveRunning = true;
    TouchStatus(false);
    onFeedBackSound();
    audio().setMusicVolume(kMusicWhileEating);
    audio().playEffect("eat.mp3", true);
    orderStep = number;
    switch (kindOf(order.item)) {
    case Kind::Pasta:
        feedPasta(number);
        break;
    case Kind::Sandwich:
        feedSandwich(number);
        break;
    case Kind::Drink:
        pourDrink(number);
        break;
    }
    const Timing timing = timingOf(kindOf(order.item));
    once("completedFood", timing.burst, [this] { completedFood(); });
    once("Change_ThinkingFood", timing.nextWish, [this] { Change_ThinkingFood(); });
    const int passenger = order.passenger;
    once("endOfEating", timing.eating, [this, passenger] { finishEating(passenger); });
    if (number == kOrderCount) {
        once("EndPlist", kLevelEndAfterLastServe, [this] { EndPlist(); });
    }
}

// An item let go anywhere but at its passenger glides home, as it was, and the hand points at it again.
void Serving::letGo() {
    const Order& order = kOrders[static_cast<std::size_t>(heldOrder - 1)];
    heldOrder = kNothingHeld;
    Sprite& carried = item(order.item);
    audio().stopEffects();
    audio().playEffect("tool_back_to_place.mp3");
    if (order.item == Item::Spoon) {
        const bool loaded = carried.tag() == kSpoonLoaded || carried.tag() == kSpoonLoadedAgain;
        carried.setPicture(loaded ? "ser_pasta_spoon1.png" : "ser_pasta_spoon.png");
    } else {
        carried.setPicture(name(kItems[static_cast<std::size_t>(order.item)].atRest));
    }
    const Point home = design(kItems[static_cast<std::size_t>(order.item)].home);
    carried.stopActions();
    carried.run(moveTo(kHomeGlide, home));
    carried.setZOrder(kBehind);
    const Item wished = order.item;
    once("hint", 0.01s, [this, wished] { showHint(wished); });
}

// --- A serve, by the kind of its item ---

void Serving::feedPasta(int number) {
    const Order& order = kOrders[static_cast<std::size_t>(number - 1)];
    Sprite& spoon = item(Item::Spoon);
    const Timing timing = timingOf(Kind::Pasta);
    spoon.setPosition(design(order.table));
    spoon.setScale({0.9f * sx, 0.9f * sy});
    startEating(order.passenger);
    spoon.run(
        together(sequence(wait(timing.eating), scaleTo(0.2s, sx, sy)),
                 sequence(wait(timing.eating), moveTo(0.5s, design(kItems[static_cast<std::size_t>(Item::Spoon)].home)),
                          wait(order.pauseAtHome), [this] { itemIsHome(); })));
}

// The sandwich is eaten up where it stands; a fresh one drops onto the plate.
void Serving::feedSandwich(int number) {
    const Order& order = kOrders[static_cast<std::size_t>(number - 1)];
    Sprite& eaten = item(Item::Sandwich);
    const Timing timing = timingOf(Kind::Sandwich);
    eaten.setPosition(design(order.table));
    eaten.setScale(kSandwichEaten * s);
    startEating(order.passenger);
    eaten.run(
        together(scaleTo(timing.eating, 0),
                 sequence(wait(timing.eating), moveTo(0.1s, design(kBelowScreen)), scaleTo(1s, kSandwichScale * s),
                          bounceOut(moveTo(0.5s, design(kItems[static_cast<std::size_t>(Item::Sandwich)].home))),
                          [this] { itemIsHome(); })));
}

// The icon gives way to a full glass before the passenger, which sinks as it is drunk and then goes back to the
// counter in the icon's place.
void Serving::pourDrink(int number) {
    const Order& order = kOrders[static_cast<std::size_t>(number - 1)];
    const CounterItem& row = kItems[static_cast<std::size_t>(order.item)];
    const int g = row.glass;
    const GlassSet& glass = glasses[static_cast<std::size_t>(g)];
    const Timing timing = timingOf(Kind::Drink);
    Sprite& icon = item(order.item);
    icon.setPosition(design(order.table));
    icon.run(sequence(wait(kGlassAppears), fadeTo(kGlassAppears, 0)));
    for (Node* part : std::initializer_list<Node*>{glass.back, glass.liquid, glass.front}) {
        part->run(sequence(wait(kGlassAppears), fadeTo(kGlassAppears, 255)));
    }
    startEating(order.passenger);
    drainGlass(g);
    every(drainKey(g), kDrainTick, [this, g] { drainGlass(g); });

    const Point home = design(row.home);
    const float grown = kGlasses[static_cast<std::size_t>(g)].homeScale * s;
    glass.back->run(together(sequence(wait(timing.eating), moveTo(0.5s, home)),
                             sequence(wait(timing.eating), scaleTo(0.5s, grown))));
    glass.front->run(
        together(sequence(wait(timing.eating), scaleTo(0.5s, grown)),
                 sequence(wait(timing.eating), moveTo(0.5s, home), wait(kBackOnAfterGlass), [this] { itemIsHome(); })));
}

// The served item (or its empty glass) is back on the counter: the child's hands are free again.
void Serving::itemIsHome() {
    serveRunning = false;
    TouchStatus(true);
}

void Serving::startEating(int passenger) {
    Skeleton& eater = *passengers[static_cast<std::size_t>(passenger)];
    eater.resetPose();
    eater.setAnimation(name(kPassengers[static_cast<std::size_t>(passenger)].eating), true);
}

void Serving::finishEating(int passenger) {
    audio().setMusicVolume(kMusicVolume);
    audio().stopEffects();
    const Item last = kOrders[static_cast<std::size_t>(orderStep - 1)].item;
    if (last == Item::Spoon) {
        item(Item::Spoon).setPicture("ser_pasta_spoon.png");
    }
    Skeleton& eater = *passengers[static_cast<std::size_t>(passenger)];
    eater.resetPose();
    eater.setAnimation("General", true);
}

// One sip: the liquid sinks by one per cent, and the tick stops itself once the glass is nearly empty.
void Serving::drainGlass(int glass) {
    ProgressBar& liquid = *glasses[static_cast<std::size_t>(glass)].liquid;
    if (liquid.percent() < kEmptyGlass) {
        cancel(drainKey(glass));
    }
    liquid.setPercent(liquid.percent() - 1);
}

// --- Wishes, hints and the end ---

void Serving::Change_ThinkingFood() {
    wishBubble->stopActions();
    wishBubble->setOpacity(0);
    if (orderStep <= 0 || orderStep >= kOrderCount) {
        return;
    }
    const Order& next = kOrders[static_cast<std::size_t>(orderStep)];
    const Passenger& wisher = kPassengers[static_cast<std::size_t>(next.passenger)];
    wishBubble->setPosition(design(wisher.bubbleAt));
    wishBubble->setFlipX(wisher.bubbleFlipped);
    wishBubble->setPicture(name(next.bubble));
    wishBubble->run(sequence(wait(0.5s), fadeTo(0.1s, 255)));
    const Item wished = next.item;
    once("hint", 0.2s, [this, wished] { showHint(wished); });
}

// The burst plays in the bubble of the order just served, before the next wish takes the bubble over.
void Serving::completedFood() { addParticles(*wishBubble, "successBlue.plist", kBurstInBubble).setScale(0.7f); }

void Serving::showHint(Item which) {
    const float x = kItems[static_cast<std::size_t>(which)].hintX;
    hintHand->setOpacity(255);
    hintHand->stopActions();
    hintHand->setPosition(at(x, 60));
    hintHand->run(forever(sequence(moveTo(0.5s, at(x + 40, 35)), moveTo(0.5s, at(x, 60)))));
}

void Serving::hideHint() {
    cancel("hint");
    hintHand->stopActions();
    hintHand->setOpacity(0);
}

void Serving::EndPlist() {
    launchFireworks(*background);
    once("Next_Wait", 1s, [this] { Next_Wait(static_cast<int>(LevelEnd::LevelComplete)); });
}

// The first popup that closes brings the banner to this scene; later ones only give input back.
void Serving::checkSchedule() {
    if (RingIndex == ring::kClosed && !bannerAdded) {
        addSecondBanner();
    }
    SceneFrame::checkSchedule();
}

void Serving::addSecondBanner() {
    bannerAdded = true;
    AdmobHelper::showAd();
    AdManage = false;
    add<MyAds>(Place{.z = MyAds::kZOrder, .tag = MyAds::kTag});
}

}  // namespace airport
