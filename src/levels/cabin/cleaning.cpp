// The cabin as it is built, the floor stage, and what every stage shares: the touch frame, hints, sounds and bursts.
#include "levels/cabin/cleaning.h"

#include <string>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/skeleton/skeleton.h"
#include "levels/cabin/cleaning_layout.h"

namespace airport {

using namespace engine;
using namespace cabin;

namespace {

// The first hand after the six small ones (indices 0 to 5), so it is drawn full size. The floor
// stage uses this one hand for its hints: ArrowMove brings it out on a pick-up, and putting the
// item away or sending it home hides it.
constexpr int kMainHint = 6;
// These three set the depth of the floor stage. A free or carried item is at 5 or 4, a container's
// front goes to 4 once something has been put in, and the thing put in drops to 3, so the front
// covers it.
constexpr int kOnTop = 5;
constexpr int kBehind = 3;
constexpr int kBetween = 4;
constexpr int kZoneZOrder = 11;
constexpr std::uint8_t kGhostOpacity = 160;
constexpr int kSmallHands = 6;

// The cabin's praise: "fantastic" where the other levels say "fabulous" second.
constexpr std::array<std::string_view, 15> kPraise = {
    "awesome.mp3",    "fantastic.mp3",   "fantastic.mp3",      "have_so_much_funn.mp3",
    "impressive.mp3", "looks_great.mp3", "my_favorite-02.mp3", "nicework.mp3",
    "perfect-04.mp3", "super.mp3",       "super.mp3",          "thank_kindly.mp3",
    "woderful.mp3",   "wow-01.mp3",      "fabuslous.mp3",
};

// Picture names count from 1 while the arrays count from 0, so callers pass i + 1: the first toy
// is numbered("cleaning_toy", 1), which gives "cleaning_toy1.png".
std::string numbered(std::string_view stem, std::size_t number) {
    return std::string(stem) + std::to_string(number) + ".png";
}

}  // namespace

std::unique_ptr<Scene> Cleaning::scene() { return Scene::holding("Cleaning", std::make_unique<Cleaning>()); }

Cleaning::Cleaning()
    : SceneFrame({LevelSound{.kind = kSoapSound, .effect = "rubbing_soap.mp3", .rearm = 2s},
                  LevelSound{.kind = kDryerSound, .effect = "hairDryerWorks.mp3", .rearm = 5s}}) {
    addBanner();
    // Six small hands point at stains and handles; the last two are full size. Like the cabin they stretch with the
    // screen.
    addHands({.count = kHandCount, .small = kSmallHands, .smallShare = kSmallHand, .stretched = true});
    addCabin();
    addSprites();
    addMenuItem(MenuBar{.rowY = 705, .slideY = 705});
    SoundChecking();
    scheduleChecks();
    // Must follow addSprites, because someHints walks floorItems. The timer is not stopped when
    // the floor is done; by then every floor item is tagged kDone and each round ends without a
    // ghost.
    every("someHints", 3s, [this] { someHints(); });
    listenForBackKey();
}

// Children of equal z-order draw in the order they are added, so the order here is the cabin's depth.
void Cleaning::addCabin() {
    const Scale stretched{sx, sy};
    background = &addBackdrop("cleaning_bg.png");
    for (std::size_t i = 0; i < waterStains.size(); ++i) {
        const Point p = kWaterStains[i];
        waterStains[i] = &add<Sprite>(numbered("cleaning_water_dirt", i + 1),
                                      Place{.at = at(p.x, p.y), .scale = stretched});
    }
    for (std::size_t k = 0; k < chairs.size(); ++k) {
        const Point p = kSeats[k].chair;
        chairs[k] = &add<Sprite>("cleaning_chair.png", Place{.at = at(p.x, p.y), .scale = stretched});
    }
    // The belts take their place from chairs[k], so the chairs have to be built first. The same
    // holds for the fastened belts and the handles below.
    for (std::size_t k = 0; k < openBelts.size(); ++k) {
        openBelts[k] = &add<Sprite>("cleaning_chiar_belt1.png", Place{.at = chairs[k]->position(), .scale = stretched});
    }
    // Passengers come after the open belts and before the fastened ones. A passenger therefore
    // covers the open belt of the seat, while the fastened belt lies across the passenger. Both
    // start hidden.
    for (std::size_t k = 0; k < passengers.size(); ++k) {
        const Point p = kSeats[k].above;
        passengers[k] = &addPassenger(kSeats[k].passenger, Posture::Sitting,
                                      Place{.at = at(p.x, p.y), .scale = stretched, .hidden = true});
    }
    for (std::size_t k = 0; k < fastenedBelts.size(); ++k) {
        fastenedBelts[k] = &add<Sprite>("cleaning_chiar_belt.png",
                                        Place{.at = chairs[k]->position(), .scale = stretched, .hidden = true});
    }
    // The first kSeatCount entries are the left handles and the rest the right ones, and the
    // remainder gives the chair. If there were 3 seats, entry 1 would be the left handle of chair
    // 1 and entry 4 its right handle.
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const char* picture = i < kSeatCount ? "cleaning_chiar_handle_left_up.png"
                                             : "cleaning_chiar_handle_right_up.png";
        handles[i] = &add<Sprite>(picture, Place{.at = chairs[i % kSeatCount]->position(), .scale = stretched});
    }
    for (std::size_t k = 0; k < seatStains.size(); ++k) {
        const Point p = kSeats[k].stain;
        seatStains[k] = &add<Sprite>(numbered("cleaning_chair_dirt", k + 1),
                                     Place{.at = at(p.x, p.y), .scale = stretched});
    }
    dryer = &add<Sprite>("cleaning_dirt_cleaner.png",
                         Place{.at = at(1200, 90), .scale = s, .z = kOnTop, .hidden = true});
}

