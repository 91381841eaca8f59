#pragma once
// Lost and found, the map's level 7: eighteen lost things lie about the desk, two of them on hooks. Four passengers
// come to the counter one after another, each thinking of three lost things in turn, and the child drags the thing
// in the thought cloud onto the passenger. Anything else goes back to its place. After the twelfth, fireworks and the
// level-complete popup.

#include <array>
#include <memory>
#include <optional>

#include "engine/scene.h"
#include "frame/scene_frame.h"

namespace airport {

class LostFound : public SceneFrame {
public:
    static constexpr int kPassengers = 4;
    static constexpr int kWishes = 3;
    static constexpr int kItems = 18;
    static constexpr int kHooks = 2;
    // An item's tag once it went back to its owner: it cannot be picked up again.
    static constexpr int kReturned = 99;
    // The tag of the wish picture inside the thought cloud.
    static constexpr int kWishPicture = 1001;
    // `selectedItem` while the child carries nothing.
    static constexpr int kNoItem = -1;

    // The bursts: on a returned item, one of two at random; the fireworks at the end.
    enum class Burst { Success = 1, Firework = 2, Fireworks = 3 };
    // The level's delayed steps.
    enum class Delayed { Cheer = 2 };

    static std::unique_ptr<engine::Scene> scene();
    LostFound();

    // An item in the child's hand goes home when the input goes off.
    void TouchStatus(bool on) override;

protected:
    void touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;

private:
    // --- Building ---
    void addPassengers();
    void addCounter();
    void addItems();

    // --- What the child does ---
    void pickUp(engine::Point where);
    void carry(engine::Point to);
    void letGo();
    void handOver(int item);

    // --- The storyboard ---
    // The index of the item that the passenger at the counter wants now; none once the last one is served.
    std::optional<int> wantedItem() const;
    void onThinkItem();
    void askNext(engine::Skeleton& passenger);
    void sendOff(int place);
    void callToCounter(int place, engine::Seconds after);
    void finish();
    void DelayTask(Delayed step, int place);
    void DelayParticle(Burst burst, engine::Node& parent, engine::Point pos);
    // The hook that an item hangs from, or none for an item that lies on the desk.
    engine::Sprite* hookOf(int item) const;

    int selectedItem = kNoItem;
    // The finger that carries the selected item: the others are not heard while it does.
    int carryingFinger = engine::kNoFinger;
    int currentPassenger = 0;
    engine::Point touchPoint;
    engine::Point homePosition;

    engine::Sprite* background = nullptr;
    engine::Sprite* probe = nullptr;
    engine::Sprite* passengerZone = nullptr;
    engine::Sprite* table = nullptr;
    engine::Sprite* thoughtCloud = nullptr;
    std::array<engine::Sprite*, kItems> lostItems{};
    std::array<engine::Sprite*, kHooks> itemHooks{};
    std::array<engine::Skeleton*, kPassengers> passengers{};
};

}  // namespace airport
