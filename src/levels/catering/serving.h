#pragma once
// Serving, reached from the galley: four belted passengers wish in turn for eight things from the serving counter
// (pasta, tea, juice, sandwiches, coffee). A thought bubble names each wish and a hand points at the item; the child
// drags it to the passenger, who eats or drinks, and the next wish follows. After the eighth, fireworks and the
// level-complete popup. Only the wished item moves, and it only counts at the wishing passenger: nothing can fail.

#include <array>
#include <memory>

#include "engine/scene.h"
#include "frame/scene_frame.h"
#include "levels/catering/serving_layout.h"

namespace engine {
class ProgressBar;
}

namespace airport {

class Serving : public SceneFrame {
public:
    static constexpr int kNothingHeld = 0;

    static std::unique_ptr<engine::Scene> scene();
    Serving();

    // Input stays off while a serve runs and once the level has ended; input off lets go of a held item.
    void TouchStatus(bool on) override;

    // Orders served so far, 0 to 8; below 8 it is also the index of the wished order.
    int served() const { return orderStep; }
    // The order (1 to 8) whose item the finger holds, or kNothingHeld.
    int held() const { return heldOrder > 0 ? heldOrder : kNothingHeld; }

protected:
    void touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void checkSchedule() override;

private:
    struct GlassSet {
        engine::Sprite* back = nullptr;
        engine::ProgressBar* liquid = nullptr;
        engine::Sprite* front = nullptr;
    };

    // --- Building ---
    void addSprites();
    void addGlasses();

    // --- The child's hands ---
    void pickUpWish();
    void carryItem();
    void dipSpoon(const serving::Order& order);
    void giveToPassenger(int number);
    void letGo();

    // --- A serve, by the kind of its item ---
    void feedPasta(int number);
    void feedSandwich(int number);
    void pourDrink(int number);
    void itemIsHome();
    void startEating(int passenger);
    void finishEating(int passenger);
    void drainGlass(int glass);

    // --- Wishes, hints and the end ---
    void Change_ThinkingFood();
    void completedFood();
    void showHint(serving::Item item);
    void hideHint();
    void EndPlist();
    void addSecondBanner();

    engine::Sprite& item(serving::Item which) { return *items[static_cast<std::size_t>(which)]; }
    engine::Point design(engine::Point p) const { return at(p.x, p.y); }

    int orderStep = 0;
    int heldOrder = kNothingHeld;
    int holdingFinger = engine::kNoFinger;
    bool serveRunning = false;  // from a serve until its item is back on the counter
    bool bannerAdded = false;
    engine::Point touchPoint;

    engine::Sprite* background = nullptr;
    engine::Sprite* hintHand = nullptr;
    engine::Sprite* wishBubble = nullptr;
    engine::Sprite* bowlPasta = nullptr;
    engine::Sprite* bowlBox = nullptr;
    std::array<engine::Skeleton*, serving::kPassengers.size()> passengers{};
    std::array<engine::Sprite*, serving::kPassengers.size()> passengerBoxes{};
    std::array<engine::Sprite*, serving::kItems.size()> items{};
    std::array<GlassSet, serving::kGlasses.size()> glasses{};
};

}  // namespace airport