void Cleaning::addSprites() {
    const Scale stretched{sx, sy};
    // The zones are targets rather than pictures: opacity 0 keeps them unseen, and dragFloorItem
    // tests their boxes. The tray's zone is stretched to 4.5 times the picture's width and the
    // bin's to 2.5 times. The hint ghosts also fly to their positions.
    binZone = &add<Sprite>(
        "detectDiff.png",
        Place{.at = at(kBinZone.x, kBinZone.y), .scale = {2.5f * sx, 0.5f * sy}, .z = kZoneZOrder, .opacity = 0});
    trayZone = &add<Sprite>(
        "detectDiff.png",
        Place{.at = at(kTrayZone.x, kTrayZone.y), .scale = {4.5f * sx, 0.5f * sy}, .z = kZoneZOrder, .opacity = 0});
    // This hidden sprite travels with the carried item, and its box, not the item's, decides when
    // a container is reached. Large and small items thus count as arrived by the same measure.
    probe = &add<Sprite>("detectSpr_img.png",
                         Place{.at = at(502, 394), .scale = stretched, .z = kZoneZOrder, .hidden = true});
    for (std::size_t i = 0; i < handleHitBoxes.size(); ++i) {
        const Point p = kArmRests[i].box;
        handleHitBoxes[i] = &add<Sprite>("detectSpr_img.png",
                                         Place{.at = at(p.x, p.y), .scale = {1.5f * sx, 1.5f * sy}, .hidden = true});
    }

    // The dustbin and the tray roll in from the sides.
    const Point bottomCentre{0.5f, 0};
    binBack = &add<Sprite>("cleaning_dustbin_back.png",
                           Place{.at = at(1200, 0), .anchor = bottomCentre, .scale = stretched});
    binFront = &add<Sprite>("cleaning_dustbin_front.png",
                            Place{.at = at(1200, 0), .anchor = bottomCentre, .scale = stretched});
    // The lid is a child of the bin's front, so it rolls in and out with it, and its place is in
    // the front's own units without sx or sy. The anchor at the middle of its right edge makes
    // that edge the hinge when it rotates.
    binLid = &binFront->add<Sprite>("cleaning_dustbin_top.png", Place{.at = {123, 128}, .anchor = Point{1, 0.5f}});
    trayBack = &add<Sprite>("cleaning_tray_back.png", Place{.at = at(-200, 58), .scale = stretched});
    trayFront = &add<Sprite>("cleaning_tray_front.png", Place{.at = at(-200, 58), .scale = stretched});
    // Back and front are separate sprites, so that items can lie between them. Both get the same
    // move and time, or the container would come apart on the way in.
    for (Sprite* part : {binBack, binFront}) {
        part->run(moveTo(1s, {kBinRestX * sx, part->y()}));
    }
    for (Sprite* part : {trayBack, trayFront}) {
        part->run(moveTo(1s, {kTrayRestX * sx, part->y()}));
    }

    // Toys fill floorItems from index 0 and garbage follows from kToys.size(). someHints and
    // finishFloor rely on this split, and putToyAway uses a toy's index for its slot in traySlots,
    // so the order must stay.
    for (std::size_t i = 0; i < kToys.size(); ++i) {
        const Point p = kToys[i].at;
        floorItems[i] = &add<Sprite>(numbered("cleaning_toy", i + 1),
                                     Place{.at = at(p.x, p.y), .scale = s, .z = kOnTop, .tag = kToy});
    }
    for (std::size_t i = 0; i < kGarbage.size(); ++i) {
        const Point p = kGarbage[i];
        floorItems[kToys.size() + i] = &add<Sprite>(
            numbered("cleaning_garbage", i + 1),
            Place{.at = at(p.x, p.y), .scale = s, .z = kOnTop, .tag = kGarbagePiece});
    }
    mop = &add<Sprite>("cleaning_mtop.png", Place{.at = at(kOffRight, kMopRest.y), .scale = stretched, .hidden = true});
    for (std::size_t i = 0; i < traySlots.size(); ++i) {
        traySlots[i] = at(kToys[i].traySlot.x, kToys[i].traySlot.y);
    }
}

