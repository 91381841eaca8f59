// The first-aid cabin as it is built, its touch handlers and the answer of every treatment step.
#include "levels/cabin/hospital.h"

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widgets/menu.h"

namespace airport {

using namespace engine;

namespace {

// An index into hands, which counts from 0 while the tools count from 1: hand 5 belongs to tool 6,
// the pump.
constexpr int kPumpHint = 5;
constexpr int kFireworkFiles = 4;
// The two cream dabs and the presses on the pump's bulb share this sound.
constexpr std::string_view kCreamWell = "eye_drop_sfx.mp3";

// Where the tools wait: tool 1 on the side table, the rest parked off screen to the left until their turn.
constexpr Point kFirstToolAt{70, 75};
constexpr Point kParkedAt{-250, 75};
// The box waits higher than the other tools, so its slide to the side table also runs downwards.
constexpr Point kPillBoxParkedAt{-250, 275};
// Each tool after the first comes to rest here, by slideIn or, for the pill box, by finishPump.
constexpr Point kSideTable{110, 80};
constexpr Point kCardAt{180, 578};
// putToolBack leaves the card at this x, so that the next showCard slides it in from the left.
constexpr float kCardParkedX = -300;
// The mask follows the finger only below this design height, so that it never covers the upper screen.
constexpr float kMaskCeiling = 445;

// The pill box's lid, in the box: shut, half way, open.
constexpr Point kLidShut{38, 108};
constexpr Point kLidHalf{58, 128};
constexpr Point kLidLifted{103, 168};
constexpr Point kLidOpen{103, 100};

// Points on the patient, in its own space.
constexpr Point kSmokeAtMask{125, 516};
constexpr Point kBurstOnPatient{136, 400};

// The probes sit off the finger where the tool's tip is.
constexpr Point kCreamTip{-25, 25};
constexpr Point kThermometerTip{-40, -30};
constexpr Point kNeedleTip{-25, 20};

// One pass of the monitor's trace. The last frame is also the picture the trace is built with.
const std::vector<std::string> kTrace = {
    "electroencephalograph_2_4.png",
    "electroencephalograph_2_3.png",
    "electroencephalograph_2_2.png",
    "electroencephalograph_2_1.png",
};

std::string toolPicture(int number) { return "BT_Hospital_" + std::to_string(number) + ".png"; }
// Cards count from 0 and tools from 1, so tool 1 goes with note_0.png.
std::string cardPicture(int number) { return "note_" + std::to_string(number) + ".png"; }

}  // namespace

std::unique_ptr<Scene> Hospital::scene() { return Scene::holding("Hospital", std::make_unique<Hospital>()); }

Hospital::Hospital() : xOff((sx - s) * 512) {
    addBanner();
    addCabin();
    addSprites();
    addMenuItem(MenuBar{.rowY = 690, .slideY = 690, .startMusicBeforeResume = true});
    SoundChecking();
    scheduleChecks();
    // The card is built at its showing place, so until putToolBack has parked it once, showCard
    // has no distance to slide it.
    stepCard = &add<Sprite>(cardPicture(0), Place{.at = at(kCardAt.x, kCardAt.y), .scale = {sx, sy}, .hidden = true});
    listenForBackKey();
}

// --- Building ---

// The patient alternates on every visit, the girl first; the key turns as soon as the scene is built.
void Hospital::addCabin() {
    boy = store().getBool(keys::kHospitalChar);
    store().setBool(keys::kHospitalChar, !boy);
    const std::string files = boy ? "Injure_Boy_Animation" : "Injure_Girl_Animation";

    background = &addBackdrop("plane_injury_bg.png");
    chair = &add<Sprite>("injury_chair.png", Place{.at = centred(512, 260.5f), .scale = s});
    patient = &add<Skeleton>(files + ".json", files + ".atlas", 1.f,
                             Place{.at = centred(375, -255), .scale = 1.15f * s});
    patient->setAnimation("sad", true);

    // The wounds, the cream and their probe are children of the patient: their boxes are in its
    // space and can be compared with each other directly, but not with boxes of the scene.
    injectionSpot = &patient->add<Sprite>("injury_foli.png", Place{.at = {7, 343}, .scale = 0.85f});
    // The tag holds the progress of the cream step: kUntouched, then kFirstDab, then kDone.
    creamWound = &patient->add<Sprite>("injury_cream_wound.png",
                                       Place{.at = {219, 311}, .scale = 0.85f, .tag = kUntouched});
    // Starts at opacity 0 because the first dab fades it in, and rubCream waits for full opacity
    // before it takes the second dab.
    cream = &patient->add<Sprite>("cream1.png", Place{.at = {219, 311}, .scale = 0.85f, .hidden = true, .opacity = 0});
    wound = &patient->add<Sprite>("Injury_wound.png", Place{.at = {229, 345}, .scale = 0.85f});
    // The pad's double on the patient, with the picture of tool 2. coverWound hides the tool and
    // lets this one settle on the wound.
    woundPad = &patient->add<Sprite>(toolPicture(2), Place{.at = {228, 348}, .hidden = true});
    patientProbe = &patient->add<Sprite>("detectSpr_img.png", Place{.hidden = true});

    // A hidden target over the face, shared by the mask, the thermometer and the pill. It belongs
    // to the scene, so it is tested with probe and not with patientProbe.
    faceZone = &add<Sprite>("detectSpr_img.png", Place{.at = onFace(516, 340, 320), .scale = s, .hidden = true});
    probe = &add<Sprite>("detectSpr_img.png", Place{.scale = s, .hidden = true});

    // A small hand for each tool but the last; like the cabin they stretch with the screen.
    addHands({.count = kToolCount, .small = kToolCount - 1, .stretched = true});
}

void Hospital::addSprites() {
    table = &add<Sprite>("hospital_table.png", Place{.at = at(138, 63.5f), .scale = {sx, sy}});
    bpMachine = &add<Sprite>("bg_machine1.png", Place{.at = centred(731, 113), .scale = s, .hidden = true});
    bpBulb = &bpMachine->add<Sprite>("bg_machine2.png", Place{.at = {225, 16}});
    oxygenMask = &add<Sprite>(
        "ventilatore.png", Place{.at = centred(505, 358), .anchor = Point{0.88f, 0.89f}, .scale = s, .hidden = true});
    heartMonitor = &add<Sprite>("electroencephalograph_1.png",
                                Place{.at = centred(797, 188), .scale = s, .hidden = true});
    heartTrace = &heartMonitor->add<Sprite>(kTrace.back(), Place{.at = {79, 50}});

    thermometer = &add<Sprite>("injury_themo1.png", Place{.at = centred(780, 320), .scale = s, .hidden = true});
    // Anchored at its lower edge, so a change of scale makes the column grow upwards from the bulb
    // end instead of in both directions.
    thermometerColumn = &thermometer->add<Sprite>("injury_themo2.png",
                                                  Place{.at = {34, 10}, .anchor = Point{0.5f, 0}, .scale = {1, 0.3f}});
    thermometer->add<Sprite>("injury_themo2_round.png", Place{.at = {34, 0}, .anchor = Point{0.5f, 0}});
    thermometerTop = &thermometer->add<Sprite>("injury_themo3.png", Place{.at = {34, 156}});

    bpDisplay = &add<Sprite>("bp_result.png", Place{.at = centred(780, 320), .scale = s, .hidden = true});
    // The tag is the number of the next press, starting at 1, and the height starts at 0.
    // pressBulb works out the new height from the tag.
    bpGauge = &bpDisplay->add<Sprite>("bp_result1.png",
                                      Place{.at = {51, 25}, .anchor = Point{0.5f, 0}, .scale = {1, 0}, .tag = 1});

    for (int number = 1; number <= kToolCount; ++number) {
        // Tool numbers start at 1 and the array at 0. The first tool is the one shown at once; the
        // others stay hidden until their step brings them in.
        const Point where = number == 1 ? kFirstToolAt : number == kToolCount ? kPillBoxParkedAt : kParkedAt;
        tools[static_cast<std::size_t>(number - 1)] = &add<Sprite>(
            toolPicture(number), Place{.at = at(where.x, where.y), .scale = s, .hidden = number != 1});
    }
    // The lid is a child of the pill box and travels with it, so its places are given in the box's
    // space.
    tabletLid = &tool(kToolCount).add<Sprite>("tablet_top.png", Place{.at = kLidShut});
    // The tablet belongs to the scene rather than to the box, because it has to follow the finger.
    tablet = &add<Sprite>("tablet.png", Place{.at = at(825, 383), .scale = {sx, sy}, .hidden = true});
}

// --- The input gate ---

void Hospital::TouchStatus(bool on) {
    // A request to switch input on is dropped while an answer plays and for good once the pill is
    // swallowed. Switching off passes at any time.
    if (on && (answering || cured)) {
        return;
    }
    if (!on) {
        // A touch that input missed the end of holds nothing any more.
        finger.reset();
    }
    SceneFrame::TouchStatus(on);
}

// Starts an answer. Each path that calls this must lead to giveInputBack later, except the
// swallowed pill, after which input stays off. Switching off also lets go of the finger, so the
// touch that set off the answer ends here.
void Hospital::holdInput() {
    answering = true;
    TouchStatus(false);
}

// The flag has to be cleared first, otherwise TouchStatus would refuse to switch input on.
void Hospital::giveInputBack() {
    answering = false;
    TouchStatus(true);
}

// The first popup that closes brings the doctor's line, once a visit.
void Hospital::checkSchedule() {
    // Read before the base class runs its own check, so that the test sees the value as it stood
    // when the check began.
    const bool popupClosed = RingIndex == ring::kClosed;
    SceneFrame::checkSchedule();
    if (popupClosed && !doctorVoicePlayed) {
        doctorVoicePlayed = true;
        audio().playEffect("real_doctor.mp3");
    }
}

// A popup takes input away without an end for the touch under way: the tool in hand goes back.
void Hospital::onBackKey() {
    // The base class goes first, because popupOpen can tell only afterwards whether the key has
    // opened a popup. Without one the tool stays in hand.
    SceneFrame::onBackKey();
    if (popupOpen()) {
        putToolBack();
    }
}

void Hospital::onMoreGame() {
    SceneFrame::onMoreGame();
    if (popupOpen()) {
        putToolBack();
    }
}

// --- What the child does ---

void Hospital::touchBegan(const Touch& touch) {
    // One finger at a time: while one is down, further touches start nothing. The finger is
    // claimed even if it hits no tool.
    if (finger) {
        return;
    }
    finger = touch.finger;
    touchPoint = toLocal(touch.at);
    logTouch("began: X= %f  and  Y=%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
    // The bulb is a child of the machine, so its box has to be tested with the touch in the
    // machine's space.
    const Point inMachine = bpMachine->toLocal(touch.at);
    const auto onTool = [this](int number) {
        return tool(number).visible() && tool(number).box().contains(touchPoint);
    };
    // The step's value plus one is the number of its tool, so the order of the steps and the tool
    // numbers must stay matched.
    const int current = static_cast<int>(step_) + 1;
    // Tools up to the syringe are dragged to the patient. The pump is tapped instead, and the pill
    // box stays where it is while its tablet is dragged.
    if (current <= kSyringe && onTool(current)) {
        pickUpTool(current);
    } else if (step_ == Step::Pump && onTool(current)) {
        // The pump hides once it has flown to the machine, so later touches of this step fall
        // through to the bulb.
        startPump();
    } else if (step_ == Step::Pump && bpMachine->visible() && bpGauge->tag() <= kPumpPresses &&
               bpBulb->box().contains(inMachine)) {
        pressBulb();
    } else if (onTool(kToolCount) && !cured) {
        // No step is tested here: the box stays hidden until finishPump shows it.
        pickUpPillBox();
    }
}

void Hospital::touchMoved(const Touch& touch) {
    if (!counts(touch)) {
        return;
    }
    touchPoint = toLocal(touch.at);
    logTouch("Move: X= %f  and  Y=%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
    const Point q = patient->toLocal(touch.at);
    logTouch("node: X= %f  and  Y=%f", static_cast<double>(q.x), static_cast<double>(q.y));
    // Once an answer has set selected to kNothing or kInjected, moves reach the default and do
    // nothing.
    switch (selected) {
    case kMask:
        dragMask();
        break;
    case kPad:
        dragWoundPad();
        break;
    case kCreamTube:
        rubCream();
        break;
    case kThermometer:
        dragThermometer();
        break;
    case kSyringe:
        dragSyringe();
        break;
    case kPill:
        dragPill();
        break;
    default:
        break;
    }
}

void Hospital::touchEnded(const Touch& touch) {
    if (!counts(touch)) {
        return;
    }
    // Runs for an empty hand too; then it just parks the card.
    putToolBack();
    finger.reset();
}

void Hospital::pickUpTool(int number) {
    DelaySound(Cue::PickUp);
    selected = number;
    // The tool is at rest here, since input comes back only after its slide or its return has
    // ended. Otherwise a place in mid-flight would be stored as its home.
    homePosition = tool(number).position();
    showCard(number - 1);
}

void Hospital::pickUpPillBox() {
    DelaySound(Cue::PickUp);
    selected = kPill;
    // Two moves, so that the lid rises clear of the box before it comes down beside it.
    tabletLid->run(sequence(moveTo(0.2s, kLidLifted), moveTo(0.2s, kLidOpen)));
    showCard(static_cast<int>(Step::Pill));
}

void Hospital::showCard(int number) {
    // Ends a slide still under way, so that two moves do not pull at the card together.
    stepCard->stopActions();
    stepCard->setPicture(cardPicture(number));
    stepCard->show();
    stepCard->run(moveTo(0.25s, at(kCardAt.x, kCardAt.y)));
}

// The drags: a probe follows the finger, shifted to the tool's tip, and the first contact with the target counts.
void Hospital::dragMask() {
    if (touchPoint.y >= kMaskCeiling * sy) {
        return;
    }
    // The tool on the table and the mask in the hand are two sprites. The first stays in place and
    // is merely hidden, which is why putToolBack needs no move for it.
    tool(1).hide();
    oxygenMask->show();
    oxygenMask->setPosition(touchPoint);
    probe->setPosition(touchPoint);
    if (probe->box().intersects(faceZone->box())) {
        putMaskOn();
    }
}

void Hospital::dragWoundPad() {
    tool(2).setPosition(touchPoint);
    patientProbe->setPosition(patient->toLocal(touchPoint));
    // The tag makes the contact count once.
    if (wound->tag() != kDone && patientProbe->box().intersects(wound->box())) {
        coverWound();
    }
}

void Hospital::rubCream() {
    tool(3).setPosition(touchPoint);
    patientProbe->setPosition(patient->toLocal(touchPoint) + kCreamTip);
    if (creamWound->tag() == kDone || !patientProbe->box().intersects(creamWound->box())) {
        return;
    }
    if (creamWound->tag() == kUntouched) {
        // The second dab counts once the cream has faded in completely, half a second after the
        // first. Rubbing before that changes nothing, and a later move over the wound is needed to
        // finish.
        dabCream();
    } else if (creamWound->tag() == kFirstDab && cream->opacity() == 255) {
        finishCream();
    }
}

void Hospital::dragThermometer() {
    tool(4).setPosition(touchPoint);
    probe->setPosition(touchPoint + kThermometerTip);
    // No done tag is needed: takeTemperature clears selected, so no further move reaches this
    // test.
    if (probe->box().intersects(faceZone->box())) {
        takeTemperature();
    }
}

void Hospital::dragSyringe() {
    tool(5).setPosition(touchPoint);
    patientProbe->setPosition(patient->toLocal(touchPoint) + kNeedleTip);
    if (injectionSpot->tag() != kDone && patientProbe->box().intersects(injectionSpot->box())) {
        giveInjection();
    }
}

void Hospital::dragPill() {
    // The tablet appears with the first move, so a mere tap on the box opens and shuts the lid
    // without showing it.
    tablet->show();
    tablet->setPosition(touchPoint);
    probe->setPosition(touchPoint);
    if (probe->box().intersects(faceZone->box())) {
        swallowPill();
    }
}

// A tool let go before its target goes back where it was picked up; the step stays as it is.
void Hospital::putToolBack() {
    stepCard->stopActions();
    stepCard->hide();
    stepCard->setPosition({kCardParkedX * sx, stepCard->y()});
    switch (selected) {
    case kMask:
        DelaySound(Cue::PutBack);
        tool(1).show();
        oxygenMask->hide();
        break;
    case kPad:
    case kThermometer:
    case kSyringe:
        DelaySound(Cue::PutBack);
        // Input is off during the half second of the return, so the tool cannot be picked up on
        // its way.
        holdInput();
        tool(selected).run(sequence(moveTo(0.5s, homePosition), [this] { giveInputBack(); }));
        break;
    case kCreamTube:
        DelaySound(Cue::PutBack);
        holdInput();
        if (creamWound->tag() == kDone) {
            // The cream is rubbed in: the tube goes away and the thermometer comes.
            step_ = Step::Thermometer;
            // Once home, the tube leaves to the left. The two moves take a second together, which
            // is the delay of the thermometer's slide. That slide gives input back, so this
            // sequence does not.
            tool(3).run(sequence(moveTo(0.5s, homePosition), moveTo(0.5s, {homePosition.x - 300 * sx, homePosition.y}),
                                 engine::hide()));
            slideIn(4, 1s);
        } else {
            tool(3).run(sequence(moveTo(0.5s, homePosition), [this] { giveInputBack(); }));
        }
        break;
    case kPill:
        DelaySound(Cue::PutBack);
        tablet->hide();
        tabletLid->run(sequence(moveTo(0.2s, kLidHalf), moveTo(0.2s, kLidShut)));
        break;
    default:
        break;
    }
    // Cleared last, because the cases above still use selected to find the tool.
    selected = kNothing;
}

// --- The answers ---

// The mask settles on the face and the heart monitor beeps for four seconds; then the wound pad comes.
void Hospital::putMaskOn() {
    holdInput();
    oxygenMask->run(sequence(
        moveTo(0.5s, onFace(505, 358, 335)), [this] { DelayParticle(Burst::Smoke, *patient, kSmokeAtMask); }, wait(4s),
        engine::hide()));
    stepCard->hide();
    // Four frames of 0.25 s make one second, and four passes fill the four seconds that the
    // monitor stays in view.
    heartTrace->run(sequence(wait(0.5s), engine::show(), repeat(animate(kTrace, 0.25s), 4), engine::hide()));
    heartMonitor->run(sequence(
        wait(0.5s), [this] { DelaySound(Cue::Monitor); }, engine::show(), wait(4s),
        [this] { DelaySound(Cue::MonitorOff); }, engine::hide(),
        [this] { DelayParticle(Burst::Success, *patient, kBurstOnPatient); }));
    // The pad starts after the 0.5 s of settling and the 4 s of beeping, and input returns when it
    // has arrived, 5 s after the contact.
    slideIn(2, 4.5s);
    step_ = Step::WoundPad;
    // With nothing selected the mask is not put back, so tool 1 stays hidden for the rest of the
    // visit.
    selected = kNothing;
}

void Hospital::coverWound() {
    holdInput();
    wound->setTag(kDone);
    // The double starts under the finger, in the patient's space, so the change from tool to
    // double does not make the pad jump.
    woundPad->setPosition(patient->toLocal(touchPoint));
    woundPad->run(sequence(
        engine::show(), together(moveTo(0.5s, wound->position()), scaleTo(0.5s, 0.6f)),
        [this] { DelayParticle(Burst::Firework, *woundPad, woundPad->centre()); }, [this] { onFeedBackSound(); },
        fadeTo(2s, 0)));
    wound->run(fadeTo(1.5s, 0));
    stepCard->hide();
    tool(2).hide();
    patient->resetPose();
    patient->setAnimation("smile", false);
    audio().playEffect((engine::random() & 1) == 0 ? "laugh1.mp3" : "laugh.mp3");
    // The smile plays once. After three seconds the sad loop returns, just as the cream starts its
    // slide.
    run(after(3s, [this] { repeatSadLoop(); }));
    slideIn(3, 3s);
    selected = kNothing;
    step_ = Step::Cream;
}

// The cream step keeps input on: it is finished when the finger lifts after the second dab.
void Hospital::dabCream() {
    audio().playEffect(std::string(kCreamWell));
    creamWound->setTag(kFirstDab);
    cream->show();
    cream->run(fadeTo(0.5s, 255));
    stepCard->hide();
}

void Hospital::finishCream() {
    audio().playEffect(std::string(kCreamWell));
    // selected stays on the tube on purpose: putToolBack sees this tag when the finger lifts and
    // moves the level on to the thermometer. Clearing selected here would leave the step
    // unfinished.
    creamWound->setTag(kDone);
    cream->setPicture("cream2.png");
    cream->run(sequence([this] { onFeedBackSound(); }, fadeTo(2s, 0),
                        [this] { DelayParticle(Burst::Firework, *cream, cream->centre()); }));
    creamWound->run(fadeTo(1.5s, 0));
}

void Hospital::takeTemperature() {
    holdInput();
    stepCard->hide();
    // Two runs side by side: the tool settles by the face in 0.5 s and is hidden at 4.5 s, when
    // the reading is complete. It does not go home.
    tool(4).run(moveTo(0.5s, onFace(581, 381, 361)));
    tool(4).run(after(4.5s, engine::hide()));
    thermometer->run(sequence(
        wait(0.5s), engine::show(), wait(4s),
        [this] { DelayParticle(Burst::Firework, *thermometer, thermometer->centre()); }, wait(0.5s),
        moveTo(1s, {1200 * sx, thermometer->y()}), engine::hide()));
    // The column rises and narrows as the reading climbs.
    thermometerColumn->run(after(0.5s, scaleTo(4s, 0.75f)));
    // The syringe slides in from 4.5 s to 5 s, while the large thermometer is still leaving to the
    // right, until 6 s.
    slideIn(5, 4.5s);
    selected = kNothing;
    step_ = Step::Syringe;
}

void Hospital::giveInjection() {
    audio().playEffect("scale_sound.mp3");
    holdInput();
    injectionSpot->setTag(kDone);
    stepCard->hide();
    injectionSpot->run(after(0.5s, scaleTo(0.5s, 0)));
    // The syringe is back home and hidden after 1.9 s (0.4 + 0.5 + 0.5 + 0.5), well before the
    // pump starts its slide at 3 s.
    tool(5).run(sequence(moveTo(0.4s, centred(436, 85)), animate({"injury_injection2.png"}, 0.5s), wait(0.5s),
                         moveTo(0.5s, homePosition), engine::hide(), [this] { onFeedBackSound(); }));
    slideIn(6, 3s);
    // No case of touchMoved or putToolBack handles this value, so the syringe is not sent home a
    // second time.
    selected = kInjected;
    step_ = Step::Pump;
}

// A tap on the pump: it flies to the machine, which comes into view with its display and a hint at the bulb.
void Hospital::startPump() {
    DelaySound(Cue::PickUp);
    holdInput();
    bpMachine->run(after(0.75s, engine::show()));
    // The pump vanishes at 0.75 s, the moment the machine and its display appear, so it seems to
    // become part of the machine.
    tool(6).run(sequence(moveTo(0.75s, centred(681, 175)), engine::hide()));
    bpDisplay->run(sequence(
        wait(0.75s), engine::show(), [this] { giveInputBack(); },
        [this] {
            // The machine is centred on the screen, so the hand's x needs xOff as well: with sx =
            // 1.2 and s = 1 it is 806 + 102.4 = 908.4.
            ArrowMove(*hands[kPumpHint], {806 * s + xOff, 95 * sy}, 180, Bob::UpAndDown);
        }));
    showCard(static_cast<int>(Step::Pump));
}

// Each press raises the gauge by a quarter; the fourth fills it.
void Hospital::pressBulb() {
    Sprite& hand = *hands[kPumpHint];
    hand.stopActions();
    hand.hide();
    audio().playEffect(std::string(kCreamWell));
    bpBulb->run(sequence(scaleTo(0.3s, 0.9f), scaleTo(0.3s, 1)));
    // Input rests while the gauge rises, so quick taps cannot count a press before the last one
    // has been shown.
    holdInput();
    const int presses = bpGauge->tag();
    // The tag is 1 at the first press, which gives a height of 0.25, and 4 at the fourth, which
    // gives 1. The tag then becomes 5, and touchBegan takes no more presses.
    bpGauge->run(scaleTo(0.75s, bpGauge->scaleX(), 0.25f * static_cast<float>(presses)));
    bpGauge->setTag(presses + 1);
    if (presses < kPumpPresses) {
        run(after(0.75s, sequence(
                             [this] {
                                 ArrowMove(*hands[kPumpHint], {806 * s + xOff, 95 * sy}, 180, Bob::UpAndDown);
                             },
                             [this] { giveInputBack(); })));
        return;
    }
    finishPump();
}

void Hospital::finishPump() {
    stepCard->hide();
    bpGauge->run(after(1.25s, engine::hide()));
    bpDisplay->run(after(1.75s, engine::hide()));
    bpMachine->run(after(1.75s, engine::hide()));
    // Input is still held from the last press. It comes back when the box reaches the table after
    // 0.75 + 0.5 + 0.5 = 1.75 s, the moment the machine and its display disappear.
    tool(kToolCount)
        .run(sequence(
            wait(0.75s), [this] { DelayParticle(Burst::Success, *bpMachine, bpMachine->centre()); }, wait(0.5s),
            engine::show(), moveTo(0.5s, at(kSideTable.x, kSideTable.y)), [this] { giveInputBack(); }));
    step_ = Step::Pill;
}

// The pill flies into the mouth, the patient smiles, fireworks, and the level is complete.
void Hospital::swallowPill() {
    stepCard->hide();
    holdInput();
    // From here TouchStatus refuses to switch input on, even if a popup closes during the ending.
    cured = true;
    tabletLid->run(sequence(moveTo(0.2s, kLidHalf), moveTo(0.2s, kLidShut)));
    tool(kToolCount).run(after(0.5s, engine::hide()));
    // The pill needs one second to reach the mouth and shrink to nothing; then come the smile and
    // the burst. The fireworks follow at 1.5 s and the level's end at 2.5 s.
    tablet->run(sequence(
        together(moveTo(1s, onFace(518, 340, 320)), scaleTo(1s, 0), rotateBy(0.5s, 360)),
        [this] { Next_Wait(static_cast<int>(Delayed::Smile)); }, engine::hide(), [this] { onFeedBackSound(); },
        [this] { DelayParticle(Burst::Success, *patient, kBurstOnPatient); }, wait(0.5s),
        [this] { DelayParticle(Burst::Fireworks, *background, {}); }, wait(1s),
        [this] { Next_Wait(static_cast<int>(Delayed::LevelComplete)); }));
    selected = kNothing;
}

// --- The storyboard ---

void Hospital::slideIn(int number, Seconds delay) {
    // Gives input back at delay + 0.5 s. A caller must have held input before, and its own scene
    // should fit into that time, since the child can act again from then on.
    tool(number).run(sequence(wait(delay), engine::show(), moveTo(0.5s, at(kSideTable.x, kSideTable.y)),
                              [this] { giveInputBack(); }));
}

void Hospital::Next_Wait(int kind) {
    // The smile is handled here; any other kind, the level's end included, goes on to the base
    // class.
    if (kind == static_cast<int>(Delayed::Smile)) {
        patient->resetPose();
        patient->setAnimation("smile", false);
        audio().playEffect("laugh1.mp3");
        return;
    }
    SceneFrame::Next_Wait(kind);
}

// The monitor beeps softly, and afterwards the effects are as loud as the sound switch says: silent when it is off.
void Hospital::DelaySound(Cue cue) {
    const bool soundOn = store().getBool(keys::kSound);
    switch (cue) {
    case Cue::PickUp:
        audio().playEffect("tool_pick_up.mp3");
        break;
    case Cue::PutBack:
        audio().playEffect("tool_back_to_place.mp3");
        break;
    case Cue::Monitor:
        // With the sound switched off the volume is left alone, since 0.1 would make the beep
        // audible.
        if (soundOn) {
            audio().setEffectsVolume(0.1f);
        }
        // The beep loops, so it goes on until MonitorOff stops it.
        audio().playEffect("beep.mp3", true);
        break;
    case Cue::MonitorOff:
        audio().setEffectsVolume(soundOn ? 1.f : 0.f);
        // Stops each effect that is playing, not just the beep.
        audio().stopEffects();
        break;
    }
}

// Every burst draws over the whole cabin.
void Hospital::DelayParticle(Burst burst, Node& parent, Point pos) {
    switch (burst) {
    case Burst::Firework: {
        // The remainder is 0 to 3, so the files run from fW_1 to fW_4: a random 7 leaves 3 and
        // picks fW_4.plist.
        const std::string file = "fW_" + std::to_string(1 + engine::random() % kFireworkFiles) + ".plist";
        addBurst(parent, file, pos).setGlobalZ(1);
        break;
    }
    case Burst::Success:
        addBurst(parent, "successParticles.plist", pos).setGlobalZ(1);
        break;
    case Burst::Fireworks:
        // The fireworks go up over the background; parent and pos are not used here, so the caller
        // passes an empty point.
        launchFireworks(*background);
        break;
    case Burst::Smoke: {
        ParticleSystem& smoke = addParticles(parent, "smoke.plist", pos);
        smoke.setGlobalZ(1);
        // The smoke starts when the mask has settled and outlasts it: it is removed after 6 s, the
        // mask is hidden after 4.
        smoke.run(after(6s, removeSelf()));
        break;
    }
    }
}

void Hospital::repeatSadLoop() {
    patient->resetPose();
    // The animation does the looping, so one call is enough; the moan sounds once.
    patient->setAnimation("sad", true);
    audio().playEffect((engine::random() & 1) == 0 ? "ohh_01.mp3" : "ouu.mp3");
}

}  // namespace airport
