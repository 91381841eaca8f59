#pragma once
// Passport control, the map's level 3: the child taps the hall's double door, four passengers walk in and queue, and
// each in turn steps up to the desk holding out a passport that shows the emblem of the stamp it wants. The right
// stamp flies onto the passport, the passenger cheers and leaves, the next one comes; after the fourth, fireworks and
// the level-complete popup.

#include <array>
#include <memory>

#include "engine/scene.h"
#include "frame/scene_frame.h"

namespace airport {

class Passport : public SceneFrame {
public:
    static constexpr int kPassengers = 4;

    // The passengers' moves on track 0.
    enum class Gesture { Walk = 1, Idle = 2, Cheer = 3 };
    // The level's own sounds.
    enum class Cue { StampUp = 1, PassportOpens = 3, Footsteps = 4, Silence = 99 };
    // The level's bursts: one on the stamped passport, the fireworks at the end.
    enum class Burst { Success = 1, Fireworks = 3 };
    // The level's delayed steps.
    enum class Delayed { WalkIn = 3 };
    // Where the hall stands. Stamps count only while a passenger at the desk holds the passport out.
    enum class Task { DoorsClosed = 0, DoorsOpen = 1, StampsOut = 2 };

    static std::unique_ptr<engine::Scene> scene();
    Passport();

protected:
    void touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    std::optional<engine::Action> handBob(engine::Point pos, Bob bob) const override;

private:
    // --- Building ---
    void addHall();
    void addQueue();
    void addDesk();

    // --- What the child does ---
    void openDoors();
    // The first stamp whose hit zone holds the point, or none.
    engine::Sprite* stampAt(engine::Point at) const;
    void pickUpStamp(engine::Sprite& stamp);
    void stampPassport(engine::Sprite& stamp);
    void shakeStamp(engine::Sprite& stamp);

    // --- The storyboard ---
    void DelayTask(Delayed step);
    void walkIn();
    void callToDesk(int place, engine::Seconds after);
    void sendOff(int place);
    void onShowPassport();
    void changeTexture(engine::Sprite& sprite, int characterNumber);
    void onCharachterAnimationChange(Gesture gesture, int place);
    void DelaySound(Cue cue);
    void DelayParticle(Burst burst, engine::Node& node, engine::Point pos);

    // A point of the hall that scales with the passengers: by s across, kept centred, and by sy up.
    engine::Point inHall(float x, float y) const { return {x * s + xOff, y * sy}; }

    const float xOff;
    Task taskNumber = Task::DoorsClosed;
    int currentPassenger = 0;
    std::array<int, kPassengers> passengerIds{};
    engine::Point touchPoint;

    engine::Sprite* doorwayBackground = nullptr;
    std::array<engine::Sprite*, 2> doors{};
    engine::Sprite* hallBackground = nullptr;
    std::array<engine::Skeleton*, kPassengers> passengers{};
    engine::Sprite* desk = nullptr;
    engine::Sprite* passport = nullptr;
    std::array<engine::Sprite*, kPassengers> stamps{};
    std::array<engine::Sprite*, kPassengers> stampHitZones{};
};

}  // namespace airport
