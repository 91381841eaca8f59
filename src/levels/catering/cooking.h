#pragma once
// The galley, the map's level 2. Each galley scene serves one order of two items shown on the order card. The
// attendant walks in and out; the child makes the sandwich, the pasta or the juice in the food popup that a dish
// button opens, and the tea or the coffee at the drinks machine, by dragging the cup under its spout and pressing its
// button. With both on the tray the hand points at the bell: a ring brings the attendant for the tray, and a new
// galley with a new order follows. Nothing can fail; from the fourth order of a run the next-level button leads on to
// serving.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include "engine/scene.h"
#include "frame/scene_frame.h"
#include "levels/catering/catering_state.h"

namespace airport {

class Cooking : public SceneFrame {
public:
    // The state of a control, in its tag.
    static constexpr int kNotOrdered = 0;
    static constexpr int kOrdered = 10;
    static constexpr int kCupUnderSpout = 20;

    enum class Drink { Tea = 0, Coffee = 1 };

    static std::unique_ptr<engine::Scene> scene();
    Cooking();

    // Input stays off during the arrival, a pour and a food popup (from the tap that opens it); input off lets go of
    // the cup.
    void TouchStatus(bool on) override;

    int orderNumber() const { return order; }
    bool foodPopupOpen() const { return static_cast<bool>(foodPopup); }

protected:
    void touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void checkSchedule() override;
    void onNextLevel() override;

private:
    // A cup fills in four frames.
    static constexpr std::size_t kFillFrames = 4;
    struct DrinkParts {
        engine::Sprite* button = nullptr;
        engine::Sprite* zone = nullptr;
        std::array<engine::Sprite*, kFillFrames> fill{};  // the first frame shown first, the full cup last
        engine::Sprite* cup = nullptr;                    // the full cup that flies to the tray
        engine::Sprite* onTray = nullptr;
    };
    struct Dish {
        catering::Recipe recipe;
        engine::Sprite* button = nullptr;
        engine::Sprite* onTray = nullptr;
    };

    // --- Building ---
    void addGalley();
    void addMachine();
    void addTray();
    void addAttendants();
    void drawOrder();
    void addNextLevel();

    // --- What the child does ---
    void pickUpCup(int finger);
    void carryCup();
    void putCupUnderSpout(Drink drink);
    void letGoOfCup();
    void pressDrinkButton(Drink drink);
    void pressDishButton(Dish& dish);
    void ringBell();

    // --- The storyboard ---
    void showOrder();
    void stopShowingOrder();
    void pour(Drink drink);
    void drinkToTray(Drink drink);
    void openFoodPopup(catering::Recipe recipe);
    void foodPopupClosed();
    void bringUpDishes();
    void pointAtBell();
    void callAgain();

    // A point of the drinks-machine group: it keeps its size s and its distance from design x 896 on wide screens.
    engine::Point inMachine(float x, float y) const { return {x * s + machineOffset, y * sy}; }
    DrinkParts& parts(Drink drink) { return drinks[static_cast<std::size_t>(drink)]; }
    bool hotDrinkOrdered() const;
    void pointHand(engine::Point from, engine::Point to, engine::Seconds each);

    const float machineOffset;
    int order = 1;
    int cupFinger = engine::kNoFinger;  // the finger that holds the cup
    bool arriving = true;
    bool pouring = false;
    std::optional<catering::Recipe> recipeWaiting;  // a dish button was tapped; its popup opens soon
    engine::Handle<engine::Node> foodPopup;
    bool foodPopupAwaited = false;  // from its opening until the galley has taken its result
    engine::Point touchPoint;
    engine::Point machinePoint;

    engine::Sprite* background = nullptr;
    engine::Sprite* frontPanel = nullptr;
    engine::Sprite* drinksMachine = nullptr;
    engine::Sprite* cupBack = nullptr;
    engine::Sprite* cupFront = nullptr;
    engine::Sprite* pourStream = nullptr;
    engine::Sprite* hintHand = nullptr;
    engine::Sprite* orderBoard = nullptr;
    engine::Sprite* orderPicture = nullptr;
    engine::Sprite* tray = nullptr;
    engine::Sprite* bell = nullptr;
    engine::Sprite* attendant = nullptr;
    engine::Sprite* attendantServing = nullptr;
    engine::Sprite* attendantEyes = nullptr;
    engine::Sprite* attendantServingEyes = nullptr;
    std::array<Dish, 3> dishes{Dish{catering::Recipe::Juice}, Dish{catering::Recipe::Pasta},
                               Dish{catering::Recipe::Sandwich}};
    std::array<DrinkParts, 2> drinks{};
};

}  // namespace airport
