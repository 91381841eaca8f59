#pragma once
// Cabin cleaning, the map's level 6: the child tidies the aircraft cabin in five stages that follow each other
// without a break. Toys go into the tray and garbage into the dustbin; the mop wipes two puddles off the floor; a
// hair dryer dries four stains off the seats; the eight arm-rests fold down; four passengers drop into their seats
// and the child buckles them in, left to right. Then a sparkle, fireworks and the level-complete popup.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene.h"
#include "frame/scene_frame.h"

namespace airport {

class Cleaning : public SceneFrame {
public:
    static constexpr int kToyCount = 7;
    static constexpr int kGarbageCount = 8;
    static constexpr int kFloorItems = kToyCount + kGarbageCount;
    static constexpr int kSeatCount = 4;
    static constexpr int kHandleCount = 2 * kSeatCount;
    static constexpr int kHandCount = 8;

    // The five stages, in the order they come. The last one stays once the last belt is fastened.
    enum class Stage { Floor = 0, WaterStains = 1, SeatStains = 2, Handles = 3, Belts = 4 };
    // What a node's tag says about it.
    enum Tag { kMopped = 1, kToy = 11, kGarbagePiece = 22, kDone = 99, kFastened = 100 };
    // What the finger holds, besides an entry of floorItems in the floor stage.
    enum Held { kNothing = -1, kMop = 2, kDryer = 3 };
    // The level's own sounds.
    enum class Cue { ItemFlies = 1, LidShuts = 2, Cheer = 3 };
    // The level's bursts.
    enum class Burst { Sparkle = 1, FullScreen = 4, Fireworks = 5 };
    // The level's delayed steps.
    enum class Delayed { FloorDone = 2 };
    // The kinds of the level sound (soapSound): the cloth on a water stain, the dryer on a seat.
    static constexpr int kSoapSound = 1;
    static constexpr int kDryerSound = 2;

    static std::unique_ptr<engine::Scene> scene();
    Cleaning();

    // No step of the level switches input on after the last belt.
    void TouchStatus(bool on) override;

    Stage stage() const { return taskNumber; }

protected:
    void touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    std::optional<engine::Action> handBob(engine::Point pos, Bob bob) const override;

private:
    // --- Building ---
    void addCabin();
    void addSprites();

    // --- The floor ---
    void pickUpFloorItem();
    void dragFloorItem();
    void putToyAway(int entry);
    void putGarbageAway(int entry);
    void sendFloorItemHome();
    void openLid();
    void closeLid(engine::Seconds after);
    void DelayTask(Delayed step);
    void finishFloor();
    void someHints();

    // --- The mop and the puddles ---
    void pickUpMop();
    void rubStains();
    void putMopDown();
    void bringDryer();

    // --- The dryer and the seat stains ---
    void pickUpDryer();
    void dryStains();
    void putDryerDown();
    void pointAtHandles();

    // --- Arm-rests and belts ---
    void foldHandles();
    void seatPassengers();
    void fastenBelt();
    bool beltsFastened() const;
    void finishLevel();

    // --- Support ---
    void onFeedBackSound();
    void DelaySound(Cue cue);
    void DelayParticle(Burst burst, engine::Node& parent, engine::Point pos);
    void repeatAnimation(engine::Skeleton& skeleton, const std::string& name);

    Stage taskNumber = Stage::Floor;
    int selected = kNothing;
    engine::Point touchPoint;
    engine::Point homePosition;
    std::array<engine::Point, kToyCount> traySlots{};

    engine::Sprite* background = nullptr;
    engine::Sprite* binZone = nullptr;
    engine::Sprite* trayZone = nullptr;
    engine::Sprite* probe = nullptr;
    engine::Sprite* binBack = nullptr;
    engine::Sprite* binFront = nullptr;
    engine::Sprite* binLid = nullptr;
    engine::Sprite* trayBack = nullptr;
    engine::Sprite* trayFront = nullptr;
    std::array<engine::Sprite*, kFloorItems> floorItems{};
    std::array<engine::Sprite*, 2> waterStains{};
    engine::Sprite* mop = nullptr;
    std::array<engine::Sprite*, kSeatCount> chairs{};
    std::array<engine::Sprite*, kSeatCount> seatStains{};
    engine::Sprite* dryer = nullptr;
    engine::ParticleSystem* dryerParticles = nullptr;
    std::array<engine::Sprite*, kHandleCount> handles{};
    std::array<engine::Sprite*, kHandleCount> handleHitBoxes{};
    std::array<engine::Sprite*, kSeatCount> openBelts{};
    std::array<engine::Sprite*, kSeatCount> fastenedBelts{};
    std::array<engine::Skeleton*, kSeatCount> passengers{};
};

}  // namespace airport
