#pragma once
// First aid, level 8, reached through the navigator alone: an injured child sits in the treatment chair in the cabin,
// the girl and the boy by turns, and the child treats it with seven tools in a fixed order. Each tool slides onto the
// side table when its turn comes and is dragged onto its place on the patient: the oxygen mask with the heart
// monitor, the wound pad, the cream (two dabs), the thermometer, the syringe; the blood-pressure pump is tapped and
// its bulb pressed four times; the pill goes into the mouth. Then a smile, fireworks and the level-complete popup.

#include <array>
#include <memory>
#include <optional>

#include "engine/scene.h"
#include "frame/scene_frame.h"

namespace engine {
class Skeleton;
}

namespace airport {

class Hospital : public SceneFrame {
public:
    static constexpr int kToolCount = 7;
    static constexpr int kPumpPresses = 4;

    // The next treatment step, which is also the tool of the side table. It only ever goes up by one.
    enum class Step { Mask = 0, WoundPad = 1, Cream = 2, Thermometer = 3, Syringe = 4, Pump = 5, Pill = 6 };
    // What the finger holds: tools 1 to 5 and the pill of tool 7. The pump is tapped, never held.
    enum Held {
        kNothing = -1,
        kInjected = 0,
        kMask = 1,
        kPad = 2,
        kCreamTube = 3,
        kThermometer = 4,
        kSyringe = 5,
        kPill = 6
    };
    // What a target's tag says about it.
    enum Tag { kUntouched = 0, kFirstDab = 1, kDone = 99 };
    // The level's own sounds.
    enum class Cue { PickUp = 1, PutBack = 2, Monitor = 3, MonitorOff = 99 };
    // The level's bursts.
    enum class Burst { Firework = 1, Success = 2, Fireworks = 5, Smoke = 11 };
    // The level's end steps: the popup (the frame's) and the patient's smile.
    enum class Delayed { LevelComplete = 1, Smile = 2 };

    static std::unique_ptr<engine::Scene> scene();
    Hospital();

    // No step of the level, and no closing popup, switches input on while a step answers or after the pill.
    void TouchStatus(bool on) override;

    Step step() const { return step_; }
    bool boyPatient() const { return boy; }

protected:
    void touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void onBackKey() override;
    void onMoreGame() override;
    void checkSchedule() override;
    void Next_Wait(int kind) override;

private:
    // --- Building ---
    void addCabin();
    void addSprites();

    // --- What the child does ---
    void pickUpTool(int tool);
    void pickUpPillBox();
    void dragMask();
    void dragWoundPad();
    void rubCream();
    void dragThermometer();
    void dragSyringe();
    void dragPill();
    void putToolBack();

    // --- The answers ---
    void putMaskOn();
    void coverWound();
    void dabCream();
    void finishCream();
    void takeTemperature();
    void giveInjection();
    void startPump();
    void pressBulb();
    void finishPump();
    void swallowPill();

    // --- The storyboard ---
    void slideIn(int tool, engine::Seconds delay);
    // Input off until the step's answer hands it back with giveInputBack.
    void holdInput();
    void giveInputBack();
    void showCard(int number);
    void DelaySound(Cue cue);
    void DelayParticle(Burst burst, engine::Node& parent, engine::Point pos);
    void repeatSadLoop();

    engine::Sprite& tool(int number) const { return *tools[static_cast<std::size_t>(number - 1)]; }
    // A point of the chair's content, which scales by s and stays centred across, and by sy up.
    engine::Point centred(float x, float y) const { return {x * s + xOff, y * sy}; }
    // A landing place that lies higher for the boy.
    engine::Point onFace(float x, float boyY, float girlY) const { return centred(x, boy ? boyY : girlY); }
    // The touch counts: the first finger down, or any finger once none is held.
    bool counts(const engine::Touch& touch) const { return !finger || *finger == touch.finger; }

    const float xOff;
    bool doctorVoicePlayed = false;
    bool boy = false;
    int selected = kInjected;
    Step step_ = Step::Mask;
    // A step's answer is running: input stays off until it hands input back.
    bool answering = false;
    // The pill is in: nothing more happens but the end.
    bool cured = false;
    // The finger whose touch counts; others are ignored until it lifts.
    std::optional<int> finger;
    engine::Point touchPoint;
    engine::Point homePosition;

    engine::Sprite* background = nullptr;
    engine::Sprite* chair = nullptr;
    engine::Skeleton* patient = nullptr;
    engine::Sprite* injectionSpot = nullptr;
    engine::Sprite* creamWound = nullptr;
    engine::Sprite* cream = nullptr;
    engine::Sprite* wound = nullptr;
    engine::Sprite* woundPad = nullptr;
    engine::Sprite* patientProbe = nullptr;
    engine::Sprite* faceZone = nullptr;
    engine::Sprite* probe = nullptr;
    engine::Sprite* table = nullptr;
    engine::Sprite* bpMachine = nullptr;
    engine::Sprite* bpBulb = nullptr;
    engine::Sprite* oxygenMask = nullptr;
    engine::Sprite* heartMonitor = nullptr;
    engine::Sprite* heartTrace = nullptr;
    engine::Sprite* thermometer = nullptr;
    engine::Sprite* thermometerColumn = nullptr;
    engine::Sprite* thermometerTop = nullptr;
    engine::Sprite* bpDisplay = nullptr;
    engine::Sprite* bpGauge = nullptr;
    std::array<engine::Sprite*, kToolCount> tools{};
    engine::Sprite* tabletLid = nullptr;
    engine::Sprite* tablet = nullptr;
    engine::Sprite* stepCard = nullptr;
};

}  // namespace airport
