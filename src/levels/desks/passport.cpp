#include "levels/desks/passport.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/skeleton/skeleton.h"

namespace airport {

using namespace engine;

namespace {

// A passenger's character number is the tag of its node, the number of its passport pictures and of its stamp.
struct Character {
    std::string_view name;
    int number;
};

constexpr std::array kCharacters = {
    Character{.name = "Boy2", .number = 1},
    Character{.name = "Girl1", .number = 2},
    Character{.name = "Girl2", .number = 3},
    Character{.name = "Boy1", .number = 4},
};

// The two queue orders, by character number, first served first. Girl2 always comes last.
constexpr std::array<std::array<int, Passport::kPassengers>, 2> kQueueOrders = {{
    {1, 2, 4, 3},
    {2, 4, 1, 3},
}};

// Where each passenger waits in the hall, and when it sets off from the doorway once the doors are open.
struct QueuePlace {
    Point at;
    Seconds setsOff;
};

constexpr std::array kQueue = {
    QueuePlace{.at = {512, 367}, .setsOff = Seconds{0}},
    QueuePlace{.at = {581, 412}, .setsOff = Seconds{3.5f}},
    QueuePlace{.at = {438, 384}, .setsOff = Seconds{7}},
    QueuePlace{.at = {508, 429}, .setsOff = Seconds{10.5f}},
};

// The stamp rack on the left, top to bottom.
constexpr std::array kRackY = {600.f, 451.f, 302.f, 150.f};

constexpr int kDoorHint = 6;
constexpr int kFrontZOrder = 5;
constexpr Point kDoorway{512, 521};
constexpr Point kHitZoneInStamp{96, 181};
constexpr Point kBurstOnPassport{312, 485};
constexpr Seconds kFirstToDesk{14.1f};

std::string passportPicture(int characterNumber, bool stamped) {
    return "Visa_Passport_" + std::to_string(characterNumber) + (stamped ? "_1" : "") + ".png";
}

std::string_view characterNamed(int number) {
    for (const Character& character : kCharacters) {
        if (character.number == number) {
            return character.name;
        }
    }
    return {};
}

}  // namespace

std::unique_ptr<Scene> Passport::scene() { return Scene::holding("Passport", std::make_unique<Passport>()); }

Passport::Passport() : xOff((sx - s) * 512) {
    addBanner();
    addHall();
    addQueue();
    addDesk();
    addHands();
    const Point door = doors[1]->position();
    ArrowMove(*hands[kDoorHint], {door.x - 80 * sx, door.y - 80 * sx}, 0, Bob::UpAndDown);
    addMenuItem();
    SoundChecking();
    scheduleChecks();
    listenForBackKey();
}

// --- Building ---

// The doorway behind the double door, and the hall in front of it.
void Passport::addHall() {
    doorwayBackground = &add<Sprite>("Visa_BG2.png", Place{.at = at(512, 384), .scale = {sx, 1.05f * sy}});
    // Each door hangs on its outer edge, so that shrinking its width swings it open towards the wall.
    doors[0] = &add<Sprite>("Visa_BG_leftdoor.png",
                            Place{.at = at(387, 606), .anchor = Point{0, 0.5f}, .scale = {sx, sy}});
    doors[1] = &add<Sprite>("Visa_BG_rightdoor.png",
                            Place{.at = at(625, 606), .anchor = Point{1, 0.5f}, .scale = {sx, sy}});
    hallBackground = &addBackdrop("Visa_BG1.png");
}

// The four passengers wait unseen in the doorway, in one of the two queue orders.
void Passport::addQueue() {
    passengerIds = kQueueOrders[engine::random() & 1];
    for (int place = 0; place < kPassengers; ++place) {
        const int id = passengerIds[static_cast<std::size_t>(place)];
        // Whoever is further ahead in the queue stands in front.
        passengers[static_cast<std::size_t>(place)] = &addPassenger(characterNamed(id), Posture::Standing,
                                                                    Place{.at = at(kDoorway.x, kDoorway.y),
                                                                          .scale = 0.3f * s,
                                                                          .z = kPassengers - place,
                                                                          .tag = id,
                                                                          .hidden = true});
    }
}

// The desk, the passport that it holds out, and the rack of stamps, all still put away.
void Passport::addDesk() {
    desk = &add<Sprite>("Visa_table.png", Place{.at = at(512, 137), .scale = {sx, sy}, .z = kFrontZOrder});
    passport = &add<Sprite>(passportPicture(1, false), Place{.at = at(606, 381), .scale = {0, s}, .z = kFrontZOrder});
    for (std::size_t k = 0; k < stamps.size(); ++k) {
        const int number = static_cast<int>(k) + 1;
        stamps[k] = &add<Sprite>(
            "Visa_Stamp_" + std::to_string(number) + ".png",
            Place{.at = at(165, kRackY[k]), .scale = 0, .z = kFrontZOrder, .tag = number, .hidden = true});
        stampHitZones[k] = &stamps[k]->add<Sprite>("detect_Stamp.png", Place{.at = kHitZoneInStamp, .hidden = true});
    }
}

// --- What the child does ---

void Passport::touchBegan(const Touch& touch) {
    touchPoint = toLocal(touch.at);
    const bool onDoor = doors[0]->box().contains(touchPoint) || doors[1]->box().contains(touchPoint);
    if (taskNumber == Task::DoorsClosed && onDoor) {
        openDoors();
    } else if (taskNumber == Task::StampsOut) {
        if (Sprite* stamp = stampAt(touch.at)) {
            pickUpStamp(*stamp);
        }
    }
}

void Passport::touchMoved(const Touch& touch) {
    touchPoint = toLocal(touch.at);
    logTouch("Move: X= %f  and  Y=%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
}

void Passport::openDoors() {
    audio().playEffect("visa_dooropen_sound.mp3");
    // Only the hall's touches go off: the menu and the back key work throughout the walk-in.
    touchListener->setEnabled(false);
    hands[kDoorHint]->stopActions();
    hands[kDoorHint]->hide();
    doors[0]->run(scaleTo(4s, 0, sy));
    doors[1]->run(sequence(scaleTo(4s, 0, sy), [this] { DelayTask(Delayed::WalkIn); }));
    taskNumber = Task::DoorsOpen;
}

// A stamp shrunk to nothing has an empty box and takes no tap.
Sprite* Passport::stampAt(Point at) const {
    for (std::size_t k = 0; k < stamps.size(); ++k) {
        if (stamps[k]->visible() && stampHitZones[k]->box().contains(stamps[k]->toLocal(at))) {
            return stamps[k];
        }
    }
    return nullptr;
}

void Passport::pickUpStamp(Sprite& stamp) {
    audio().playEffect("button_press.mp3");
    if (stamp.tag() == passengers[static_cast<std::size_t>(currentPassenger)]->tag()) {
        stampPassport(stamp);
    } else {
        shakeStamp(stamp);
    }
}

void Passport::stampPassport(Sprite& stamp) {
    // The stamps are put away at once: nothing the child does now stamps this passenger again.
    taskNumber = Task::DoorsOpen;
    touchListener->setEnabled(false);
    const Point rack = stamp.position();
    const int number = stamp.tag();
    stamp.stopActions();
    stamp.run(sequence(
        together(moveTo(1s, at(605, 553)), scaleTo(1s, 1.1f * s)), scaleTo(0.25s, 0.9f * s), scaleTo(0.25s, s),
        [this, number] { changeTexture(*passport, number); }, engine::hide(),
        [this] { DelayParticle(Burst::Success, *passport, kBurstOnPassport); }, [this] { onFeedBackSound(); },
        scaleTo(0.25s, 0), engine::place(rack)));
    passport->run(after(4s, scaleTo(0.5s, 0, s)));
    // A stamp still popping up would grow back: its pop-in stops with it.
    for (Sprite* other : stamps) {
        if (other != &stamp) {
            other->stopActions();
            other->setScale(0);
        }
    }

    sendOff(currentPassenger);
    ++currentPassenger;
    if (currentPassenger < kPassengers) {
        callToDesk(currentPassenger, 9.5s);
        return;
    }
    run(sequence(
        wait(8.5s), [this] { DelayParticle(Burst::Fireworks, *doorwayBackground, {}); }, wait(1s),
        [this] { Next_Wait(static_cast<int>(LevelEnd::LevelComplete)); }));
}

void Passport::shakeStamp(Sprite& stamp) {
    playWrongItemSound();
    touchListener->setEnabled(false);
    stamp.stopActions();
    // The passenger waits for the right one; the touches come back only while the stamps are still out.
    stamp.run(sequence(scaleTo(0.25s, 0.96f * s, s), scaleTo(0.25s, s, 0.96f * s), scaleTo(0.25s, s), [this] {
        if (taskNumber == Task::StampsOut) {
            TouchStatus(true);
        }
    }));
}

// --- The storyboard ---

void Passport::DelayTask(Delayed step) {
    if (step == Delayed::WalkIn) {
        walkIn();
    }
}

// One after another the passengers come through the doorway to their places; nobody moves up when one leaves.
void Passport::walkIn() {
    for (int place = 0; place < kPassengers; ++place) {
        const QueuePlace& spot = kQueue[static_cast<std::size_t>(place)];
        std::vector<Action> steps = {
            wait(spot.setsOff),
            [this] { DelaySound(Cue::Footsteps); },
            [this, place] { onCharachterAnimationChange(Gesture::Walk, place); },
            engine::show(),
            together(moveTo(3.5s, inHall(spot.at.x, spot.at.y)), scaleTo(3.5s, 0.45f * s)),
            [this] { DelaySound(Cue::Silence); },
            [this, place] { onCharachterAnimationChange(Gesture::Idle, place); },
        };
        if (place == kPassengers - 1) {
            steps.emplace_back([this] { TouchStatus(true); });
        }
        passengers[static_cast<std::size_t>(place)]->run(sequence(std::move(steps)));
    }
    callToDesk(0, kFirstToDesk);
}

void Passport::callToDesk(int place, Seconds delay) {
    passengers[static_cast<std::size_t>(place)]->run(sequence(
        wait(delay), [this, place] { onCharachterAnimationChange(Gesture::Walk, place); },
        [this] { DelaySound(Cue::Footsteps); }, together(moveTo(6s, inHall(512, 0)), scaleTo(6s, s)),
        [this] { DelaySound(Cue::Silence); }, [this, place] { onCharachterAnimationChange(Gesture::Idle, place); },
        [this] { onShowPassport(); }, [this] { TouchStatus(true); }));
}

void Passport::sendOff(int place) {
    Skeleton& passenger = *passengers[static_cast<std::size_t>(place)];
    passenger.run(sequence(
        wait(4.5s), [this, place] { onCharachterAnimationChange(Gesture::Cheer, place); }, wait(3s),
        moveTo(2s, {1200 * sx, passenger.y()})));
}

void Passport::onShowPassport() {
    DelaySound(Cue::PassportOpens);
    passport->run(sequence(scaleTo(0.25s, s, s), scaleTo(0.25s, s, 0.96f * s), scaleTo(0.25s, 0.96f * s, s),
                           scaleTo(0.25s, s, s)));
    passport->setPicture(passportPicture(passengerIds[static_cast<std::size_t>(currentPassenger)], false));
    for (std::size_t k = 0; k < stamps.size(); ++k) {
        stamps[k]->run(sequence(
            wait(0.25s * static_cast<float>(k)), engine::show(), [this] { DelaySound(Cue::StampUp); },
            scaleTo(0.25s, s)));
    }
    taskNumber = Task::StampsOut;
}

void Passport::changeTexture(Sprite& sprite, int characterNumber) {
    audio().playEffect("stamp_sfx.mp3");
    sprite.setPicture(passportPicture(characterNumber, true));
}

void Passport::onCharachterAnimationChange(Gesture gesture, int place) {
    Skeleton& passenger = *passengers[static_cast<std::size_t>(place)];
    switch (gesture) {
    case Gesture::Walk:
        passenger.resetPose();
        passenger.setAnimation("Walking_Animation", true);
        break;
    case Gesture::Idle:
        passenger.resetPose();
        passenger.setAnimation("Extra", true);
        break;
    case Gesture::Cheer:
        audio().playEffect("cheer.mp3");
        passenger.clearTrack();
        passenger.setAnimation("General", false);
        break;
    }
}

void Passport::DelaySound(Cue cue) {
    switch (cue) {
    case Cue::StampUp:
        audio().playEffect("tap_menu.mp3");
        break;
    case Cue::PassportOpens:
        audio().playEffect("flight_card.mp3");
        break;
    case Cue::Footsteps:
        audio().playEffect("walking_effect.mp3", true);
        break;
    case Cue::Silence:
        // An arrival silences every effect, not only its own footsteps.
        audio().stopEffects();
        break;
    }
}

void Passport::DelayParticle(Burst burst, Node& node, Point pos) {
    switch (burst) {
    case Burst::Success:
        addBurst(node, "success.plist", pos);
        break;
    case Burst::Fireworks:
        launchFireworks(*doorwayBackground);
        break;
    }
}

// The door hint bobs further than the frame's, in steps that follow the screen's shape.
std::optional<Action> Passport::handBob(Point pos, Bob bob) const {
    if (bob != Bob::UpAndDown) {
        return SceneFrame::handBob(pos, bob);
    }
    const auto [x, y] = pos;
    return sequence(moveTo(0.2s, {x, y - 20 * sx}), moveTo(0.2s, {x, y}), moveTo(0.2s, {x, y + 20 * sy}));
}

}  // namespace airport
