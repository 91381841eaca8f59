// The juice bar on its board, the child's hands on the fruits and the blender's switch, and the blender's run from
// the whirr to the full glass.
#include "levels/catering/juice.h"

#include <string>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/widgets/menu.h"
#include "levels/catering/catering_state.h"

namespace airport {

using namespace engine;
using catering::JuiceColour;

namespace {

// A fruit on its dish, and the colour of its splash as it drops into the jug.
struct Fruit {
    Point at;
    Point dish;
    const char* splash;
};

constexpr std::array<Fruit, JuiceRecipe::kFruits> kFruitTable = {{
    {.at = {440, 450}, .dish = {440, 420}, .splash = "apple.plist"},
    {.at = {560, 435}, .dish = {560, 420}, .splash = "broccoli.plist"},
    {.at = {680, 435}, .dish = {680, 420}, .splash = "broccoli.plist"},
    {.at = {440, 305}, .dish = {440, 295}, .splash = "banana.plist"},
    {.at = {565, 315}, .dish = {560, 295}, .splash = "straw.plist"},
    {.at = {680, 320}, .dish = {680, 295}, .splash = "banana.plist"},
    {.at = {435, 190}, .dish = {440, 165}, .splash = "orange.plist"},
    {.at = {560, 180}, .dish = {560, 165}, .splash = "avocado.plist"},
}};

// The juice of each colour, in the jug and in the glass at its three heights, the low one first.
struct Juice {
    const char* inJug;
    std::array<const char*, 3> inGlass;  // levels 3, 2 and 1
};

constexpr std::array<Juice, 3> kJuices = {{
    {.inJug = "shake_mixer_green.png", .inGlass = {"shake_green3.png", "shake_green2.png", "shake_green1.png"}},
    {.inJug = "shake_mixer_orange.png", .inGlass = {"shake_orange3.png", "shake_orange2.png", "shake_orange1.png"}},
    {.inJug = "shake_mixer_yellow.png", .inGlass = {"shake_yellow3.png", "shake_yellow2.png", "shake_yellow1.png"}},
}};

// The pouring stream's file names this picture; the popup lends it the glass's low juice of the colour being made,
// so that what runs from the jug is the very juice that fills the glass.
constexpr const char* kPouredJuice = "poured_juice.png";

constexpr int kZOrder = 10;
constexpr int kCarriedZOrder = 20;
// A fruit back on its dish lies under everything else on the board.
constexpr int kDishBackZOrder = 1;
constexpr int kFruitBackZOrder = 2;
// Once a fruit is in, the juice, the splash, the glass jug and the blender lie in this order, so that the splash
// shows inside the jug.
constexpr int kJuiceZOrder = 11;
constexpr int kSplashZOrder = 12;
constexpr int kJugZOrder = 13;
constexpr int kJugTopZOrder = 14;
constexpr int kBlenderZOrder = 15;

constexpr Point kJugAt{270, 235};
constexpr Point kJuiceInJugAt{267, 238};
constexpr Point kBlenderAt{256, 123};
constexpr Point kGlassAt{95, 146};
constexpr Point kGlassJuiceAt{94, 148};
constexpr Point kLidBeside{410, 71};
constexpr Point kLidOnTheWay{365, 355};
constexpr Point kLidOnJug{257, 292};
constexpr Point kLightAt{256, 142};
constexpr Point kSwitchAt{258, 190};
constexpr float kBlenderPartScale = 0.9f;

constexpr std::array<Point, JuiceRecipe::kSlots> kFruitLayerAt = {{{250, 215}, {265, 210}, {245, 210}}};
constexpr float kFruitLayerScale = 0.85f;
constexpr std::array<Point, JuiceRecipe::kSlots> kRecipeSlotAt = {{{283, 550}, {385, 550}, {489, 550}}};
constexpr float kRecipeSlotScale = 0.8f;
constexpr std::array<Point, 2> kPlusAt = {{{327, 553}, {437, 553}}};

// A fruit dropped in sits at the jug's mouth, bobs and rocks, then goes back to its dish.
constexpr Point kInJugMouth{260, 346};
constexpr Point kBobbedUp{260, 352};
constexpr float kRock = 3;
constexpr Point kSplashAt{260, 300};
constexpr Seconds kSettle = 1.2s;

constexpr Point kHandFrom{290, 80};
constexpr Point kHandTo{320, 40};

// The jug tilted over the glass, and back on the blender.
constexpr Point kJugTilted{193, 290};
constexpr Point kJuiceTilted{190, 293};
constexpr float kTilt = -60;
constexpr Point kJugBack{270, 240};

constexpr Point kStreamAt{120, 270};
constexpr Scale kStreamScale{0.7f, 0.45f};
constexpr Point kSuccessAt{378, 300};
constexpr float kSuccessScale = 1.5f;

std::string fruitPicture(int number) { return "fruit_" + std::to_string(number) + ".png"; }
std::string piecesPicture(int number) { return "inMixer_fruit" + std::to_string(number) + ".png"; }

// Turns back and forth for ever, to -a and to +a, a quarter second each.
Action shake(float degrees) { return forever(sequence(rotateTo(0.25s, -degrees), rotateTo(0.25s, degrees))); }

const Juice& juiceOf(int colour) {
    return kJuices.at(static_cast<std::size_t>(colour - static_cast<int>(JuiceColour::Green)));
}

}  // namespace

// --- Building ---

void JuiceRecipe::build(Sprite& board) {
    fruitCount = 0;
    addFruits(board);
    addBlender(board);
    addGlass(board);
    addRecipeStrip(board);
}

void JuiceRecipe::addFruits(Sprite& board) {
    for (std::size_t k = 0; k < kFruitTable.size(); ++k) {
        dishes[k] = &board.add<Sprite>("fruit_dish.png", Place{.at = kFruitTable[k].dish, .z = kZOrder});
    }
    for (std::size_t k = 0; k < kFruitTable.size(); ++k) {
        const int number = static_cast<int>(k) + 1;
        fruits[k] = &board.add<Sprite>(fruitPicture(number),
                                       Place{.at = kFruitTable[k].at, .z = kZOrder, .tag = number});
    }
    for (std::size_t k = 0; k < kSlots; ++k) {
        fruitLayers[k] = &board.add<Sprite>(
            piecesPicture(static_cast<int>(k) + 1),
            Place{.at = kFruitLayerAt[k], .scale = kFruitLayerScale, .z = kZOrder, .opacity = 0});
    }
}

void JuiceRecipe::addBlender(Sprite& board) {
    jug = &board.add<Sprite>("shake_mixer_jug.png", Place{.at = kJugAt, .z = kZOrder});
    jugRim = &board.add<Sprite>("shake_mixer_jug_top.png", Place{.at = kJugAt, .z = kZOrder});
    blender = &board.add<Sprite>("shake_mixer.png", Place{.at = kBlenderAt, .z = kZOrder});
}

void JuiceRecipe::addGlass(Sprite& board) {
    glassBack = &board.add<Sprite>("shake_glass_back.png", Place{.at = kGlassAt, .z = kZOrder});

    colour = static_cast<int>(engine::random() % kJuices.size()) + 1;
    log("r1=%d", colour);
    juiceColor = colour;
    const Juice& made = juiceOf(colour);
    jugJuice = &board.add<Sprite>(made.inJug, Place{.at = kJuiceInJugAt, .z = kZOrder, .opacity = 0});
    // Added low first, so that the fuller levels lie over it.
    for (std::size_t k = 0; k < made.inGlass.size(); ++k) {
        glassLevels[glassLevels.size() - 1 - k] = &board.add<Sprite>(
            made.inGlass[k], Place{.at = kGlassJuiceAt, .z = kZOrder, .opacity = 0});
    }

    glassFront = &board.add<Sprite>("shake_glass_front.png", Place{.at = kGlassAt, .z = kZOrder});
    lid = &board.add<Sprite>("shake_mixer_top.png", Place{.at = kLidBeside, .z = kZOrder});
    light = &board.add<Sprite>("light1.png", Place{.at = kLightAt, .scale = kBlenderPartScale, .z = kZOrder});
    mixerSwitch = &board.add<Sprite>(
        "shake_mixer_on.png", Place{.at = kSwitchAt, .scale = kBlenderPartScale, .z = kZOrder, .tag = kSwitchAtRest});
}

void JuiceRecipe::addRecipeStrip(Sprite& board) {
    for (std::size_t k = 0; k < kSlots; ++k) {
        recipeSlots[k] = &board.add<Sprite>(
            fruitPicture(static_cast<int>(k) + 1),
            Place{.at = kRecipeSlotAt[k], .scale = kRecipeSlotScale, .z = kZOrder, .opacity = 0});
    }
    for (Point at : kPlusAt) {
        board.add<Sprite>("plus_sign.png", Place{.at = at, .z = kZOrder});
    }
}

// --- The child's finger ---

void JuiceRecipe::touchBegan(Point inBoard) {
    // Where fruits overlap (one still gliding home), the last of them is the one taken.
    int picked = 0;
    for (int number = 1; number <= kFruits; ++number) {
        if (fruit(number).tag() != kUsed && fruit(number).box().contains(inBoard)) {
            picked = number;
        }
    }
    if (picked != 0) {
        pickUpFruit(picked);
    }
    if (mixerSwitch->box().contains(inBoard) && fruitCount == kArmed && mixerSwitch->tag() == kSwitchAtRest) {
        pressSwitch();
    }
}

void JuiceRecipe::touchMoved(Point inBoard) {
    if (popup.dragging == kHoldingFruit && !hopping) {
        carryFruit(inBoard);
    }
}

void JuiceRecipe::touchEnded() {
    if (popup.dragging == kHoldingFruit) {
        putFruitBack();
    }
}

void JuiceRecipe::pickUpFruit(int number) {
    audio().playEffect("Fruit_selection.mp3");
    popup.dragging = kHoldingFruit;
    draggedFruit = &fruit(number);
    // Home is the fruit's own dish, even for one picked while it was still gliding back there.
    homePosition = kFruitTable.at(static_cast<std::size_t>(number - 1)).at;
    dishIndex = number;
    log("dishIndex=%d", dishIndex);

    // The fruit hops in place before the finger may carry it; the close button waits for the hop too.
    hopping = true;
    popup.closeMenu->setEnabled(false);
    draggedFruit->stopActions();
    draggedFruit->setPosition(homePosition);
    draggedFruit->run(sequence(jumpBy(0.2s, {0, 0}, 25, 3), [this] { endHop(); }));
}

void JuiceRecipe::endHop() {
    if (hopping) {
        hopping = false;
        popup.closeMenu->setEnabled(true);
    }
}

// The fruit goes in the moment it meets the jug, finger still down.
void JuiceRecipe::carryFruit(Point to) {
    draggedFruit->stopActions();
    draggedFruit->setPosition(to);
    draggedFruit->setZOrder(kCarriedZOrder);
    if (draggedFruit->box().intersects(jugRim->box())) {
        dropIntoJug();
    }
}

void JuiceRecipe::putFruitBack() {
    audio().playEffect("tool_back_to_place.mp3");
    dish(dishIndex).setZOrder(kDishBackZOrder);
    draggedFruit->setZOrder(kFruitBackZOrder);
    draggedFruit->stopActions();
    endHop();
    draggedFruit->run(moveTo(0.2s, homePosition));
}

void JuiceRecipe::dropIntoJug() {
    audio().playEffect("peel_carrot2.mp3");
    popup.TouchStatus(false);
    popup.dragging = kDropped;

    Sprite& dropped = *draggedFruit;
    const int number = dishIndex;
    const Fruit& row = kFruitTable.at(static_cast<std::size_t>(number - 1));
    dropped.setPosition(kInJugMouth);
    const Action bob = sequence(moveTo(0.3s, kBobbedUp), moveTo(0.3s, kInJugMouth), moveTo(0.3s, kBobbedUp),
                                moveTo(0.3s, kInJugMouth));
    const Action rock = sequence(rotateTo(0.3s, -kRock), rotateTo(0.3s, kRock), rotateTo(0.3s, -kRock),
                                 rotateTo(0.3s, kRock));
    dropped.run(sequence(together(bob, rock), moveTo(0.3s, homePosition)));

    Sprite& board = *popup.board;
    board.add<ParticleSystem>(row.splash, Place{.at = kSplashAt, .z = kSplashZOrder}).setRemoveWhenDone(true);
    ++fruitCount;
    jugJuice->setZOrder(kJuiceZOrder);
    jug->setZOrder(kJugZOrder);
    jugRim->setZOrder(kJugTopZOrder);
    lid->setZOrder(kJugTopZOrder);
    blender->setZOrder(kBlenderZOrder);
    light->setZOrder(kBlenderZOrder);
    mixerSwitch->setZOrder(kBlenderZOrder);

    const auto slot = static_cast<std::size_t>(fruitCount - 1);
    recipeSlots[slot]->setPicture(fruitPicture(number));
    recipeSlots[slot]->run(fadeIn(0.3s));
    fruitLayers[slot]->setPicture(piecesPicture(number));
    fruitLayers[slot]->run(fadeIn(kSettle));

    popup.once("selectedfruitZorder", kSettle, [this, number] { selectedfruitZorder(number); });
    dropped.setTag(kUsed);

    if (fruitCount == kSlots) {
        fruitCount = kArmed;
        for (Sprite* each : fruits) {
            each->setTag(kUsed);
        }
        pointAtSwitch();
    }
}

void JuiceRecipe::pressSwitch() {
    popup.TouchStatus(false);
    popup.dragging = kSwitchPressed;
    audio().playEffect("button.mp3");
    popup.hand->stopActions();
    popup.hand->setOpacity(0);

    mixerSwitch->setTag(kSwitchOn);
    mixerSwitch->setPicture("shake_mixer_off.png");
    audio().playEffect("maker_blender_work.mp3", true);
    lid->run(sequence(moveTo(0.25s, kLidOnTheWay), moveTo(0.25s, kLidOnJug)));
    popup.once("startMixer", 0.5s, [this] { startMixer(); });
    popup.every("lightAnimation", 0.2s, [this] { lightAnimation(); });
}

// --- The storyboard ---

void JuiceRecipe::selectedfruitZorder(int number) {
    popup.TouchStatus(true);
    dish(number).setZOrder(kDishBackZOrder);
    fruit(number).setZOrder(kFruitBackZOrder);
}

void JuiceRecipe::pointAtSwitch() {
    Sprite& hand = *popup.hand;
    hand.stopActions();
    hand.setOpacity(255);
    hand.setPosition(kHandFrom);
    hand.run(forever(sequence(moveTo(0.5s, kHandTo), moveTo(0.5s, kHandFrom))));
}

void JuiceRecipe::lightAnimation() {
    lightFrame = lightFrame % 3 + 1;
    light->setPicture("light" + std::to_string(lightFrame) + ".png");
}

void JuiceRecipe::startMixer() {
    blender->run(shake(1.5f));
    jug->run(shake(3));
    lid->run(shake(3));
    jugJuice->run(shake(3));
    light->run(shake(1.5f));
    mixerSwitch->run(shake(1.5f));
    // The pieces of fruit whirl.
    for (Sprite* pieces : fruitLayers) {
        pieces->run(shake(100));
    }
    jugJuice->run(fadeIn(3s));
    popup.once("Mixer_Off", 4s, [this] { Mixer_Off(); });
}

void JuiceRecipe::Mixer_Off() {
    audio().stopEffects();
    mixerSwitch->setPicture("shake_mixer_on.png");
    popup.cancel("lightAnimation");
    for (Sprite* part : {blender, jug, lid, jugJuice, light, mixerSwitch}) {
        part->stopActions();
        part->setRotation(0);
    }
    for (Sprite* pieces : fruitLayers) {
        pieces->stopActions();
        pieces->setOpacity(0);
    }

    lid->run(sequence(moveTo(0.25s, kLidOnTheWay), moveTo(0.25s, kLidBeside)));
    // The jug leans over the glass.
    for (Sprite* part : {jug, jugRim}) {
        part->run(sequence(wait(0.5s), moveTo(0.5s, kJugTilted), rotateTo(0.3s, kTilt)));
    }
    jugJuice->run(sequence(wait(0.5s), moveTo(0.5s, kJuiceTilted), rotateTo(0.3s, kTilt)));
    popup.once("startjuicePlist", 1.3s, [this] { startjuicePlist(); });
}

void JuiceRecipe::startjuicePlist() {
    audio().playEffect("maker_pouring_water.mp3", true);
    const Juice& made = juiceOf(colour);
    textures().keep(kPouredJuice, textures().get(made.inGlass[0]));
    stream = &popup.board->add<ParticleSystem>("waterjug.plist", Place{.at = kStreamAt, .scale = kStreamScale});

    // The glass fills: the low juice shows and gives way to the middle one, which gives way to the full one.
    glassLevel(3).run(sequence(fadeIn(1s), fadeOut(1s)));
    glassLevel(2).run(sequence(wait(1s), fadeIn(1s), fadeOut(1s)));
    glassLevel(1).run(sequence(wait(1.5s), fadeIn(1s)));
    jugJuice->run(fadeOut(1.5s));
    popup.once("StopjuicePlist", 3.5s, [this] { StopjuicePlist(); });
}

void JuiceRecipe::StopjuicePlist() {
    audio().stopEffects();
    stream->stop();
    stream->hide();
    popup.TouchStatus(true);
    for (Sprite* part : {jug, jugRim}) {
        part->run(sequence(rotateTo(0.5s, 0), moveTo(0.5s, kJugBack)));
    }
    jugJuice->run(rotateTo(0.5s, 0));
    popup.once("JuiceEndPlist", 2s, [this] { JuiceEndPlist(); });
}

void JuiceRecipe::JuiceEndPlist() { popup.dishMade(kSuccessAt, kSuccessScale); }

}  // namespace airport
