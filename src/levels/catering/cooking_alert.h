#pragma once
// The food popup: the board over the galley on which the child makes one dish of the order, the sandwich, the pasta or
// the juice. It is a thin shell over one small class per recipe. The shell makes what every opening has (the dim
// backdrop, the board, the hint hand, the close or done button and a banner layer that keeps the ad away), follows the
// first finger on the screen and hands its points to the recipe in the board's own space, and has one way out,
// `onResume`, that tells the galley and takes the popup away.
//
// The recipe is fixed when the popup is made and never changes, whatever the galley's globals do afterwards:
//
//     add(Cooking_Alert::create(Recipe::Juice)).setZOrder(55);

#include <memory>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "levels/catering/catering_state.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine

namespace airport {

class Cooking_Alert;

// Where a recipe's close or done button stands on its board, and whether it is there from the start.
struct CloseButton {
    const char* picture = "BT_Close.png";
    engine::Point at{890, 535};
    bool shownAtOpening = true;
};

// What one recipe puts on the board and how it answers the child's finger.
class FoodRecipe {
public:
    explicit FoodRecipe(Cooking_Alert& owner) : popup(owner) {}
    virtual ~FoodRecipe() = default;
    FoodRecipe(const FoodRecipe&) = delete;
    FoodRecipe& operator=(const FoodRecipe&) = delete;

    virtual const char* boardPicture() const { return "alert-board.png"; }
    virtual CloseButton closeButton() const { return {}; }
    // The recipe's pieces, children of the board; the hand and the button come after them.
    virtual void build(engine::Sprite& board) = 0;
    // Runs once the hand and the button are there, for a recipe that starts something of its own.
    virtual void opened() {}

    // The popup's finger, at points of the board's own space. The end of a touch carries no point.
    virtual void touchBegan(engine::Point inBoard) = 0;
    virtual void touchMoved(engine::Point) {}
    virtual void touchEnded() {}

protected:
    Cooking_Alert& popup;
};

class Cooking_Alert : public engine::Node {
public:
    static constexpr int kZOrder = 55;

    // A new popup of the recipe.
    static std::unique_ptr<Cooking_Alert> create(catering::Recipe recipe);
    // A new popup of the recipe in CookingAlertIndex, or nothing when it names none.
    static std::unique_ptr<Cooking_Alert> create();

    explicit Cooking_Alert(catering::Recipe recipe);
    ~Cooking_Alert() override;

    catering::Recipe recipe() const { return recipe_; }
    FoodRecipe& content() const { return *recipe_content; }

    // The one way out: a button sound, CookingIndex for the galley, and the popup gone with everything it had
    // pending. Only the first call counts.
    void onResume();
    // Switches the popup's finger and its close or done button together.
    void TouchStatus(bool on);
    bool touchesOn() const { return touchListener->enabled(); }
    // The spoken praise, for the recipes' steps.
    void onFeedBackSound();
    // The sparkle of a dish made, over the board at a point of its space; it goes once it is done.
    void sparkle(engine::Point at, float scale);
    // The dish is made: its sparkle, the dish counted for the galley, and the popup gone a moment later.
    void dishMade(engine::Point sparkleAt, float sparkleScale);

    // --- What the recipes share ---
    float sx = 1, sy = 1, s = 1;
    engine::Size visible;
    engine::Sprite* backdrop = nullptr;
    engine::Sprite* board = nullptr;
    engine::Point AlertPT;  // the finger, in the board's space
    // What the finger holds, in the recipe's own numbers; kLetGo after every touch end and every switch of the
    // touches.
    static constexpr int kLetGo = -1;
    int dragging = 0;
    engine::Sprite* hand = nullptr;
    engine::Menu* closeMenu = nullptr;
    engine::MenuItem* closeItem = nullptr;

private:
    void addMenuItem();
    void touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    engine::Point onBoard(engine::Point screen) const { return board->toLocal(screen); }

    const catering::Recipe recipe_;
    std::unique_ptr<FoodRecipe> recipe_content;
    engine::TouchListener* touchListener = nullptr;
    std::optional<int> finger;  // the popup follows the first finger down and no other
};

}  // namespace airport
