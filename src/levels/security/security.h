#pragma once
// The security check, the map's level 5: four passengers put their bags on the X-ray belt and queue in front of the
// walk-through frame. For each in turn the child taps the scanner switch: the passenger walks through the frame, the
// bag rides through the X-ray, and the forbidden things show up with a beep and red lights. The child drags each one
// into the tray that slides in at the bottom; the passenger takes the bag back and leaves. After the fourth, fireworks
// and the level-complete popup.

#include <array>
#include <memory>
#include <optional>

#include "engine/scene.h"
#include "frame/scene_frame.h"

namespace engine {
class ParticleSystem;
}

namespace airport {

class Security : public SceneFrame {
public:
    static constexpr int kPassengers = 4;
    static constexpr int kItems = 6;
    // Marks a forbidden thing that lies in the tray.
    static constexpr int kDone = 99;
    // `selected` while the child holds nothing.
    static constexpr int kNothingHeld = -1;
    // `taskNumber` once the last passenger's things are all in the tray.
    static constexpr int kAllChecked = 2 * kPassengers;

    static std::unique_ptr<engine::Scene> scene();
    Security();

protected:
    void touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    std::optional<engine::Action> handBob(engine::Point pos, Bob bob) const override;

private:
    // The passengers' moves on track 0.
    enum class Gesture { Walk = 1, Idle = 2 };
    // The level's own sounds.
    enum class Cue { Footsteps = 4, IntoTray = 5, Beep = 6, ScanHum = 7, Silence = 99 };
    // The two halves of putting a bag down in the intro.
    enum class BagMove { OutOfHand = 1, OntoBelt = 2 };
    // The level's bursts: one on the switch, the fireworks at the end.
    enum class Burst { Success = 0, Fireworks = 3 };
    // The level's delayed steps.
    enum class Delayed { EmptyTray = 3, Girl2InFront = 4 };

    // --- Building, back to front ---
    void addQueue();
    void addScanner();
    void addForbiddenThings();
    void addTray();

    // --- What the child does ---
    bool onSwitch(engine::Point world) const;
    void startScan(int passenger);
    // The first forbidden thing under the point that the child may take now: 1 to 6, or none.
    std::optional<int> itemAt(engine::Point world) const;
    void pickUpItem(int item);
    void dragItem();
    void dropIntoTray(int item);
    void putItemBack();

    // --- The storyboard ---
    void walkIn(int passenger);
    void walkThroughFrame(int passenger);
    void scanBag(int passenger);
    void sendOff(int passenger);
    // The passenger's queue walk cut short by an early scan: the bag goes onto the belt at once.
    void finishWalkIn(int passenger);
    bool passengerDone(int passenger) const;
    void DelaySound(Cue cue);
    void onCharachterAnimationChange(Gesture gesture, int passenger);
    void hideShowBagOnDemand(BagMove move, int passenger);
    void DelayParticle(Burst burst, engine::Node& node, engine::Point pos);
    void DelayTask(Delayed step);
    void setLights(const char* picture);
    void restSwitch();

    engine::Sprite& itemSprite(int item) const;
    engine::Node& itemParent(int item) const;

    int taskNumber = 0;
    int selected = kNothingHeld;
    engine::Point touchPoint;
    engine::Point touchInTray;
    std::array<engine::Point, kPassengers> queueSpots{};
    std::array<bool, kPassengers> inQueue{};

    engine::Sprite* background = nullptr;
    std::array<engine::Skeleton*, kPassengers> passengers{};
    std::array<engine::Sprite*, kPassengers> carriedBags{};
    std::array<engine::Sprite*, kPassengers> beltBags{};
    std::array<engine::Sprite*, kPassengers> bagItems{};
    engine::Sprite* boy1BodyItem = nullptr;
    engine::Sprite* girl2BodyItem = nullptr;
    engine::Sprite* scanMachine = nullptr;
    engine::Sprite* scanSwitch = nullptr;
    std::array<engine::Sprite*, 2> lights{};
    engine::Sprite* monitor = nullptr;
    engine::Sprite* xrayPanel = nullptr;
    engine::Sprite* panelLight = nullptr;
    engine::ParticleSystem* panelBeam = nullptr;
    engine::Sprite* frameLight = nullptr;
    engine::ParticleSystem* frameBeam = nullptr;
    engine::Sprite* tray = nullptr;
    engine::Sprite* trayFront = nullptr;
    engine::Sprite* trayZone = nullptr;
    // The copy under the finger while an item is held.
    engine::Sprite* heldItem = nullptr;
    // The copy that lands in the tray after a drop, until the tray has slid away.
    engine::Handle<engine::Sprite> landedItem;
};

}  // namespace airport
