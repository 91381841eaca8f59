#include "levels/flight/simulation.h"

#include <algorithm>
#include <string>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "popup/cockpit_task.h"

namespace airport {

using namespace engine;

namespace {

constexpr int kProbeZOrder = 11;
// The kind of the level sound (soapSound): the towel on the windscreen.
constexpr int kTowelSound = 1;
constexpr int kDone = 99;
constexpr std::uint8_t kDustLeft = 50;
constexpr std::uint8_t kWipe = 2;

// What each task's result answers to: the job it belongs to, and whether the job is done with it.
struct TaskResult {
    int code;
    Simulation::Task job;
    bool done;
};

constexpr std::array kTaskResults = {
    TaskResult{ring::kSwitchBoardUnfinished, Simulation::Task::SwitchBoard, false},
    TaskResult{ring::kSwitchBoardDone, Simulation::Task::SwitchBoard, true},
    TaskResult{ring::kTemperatureUnfinished, Simulation::Task::Temperature, false},
    TaskResult{ring::kTemperatureDone, Simulation::Task::Temperature, true},
    TaskResult{ring::kLatitudeUnfinished, Simulation::Task::Latitude, false},
    TaskResult{ring::kLatitudeDone, Simulation::Task::Latitude, true},
    TaskResult{ring::kSideBarsUnfinished, Simulation::Task::SideBars, false},
    TaskResult{ring::kSideBarsDone, Simulation::Task::SideBars, true},
    TaskResult{ring::kWiresDone, Simulation::Task::Wires, true},
};

// The dust on the windows and the screws of the broken panel, in the order the child meets them.
constexpr std::array<Point, 2> kDust = {{{290, 519}, {740, 514}}};
constexpr std::array<Point, 2> kScrews = {{{482, 76}, {539, 76}}};
// Where the screwdriver turns each screw, where it settles, and where it rests before it is taken up.
constexpr std::array<Point, 2> kScrewdriverAtWork = {{{480, 211}, {536, 211}}};
constexpr float kSettle = 15;
constexpr Point kScrewdriverRest{570, 180};
constexpr float kOffRight = 1300;

// The stick in the cockpit's own space, before and after it is pulled.
constexpr Point kStickRest{510, 84};
constexpr Point kStickPulled{509, 34};

const std::vector<std::string> kTreeFrames = {"simulator_bg_tree1.png", "simulator_bg_tree2.png",
                                              "simulator_bg_tree3.png", "simulator_bg_tree4.png"};

}  // namespace

std::unique_ptr<Scene> Simulation::scene() { return Scene::holding("Simulation", std::make_unique<Simulation>()); }

Simulation::Simulation() : SceneFrame({LevelSound{.kind = kTowelSound, .effect = "towel.mp3", .rearm = 1s}}) {
    addBanner();
    addCockpit();
    addHands();
    addMenuItem();
    addPanels();
    hintAt(Task::SwitchBoard);
    SoundChecking();
    scheduleChecks();
    listenForBackKey();
}

// --- Building ---

// The world outside the windscreen, the cockpit over it, the plane that needs mending and the stick.
void Simulation::addCockpit() {
    outsideView = &add<Sprite>("simulator_bg_animation.png",
                               Place{.at = at(512, 0), .anchor = Point{0.5f, 0}, .scale = {sx, sy}});
    tree = &outsideView->add<Sprite>("simulator_bg_tree1.png", Place{.at = {500, 400}});
    cockpit = &add<Sprite>("simulator_bg.png", Place{.at = at(512, 384), .scale = {sx, sy}});
    brokenPlane = &add<Sprite>("simulator_broken_plane.png", Place{.at = at(508, 72), .scale = {sx, sy}});
    stick = &cockpit->add<Sprite>("simulator_stick.png", Place{.at = kStickRest, .anchor = Point{0.5f, 0}});
}

// What the child works on, job by job: the dusty windscreen, the screws, the four panels, and the two tools.
void Simulation::addPanels() {
    probe = &add<Sprite>(
        "detectSpr_img.png",
        Place{.at = at(502, 394), .scale = {0.75f * sx, 0.75f * sy}, .z = kProbeZOrder, .hidden = true});
    for (std::size_t k = 0; k < dustSpots.size(); ++k) {
        dustSpots[k] = &add<Sprite>("simulator_window_dust" + std::to_string(k + 1) + ".png",
                                    Place{.at = at(kDust[k].x, kDust[k].y), .scale = {sx, sy}});
    }
    for (std::size_t k = 0; k < screws.size(); ++k) {
        screws[k] = &add<Sprite>("simulator_screw1.png",
                                 Place{.at = at(kScrews[k].x, kScrews[k].y), .scale = {sx, sy}});
    }
    // Never shown: its picture is the switch board's tap area.
    switchBoard = &add<Sprite>("simulator_top_switch_board.png",
                               Place{.at = at(511, 707), .scale = {sx, sy}, .hidden = true});
    temperatureView = &add<Sprite>("simulator_temp_view.png", Place{.at = at(259, 254), .scale = s});
    latitudeOn = &add<Sprite>("simulator_latitude_on.png", Place{.at = at(259, 254), .scale = s, .hidden = true});
    latitudeView = &add<Sprite>("simulator_latitude_view.png", Place{.at = at(766, 253), .scale = {sx, sy}});
    sideBarView = &add<Sprite>("simulator_sideBar_view1.png", Place{.at = at(510, 302), .scale = {sx, sy}});
    towel = &add<Sprite>("simulator_towel.png",
                         Place{.at = at(512, 405), .anchor = Point{0.5f, 0.25f}, .scale = {sx, sy}, .hidden = true});
    // It waits below the screen until the towel's job is done.
    screwdriver = &add<Sprite>("simulator_screwDriver.png",
                               Place{.at = at(570, -250), .anchor = Point{0.5f, 0.9f}, .scale = {sx, sy}});
}

// --- The input gate ---

void Simulation::TouchStatus(bool on) {
    if (on && flying_) {
        return;
    }
    if (!on) {
        // Input going off hears no lift: the tool is put down where it is, as if the finger had let go.
        putDownTool();
    }
    SceneFrame::TouchStatus(on);
}

// --- What the child does ---

void Simulation::touchBegan(const Touch& touch) {
    if (holdingFinger || flying_) {
        return;
    }
    touchPoint = toLocal(touch.at);
    const Point inCockpit = cockpit->toLocal(touch.at);
    const auto on = [this](const Sprite* panel, Task job) {
        return taskNumber == job && panel->box().contains(touchPoint);
    };
    if (on(switchBoard, Task::SwitchBoard)) {
        openTask(PopupMode::SwitchBoard);
    } else if (on(temperatureView, Task::Temperature)) {
        openTask(PopupMode::TemperatureTiles);
    } else if (on(latitudeView, Task::Latitude)) {
        openTask(PopupMode::LatitudeTiles);
    } else if (on(sideBarView, Task::SideBars)) {
        openTask(PopupMode::SideBarKnobs);
    } else if (on(towel, Task::Towel)) {
        holdingFinger = touch.finger;
        pickUpTowel();
    } else if (on(screwdriver, Task::Screwdriver)) {
        holdingFinger = touch.finger;
        pickUpScrewdriver();
    } else if (taskNumber == Task::Stick && stick->box().contains(inCockpit)) {
        pullStick();
    }
}

void Simulation::touchMoved(const Touch& touch) {
    if (holdingFinger != touch.finger) {
        return;
    }
    touchPoint = toLocal(touch.at);
    logTouch("Move: X= %f  and  Y=%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
    if (dragging == Tool::Towel) {
        wipeWindows();
    } else if (dragging == Tool::Screwdriver) {
        turnScrews();
    }
}

void Simulation::touchEnded(const Touch& touch) {
    if (holdingFinger != touch.finger) {
        return;
    }
    if (dragging != Tool::None) {
        audio().playEffect("tool_back_to_place.mp3");
    }
    putDownTool();
}

void Simulation::openTask(PopupMode mode) {
    hand(kHintHand).hide();
    openPopup(mode);
}

void Simulation::pickUpTowel() {
    audio().playEffect("tool_pick_up.mp3");
    hand(kTowelHand).hide();
    for (std::size_t k = 0; k < dustSpots.size(); ++k) {
        if (dustSpots[k]->tag() != kDone) {
            const Point spot = dustSpots[k]->position();
            hint(hand(kTowelHand + static_cast<int>(k)), {spot.x - 50 * sx, spot.y + 125 * sy}, 180);
        }
    }
    dragging = Tool::Towel;
}

void Simulation::wipeWindows() {
    towel->setPosition(touchPoint);
    probe->setPosition(touchPoint);
    for (std::size_t k = 0; k < dustSpots.size(); ++k) {
        Sprite& spot = *dustSpots[k];
        if (spot.tag() == kDone || !probe->box().intersects(spot.box())) {
            continue;
        }
        if (soundBusy == 0) {
            soapSound(kTowelSound);
        }
        if (spot.opacity() > kDustLeft) {
            spot.setOpacity(static_cast<std::uint8_t>(spot.opacity() - kWipe));
        } else {
            wipeOff(k);
        }
        if (std::ranges::all_of(dustSpots, [](const Sprite* dust) { return dust->tag() == kDone; })) {
            finishWiping();
            return;
        }
    }
}

void Simulation::wipeOff(std::size_t k) {
    Sprite& spot = *dustSpots[k];
    hand(kTowelHand + static_cast<int>(k)).hide();
    spot.setOpacity(0);
    spot.setTag(kDone);
    DelayParticle(Burst::Sparkle, spot, spot.centre());
    onFeedBackSound();
}

// The towel leaves for good, finger still down, and the screwdriver comes up to its resting place.
void Simulation::finishWiping() {
    hand(kTowelHand).hide();
    hand(kHintHand).hide();
    dragging = Tool::None;
    holdingFinger.reset();
    taskNumber = Task::Screwdriver;
    TouchStatus(false);
    towel->run(sequence(
        moveTo(0.75s, {kOffRight * sx, towel->y()}),
        [this] {
            DelayParticle(Burst::Success, *cockpit, {512, 540});
        },
        [this] { TouchStatus(true); }, [this] { hintAtScrewdriver(at(kScrewdriverRest.x, kScrewdriverRest.y)); }));
    screwdriver->run(sequence(wait(0.75s), moveTo(0.5s, at(kScrewdriverRest.x, kScrewdriverRest.y))));
}

void Simulation::pickUpScrewdriver() {
    audio().playEffect("tool_pick_up.mp3");
    hand(kTowelHand).hide();
    hand(kHintHand).hide();
    for (std::size_t k = 0; k < screws.size(); ++k) {
        if (screws[k]->tag() != kDone) {
            const Point screw = screws[k]->position();
            hint(hand(kTowelHand + static_cast<int>(k)), {screw.x - 40 * sx, screw.y + 55 * sy}, 180);
        }
    }
    dragging = Tool::Screwdriver;
}

// The probe stands under the screwdriver's tip; the screws come out in order, each with a touch of its own.
void Simulation::turnScrews() {
    screwdriver->setPosition(touchPoint);
    probe->setPosition({touchPoint.x, touchPoint.y - 115 * sy});
    const Point tip = touchPoint;
    for (std::size_t k = 0; k < screws.size(); ++k) {
        if (screws[k]->tag() == kDone || !probe->box().intersects(screws[k]->box())) {
            continue;
        }
        hand(kTowelHand).hide();
        hand(kHintHand).hide();
        if (k == 1 && screws[0]->tag() != kDone) {
            return;
        }
        takeOut(k, tip);
    }
}

void Simulation::takeOut(std::size_t k, Point tip) {
    audio().playEffect("screwdriver.mp3", true);
    screws[k]->run(sequence(wait(0.5s), animate({"simulator_screw2.png", "simulator_screw3.png"}, 0.5s)));
    dragging = Tool::None;
    holdingFinger.reset();
    TouchStatus(false);
    const Point work = at(kScrewdriverAtWork[k].x, kScrewdriverAtWork[k].y);
    const Point settled = {work.x, work.y + kSettle * sy};
    if (k == 0) {
        // Input comes back only if the job is still the screwdriver: both screws may go in one move.
        screwdriver->run(sequence(
            engine::place(work), moveTo(1s, settled), [this] { DelaySound(Cue::Silence); },
            [this] { onFeedBackSound(); },
            [this, tip] {
                if (taskNumber == Task::Screwdriver) {
                    TouchStatus(true);
                    hintAtScrewdriver(tip);
                }
            }));
    } else {
        taskNumber = Task::Wires;
        screwdriver->run(sequence(
            engine::place(work), moveTo(1s, settled), [this] { DelaySound(Cue::Silence); },
            [this] { onFeedBackSound(); },
            [this] { DelayParticle(Burst::Success, *brokenPlane, brokenPlane->centre()); },
            moveTo(0.5s, {kOffRight * sx, tip.y}), [this] { onFeedBackSound(); }, engine::hide(), wait(0.5s),
            [this] { DelayTask(Delayed::OpenWires); }));
    }
    screws[k]->setTag(kDone);
}

// A tool let go waits where it lies, with its hint.
void Simulation::putDownTool() {
    const Tool held = dragging;
    dragging = Tool::None;
    holdingFinger.reset();
    if (held == Tool::Towel) {
        hand(kHintHand).hide();
        hintAtTowel();
    } else if (held == Tool::Screwdriver) {
        hand(kTowelHand).hide();
        hintAtScrewdriver(screwdriver->position());
    }
}

// The take-off, once: from the tap on the cockpit takes no input, and nothing switches it on again.
void Simulation::pullStick() {
    flying_ = true;
    TouchStatus(false);
    hand(kHintHand).hide();
    audio().playEffect("tool_pick_up.mp3");
    audio().playEffect("tower_plane_fly.mp3", true);

    stick->setGlobalZ(1);
    stick->run(together(moveTo(3s, kStickPulled), scaleTo(3s, 1)));
    shakingParts = {cockpit, switchBoard, temperatureView, latitudeView, sideBarView, screws[0], screws[1]};
    tree->run(forever(animate(kTreeFrames, 0.35s)));
    outsideView->run(sequence(
        wait(1.5s), moveTo(4s, at(512, -100)), moveTo(7s, at(512, -650)), moveTo(4.5s, at(512, -850)),
        [this] { DelaySound(Cue::Silence); }, [this] { landFlight(); }));
    Sprite& cloud = outsideView->add<Sprite>("simulator_bg_cloud.png", Place{.at = {325, 1400}, .scale = 0.5f});
    cloud.run(sequence(wait(12.5s), together(scaleTo(3s, 1), moveTo(4.5s, {325, 1215}))));
    for (Sprite* part : shakingParts) {
        shake(*part);
    }
}

// The pulled stick stands above the whole cockpit during the flight, but not above the popup that ends it.
void Simulation::landFlight() {
    stick->setGlobalZ(0);
    Next_Wait(static_cast<int>(LevelEnd::LevelComplete));
}

// The shake's offset follows the width, as the cockpit's rattle always has.
void Simulation::shake(Node& part) {
    const Point rest = part.position();
    const float up = 2 * sx;
    part.run(sequence(scaleTo(0.1s, part.scaleX() + 0.05f * sx, part.scaleY() + 0.05f * sy), wait(1.5s),
                      forever(sequence(moveTo(0.3s, {rest.x, rest.y + up}), moveTo(0.3s, rest),
                                       moveTo(0.3s, {rest.x, rest.y - up}), moveTo(0.3s, rest)))));
}

// --- The storyboard ---

void Simulation::checkSchedule() {
    SceneFrame::checkSchedule();
    const auto* result = std::ranges::find(kTaskResults, RingIndex, &TaskResult::code);
    if (result != kTaskResults.end()) {
        RingIndex = ring::kIdle;
        if (result->code != ring::kSideBarsDone && result->code != ring::kWiresDone) {
            TouchStatus(true);
        }
        if (taskNumber == result->job) {
            onTaskResult(result->code);
        }
    }
    if (wiresWaiting && !popupOpen()) {
        wiresWaiting = false;
        DelayTask(Delayed::OpenWires);
    }
}

void Simulation::onTaskResult(int code) {
    switch (code) {
    case ring::kSwitchBoardDone:
        finishPanel(*switchBoard, Task::Temperature);
        break;
    case ring::kTemperatureDone:
        latitudeOn->show();
        latitudeOn->run(forever(rotateBy(3s, 360)));
        finishPanel(*temperatureView, Task::Latitude);
        break;
    case ring::kLatitudeDone:
        finishPanel(*latitudeView, Task::SideBars);
        break;
    case ring::kSideBarsDone:
        taskNumber = Task::Towel;
        towel->run(sequence(
            wait(0.5s), engine::show(), [this] { hintAtTowel(); }, [this] { TouchStatus(true); }));
        DelayParticle(Burst::Sparkle, *sideBarView, sideBarView->centre());
        sideBarView->setPicture("simulator_sideBar_view2.png");
        break;
    case ring::kWiresDone:
        taskNumber = Task::Stick;
        for (Sprite* screw : screws) {
            screw->setPicture("simulator_screw1.png");
            DelayParticle(Burst::Fireworks, *screw, screw->centre());
        }
        brokenPlane->hide();
        screws[0]->run(sequence(
            wait(0.5s), [this] { DelayParticle(Burst::Success, *screws[0], screws[0]->centre()); },
            [this] { TouchStatus(true); }, [this] { hintAt(Task::Stick); }));
        break;
    default:
        // A task closed unfinished: the hint goes back to its panel.
        hintAt(taskNumber);
        break;
    }
}

// The panel's sparkle is the cue that its task is done; the switch board's, under the hidden board, is only heard.
void Simulation::finishPanel(Node& panel, Task next) {
    taskNumber = next;
    hintAt(next);
    DelayParticle(Burst::Sparkle, panel, panel.centre());
}

void Simulation::hintAt(Task job) {
    const auto above = [this](const Sprite& panel, float left) {
        return Point{panel.x() - left, panel.y() + 125 * sy};
    };
    switch (job) {
    case Task::SwitchBoard:
        hint(hand(kHintHand), {switchBoard->x() + 150 * sx, switchBoard->y() - 110 * sy}, 0);
        break;
    case Task::Temperature:
        hint(hand(kHintHand), above(*temperatureView, 30 * s), 180);
        break;
    case Task::Latitude:
        hint(hand(kHintHand), above(*latitudeView, 30 * sx), 180);
        break;
    case Task::SideBars:
        hint(hand(kHintHand), above(*sideBarView, 30 * sx), 180);
        break;
    case Task::Towel:
        hintAtTowel();
        break;
    case Task::Screwdriver:
        hintAtScrewdriver(screwdriver->position());
        break;
    case Task::Stick:
        hint(hand(kHintHand), at(480, 250), 180);
        break;
    case Task::Wires:
        break;
    }
}

void Simulation::hintAtTowel() { hint(hand(kTowelHand), {towel->x() - 35 * sx, towel->y() + 150 * sy}, 180); }

void Simulation::hintAtScrewdriver(Point where) { hint(hand(kHintHand), {where.x - 40 * sx, where.y + 75 * sy}, 180); }

void Simulation::DelayParticle(Burst burst, Node& parent, Point pos) {
    switch (burst) {
    case Burst::Success:
        addBurst(parent, "success.plist", pos).setGlobalZ(1);
        break;
    case Burst::Sparkle:
        addBurst(parent, "successParticles.plist", pos);
        break;
    case Burst::Fireworks:
        addBurst(parent, randomFirework(), pos);
        break;
    }
}

void Simulation::DelaySound(Cue cue) {
    if (cue == Cue::Silence) {
        audio().stopEffects();
    }
}

// The wires open by themselves; should a popup of the frame be open, they wait for it to close.
void Simulation::DelayTask(Delayed step) {
    if (step != Delayed::OpenWires) {
        return;
    }
    if (popupOpen()) {
        wiresWaiting = true;
        return;
    }
    openPopup(PopupMode::Wires);
}

// The cockpit's hints bob further than the frame's, in steps that follow the screen's height.
std::optional<Action> Simulation::handBob(Point pos, Bob bob) const {
    if (bob != Bob::UpAndDown) {
        return SceneFrame::handBob(pos, bob);
    }
    const auto [x, y] = pos;
    return sequence(moveTo(0.2s, {x, y - 15 * sy}), moveTo(0.2s, {x, y}), moveTo(0.2s, {x, y + 15 * sy}));
}

}  // namespace airport
