// The cabin after the floor: the mop on the puddles, the dryer on the seats, the arm-rests, and the belts.
#include <string>

#include "engine/game.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton.h"
#include "levels/cabin/cleaning.h"
#include "levels/cabin/cleaning_layout.h"

namespace airport {

using namespace engine;
using namespace cabin;

namespace {

constexpr int kMainHint = 6;
// A stain fades a little at every move event over it, down to here; the next event finishes it.
constexpr std::uint8_t kFaintest = 50;
constexpr std::uint8_t kMopStep = 5;
constexpr std::uint8_t kDryerStep = 2;

}  // namespace

// --- The mop and the puddles ---

void Cleaning::pickUpMop() {
    audio().playEffect("tool_pick_up.mp3");
    // Taken again by a second finger, the mop keeps the place it came from.
    if (selected != kMop) {
        homePosition = mop->position();
    }
    selected = kMop;
    for (std::size_t i = 0; i < waterStains.size(); ++i) {
        const Sprite& stain = *waterStains[i];
        if (stain.tag() != kMopped) {
            ArrowMove(*hands[i], {stain.x(), stain.y() + 40 * sy}, 200, Bob::UpAndDown);
        }
    }
}

// Progress comes with every move of the finger, not with time: a finger that rests rubs nothing.
void Cleaning::rubStains() {
    mop->setPosition({touchPoint.x - 30 * sx, touchPoint.y});
    probe->setPosition({mop->x() - 50 * sx, mop->y() - 135 * sy});
    for (std::size_t i = 0; i < waterStains.size(); ++i) {
        Sprite& stain = *waterStains[i];
        if (stain.tag() == kMopped || !stain.box().intersects(probe->box())) {
            continue;
        }
        if (soundBusy == 0) {
            soapSound(kSoapSound);
            addParticles(stain, "spongeBubbles.plist", stain.centre()).run(after(0.8s, removeSelf()));
            addParticles(stain, "WashingBubble.plist", stain.centre()).run(after(1.5s, removeSelf()));
        }
        if (stain.opacity() > kFaintest) {
            stain.setOpacity(static_cast<std::uint8_t>(stain.opacity() - kMopStep));
            continue;
        }
        hands[i]->hide();
        onFeedBackSound();
        addParticles(stain, "cloth_stars.plist", stain.centre());
        stain.setTag(kMopped);
        stain.setOpacity(0);
    }
}

void Cleaning::putMopDown() {
    audio().playEffect("tool_back_to_place.mp3");
    TouchStatus(false);
    const bool clean = waterStains[0]->tag() == kMopped && waterStains[1]->tag() == kMopped;
    if (!clean) {
        mop->run(sequence(moveTo(0.5s, homePosition), [this] { TouchStatus(true); }));
        return;
    }
    taskNumber = Stage::SeatStains;
    mop->stopActions();
    mop->run(sequence(moveTo(0.5s, {kOffRight * sx, mop->y()}), engine::hide()));
    bringDryer();
}

void Cleaning::bringDryer() {
    dryer->show();
    dryer->run(sequence(moveTo(0.5s, {kDryerRestX * sx, dryer->y()}), [this] {
        ArrowMove(*hands[kMainHint], {dryer->x(), dryer->y() + 110 * sy}, 180, Bob::UpAndDown);
        TouchStatus(true);
    }));
}

// --- The dryer and the seat stains ---

void Cleaning::pickUpDryer() {
    audio().playEffect("tool_pick_up.mp3");
    hands[kMainHint]->hide();
    dryer->stopActions();
    selected = kDryer;
    // A second finger's pick-up must not leave the first air stream blowing for ever.
    if (dryerParticles) {
        dryerParticles->removeFromParent();
    }
    dryerParticles = &addParticles(*dryer, "Drayer_Partical.plist", {-15, 95});
    dryerParticles->setScale({0.5f, 0.8f});
    dryerParticles->hide();
    for (std::size_t k = 0; k < seatStains.size(); ++k) {
        const Sprite& stain = *seatStains[k];
        // The stain on the first seat's back shows its hand only once the seat itself is dry.
        const bool waiting = k == 3 && seatStains[0]->tag() != kDone;
        if (stain.tag() != kDone && !waiting) {
            ArrowMove(*hands[k], {stain.x() - 30 * sy, stain.y() + 120 * sy}, 180, Bob::UpAndDown);
        }
    }
}

void Cleaning::dryStains() {
    dryer->setPosition({touchPoint.x - 45 * s, touchPoint.y + 25 * sy});
    probe->setPosition({touchPoint.x - 125 * s, touchPoint.y + 35 * sy});
    if (dryerParticles) {
        dryerParticles->show();
    }
    for (std::size_t k = 0; k < seatStains.size(); ++k) {
        Sprite& stain = *seatStains[k];
        if (stain.tag() == kDone || !stain.box().intersects(probe->box())) {
            continue;
        }
        if (soundBusy == 0) {
            soapSound(kDryerSound);
        }
        if (stain.opacity() > kFaintest) {
            stain.setOpacity(static_cast<std::uint8_t>(stain.opacity() - kDryerStep));
            continue;
        }
        hands[k]->hide();
        stain.run(fadeTo(1.5s, 0));
        stain.setTag(kDone);
        onFeedBackSound();
        DelayParticle(Burst::Sparkle, stain, stain.centre());
    }
}

void Cleaning::putDryerDown() {
    audio().stopEffects();
    if (dryerParticles) {
        dryerParticles->removeFromParent();
        dryerParticles = nullptr;
    }
    bool dry = true;
    for (const Sprite* stain : seatStains) {
        dry = dry && stain->tag() == kDone;
    }
    if (dry && taskNumber == Stage::SeatStains) {
        taskNumber = Stage::Handles;
        dryer->run(sequence(moveTo(0.5s, {kOffRight * sx, dryer->y()}), engine::hide()));
        pointAtHandles();
        return;
    }
    for (std::size_t k = 0; k < seatStains.size(); ++k) {
        hands[k]->hide();
    }
    // The dryer stays where it was let go.
    ArrowMove(*hands[kMainHint], {dryer->x(), dryer->y() + 110 * sy}, 180, Bob::UpAndDown);
}

void Cleaning::pointAtHandles() {
    for (std::size_t i = 0; i < handleHitBoxes.size(); ++i) {
        const Point box = handleHitBoxes[i]->position();
        Sprite& hand = *hands[i];
        hand.setScale({kSmallHand * sx, kSmallHand * sy});
        if (kArmRests[i].handFlipped) {
            hand.setFlipX(true);
            ArrowMove(hand, {box.x + 25 * sx, box.y + 45 * sy}, 180, Bob::UpAndDown);
        } else {
            ArrowMove(hand, {box.x - 33 * sx, box.y + 45 * sy}, 180, Bob::UpAndDown);
        }
    }
}

// --- Arm-rests and belts ---

// Every handle under the finger folds; the eighth brings the passengers in the same touch.
void Cleaning::foldHandles() {
    for (std::size_t i = 0; i < handleHitBoxes.size(); ++i) {
        Sprite& box = *handleHitBoxes[i];
        if (box.tag() == kDone || !box.box().contains(touchPoint)) {
            continue;
        }
        audio().playEffect("handle_chair.mp3");
        handles[i]->setPicture(i < kSeatCount ? "cleaning_chiar_handle_left_down.png"
                                              : "cleaning_chiar_handle_right_down.png");
        hands[i]->hide();
        box.setTag(kDone);
    }
    for (const Sprite* box : handleHitBoxes) {
        if (box->tag() != kDone) {
            return;
        }
    }
    seatPassengers();
}

void Cleaning::seatPassengers() {
    taskNumber = Stage::Belts;
    for (std::size_t k = 0; k < kSeats.size(); ++k) {
        const Point buckle = kSeats[k].buckle;
        handleHitBoxes[k]->setPosition(at(buckle.x, buckle.y));
    }
    audio().playEffect("whoo_came.mp3");
    // Only the cabin's touches wait for the passengers: the menu and the back key keep working.
    touchListener->setEnabled(false);
    homePosition = at(kSeats[0].swipeHome.x, kSeats[0].swipeHome.y);
    for (std::size_t k = 0; k < kSeats.size(); ++k) {
        const Seat& seat = kSeats[k];
        std::vector<Action> steps = {engine::show(), moveTo(1s, at(seat.drop.x, seat.drop.y)),
                                     moveTo(0.75s, at(seat.settle.x, seat.settle.y))};
        if (k + 1 == kSeats.size()) {
            steps.emplace_back([this] {
                ArrowMove(*hands[kMainHint], at(kSeats[0].swipeFrom.x, kSeats[0].swipeFrom.y), 0, Bob::Swipe);
                TouchStatus(true);
            });
        }
        passengers[k]->run(sequence(std::move(steps)));
        auto sitDown = [this, k] { repeatAnimation(*passengers[k], "General"); };
        if (k == 2) {
            run(after(seat.loopsAfter, sequence([this] { DelaySound(Cue::Cheer); }, sitDown)));
        } else if (seat.loopsAfter == 0s) {
            sitDown();
        } else {
            run(after(seat.loopsAfter, sitDown));
        }
    }
}

// The belts go strictly left to right: a touch on any other belt does nothing at all.
void Cleaning::fastenBelt() {
    for (std::size_t k = 0; k < kSeats.size(); ++k) {
        Sprite& buckle = *handleHitBoxes[k];
        const bool previousDone = k == 0 || handleHitBoxes[k - 1]->tag() == kFastened;
        if (buckle.tag() == kFastened || !previousDone || !buckle.box().contains(touchPoint)) {
            continue;
        }
        if (k + 1 == kSeats.size()) {
            hands[kMainHint]->hide();
        }
        audio().playEffect("handle_chair.mp3");
        openBelts[k]->hide();
        fastenedBelts[k]->show();
        if (k + 1 == kSeats.size()) {
            buckle.setTag(kFastened);
            finishLevel();
            return;
        }
        const Seat& next = kSeats[k + 1];
        homePosition = at(next.swipeHome.x, next.swipeHome.y);
        ArrowMove(*hands[kMainHint], at(next.swipeFrom.x, next.swipeFrom.y), 0, Bob::Swipe);
        buckle.setTag(kFastened);
        onFeedBackSound();
        return;
    }
}

bool Cleaning::beltsFastened() const { return handleHitBoxes[kSeats.size() - 1]->tag() == kFastened; }

// Runs once: the last belt's box is fastened before it starts, and no touch reaches a fastened box again.
void Cleaning::finishLevel() {
    DelayParticle(Burst::FullScreen, *background, {512, 384});
    onFeedBackSound();
    TouchStatus(false);
    run(sequence(
        wait(1.5s), [this] { DelayParticle(Burst::Fireworks, *background, {}); }, wait(1s),
        [this] { Next_Wait(static_cast<int>(LevelEnd::LevelComplete)); }));
}

}  // namespace airport
