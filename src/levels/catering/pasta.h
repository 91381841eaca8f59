#pragma once
// The pasta of the food popup. The child picks one of ten pastas from the list on the left, carries the portion that
// shows at the top into the bowl, and does it four times; each pasta lies at its own place in the bowl, so the bowl
// shows every pasta put in. With the fourth portion the pasta is made and the done button comes up; it is the one way
// out. Four pastas wait behind a badge until a video has been watched for them. Nothing can fail: a portion let go
// beside the bowl is simply gone.

#include <array>

#include "levels/catering/cooking_alert.h"

namespace engine {
class Button;
class ScrollView;
}  // namespace engine

namespace airport {

class PastaRecipe : public FoodRecipe {
public:
    static constexpr int kTypes = 10;
    static constexpr int kLockedTypes = 4;
    // Portions that make the dish.
    static constexpr int kPortionsForDish = 4;
    // Where the portion waits for the child, and where the hint hand shows it the way to.
    static constexpr engine::Point kPortionHome{230, 435};
    static constexpr engine::Point kHintInBowl{535, 260};
    // What the finger holds, in the popup's `dragging`.
    static constexpr int kDropped = 0;
    static constexpr int kHoldingPortion = 1;

    explicit PastaRecipe(Cooking_Alert& owner) : FoodRecipe(owner) {}

    CloseButton closeButton() const override { return CloseButton{"BT_Right.png", {890, 535}, false}; }
    void build(engine::Sprite& board) override;
    void opened() override;
    void touchBegan(engine::Point inBoard) override;
    void touchMoved(engine::Point inBoard) override;
    void touchEnded() override;

    // A thumbnail was tapped; its tag is the pasta's index.
    void PastaChange(engine::Button& sender);
    // The sparkle over the full bowl.
    void pastaEnd();
    // Every frame: a closed video offer gives the input back, and a watched video takes its badge and the offer away.
    void checkSchedule();

    // --- What the child sees, for the galley's tests ---
    int currentType() const { return pastaType; }
    int portionsDropped() const { return pastaDrops; }
    engine::Sprite& portionSprite() const { return *portion; }
    engine::Sprite& bowlSprite() const { return *bowl; }
    engine::Sprite& inBowl(int type) const { return *bowlPictures.at(static_cast<std::size_t>(type)); }
    engine::ScrollView& typeList() const { return *list; }
    engine::Button& thumbnail(int type) const { return *thumbnails.at(static_cast<std::size_t>(type)); }
    // The badge of a pasta that a video unlocks, or nothing for a free one.
    engine::Button* badgeOf(int type) const;
    bool offerOpen() const;

private:
    // --- What the child does ---
    void pickUpPortion(engine::Point at);
    void carryPortion(engine::Point to);
    void dropIntoBowl();
    void losePortion();
    void takePasta(int type);
    void askForVideo(int unlockIndex);

    // --- The storyboard ---
    void settleAfterDrop();
    void showWayToBowl();

    bool locked(int type) const;

    int pastaType = 0;
    int pastaDrops = 0;
    engine::Sprite* bowl = nullptr;
    std::array<engine::Sprite*, kTypes> bowlPictures{};
    engine::ScrollView* list = nullptr;
    std::array<engine::Button*, kTypes> thumbnails{};
    std::array<engine::Button*, kLockedTypes> lockBadges{};
    std::array<engine::Sprite*, kTypes> portionPictures{};
    engine::Sprite* portion = nullptr;
};

}  // namespace airport
