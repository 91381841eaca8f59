#pragma once
// The cockpit, the map's level 1: the child gets a broken plane ready for its flight, one job after another, each
// shown by a bobbing hint hand. Four panels open their tasks in the level popup (switches, temperature, latitude,
// side bars); then a towel wipes two dust spots off the windows, a screwdriver takes two screws out of a panel, the
// wires behind it are connected in a fifth task, and the pulled stick takes the plane off in a 17 s flight that ends
// with the level-complete popup. A job left unfinished simply stays the next job.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene.h"
#include "frame/scene_frame.h"

namespace airport {

class Simulation : public SceneFrame {
public:
    // The jobs in their order; the stick stays the job through the flight.
    enum class Task {
        SwitchBoard = 0,
        Temperature = 1,
        Latitude = 2,
        SideBars = 3,
        Towel = 4,
        Screwdriver = 5,
        Wires = 6,
        Stick = 7,
    };
    // What the finger holds.
    enum class Tool { None = -1, Towel = 1, Screwdriver = 2 };
    // The level's bursts.
    enum class Burst { Success = 1, Sparkle = 2, Fireworks = 3 };
    // The level's own sounds.
    enum class Cue { Silence = 99 };
    // The level's delayed steps.
    enum class Delayed { OpenWires = 1 };

    static constexpr int kTowelHand = 5;
    static constexpr int kHintHand = 6;

    static std::unique_ptr<engine::Scene> scene();
    Simulation();

    // No step switches input on during the flight; input off lets go of the held tool.
    void TouchStatus(bool on) override;

    Task task() const { return taskNumber; }
    bool flying() const { return flying_; }

protected:
    void touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void checkSchedule() override;
    std::optional<engine::Action> handBob(engine::Point pos, Bob bob) const override;

private:
    // --- Building ---
    void addCockpit();
    void addPanels();

    // --- What the child does ---
    void openTask(PopupMode mode);
    void pickUpTowel();
    void wipeWindows();
    void wipeOff(std::size_t spot);
    void finishWiping();
    void pickUpScrewdriver();
    void turnScrews();
    void takeOut(std::size_t screw, engine::Point tip);
    void putDownTool();
    void pullStick();
    void landFlight();

    // --- The storyboard ---
    void onTaskResult(int code);
    void finishPanel(engine::Node& panel, Task next);
    void hintAt(Task job);
    void hint(engine::Sprite& hand, engine::Point at, int angle) { ArrowMove(hand, at, angle, Bob::UpAndDown); }
    void hintAtTowel();
    void hintAtScrewdriver(engine::Point where);
    void shake(engine::Node& part);
    void DelayParticle(Burst burst, engine::Node& parent, engine::Point pos);
    void DelaySound(Cue cue);
    void DelayTask(Delayed step);

    engine::Sprite& hand(int number) { return *hands[static_cast<std::size_t>(number)]; }

    Tool dragging = Tool::None;
    Task taskNumber = Task::SwitchBoard;
    engine::Point touchPoint;
    // The finger that holds the tool; the others do nothing until it lifts.
    std::optional<int> holdingFinger;
    bool flying_ = false;
    bool wiresWaiting = false;

    engine::Sprite* cockpit = nullptr;
    engine::Sprite* outsideView = nullptr;
    engine::Sprite* tree = nullptr;
    engine::Sprite* probe = nullptr;
    engine::Sprite* switchBoard = nullptr;
    engine::Sprite* temperatureView = nullptr;
    engine::Sprite* latitudeOn = nullptr;
    engine::Sprite* latitudeView = nullptr;
    engine::Sprite* sideBarView = nullptr;
    std::array<engine::Sprite*, 2> dustSpots{};
    engine::Sprite* towel = nullptr;
    std::array<engine::Sprite*, 2> screws{};
    engine::Sprite* screwdriver = nullptr;
    engine::Sprite* brokenPlane = nullptr;
    engine::Sprite* stick = nullptr;
    std::vector<engine::Sprite*> shakingParts;
};

}  // namespace airport
