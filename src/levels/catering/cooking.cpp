// The galley as it is built, the child's hands on the cup, the machine, the dish buttons and the bell, and the order
// from the attendant's arrival to the tray leaving.
#include "levels/catering/cooking.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/widgets/menu.h"
#include "levels/catering/cooking_alert.h"
#include "shell/screen_manager.h"

namespace airport {

using namespace engine;
using catering::Recipe;

namespace {

enum class Item { Sandwich, Pasta, Juice, Tea, Coffee };

// One order: its card and its two items. The pasta stands beside the sandwich, or alone on the left.
struct Order {
    std::string_view picture;
    Item first;
    Item second;
    Point pastaOnTray;
};

constexpr std::array kOrders = {
    Order{"order1.png", Item::Pasta, Item::Sandwich, {70, 70}},
    Order{"order2.png", Item::Coffee, Item::Sandwich, {200, 70}},
    Order{"order3.png", Item::Tea, Item::Sandwich, {200, 70}},
    Order{"order4.png", Item::Juice, Item::Sandwich, {200, 70}},
    Order{"order5.png", Item::Pasta, Item::Coffee, {200, 70}},
    Order{"order6.png", Item::Juice, Item::Pasta, {200, 70}},
};

// A dish button, its squash and where its dish lands on the tray.
struct DishButton {
    Recipe recipe;
    Item item;
    std::string_view picture;
    Point at;
    float scale;  // times s
    std::string_view onTray;
    Point trayStart;
    float trayScale;
    Point trayPlace;
};

constexpr std::array kDishButtons = {
    DishButton{
        Recipe::Juice, Item::Juice, "juice_btn.png", {57, 217}, 0.75f, "glass1.png", {200, -500}, 0.9f, {90, 100}},
    DishButton{
        Recipe::Pasta, Item::Pasta, "pasta_btn.png", {103, 128}, 0.8f, "pasta_plate.png", {75, -500}, 1.15f, {200, 70}},
    DishButton{Recipe::Sandwich,
               Item::Sandwich,
               "sandwich_btn.png",
               {275, 182},
               1,
               "sandwich.png",
               {200, -500},
               0.8f,
               {200, 60}},
};

// A hot drink at the machine: its button on the machine, the drop zone under its spout, the cup there and the pour.
struct HotDrink {
    Item item;
    std::string_view button;
    Point buttonInMachine;
    Point zoneFromMachine;  // times (sx, sy)
    std::string_view fillStem;
    std::string_view cupBack;
    std::string_view cupFront;
    Point underSpout;  // [m]
    std::string_view stream;
    Point streamAt;  // [m]
    Point handFrom;  // [m]
    Point handTo;    // [m]
    std::string_view full;
    Point fullAt;  // [m]
    Point onTray;
};

constexpr std::array kHotDrinks = {
    HotDrink{Item::Tea,
             "tea_btn.png",
             {70, 245},
             {-65, -103},
             "cooking_tea",
             "cooking_tea-glass_back.png",
             "cooking_tea-glass_front.png",
             {837, 202},
             "tea_in_machine.png",
             {850, 320},
             {885, 330},
             {925, 270},
             "tea.png",
             {837, 202},
             {96, 81}},
    HotDrink{Item::Coffee,
             "coffe_btn.png",
             {132, 250},
             {8, -104},
             "cooking_coffee",
             "cooking_glass_back.png",
             "cooking_glass_front.png",
             {922, 202},
             "coffee_in_machine.png",
             {910, 320},
             {945, 330},
             {985, 270},
             "coffee.png",
             {901, 202},
             {82, 77}},
};

// The juice glass on the tray, by juiceColor: 1 green, 2 orange, 3 yellow.
constexpr std::array<std::string_view, 4> kJuiceGlasses = {"glass1.png", "glass1.png", "glass3.png", "glass2.png"};

constexpr Point kCupHome{706, 209};  // [m]
// The attendant walks to the counter and away in kAttendantWalk each and stays kAttendantStays between; at the
// bell the serving pose takes over kPosesSwapAfter into the walk.
constexpr Point kAttendantAtCounter{528, 315};
constexpr Point kAttendantAway{1500, 315};
constexpr Seconds kAttendantWalk = 1s;
constexpr Seconds kAttendantStays = 3s;
constexpr Seconds kPosesSwapAfter = 1.2s;
constexpr Point kTrayGone{1500, 450};
constexpr int kOnTrayZOrder = 2;
constexpr int kEyesZOrder = 20;
constexpr int kHandZOrder = 20;
constexpr int kFoodPopupZOrder = 55;
constexpr int kCupBackZOrder = 5;
constexpr int kPourZOrder = 6;
constexpr int kCupFrontZOrder = 7;
constexpr Seconds kDishOpensAfter = 0.7s;
constexpr Seconds kPourLasts = 3.5s;
constexpr Seconds kNextOrderAfter = 7s;

std::string name(std::string_view view) { return std::string(view); }

bool inOrder(const Order& order, Item item) { return order.first == item || order.second == item; }

// The closed-eye overlay blinks for as long as it lives: shut 0.7 s of every 2.9 s.
Action blink() { return forever(sequence(fadeTo(0.1s, 0), wait(2s), fadeTo(0.1s, 255), wait(0.7s))); }

// The three 0.2 s steps of a squashed button, around its scale.
Action squash(float wide, float narrow) {
    return sequence(scaleTo(0.2s, narrow, wide), scaleTo(0.2s, wide, narrow), scaleTo(0.2s, wide, wide));
}

}  // namespace

std::unique_ptr<Scene> Cooking::scene() {
    // The galley's dishes are made in the game's own food popup, unless another one has been lent to it.
    if (!catering::hasFoodPopupMaker()) {
        catering::setFoodPopupMaker([](Recipe recipe) { return Cooking_Alert::create(recipe); });
    }
    return Scene::holding("Cooking", std::make_unique<Cooking>());
}

Cooking::Cooking() : machineOffset((sx - s) * 896) {
    addBanner();
    catering::startOrder();
    addGalley();
    drawOrder();
    once("showOrder", 1.5s, [this] { showOrder(); });
    hintHand = &add<Sprite>("Indication_Hand.png",
                            Place{.at = inMachine(604, 230), .scale = 0.85f * s, .z = kHandZOrder, .opacity = 0});
    addMenuItem(MenuBar{.nextPicture = "BT_Level_Next.png", .nextAt = {956, 711}});
    addNextLevel();
    SoundChecking();
    TouchStatus(false);
    scheduleChecks();
    listenForBackKey();
}

// Children of equal z-order draw in the order they are added, so the order here is the galley's depth.
void Cooking::addGalley() {
    background = &addBackdrop("cooking_bg.png");
    addAttendants();
    frontPanel = &add<Sprite>("Air_lines_cooking_bg_front.png", Place{.at = at(510, 104), .scale = {sx, sy}});
    for (std::size_t k = 0; k < kDishButtons.size(); ++k) {
        const DishButton& row = kDishButtons[k];
        dishes[k].button = &add<Sprite>(name(row.picture), Place{.at = at(row.at.x, row.at.y), .scale = row.scale * s});
    }
    drinksMachine = &add<Sprite>("cooking_machine.png", Place{.at = inMachine(896, 272), .scale = s});
    bell = &add<Sprite>("bell.png", Place{.at = at(450, 197), .scale = s});
    addTray();
    addMachine();
    orderBoard = &add<Sprite>("order_disply.png", Place{.at = at(194, 644), .scale = s});
}

void Cooking::addAttendants() {
    const Place away{.at = at(kAttendantAway.x, kAttendantAway.y), .scale = 1.2f * s};
    attendant = &add<Sprite>("Serving_model2.png", away);
    attendantEyes = &attendant->add<Sprite>("Model1_Close_eye.png", Place{.at = {70, 473}, .z = kEyesZOrder});
    attendantServing = &add<Sprite>("Serving_model.png", away);
    attendantServingEyes = &attendantServing->add<Sprite>("Model1_Close_eye.png",
                                                          Place{.at = {158, 473}, .z = kEyesZOrder});
    attendantEyes->run(blink());
    attendantServingEyes->run(blink());
    attendant->run(sequence(moveTo(kAttendantWalk, at(kAttendantAtCounter.x, kAttendantAtCounter.y)),
                            wait(kAttendantStays), moveTo(kAttendantWalk, at(kAttendantAway.x, kAttendantAway.y)),
                            [this] {
                                arriving = false;
                                TouchStatus(true);
                            }));
}

void Cooking::addTray() {
    tray = &add<Sprite>("plate.png", Place{.at = at(575, 135), .scale = s});
    // The pasta lies lowest on the tray, then the juice, then the sandwich: not the order of the buttons.
    for (Recipe recipe : {Recipe::Pasta, Recipe::Juice, Recipe::Sandwich}) {
        const auto k = static_cast<std::size_t>(std::ranges::find(kDishButtons, recipe, &DishButton::recipe) -
                                                kDishButtons.begin());
        const DishButton& row = kDishButtons[k];
        dishes[k].onTray = &tray->add<Sprite>(
            name(row.onTray), Place{.at = row.trayStart, .scale = row.trayScale, .z = kOnTrayZOrder, .opacity = 0});
    }
    for (std::size_t k = 0; k < kHotDrinks.size(); ++k) {
        drinks[k].onTray = &tray->add<Sprite>(name(kHotDrinks[k].full),
                                              Place{.at = kHotDrinks[k].onTray, .z = kOnTrayZOrder, .opacity = 0});
    }
}

void Cooking::addMachine() {
    const Point machine = drinksMachine->position();
    for (std::size_t k = 0; k < kHotDrinks.size(); ++k) {
        const HotDrink& row = kHotDrinks[k];
        drinks[k].button = &drinksMachine->add<Sprite>(name(row.button), Place{.at = row.buttonInMachine});
    }
    for (std::size_t k = 0; k < kHotDrinks.size(); ++k) {
        const HotDrink& row = kHotDrinks[k];
        const Point zone{machine.x + row.zoneFromMachine.x * sx, machine.y + row.zoneFromMachine.y * sy};
        drinks[k].zone = &add<Sprite>("detectSpr_img.png", Place{.at = zone, .scale = s, .hidden = true});
    }
    const Point home = inMachine(kCupHome.x, kCupHome.y);
    cupBack = &add<Sprite>("cooking_tea-glass_back.png", Place{.at = home, .scale = s});
    pourStream = &add<Sprite>("tea_in_machine.png",
                              Place{.at = inMachine(850, 318), .anchor = Point{0.5f, 1}, .scale = {s, 0}});
    // The fill frames stand inside the cup, so they take its scale.
    for (std::size_t k = 0; k < kHotDrinks.size(); ++k) {
        for (std::size_t frame = 0; frame < drinks[k].fill.size(); ++frame) {
            const std::string picture = name(kHotDrinks[k].fillStem) + std::to_string(kFillFrames - frame) + ".png";
            drinks[k].fill[frame] = &add<Sprite>(picture, Place{.at = home, .scale = s, .opacity = 0});
        }
    }
    cupFront = &add<Sprite>("cooking_tea-glass_front.png", Place{.at = home, .scale = s});
    for (std::size_t k = 0; k < kHotDrinks.size(); ++k) {
        const HotDrink& row = kHotDrinks[k];
        drinks[k].cup = &add<Sprite>(name(row.full),
                                     Place{.at = inMachine(row.fullAt.x, row.fullAt.y), .scale = s, .hidden = true});
    }
}

void Cooking::drawOrder() {
    order = static_cast<int>(engine::random() % kOrders.size()) + 1;
    log("OrderNo= %d", order);
    const Order& row = kOrders[static_cast<std::size_t>(order - 1)];
    for (std::size_t k = 0; k < kDishButtons.size(); ++k) {
        dishes[k].button->setTag(inOrder(row, kDishButtons[k].item) ? kOrdered : kNotOrdered);
    }
    for (std::size_t k = 0; k < kHotDrinks.size(); ++k) {
        drinks[k].zone->setTag(inOrder(row, kHotDrinks[k].item) ? kOrdered : kNotOrdered);
    }
    orderPicture = &add<Sprite>(name(row.picture), Place{.at = at(190, 642), .scale = s});
}

// From the fourth order of a run, the next-level button with a firework takes the more-games button's place.
void Cooking::addNextLevel() {
    nextButton->hide();
    nextButton->setEnabled(false);
    if (callOnce < catering::kOrdersBeforeNextLevel) {
        return;
    }
    moreButton->hide();
    moreButton->setEnabled(false);
    nextButton->show();
    nextButton->setEnabled(true);
    addParticles(*this, randomFirework(), nextButton->position()).setScale(s);
}

void Cooking::TouchStatus(bool on) {
    if (on && (arriving || pouring || foodPopup)) {
        return;
    }
    if (!on && cupFinger != kNoFinger) {
        // The finger that holds the cup will not be heard again: the cup goes home now.
        letGoOfCup();
    }
    SceneFrame::TouchStatus(on);
}

// --- The touch frame: one finger at a time while the cup is held ---

void Cooking::touchBegan(const Touch& touch) {
    // Between a dish tap and its popup nothing else starts, so that no two popups open.
    if (cupFinger != kNoFinger || recipeWaiting) {
        return;
    }
    touchPoint = toLocal(touch.at);
    machinePoint = drinksMachine->toLocal(touch.at);
    logTouch("tea_machine:X= %f  and  tea_machine=%f", static_cast<double>(machinePoint.x),
             static_cast<double>(machinePoint.y));
    if (cupBack->box().contains(touchPoint)) {
        pickUpCup(touch.finger);
    }
    for (Drink drink : {Drink::Tea, Drink::Coffee}) {
        if (parts(drink).button->box().contains(machinePoint)) {
            pressDrinkButton(drink);
        }
    }
    for (Dish& dish : dishes) {
        if (dish.button->box().contains(touchPoint)) {
            pressDishButton(dish);
        }
    }
    if (bell->box().contains(touchPoint)) {
        ringBell();
    }
}

void Cooking::touchMoved(const Touch& touch) {
    touchPoint = toLocal(touch.at);
    machinePoint = drinksMachine->toLocal(touch.at);
    logTouch("Move: X= %f  and  Y=%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
    logTouch("tea_machine:X= %f  and  tea_machine=%f", static_cast<double>(machinePoint.x),
             static_cast<double>(machinePoint.y));
    if (touch.finger == cupFinger) {
        carryCup();
    }
}

void Cooking::touchEnded(const Touch& touch) {
    if (touch.finger == cupFinger) {
        letGoOfCup();
    }
}

// --- What the child does ---

bool Cooking::hotDrinkOrdered() const { return drinks[0].zone->tag() == kOrdered || drinks[1].zone->tag() == kOrdered; }

void Cooking::pickUpCup(int finger) {
    if (!hotDrinkOrdered() || pouring) {
        showOrder();
        return;
    }
    cupFinger = finger;
    cupBack->setZOrder(kCupBackZOrder);
    cupFront->setZOrder(kCupBackZOrder);
}

void Cooking::carryCup() {
    cupBack->setPosition(touchPoint);
    cupFront->setPosition(touchPoint);
    for (Drink drink : {Drink::Tea, Drink::Coffee}) {
        const Sprite& zone = *parts(drink).zone;
        if (zone.tag() == kOrdered && cupFront->box().intersects(zone.box())) {
            putCupUnderSpout(drink);
            return;
        }
    }
}

void Cooking::putCupUnderSpout(Drink drink) {
    const HotDrink& row = kHotDrinks[static_cast<std::size_t>(drink)];
    DrinkParts& drinkParts = parts(drink);
    cupFinger = kNoFinger;
    cupBack->setPicture(name(row.cupBack));
    cupFront->setPicture(name(row.cupFront));
    const Point spout = inMachine(row.underSpout.x, row.underSpout.y);
    cupBack->setPosition(spout);
    cupFront->setPosition(spout);
    for (Sprite* frame : drinkParts.fill) {
        frame->setPosition(spout);
    }
    drinkParts.zone->setTag(kCupUnderSpout);
    pointHand(inMachine(row.handFrom.x, row.handFrom.y), inMachine(row.handTo.x, row.handTo.y), 0.8s);
}

void Cooking::letGoOfCup() {
    cupFinger = kNoFinger;
    audio().stopEffects();
    const Point home = inMachine(kCupHome.x, kCupHome.y);
    cupBack->run(moveTo(0.2s, home));
    cupFront->run(moveTo(0.2s, home));
}

void Cooking::pressDrinkButton(Drink drink) {
    if (parts(drink).zone->tag() == kCupUnderSpout && !pouring) {
        pour(drink);
    } else {
        showOrder();
    }
}

void Cooking::pressDishButton(Dish& dish) {
    // A finished dish does nothing at all, and nothing opens over a pour or another popup.
    if (catering::dishFlag(dish.recipe) != catering::kDishNotMade || pouring || foodPopup || recipeWaiting) {
        return;
    }
    if (dish.button->tag() != kOrdered) {
        showOrder();
        return;
    }
    stopShowingOrder();
    audio().playEffect("button_press.mp3");
    const DishButton& row = kDishButtons[static_cast<std::size_t>(&dish - dishes.data())];
    dish.button->run(squash(row.scale * s, (row.scale - 0.1f) * s));
    recipeWaiting = dish.recipe;
    once("openDish", kDishOpensAfter, [this] { openFoodPopup(*recipeWaiting); });
}

void Cooking::ringBell() {
    if (completedFood != catering::kBellArmed) {
        return;
    }
    completedFood = catering::kOrderLeaving;
    audio().playEffect("bell_ring.mp3");
    bell->run(squash(s, 0.9f * s));
    hintHand->stopActions();
    hintHand->setOpacity(0);
    attendantServing->setOpacity(0);
    // The serving pose's eyes are faded on their own: they wait, shut, until that pose shows.
    attendantServingEyes->stopActions();
    attendantServingEyes->setOpacity(0);
    const Point away = at(kAttendantAway.x, kAttendantAway.y);
    attendant->run(
        together(sequence(moveTo(kAttendantWalk, at(570, 315)), wait(kAttendantStays), moveTo(kAttendantWalk, away)),
                 after(kPosesSwapAfter, fadeTo(0.1s, 0))));
    attendantServing->run(together(sequence(moveTo(kAttendantWalk, at(kAttendantAtCounter.x, kAttendantAtCounter.y)),
                                            wait(kAttendantStays), moveTo(kAttendantWalk, away)),
                                   after(kPosesSwapAfter, fadeTo(0.1s, 255))));
    once("closedEyes", kPosesSwapAfter, [this] {
        attendantEyes->stopActions();
        attendantEyes->setOpacity(0);
        attendantServingEyes->run(blink());
    });
    // The tray goes off into the distance: smaller, at the same size on every screen.
    tray->run(sequence(wait(1s), together(moveTo(2s, at(400, 450)), scaleTo(2s, 0.75f * s)), wait(1s),
                       moveTo(1s, at(kTrayGone.x, kTrayGone.y))));
    once("callAgain", kNextOrderAfter, [this] { callAgain(); });
}

// --- The storyboard ---

void Cooking::showOrder() {
    orderPicture->stopActions();
    orderPicture->run(forever(sequence(fadeTo(0.7s, 0), fadeTo(0.7s, 255))));
}

void Cooking::stopShowingOrder() {
    cancel("showOrder");
    orderPicture->stopActions();
    orderPicture->setOpacity(255);
}

void Cooking::pointHand(Point from, Point to, Seconds each) {
    hintHand->stopActions();
    hintHand->setPosition(from);
    hintHand->setOpacity(255);
    hintHand->run(forever(sequence(moveTo(each, to), moveTo(each, from))));
}

void Cooking::pour(Drink drink) {
    const HotDrink& row = kHotDrinks[static_cast<std::size_t>(drink)];
    DrinkParts& drinkParts = parts(drink);
    hintHand->stopActions();
    hintHand->setOpacity(0);
    pouring = true;
    TouchStatus(false);
    audio().playEffect("maker_pouring_water.mp3", true);
    // The cup fills in four frames, each showing over the one before; the full cup stays.
    const std::array<Seconds, 3> passing = {1.5s, 2s, 2.5s};
    for (std::size_t k = 0; k < passing.size(); ++k) {
        drinkParts.fill[k]->run(sequence(wait(passing[k]), fadeTo(0.5s, 255), fadeTo(0.5s, 0)));
    }
    drinkParts.fill.back()->run(sequence(wait(3s), fadeTo(0.5s, 255)));
    once("pour", kPourLasts, [this, drink] { drinkToTray(drink); });
    cupBack->setZOrder(kCupBackZOrder);
    pourStream->setZOrder(kPourZOrder);
    for (Sprite* frame : drinkParts.fill) {
        frame->setZOrder(kPourZOrder);
    }
    cupFront->setZOrder(kCupFrontZOrder);
    pourStream->setPicture(name(row.stream));
    pourStream->setScale({s, 0});
    pourStream->setPosition(inMachine(row.streamAt.x, row.streamAt.y));
    pourStream->show();
    pourStream->run(scaleTo(1.7s, s, 1.5f * s));
}

void Cooking::drinkToTray(Drink drink) {
    DrinkParts& drinkParts = parts(drink);
    audio().stopEffects();
    pourStream->hide();
    drinkParts.zone->setTag(kNotOrdered);
    cupBack->setOpacity(0);
    // The full cup's fade may still be on its last frame: it stops here, or it would stay at the spout.
    for (Sprite* frame : drinkParts.fill) {
        frame->stopActions();
        frame->setOpacity(0);
    }
    cupFront->setOpacity(0);
    // The full cup lands where the tray stands on every screen; on 4:3 that is the machine's own point.
    const Point landing{tray->x() + (536 - 575) * s, 165 * sy};
    drinkParts.cup->show();
    drinkParts.cup->run(
        together(sequence(moveTo(0.5s, inMachine(711, 280)), moveTo(0.5s, landing)), after(1s, fadeTo(0.01s, 0))));
    drinkParts.onTray->run(after(1s, fadeTo(0.01s, 255)));
    const Action cupComesBack = sequence(moveTo(0.5s, inMachine(kCupHome.x, -500)), fadeTo(0.1s, 255),
                                         bounceOut(moveTo(1s, inMachine(kCupHome.x, 210))));
    cupBack->run(cupComesBack);
    cupFront->run(sequence(cupComesBack, [this] {
        pouring = false;
        TouchStatus(true);
    }));
    ++completedFood;
}

void Cooking::openFoodPopup(Recipe recipe) {
    // The back key's popup came first: the dish opens when it has closed.
    if (popupOpen()) {
        return;
    }
    recipeWaiting.reset();
    TouchStatus(false);
    std::unique_ptr<Node> popup = catering::makeFoodPopup(recipe);
    if (!popup) {
        log("Cooking: no food popup can be made for recipe %d", static_cast<int>(recipe));
        TouchStatus(true);
        return;
    }
    Node& opened = add(std::move(popup));
    opened.setZOrder(kFoodPopupZOrder);
    foodPopup = opened.handle<Node>();
    foodPopupAwaited = true;
}

void Cooking::checkSchedule() {
    // While a food popup is open, a closed popup's signal belongs to it.
    if (!foodPopup) {
        SceneFrame::checkSchedule();
    }
    if (recipeWaiting && !pending("openDish") && !popupOpen()) {
        openFoodPopup(*recipeWaiting);
    }
    // A popup gone without its signal is taken as closed all the same, so that the galley never stays locked.
    if (CookingIndex == catering::kFoodPopupClosed || (foodPopupAwaited && !foodPopup)) {
        foodPopupClosed();
    }
    if (completedFood == catering::kBothItemsMade) {
        completedFood = catering::kBellArmed;
        pointAtBell();
    }
}

void Cooking::foodPopupClosed() {
    CookingIndex = catering::kNothingPending;
    // The popup removes itself; until the removal is swept its handle may still read as open.
    foodPopup = {};
    foodPopupAwaited = false;
    TouchStatus(true);
    bringUpDishes();
}

void Cooking::bringUpDishes() {
    const Order& row = kOrders[static_cast<std::size_t>(order - 1)];
    for (std::size_t k = 0; k < kDishButtons.size(); ++k) {
        const DishButton& button = kDishButtons[k];
        if (catering::dishFlag(button.recipe) != catering::kDishMade) {
            continue;
        }
        Sprite& onTray = *dishes[k].onTray;
        Point place = button.trayPlace;
        if (button.recipe == Recipe::Pasta) {
            place = row.pastaOnTray;
        } else if (button.recipe == Recipe::Juice) {
            const auto colour = static_cast<std::size_t>(juiceColor);
            onTray.setPicture(name(colour < kJuiceGlasses.size() ? kJuiceGlasses[colour] : kJuiceGlasses[0]));
        }
        onTray.setOpacity(255);
        onTray.run(bounceOut(moveTo(0.2s, place)));
    }
}

void Cooking::pointAtBell() {
    const Point from{bell->x() + 30 * sx, bell->y() - 30 * sy};
    hintHand->stopActions();
    hintHand->setPosition(from);
    hintHand->setOpacity(255);
    hintHand->run(forever(sequence(moveBy(0.6s, {20 * sx, -50 * sy}), moveTo(0.8s, from))));
}

void Cooking::callAgain() {
    ++callOnce;
    textures().purge();
    game().replaceScene(scene(), 0.25s);
}

void Cooking::onNextLevel() {
    audio().stopEffects();
    audio().playEffect("button_press.mp3");
    ScreenManager::onServing();
}

}  // namespace airport
