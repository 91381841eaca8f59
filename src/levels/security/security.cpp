#include "levels/security/security.h"

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton.h"

namespace airport {

using namespace engine;

namespace {

// A passenger of the queue. Belt and bag points are in the scanner machine's space, the others in design points.
struct Traveller {
    std::string_view name;
    Point beltAt;         // where the bag lies on the belt
    int beltZ;            // behind the machine picture until the scan brings the bag forward
    const char* bagItem;  // the forbidden thing in the bag
    Point queueAt;
    int z;            // whoever stands further back is drawn further back
    Point walkBy;     // through the frame, from the queue
    Point bagBy;      // along the belt, through the X-ray
    Point bagInHand;  // where the bag hangs when the passenger takes it back
    float leavesDown;
};

constexpr std::array kTravellers = {
    Traveller{.name = "Boy1",
              .beltAt = {869, 320},
              .beltZ = -1,
              .bagItem = "security_itemBoy1.png",
              .queueAt = {265, 111},
              .z = 4,
              .walkBy = {0, -75},
              .bagBy = {0, -70},
              .bagInHand = {75, 40},
              .leavesDown = 60},
    Traveller{.name = "Girl1",
              .beltAt = {826, 335},
              .beltZ = -2,
              .bagItem = "security_itemGirl1.png",
              .queueAt = {196, 134},
              .z = 3,
              .walkBy = {40, -90},
              .bagBy = {30, -70},
              .bagInHand = {75, 40},
              .leavesDown = 125},
    Traveller{.name = "Boy2",
              .beltAt = {864, 339},
              .beltZ = -3,
              .bagItem = "security_itemBoy2.png",
              .queueAt = {303, 153},
              .z = 2,
              .walkBy = {-35, -90},
              .bagBy = {30, -70},
              .bagInHand = {75, 40},
              .leavesDown = 125},
    Traveller{.name = "Girl2",
              .beltAt = {880, 375},
              .beltZ = -4,
              .bagItem = "security_itemGirl2.png",
              .queueAt = {258, 208},
              .z = 1,
              .walkBy = {0, -160},
              .bagBy = {0, -115},
              .bagInHand = {75, 100},
              .leavesDown = 125},
};

constexpr int kBoy1 = 0;
constexpr int kGirl2 = 3;

// The forbidden things, numbered 1 to 6 in this order, which is also the order the pick-up tries them in.
struct Forbidden {
    int passenger;
    bool onBody;  // carried by the passenger, not in the bag
    const char* picture;
    Seconds trayComes;  // how fast the tray slides in when it is picked up
};

constexpr std::array kForbidden = {
    Forbidden{.passenger = 0, .onBody = false, .picture = "security_itemBoy1.png", .trayComes = Seconds{0.1f}},
    Forbidden{.passenger = 0, .onBody = true, .picture = "security_item1.png", .trayComes = Seconds{0.2f}},
    Forbidden{.passenger = 1, .onBody = false, .picture = "security_itemGirl1.png", .trayComes = Seconds{0.1f}},
    Forbidden{.passenger = 2, .onBody = false, .picture = "security_itemBoy2.png", .trayComes = Seconds{0.1f}},
    Forbidden{.passenger = 3, .onBody = false, .picture = "security_itemGirl2.png", .trayComes = Seconds{0.1f}},
    Forbidden{.passenger = 3, .onBody = true, .picture = "security_item4.png", .trayComes = Seconds{0.2f}},
};

const Forbidden& forbidden(int item) { return kForbidden[static_cast<std::size_t>(item - 1)]; }

// Design points of the hall.
constexpr Point kOffRight{1200, 90};
constexpr Point kAtBelt{785, 90};
constexpr Point kMachine{513, 334};
constexpr Point kPanelParked{1363, 234};
constexpr Point kPanelShown{863, 234};
constexpr Point kTrayParked{-250, 71};
constexpr Point kTrayIn{500, 71};
constexpr Point kTrayZone{505, 140};
constexpr Point kSwitchHint{480, 400};
constexpr Point kTrayHint{475, 170};
// In the machine's space.
constexpr Point kSwitchOff{613, 329};
constexpr float kSwitchDrop = 71;
// Where the landed thing sinks to, in the tray's space.
constexpr float kTrayLipHeight = 200;
constexpr float kTrayBottom = 90;

constexpr int kHintHand = 6;
constexpr int kMachineZ = 5;
constexpr int kInFrontZ = 6;
constexpr int kTrayZ = 6;
constexpr int kTrayFrontZ = 7;
constexpr int kPanelZ = 7;
constexpr int kZoneZ = 11;
// A bag on the belt lies behind the machine picture until its scan brings it forward.
constexpr int kBagScanned = 1;
constexpr float kQueueScale = 0.76f;
constexpr float kInFrameScale = 0.92f;
constexpr int kScanRounds = 7;
constexpr int kHintAngle = 180;
constexpr Bob kHintBob = Bob::UpAndDown;

// `taskNumber` counts the hall's steps: 0 before the first scan, then for each passenger p in turn 2p + 1 while the
// things are out and 2p + 2 once they are all in the tray. Between scans it is even, and half of it is the next one.
constexpr int kBeforeTheFirstScan = 0;
constexpr int scanning(int passenger) { return 2 * passenger + 1; }
constexpr int checked(int passenger) { return 2 * passenger + 2; }

std::size_t slot(int index) { return static_cast<std::size_t>(index); }

std::string bagPicture(int passenger) { return "security_bag" + std::to_string(passenger + 1) + ".png"; }

// A forbidden thing breathes in and out for as long as it shows.
Action pulsing() { return forever(sequence(scaleTo(0.5s, 0.95f), scaleTo(0.5s, 1.05f))); }

}  // namespace

std::unique_ptr<Scene> Security::scene() { return Scene::holding("Security", std::make_unique<Security>()); }

Security::Security() {
    addBanner();
    background = &addBackdrop("security_bg.png");
    addParticles(*background, "backDustyParticles.plist", {512, 384}).setGlobalZ(1);
    addQueue();
    addScanner();
    addForbiddenThings();
    addTray();
    addHands();
    addMenuItem();
    trayZone = &add<Sprite>(
        "detect_hotizontal.png",
        Place{.at = at(kTrayZone.x, kTrayZone.y), .scale = {3.5f * sx, sy}, .z = kZoneZ, .hidden = true});
    SoundChecking();

    // The hall's touches wait for the queue; the menu and the back key work throughout the intro.
    touchListener->setEnabled(false);
    for (int i = 0; i < kPassengers; ++i) {
        walkIn(i);
    }
    scheduleChecks();
    listenForBackKey();
}

// Each passenger off to the right with a bag in hand, to walk to a place in the queue.
void Security::addQueue() {
    for (int i = 0; i < kPassengers; ++i) {
        const Traveller& row = kTravellers[slot(i)];
        queueSpots[slot(i)] = at(row.queueAt.x, row.queueAt.y);
        Skeleton& passenger = addPassenger(
            row.name, Posture::Standing,
            Place{.at = at(kOffRight.x, kOffRight.y), .scale = kQueueScale * s, .z = row.z});
        carriedBags[slot(i)] = &passenger.add<Sprite>(bagPicture(i), Place{.at = {0, 200}});
        passenger.setAnimation("Walking_Animation", true);
        passengers[slot(i)] = &passenger;
    }
}

// The walk-through frame with its belt, the X-ray panel, their lights and beams, the monitor and the switch.
void Security::addScanner() {
    scanMachine = &add<Sprite>("security_scan_machine.png",
                               Place{.at = at(kMachine.x, kMachine.y), .scale = {sx, sy}, .z = kMachineZ});
    xrayPanel = &add<Sprite>(
        "security_bag_scaner.png",
        Place{.at = at(kPanelParked.x, kPanelParked.y), .scale = {sx, sy}, .z = kPanelZ, .hidden = true});
    panelLight = &xrayPanel->add<Sprite>("security_bag_scaner_light1.png", Place{.at = {359, 215}});
    frameLight = &scanMachine->add<Sprite>("security_bag_scaner_light1.png", Place{.at = {353, 302}, .hidden = true});
    std::vector<std::string> frameLights;
    for (int k : {1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1}) {
        frameLights.push_back("security_scan_light" + std::to_string(k) + ".png");
    }
    frameLight->run(forever(animate(frameLights, 0.2s)));
    // The beams sweep for ever; a scan only shows and hides them.
    panelBeam = &xrayPanel->add<ParticleSystem>("effect_anjiansaomiao.plist",
                                                Place{.at = {285, 383}, .hidden = true, .globalZ = 1});
    panelBeam->run(forever(sequence(moveTo(1s, {285, 82}), moveTo(1s, {285, 383}))));
    frameBeam = &scanMachine->add<ParticleSystem>("effect_anjiansaomiao.plist",
                                                  Place{.at = {348, 559}, .hidden = true, .globalZ = 1});
    frameBeam->run(forever(sequence(moveTo(1s, {348, 559}), moveTo(1s, {348, 29}))));
    monitor = &scanMachine->add<Sprite>("security_bag_scan1.png", Place{.at = {870, 150}});
    scanSwitch = &scanMachine->add<Sprite>("security_off_stand.png", Place{.at = kSwitchOff});
    lights[0] = &scanMachine->add<Sprite>("security_gray_light.png", Place{.at = {345, 617}});
    lights[1] = &scanMachine->add<Sprite>("security_gray_light.png", Place{.at = {869, 487}});
}

// The bags on the belt with the thing in each, and the two things that a passenger carries on the body, all hidden
// until a scan shows them.
void Security::addForbiddenThings() {
    for (int i = 0; i < kPassengers; ++i) {
        const Traveller& row = kTravellers[slot(i)];
        Sprite& bag = scanMachine->add<Sprite>(bagPicture(i),
                                               Place{.at = row.beltAt, .scale = 0.5f, .z = row.beltZ, .hidden = true});
        bagItems[slot(i)] = &bag.add<Sprite>(row.bagItem, Place{.at = bag.centre(), .hidden = true});
        bagItems[slot(i)]->run(pulsing());
        beltBags[slot(i)] = &bag;
    }
    boy1BodyItem = &passengers[kBoy1]->add<Sprite>("security_item1.png", Place{.at = {46, 274}, .hidden = true});
    girl2BodyItem = &passengers[kGirl2]->add<Sprite>("security_item4.png", Place{.at = {10, 274}, .hidden = true});
    boy1BodyItem->run(pulsing());
    girl2BodyItem->run(pulsing());
}

// The tray waits off to the left, its front half drawn over what lands in it.
void Security::addTray() {
    const Point parked = at(kTrayParked.x, kTrayParked.y);
    tray = &add<Sprite>("security_tray.png", Place{.at = parked, .scale = {sx, sy}, .z = kTrayZ});
    trayFront = &add<Sprite>("security_tray1.png", Place{.at = parked, .scale = {sx, sy}, .z = kTrayFrontZ});
}

// --- What the child does ---

void Security::touchBegan(const Touch& touch) {
    touchPoint = toLocal(touch.at);
    if (onSwitch(touch.at)) {
        // The switch keeps its touches: nothing under it is picked up.
        if (taskNumber % 2 == 0 && taskNumber < kAllChecked) {
            startScan(taskNumber / 2);
        }
        return;
    }
    // One thing at a time: the one held goes into the tray or back to its place first.
    if (selected != kNothingHeld) {
        return;
    }
    if (std::optional<int> item = itemAt(touch.at)) {
        pickUpItem(*item);
    }
}

void Security::touchMoved(const Touch& touch) {
    touchPoint = toLocal(touch.at);
    const Point inMachine = scanMachine->toLocal(touch.at);
    const Point inPanel = xrayPanel->toLocal(touch.at);
    logTouch("Move: X= %f  and  Y=%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
    logTouch("nodeMachine: X= %f  and  Y=%f", static_cast<double>(inMachine.x), static_cast<double>(inMachine.y));
    logTouch("nodeScan: X= %f  and  Y=%f", static_cast<double>(inPanel.x), static_cast<double>(inPanel.y));
    touchInTray = tray->toLocal(touch.at);
    if (selected != kNothingHeld) {
        dragItem();
    }
}

// Whichever finger lifts, the thing held goes back: it never stays stuck to a finger that is gone.
void Security::touchEnded(const Touch&) {
    if (selected != kNothingHeld) {
        putItemBack();
    }
    selected = kNothingHeld;
}

bool Security::onSwitch(Point world) const { return scanSwitch->box().contains(scanMachine->toLocal(world)); }

void Security::startScan(int passenger) {
    finishWalkIn(passenger);
    audio().playEffect("piecePlaced.mp3");
    // Only the hall's touches go off: the menu stays on through the scan.
    touchListener->setEnabled(false);
    hands[kHintHand]->stopActions();
    hands[kHintHand]->hide();
    audio().playEffect("x_ray_revel_play.mp3");
    scanSwitch->setPosition({kSwitchOff.x, kSwitchOff.y - kSwitchDrop});
    scanSwitch->setPicture("security_on_stand.png");
    DelayParticle(Burst::Success, *scanSwitch, scanSwitch->centre());
    onFeedBackSound();
    setLights("security_green_light.png");
    // Girl2 walks behind the frame a while before she comes out in front of it.
    if (passenger != kGirl2) {
        passengers[slot(passenger)]->setZOrder(kInFrontZ);
    }
    walkThroughFrame(passenger);
    scanBag(passenger);
    taskNumber = scanning(passenger);
}

std::optional<int> Security::itemAt(Point world) const {
    for (int item = 1; item <= kItems; ++item) {
        if (taskNumber != scanning(forbidden(item).passenger)) {
            continue;
        }
        const Sprite& sprite = itemSprite(item);
        if (sprite.shown() && sprite.box().contains(itemParent(item).toLocal(world))) {
            return item;
        }
    }
    return std::nullopt;
}

void Security::pickUpItem(int item) {
    const Forbidden& row = forbidden(item);
    selected = item;
    audio().playEffect("tool_pick_up.mp3");
    // It stays in its place, unseen, and shows there again if the child lets go.
    itemSprite(item).hide();
    heldItem = &add<Sprite>(row.picture, Place{.at = touchPoint, .scale = s, .z = kTrayZ});
    // A tray still sliding away from the last drop turns round at once.
    DelayTask(Delayed::EmptyTray);
    for (Sprite* part : {tray, trayFront}) {
        part->stopActions();
        part->run(moveTo(row.trayComes, at(kTrayIn.x, kTrayIn.y)));
    }
    ArrowMove(*hands[kHintHand], at(kTrayHint.x, kTrayHint.y), kHintAngle, kHintBob);
}

void Security::dragItem() {
    heldItem->setPosition(touchPoint);
    // The zone is invisible, but its box counts; boxes that only touch count too.
    if (heldItem->box().intersects(trayZone->box())) {
        dropIntoTray(selected);
    }
}

void Security::dropIntoTray(int item) {
    const Forbidden& row = forbidden(item);
    hands[kHintHand]->stopActions();
    hands[kHintHand]->hide();
    TouchStatus(false);

    heldItem->removeFromParent();
    heldItem = &tray->add<Sprite>(row.picture, Place{.at = touchInTray});
    landedItem = heldItem->handle<Sprite>();
    const float middle = tray->size().width / 2;
    heldItem->run(sequence(
        moveTo(0.5s, {middle, kTrayLipHeight}), [this] { DelaySound(Cue::IntoTray); },
        together(moveTo(1s, {middle, kTrayBottom}), rotateBy(0.75s, 360), scaleTo(0.75s, 0.75f)),
        [this] { onFeedBackSound(); }));

    itemSprite(item).setTag(kDone);
    const bool passengerComplete = passengerDone(row.passenger);
    const Point away{-250 * sx, tray->y()};
    std::vector<Action> trayLeaves = {wait(1.5s), moveTo(0.5s, away), [this] { DelayTask(Delayed::EmptyTray); }};
    if (!passengerComplete) {
        trayLeaves.emplace_back([this] { TouchStatus(true); });
    }
    tray->run(sequence(std::move(trayLeaves)));
    trayFront->run(sequence(wait(1.5s), moveTo(0.5s, {away.x, trayFront->y()})));

    if (passengerComplete) {
        sendOff(row.passenger);
    }
    selected = kNothingHeld;
}

void Security::putItemBack() {
    audio().playEffect("tool_back_to_place.mp3");
    hands[kHintHand]->stopActions();
    hands[kHintHand]->hide();
    // The tray jumps back, and a slide-in still under way does not carry it out again.
    for (Sprite* part : {tray, trayFront}) {
        part->stopActions();
        part->setPosition(at(kTrayParked.x, kTrayParked.y));
    }
    itemSprite(selected).show();
    heldItem->removeFromParent();
    heldItem = nullptr;
}

// --- The storyboard ---

// One after another the passengers come in, put their bags on the belt and queue in front of the frame.
void Security::walkIn(int passenger) {
    std::vector<Action> steps;
    if (passenger == kBoy1) {
        steps.emplace_back([this] { DelaySound(Cue::Footsteps); });
    } else {
        steps.push_back(wait(Seconds{7.f * static_cast<float>(passenger)}));
    }
    steps.push_back(moveTo(3s, at(kAtBelt.x, kAtBelt.y)));
    steps.emplace_back([this, passenger] { onCharachterAnimationChange(Gesture::Idle, passenger); });
    steps.push_back(wait(1.5s));
    steps.emplace_back([this, passenger] { hideShowBagOnDemand(BagMove::OutOfHand, passenger); });
    steps.emplace_back([this, passenger] { hideShowBagOnDemand(BagMove::OntoBelt, passenger); });
    steps.emplace_back([this, passenger] { onCharachterAnimationChange(Gesture::Walk, passenger); });
    steps.push_back(moveTo(4s, queueSpots[slot(passenger)]));
    steps.emplace_back([this, passenger] { inQueue[slot(passenger)] = true; });
    if (passenger != kGirl2) {
        steps.emplace_back([this, passenger] { onCharachterAnimationChange(Gesture::Idle, passenger); });
        passengers[slot(passenger)]->run(sequence(std::move(steps)));
        return;
    }
    // The last one in silences the footsteps and shows the switch, unless a scan has begun already (a popup that
    // closed switched the touches on early).
    steps.emplace_back([this] {
        if (taskNumber == kBeforeTheFirstScan) {
            DelaySound(Cue::Silence);
        }
    });
    steps.emplace_back([this, passenger] { onCharachterAnimationChange(Gesture::Idle, passenger); });
    steps.emplace_back([this] {
        if (taskNumber == kBeforeTheFirstScan) {
            ArrowMove(*hands[kHintHand], at(kSwitchHint.x, kSwitchHint.y), kHintAngle, kHintBob);
            TouchStatus(true);
        }
    });
    passengers[slot(passenger)]->run(sequence(std::move(steps)));
}

// A scan may start before its passenger has queued. The passenger then stops where it is and the bag lies on the
// belt at once, so the walk through the frame and the bag's ride end where they always do, in reach.
void Security::finishWalkIn(int passenger) {
    if (inQueue[slot(passenger)]) {
        return;
    }
    inQueue[slot(passenger)] = true;
    passengers[slot(passenger)]->stopActions();
    carriedBags[slot(passenger)]->hide();
    Sprite& bag = *beltBags[slot(passenger)];
    bag.stopActions();
    bag.setPosition(kTravellers[slot(passenger)].beltAt);
    bag.show();
}

void Security::walkThroughFrame(int passenger) {
    const Traveller& row = kTravellers[slot(passenger)];
    const Point queue = queueSpots[slot(passenger)];
    const float inFrame = kInFrameScale * s;
    const Point through{queue.x + row.walkBy.x * sx, queue.y + row.walkBy.y * sy};
    std::vector<Action> steps = {
        wait(1s),
        [this, passenger] { onCharachterAnimationChange(Gesture::Walk, passenger); },
        [this] { DelaySound(Cue::Footsteps); },
    };
    if (passenger == kGirl2) {
        steps.push_back(together(moveTo(2.5s, {queue.x, queue.y - 110 * sy}), scaleTo(2.5s, 0.8f * s)));
        steps.emplace_back([this] { DelayTask(Delayed::Girl2InFront); });
        steps.push_back(together(moveTo(1.5s, through), scaleTo(1.5s, inFrame)));
    } else {
        steps.push_back(together(moveTo(4s, through), scaleTo(3s, inFrame)));
    }
    steps.emplace_back([this] { DelaySound(Cue::Silence); });
    steps.emplace_back([this, passenger] { onCharachterAnimationChange(Gesture::Idle, passenger); });
    steps.emplace_back([this] { TouchStatus(true); });
    passengers[slot(passenger)]->run(sequence(std::move(steps)));
}

void Security::scanBag(int passenger) {
    const Traveller& row = kTravellers[slot(passenger)];
    if (passenger == kBoy1) {
        boy1BodyItem->run(after(10s, engine::show()));
    } else if (passenger == kGirl2) {
        girl2BodyItem->run(after(10s, engine::show()));
    }
    monitor->run(
        after(1s, repeat(animate({"security_bag_scan1.png", "security_bag_scan2.png", "security_bag_scan3.png"}, 0.2s),
                         kScanRounds)));
    panelLight->run(after(5s, repeat(animate({"security_bag_scaner_light1.png", "security_bag_scaner_light2.png",
                                              "security_bag_scaner_light3.png"},
                                             0.2s),
                                     kScanRounds)));
    xrayPanel->run(sequence(wait(5s), engine::show(), moveTo(0.5s, at(kPanelShown.x, kPanelShown.y)), wait(4s),
                            engine::hide(), engine::place(at(kPanelParked.x, kPanelParked.y))));
    frameLight->run(sequence(wait(5s), engine::show(), wait(4.5s), engine::hide()));
    panelBeam->run(sequence(
        wait(5.5s), [this] { DelaySound(Cue::ScanHum); }, engine::show(), wait(4s),
        [this] { DelaySound(Cue::Silence); }, engine::hide()));
    frameBeam->run(sequence(wait(5.5s), engine::show(), wait(4s), engine::hide()));
    Sprite& bag = *beltBags[slot(passenger)];
    bag.setZOrder(kBagScanned);
    const Point along{row.beltAt.x + row.bagBy.x, row.beltAt.y + row.bagBy.y};
    bag.run(after(1s, together(moveTo(4s, along), scaleTo(4s, 1))));
    bagItems[slot(passenger)]->run(sequence(wait(10s), engine::show(), [this] { DelaySound(Cue::Beep); }));
}

// The passenger takes the bag back and walks off to the left; after the last one, the level ends.
void Security::sendOff(int passenger) {
    const Traveller& row = kTravellers[slot(passenger)];
    Skeleton& walker = *passengers[slot(passenger)];
    const Point from = walker.position();
    const Point down{from.x, from.y - row.leavesDown * sy};
    audio().playEffect("piecePlaced.mp3");
    setLights("security_gray_light.png");

    std::vector<Action> steps = {
        wait(2.1s),
        [this] { DelaySound(Cue::Footsteps); },
        [this, passenger] { onCharachterAnimationChange(Gesture::Walk, passenger); },
        moveTo(2s, down),
        moveTo(5s, {down.x - 800 * sx, down.y}),
        [this] { DelaySound(Cue::Silence); },
    };
    if (passenger == kGirl2) {
        steps.emplace_back([this] { DelayParticle(Burst::Fireworks, *background, {}); });
        steps.push_back(wait(0.5s));
        steps.emplace_back([this] { Next_Wait(static_cast<int>(LevelEnd::LevelComplete)); });
    } else {
        // Nobody can have tapped the switch meanwhile, since input is off; should a stray popup signal have let
        // the next scan start, the hint stays away.
        steps.emplace_back([this, passenger] {
            if (taskNumber == checked(passenger)) {
                TouchStatus(true);
                ArrowMove(*hands[kHintHand], at(kSwitchHint.x, kSwitchHint.y), kHintAngle, kHintBob);
            }
        });
    }
    walker.run(sequence(std::move(steps)));
    carriedBags[slot(passenger)]->run(after(2.1s, engine::show()));
    beltBags[slot(passenger)]->run(after(2.1s, engine::hide()));
    carriedBags[slot(passenger)]->setPosition(row.bagInHand);
    DelayParticle(Burst::Success, *scanSwitch, scanSwitch->centre());
    restSwitch();
    taskNumber = checked(passenger);
}

bool Security::passengerDone(int passenger) const {
    for (int item = 1; item <= kItems; ++item) {
        if (forbidden(item).passenger == passenger && itemSprite(item).tag() != kDone) {
            return false;
        }
    }
    return true;
}

void Security::DelaySound(Cue cue) {
    switch (cue) {
    case Cue::Footsteps:
        audio().playEffect("walking_effect.mp3", true);
        break;
    case Cue::IntoTray:
        audio().playEffect("fruit_fly_to_shake.mp3");
        break;
    case Cue::Beep:
        audio().playEffect("beep.mp3");
        setLights("security_red_light.png");
        break;
    case Cue::ScanHum:
        audio().playEffect("scan_gift.wav", true);
        break;
    case Cue::Silence:
        audio().stopEffects();
        break;
    }
}

void Security::onCharachterAnimationChange(Gesture gesture, int passenger) {
    Skeleton& walker = *passengers[slot(passenger)];
    walker.resetPose();
    walker.setAnimation(gesture == Gesture::Walk ? "Walking_Animation" : "Extra", true);
}

void Security::hideShowBagOnDemand(BagMove move, int passenger) {
    switch (move) {
    case BagMove::OutOfHand:
        audio().playEffect("piecePlaced.mp3");
        carriedBags[slot(passenger)]->hide();
        break;
    case BagMove::OntoBelt: {
        Sprite& bag = *beltBags[slot(passenger)];
        bag.show();
        bag.run(jumpTo(1.5s, bag.position(), 10, 2));
        break;
    }
    }
}

void Security::DelayParticle(Burst burst, Node& node, Point pos) {
    switch (burst) {
    case Burst::Success:
        addBurst(node, "successParticles.plist", pos);
        break;
    case Burst::Fireworks:
        launchFireworks(*background);
        break;
    }
}

void Security::DelayTask(Delayed step) {
    switch (step) {
    case Delayed::EmptyTray:
        if (Sprite* landed = landedItem.get()) {
            landed->stopActions();
            landed->removeFromParent();
            if (heldItem == landed) {
                heldItem = nullptr;
            }
        }
        landedItem = {};
        break;
    case Delayed::Girl2InFront:
        passengers[kGirl2]->setZOrder(kInFrontZ);
        break;
    }
}

void Security::setLights(const char* picture) {
    for (Sprite* light : lights) {
        light->setPicture(picture);
    }
}

void Security::restSwitch() {
    scanSwitch->setPicture("security_off_stand.png");
    scanSwitch->setPosition(kSwitchOff);
}

Sprite& Security::itemSprite(int item) const {
    const Forbidden& row = forbidden(item);
    if (!row.onBody) {
        return *bagItems[slot(row.passenger)];
    }
    return row.passenger == kBoy1 ? *boy1BodyItem : *girl2BodyItem;
}

Node& Security::itemParent(int item) const {
    const Forbidden& row = forbidden(item);
    if (row.onBody) {
        return *passengers[slot(row.passenger)];
    }
    return *beltBags[slot(row.passenger)];
}

// The hint bobs 15 points each way, down in steps of the screen's width and up in steps of its height.
std::optional<Action> Security::handBob(Point pos, Bob bob) const {
    if (bob != kHintBob) {
        return SceneFrame::handBob(pos, bob);
    }
    const auto [x, y] = pos;
    return sequence(moveTo(0.2s, {x, y - 15 * sx}), moveTo(0.2s, {x, y}), moveTo(0.2s, {x, y + 15 * sy}));
}

}  // namespace airport
