#pragma once
// The juice recipe of the food popup. Eight fruits sit on their dishes beside a blender; the child drags any three
// of them, one at a time, into the jug, and each shows up in the recipe strip at the top and in pieces inside the
// jug. Then the hand points at the switch: the blender whirrs, the jug tilts over the glass and pours, and the popup
// closes by itself with the juice made. The colour of the juice is drawn when the popup opens, whatever the fruits,
// and kept in juiceColor for the galley's tray. A fruit let go outside the jug goes back to its dish.

#include <array>

#include "engine/geometry.h"
#include "levels/catering/cooking_alert.h"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace airport {

class JuiceRecipe : public FoodRecipe {
public:
    static constexpr int kFruits = 8;
    static constexpr int kSlots = 3;
    // fruitCount once the third fruit is in: the switch is armed.
    static constexpr int kArmed = 4;

    // What the finger holds, in the popup's `dragging`.
    static constexpr int kDropped = 0;
    static constexpr int kHoldingFruit = 1;
    static constexpr int kSwitchPressed = 2;

    // A fruit's tag once it has gone into the jug, or can no longer be picked.
    static constexpr int kUsed = 0;
    // The switch's tag.
    static constexpr int kSwitchAtRest = 0;
    static constexpr int kSwitchOn = 1;

    explicit JuiceRecipe(Cooking_Alert& owner) : FoodRecipe(owner) {}

    const char* boardPicture() const override { return "juice_alert.png"; }
    CloseButton closeButton() const override { return {.picture = "BT_Close.png", .at = {720, 520}}; }
    void build(engine::Sprite& board) override;
    void touchBegan(engine::Point inBoard) override;
    void touchMoved(engine::Point inBoard) override;
    void touchEnded() override;

    // --- What the board shows, for a look from outside ---
    int fruitsIn() const { return fruitCount; }
    // The fruit or dish of its number, 1 to 8.
    engine::Sprite& fruit(int number) const { return *fruits.at(static_cast<std::size_t>(number - 1)); }
    engine::Sprite& dish(int number) const { return *dishes.at(static_cast<std::size_t>(number - 1)); }
    engine::Sprite& recipeSlot(int slot) const { return *recipeSlots.at(static_cast<std::size_t>(slot - 1)); }
    engine::Sprite& fruitLayer(int slot) const { return *fruitLayers.at(static_cast<std::size_t>(slot - 1)); }
    engine::Sprite& switchButton() const { return *mixerSwitch; }
    engine::Sprite& jugTop() const { return *jugRim; }
    engine::Sprite& juiceInJug() const { return *jugJuice; }
    engine::Sprite& glassLevel(int level) const { return *glassLevels.at(static_cast<std::size_t>(level - 1)); }

private:
    // --- Building ---
    void addFruits(engine::Sprite& board);
    void addBlender(engine::Sprite& board);
    void addGlass(engine::Sprite& board);
    void addRecipeStrip(engine::Sprite& board);

    // --- What the child does ---
    void pickUpFruit(int number);
    void carryFruit(engine::Point to);
    void dropIntoJug();
    void putFruitBack();
    void pressSwitch();

    // --- The storyboard ---
    void selectedfruitZorder(int number);
    void pointAtSwitch();
    void lightAnimation();
    void startMixer();
    void Mixer_Off();
    void startjuicePlist();
    void StopjuicePlist();
    void JuiceEndPlist();

    // The fruit's hop when it is picked keeps the finger from carrying it off until it lands.
    void endHop();

    int fruitCount = 0;
    int lightFrame = 0;
    int colour = 0;  // the juice's, as juiceColor holds it
    engine::Sprite* draggedFruit = nullptr;
    int dishIndex = 0;
    engine::Point homePosition;
    bool hopping = false;

    // Every sprite belongs to the board; these only point at them.
    std::array<engine::Sprite*, kFruits> fruits{};
    std::array<engine::Sprite*, kFruits> dishes{};
    std::array<engine::Sprite*, kSlots> fruitLayers{};
    std::array<engine::Sprite*, kSlots> recipeSlots{};
    std::array<engine::Sprite*, 3> glassLevels{};  // levels 1 (full), 2 and 3 (low)
    engine::Sprite* jug = nullptr;
    engine::Sprite* jugRim = nullptr;
    engine::Sprite* lid = nullptr;
    engine::Sprite* blender = nullptr;
    engine::Sprite* jugJuice = nullptr;
    engine::Sprite* glassBack = nullptr;
    engine::Sprite* glassFront = nullptr;
    engine::Sprite* light = nullptr;
    engine::Sprite* mixerSwitch = nullptr;
    engine::ParticleSystem* stream = nullptr;
};

}  // namespace airport