// Once the belts are fastened, no request can switch input on again, not even the frame's own
// after a popup closes. Requests to switch it off still go through.
void Cleaning::TouchStatus(bool on) {
    if (on && beltsFastened()) {
        return;
    }
    SceneFrame::TouchStatus(on);
}

// --- The touch frame: each handler only says which stage's step the touch is ---

void Cleaning::touchBegan(const Touch& touch) {
    // Kept in the scene's own space. The stage functions take no point as a parameter but read
    // this member, so it has to be set before any of them is called.
    touchPoint = toLocal(touch.at);
    logTouch("began: X= %f  and  Y=%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
    // The visible check matters because a hidden tool still has a position and a box: the dryer
    // waits hidden at its place from the start, and would otherwise answer a touch there.
    const auto on = [this](const Sprite& tool) { return tool.visible() && tool.box().contains(touchPoint); };
    if (taskNumber == Stage::Floor) {
        pickUpFloorItem();
    } else if (taskNumber == Stage::WaterStains && on(*mop)) {
        pickUpMop();
    } else if (taskNumber == Stage::SeatStains && on(*dryer)) {
        pickUpDryer();
    } else if (taskNumber == Stage::Handles) {
        foldHandles();
    } else if (taskNumber == Stage::Belts) {
        fastenBelt();
    }
}

void Cleaning::touchMoved(const Touch& touch) {
    touchPoint = toLocal(touch.at);
    logTouch("Move: X= %f  and  Y=%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
    // On the floor, selected is an index into floorItems. After that stage the choice goes by the
    // tool in hand rather than by the stage, so a mop still held when taskNumber moves on keeps
    // working, except in the Handles stage.
    if (taskNumber == Stage::Floor) {
        if (selected >= 0) {
            dragFloorItem();
        }
    } else if (selected == kMop && taskNumber != Stage::Handles) {
        rubStains();
    } else if (selected == kDryer) {
        dryStains();
    }
}

void Cleaning::touchEnded(const Touch&) {
    if (taskNumber == Stage::Floor) {
        // Nothing is held here if the touch hit no item, or if the item was put away during the
        // drag: both put-away functions clear selected, so lifting the finger afterwards does not
        // send the item home.
        if (selected >= 0) {
            sendFloorItemHome();
        }
    } else if (selected == kMop && taskNumber != Stage::Handles) {
        putMopDown();
    } else if (selected == kDryer) {
        putDryerDown();
    }
    // Cleared last, since the functions above still read selected to know what was held.
    selected = kNothing;
}

// --- The floor ---

// Every item under the finger is picked up in turn; the last one in the list is the one held.
void Cleaning::pickUpFloorItem() {
    for (int i = 0; i < kFloorItems; ++i) {
        Sprite& item = *floorItems[static_cast<std::size_t>(i)];
        // A toy that was put away stays visible in the tray and still has a box. Its kDone tag is
        // what keeps it from being picked up again.
        if (item.tag() == kDone || !item.box().contains(touchPoint)) {
            continue;
        }
        audio().playEffect("tool_pick_up.mp3");
        if (item.tag() == kToy) {
            // The container's position is already in screen units, so only the offsets of 30 and
            // 110 design units are multiplied by sx and sy.
            ArrowMove(*hands[kMainHint], {trayBack->x() - 30 * sx, trayBack->y() + 110 * sy}, 180, Bob::UpAndDown);
            trayFront->setZOrder(kBehind);
            binFront->setZOrder(kBehind);
        } else {
            audio().playEffect("itemThrow.mp3");
            openLid();
            ArrowMove(*hands[kMainHint], {binZone->x() - 30 * sx, binZone->y() + 110 * sy}, 180, Bob::UpAndDown);
            binFront->setZOrder(kBehind);
            trayFront->setZOrder(kBehind);
        }
        for (int other = 0; other < kFloorItems; ++other) {
            if (other != selected) {
                floorItems[static_cast<std::size_t>(other)]->setZOrder(kBehind);
            }
        }
        item.setZOrder(kOnTop);
        // A second finger takes over from the first: what the first carried is put back in its place at once, so
        // that nothing stays wherever it was dropped, under the menu bar or off the screen's edge. An item taken
        // again keeps the place it came from.
        if (selected != i) {
            // The old item has to go back before homePosition is overwritten with the new one's
            // place. With items 2 and 5 both under the finger and nothing held, 2 is taken first;
            // at 5 it is set to homePosition, which it has not left yet, and then homePosition
            // becomes the place of 5.
            if (selected >= 0) {
                floorItems[static_cast<std::size_t>(selected)]->setPosition(homePosition);
            }
            homePosition = item.position();
        }
        selected = i;
    }
}

void Cleaning::dragFloorItem() {
    Sprite& item = *floorItems[static_cast<std::size_t>(selected)];
    const Size size = item.size();
    // The item hangs up and to the left of the finger by a third of its size. At s = 1, a 90 by 60
    // picture touched at (500, 300) is placed at (470, 320).
    const Point held{touchPoint.x - size.width / 3 * s, touchPoint.y + size.height / 3 * s};
    item.setPosition(held);
    probe->setPosition(held);
    // An item is put away during the drag, as soon as the probe meets the matching zone; the
    // finger need not be lifted. A toy over the bin or garbage over the tray does nothing and
    // stays in hand.
    if (item.tag() == kToy && probe->box().intersects(trayZone->box())) {
        putToyAway(selected);
    } else if (item.tag() == kGarbagePiece && probe->box().intersects(binZone->box())) {
        putGarbageAway(selected);
    }
}

void Cleaning::putToyAway(int entry) {
    Sprite& toy = *floorItems[static_cast<std::size_t>(entry)];
    const Point slot = traySlots[static_cast<std::size_t>(entry)];
    audio().playEffect("toy_got_effect.mp3");
    hands[kMainHint]->hide();
    // Tagged at once, not on landing. From here on pick-ups, hints and the check for a clear floor
    // all treat the toy as put away while it is still flying.
    toy.setTag(kDone);
    // The toy first spins to a point 100 design units above its slot in 0.5 s, then sinks into the
    // slot in 1 s while shrinking to 0.6. That makes 1.5 s, which is why the floor check below
    // waits as long.
    toy.run(sequence(
        [this] { onFeedBackSound(); }, together(moveTo(0.5s, {trayBack->x(), slot.y + 100 * sy}), rotateBy(0.5s, 360)),
        [this, &toy] { DelayParticle(Burst::Sparkle, toy, toy.centre()); }, [this] { DelaySound(Cue::ItemFlies); },
        together(moveTo(1s, slot), rotateBy(0.5s, 360), scaleTo(0.5s, 0.6f * s))));
    run(sequence(wait(1.5s), [this] { DelayTask(Delayed::FloorDone); }));
    // The toy settles behind the tray's front.
    toy.setZOrder(kBehind);
    for (Sprite* other : floorItems) {
        if (other->tag() != kDone) {
            other->setZOrder(kBetween);
        }
    }
    trayFront->setZOrder(kBetween);
    selected = kNothing;
}

void Cleaning::putGarbageAway(int entry) {
    Sprite& piece = *floorItems[static_cast<std::size_t>(entry)];
    hands[kMainHint]->hide();
    piece.setTag(kDone);
    // The piece flies over the bin in 0.5 s and drops to its foot in 1 s. It hides itself at the
    // end, so finishFloor has only the toys left to hide. The lid starts to close at the same 1.5
    // s.
    piece.run(sequence(
        together([this] { onFeedBackSound(); }, moveTo(0.5s, {binBack->x(), 205 * sy}), rotateBy(0.5s, 360)),
        [this, &piece] { DelayParticle(Burst::Sparkle, piece, piece.centre()); },
        [this] { DelaySound(Cue::ItemFlies); },
        together(moveTo(1s, binBack->position()), rotateBy(0.5s, 360), scaleTo(0.5s, 0.5f * s)), engine::hide()));
    run(sequence(wait(1.5s), [this] { DelayTask(Delayed::FloorDone); }));
    closeLid(1.5s);
    piece.setZOrder(kBehind);
    binFront->setZOrder(kBetween);
    for (Sprite* other : floorItems) {
        if (other != &piece && other->tag() != kDone) {
            other->setZOrder(kBetween);
        }
    }
    selected = kNothing;
}

void Cleaning::sendFloorItemHome() {
    Sprite& item = *floorItems[static_cast<std::size_t>(selected)];
    audio().playEffect("tool_back_to_place.mp3");
    hands[kMainHint]->hide();
    // Input stays off for the 0.5 s flight. An item caught in mid-air would store that point as
    // its homePosition and later be sent back there.
    TouchStatus(false);
    item.run(sequence(together(moveTo(0.5s, homePosition), rotateBy(0.25s, 360)), [this] { TouchStatus(true); }));
    if (item.tag() == kGarbagePiece) {
        closeLid(0.5s);
    } else {
        // Picking up a toy plays no lid movement, so there is no swing to reverse; the lid is
        // simply set to its closed angle.
        binLid->setRotation(0);
    }
}

// The lid swings open, dips and opens again.
void Cleaning::openLid() {
    // Also cancels a closing that is still waiting. If a piece goes in at 0 s, the lid is due to
    // close at 1.5 s; when the next piece is picked up at 1 s, the lid stays open for it.
    binLid->stopActions();
    binLid->run(sequence(together(rotateTo(0.15s, 45), scaleTo(0.15s, 0.8f)), rotateTo(0.1s, 35), rotateTo(0.1s, 45)));
}

void Cleaning::closeLid(Seconds after) {
    // The wait lets the piece get clear before the lid comes down. Both callers wait at least 0.5
    // s, longer than the 0.35 s that openLid's three swings take, so the two movements do not
    // overlap.
    binLid->run(
        sequence(wait(after), together(rotateTo(0.25s, 0), scaleTo(0.25s, 1)), [this] { DelaySound(Cue::LidShuts); }));
}

void Cleaning::DelayTask(Delayed step) {
    if (step == Delayed::FloorDone) {
        finishFloor();
    }
}

// Runs 1.5 s after every put-away. Only the first check that finds the floor clear ends the stage, also when the
// last two pieces went in within 1.5 s of each other.
void Cleaning::finishFloor() {
    // For example, with the last two pieces put in at 0 s and 1 s, the check at 1.5 s finds both
    // tagged and ends the stage, and the one at 2.5 s returns here. Without this the mop and the
    // bin would get their moves twice.
    if (taskNumber != Stage::Floor) {
        return;
    }
    for (const Sprite* item : floorItems) {
        if (item->tag() != kDone) {
            return;
        }
    }
    taskNumber = Stage::WaterStains;
    DelayParticle(Burst::Sparkle, *binBack, binBack->centre());
    DelayParticle(Burst::Sparkle, *trayBack, trayBack->centre());
    for (Sprite* part : {binBack, binFront}) {
        part->run(sequence(wait(1.5s), moveTo(1s, {kBinGone * sx, part->y()})));
    }
    for (Sprite* part : {trayBack, trayFront}) {
        part->run(sequence(wait(1.5s), engine::hide()));
    }
    // The toys lie in the tray but are not its children, so they need the same delay and hide as
    // the tray's two halves to vanish together with it.
    for (std::size_t i = 0; i < kToys.size(); ++i) {
        floorItems[i]->run(sequence(wait(1.5s), engine::hide()));
    }
    // The stage has already changed, but the mop cannot be taken until it shows at 2 s, because
    // touchBegan asks for a visible tool. It then slides in for 1 s, while the bin, which sets off
    // at 1.5 s, is still rolling out.
    mop->run(sequence(wait(2s), engine::show(), moveTo(1s, at(kMopRest.x, kMopRest.y))));
}

// A faint copy of the first piece of one kind still on the floor floats to its container.
void Cleaning::someHints() {
    // No hint while a floor item is being carried.
    if (selected >= 0) {
        return;
    }
    // The kind is drawn before looking at what is left. If that kind is all put away, the loop
    // finds nothing and this round shows no ghost, even when the other kind still has pieces.
    const bool toys = (engine::random() & 1) == 0;
    const std::size_t first = toys ? 0 : kToys.size();
    const std::size_t last = toys ? kToys.size() : floorItems.size();
    for (std::size_t i = first; i < last; ++i) {
        const Sprite& piece = *floorItems[i];
        if (piece.tag() == kDone) {
            continue;
        }
        Sprite& ghost = add<Sprite>(piece.picture(),
                                    Place{.at = piece.position(), .scale = s, .z = kOnTop, .opacity = kGhostOpacity});
        const Point zone = (toys ? trayZone : binZone)->position();
        // The ghost removes itself after 1.5 s, half of the 3 s between rounds, so two of them are
        // not in flight at once.
        ghost.run(sequence(moveTo(1.5s, zone), removeSelf()));
        return;
    }
}

// --- Support ---

void Cleaning::onFeedBackSound() { audio().playEffect(std::string(kPraise[engine::random() % kPraise.size()])); }

void Cleaning::DelaySound(Cue cue) {
    switch (cue) {
    case Cue::ItemFlies:
        audio().playEffect("fruit_fly_to_shake.mp3");
        break;
    case Cue::LidShuts:
        audio().playEffect("itemThrow.mp3");
        break;
    case Cue::Cheer:
        audio().playEffect("cheer.mp3");
        break;
    }
}

// Every burst draws above the whole scene, popups included.
void Cleaning::DelayParticle(Burst burst, Node& parent, Point pos) {
    // Played here for every kind of burst, which is why launchFireworks is told to go without its
    // sound; otherwise it would play twice.
    audio().playEffect("particle.mp3");
    switch (burst) {
    case Burst::Sparkle:
        addParticles(parent, "abcItemTouched.plist", pos).setGlobalZ(1);
        break;
    case Burst::FullScreen:
        addParticles(parent, "successSparkle_fullScreen.plist", pos).setGlobalZ(1);
        break;
    case Burst::Fireworks:
        // The fireworks ignore parent and pos and go off over the background, whatever the caller
        // passes.
        launchFireworks(*background, false);
        break;
    }
}

void Cleaning::repeatAnimation(Skeleton& skeleton, const std::string& name) { skeleton.setAnimation(name, true); }

// Mode 3 is the cabin's own: a swipe to the right across a buckle, a jump back to where it starts, and again.
std::optional<Action> Cleaning::handBob(Point pos, Bob bob) const {
    // Every other mode keeps the frame's answer, including no action at all for a hand that stands
    // still.
    if (bob != Bob::Swipe) {
        return SceneFrame::handBob(pos, bob);
    }
    return sequence(moveTo(1s, {pos.x + kSwipeLength * sx, pos.y}), engine::place(homePosition));
}

}  // namespace airport
