#include "levels/desks/ticket_making.h"

#include <string_view>
#include <utility>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/skeleton/skeleton.h"

namespace airport {

using namespace engine;

namespace {

// Served in this order.
constexpr std::array<std::string_view, TicketMaking::kPassengers> kCharacters = {"Boy1", "Girl1", "Boy2", "Girl2"};

// The two families that are dragged from a tray onto the ticket. The class tray counts from left to right, the seat
// tray from right to left.
struct Family {
    std::array<Point, TicketMaking::kChoices> zones;  // the tray's icons, by wish value
    Point slot;                                       // the drop point of the family's slot on the ticket
};

constexpr std::array kFamilies = {
    Family{.zones = {{{804, 284}, {884, 284}, {964, 284}}}, .slot = {456, 242}},
    Family{.zones = {{{219, 284}, {139, 284}, {59, 284}}}, .slot = {456, 149}},
};

// Each part's pictures, its slot on the ticket and its icon in the cloud, in the ticket's and the cloud's own spaces.
struct Part {
    std::string_view picture;
    Point onTicket;
    Point inCloud;
    float cloudScale;
};

constexpr std::array kParts = {
    Part{.picture = "Ticket_Class_", .onTicket = {123, 123}, .inCloud = {81, 123}, .cloudScale = 0.75f},
    Part{.picture = "Ticket_Seat_", .onTicket = {123, 42}, .inCloud = {168, 123}, .cloudScale = 0.75f},
    Part{.picture = "Ticket_Destination_", .onTicket = {266, 86}, .inCloud = {261, 123}, .cloudScale = 0.375f},
};

// The destination stamps by number 0 to 3; the last matches no wish.
constexpr std::array kStamps = {Point{52, 159}, Point{156, 160}, Point{154, 75}, Point{52, 77}};

constexpr Point kOffstage{-200, 96};
constexpr Point kDeskPoint{460, 96};
constexpr float kGoneX = 1200;
constexpr Point kPile{899, 118};
constexpr Point kTicketOnDesk{515, 237};
constexpr Point kTicketToPassenger{460, 420};
constexpr Point kStampOnTicket{600, 255};
// By the served passenger's shoulder on the right, in its own space, whose origin lies between the feet.
constexpr Point kBurstOnPassenger{93, 274};

constexpr int kCloudZ = 5;
constexpr int kZoneZ = 11;
constexpr int kHandZ = 12;
constexpr int kDropHint = 5;
constexpr int kPileHint = 6;
constexpr std::uint8_t kGhostOpacity = 160;
constexpr std::uint8_t kGhostFaded = 50;

// Action tags.
constexpr int kWobble = 1;
constexpr int kTour = 2;

constexpr std::string_view kHints = "someHint";

std::size_t index(TicketMaking::Slot slot) { return static_cast<std::size_t>(slot); }

std::string picture(TicketMaking::Slot slot, int value) {
    return std::string(kParts[index(slot)].picture) + std::to_string(value + 1) + ".png";
}

std::string numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number + 1) + ".png";
}

}  // namespace

std::unique_ptr<Scene> TicketMaking::scene() {
    return Scene::holding("TicketMaking", std::make_unique<TicketMaking>());
}

TicketMaking::TicketMaking() {
    addBanner();
    drawWishes();
    background = &addBackdrop("Ticket_BG.png");
    addPassengers();
    addThoughtCloud();
    addDesk();
    addHands({.z = kHandZ});
    addMenuItem();
    addTouchZones();
    addStamps();
    SoundChecking();
    scheduleChecks();
    listenForBackKey();
}

// --- Building ---

void TicketMaking::drawWishes() {
    for (Wish& passengerWish : wishes) {
        for (int& value : passengerWish) {
            value = static_cast<int>(engine::random() % kChoices);
        }
    }
}

// The passengers wait off to the left, thinking, and the first sets off at once; the desk takes no touches until
// it has arrived.
void TicketMaking::addPassengers() {
    for (std::size_t k = 0; k < passengers.size(); ++k) {
        passengers[k] = &addPassenger(kCharacters[k], Posture::Standing,
                                      Place{.at = at(kOffstage.x, kOffstage.y), .scale = s, .hidden = true});
        passengers[k]->setAnimation("Think", true);
    }
    touchListener->setEnabled(false);
    walkIn(0s);
}

void TicketMaking::addThoughtCloud() {
    thoughtCloud = &add<Sprite>(
        "thinking_cloud_ticket.png",
        Place{.at = {460 * sx + 96 * s, 537 * sy}, .anchor = Point{0, 0}, .scale = 0, .z = kCloudZ});
    for (std::size_t k = 0; k < kParts.size(); ++k) {
        const auto slot = static_cast<Slot>(k);
        cloudIcons[k] = &thoughtCloud->add<Sprite>(picture(slot, 0),
                                                   Place{.at = kParts[k].inCloud, .scale = kParts[k].cloudScale});
    }
}

// The desk with its two trays, and the blank ticket that comes out of the pile.
void TicketMaking::addDesk() {
    desk = &add<Sprite>("Ticket_BG_table.png", Place{.at = at(512, 196), .scale = {sx, sy}});
    seatTray = &add<Sprite>("Ticket_Seat.png", Place{.at = at(139, 243), .scale = {sx, sy}});
    classTray = &add<Sprite>("Ticket_Class.png", Place{.at = at(884, 249), .scale = {sx, sy}});
    ticket = &add<Sprite>("Ticket.png", Place{.at = at(kTicketOnDesk.x, kTicketOnDesk.y), .scale = 0, .hidden = true});
    for (std::size_t k = 0; k < kParts.size(); ++k) {
        ticketIcons[k] = &ticket->add<Sprite>(picture(static_cast<Slot>(k), 0),
                                              Place{.at = kParts[k].onTicket, .hidden = true});
    }
}

// The hidden zones that the touches are measured against: the pile, the drop target, the probe that rides with a
// dragged icon, and each icon of the trays.
void TicketMaking::addTouchZones() {
    pileZone = &add<Sprite>(
        "detectDiff.png", Place{.at = at(kPile.x, kPile.y), .scale = {2.5f * sx, 2 * sy}, .z = kZoneZ, .hidden = true});
    dropTarget = &add<Sprite>("detectSpr_img.png",
                              Place{.at = at(892, 315), .scale = {0.4f * sx, 0.4f * sy}, .z = kZoneZ, .hidden = true});
    probe = &add<Sprite>("detectSpr_img.png",
                         Place{.at = at(502, 394), .scale = {0.4f * sx, 0.4f * sy}, .z = kZoneZ, .hidden = true});
    for (std::size_t family = 0; family < kFamilies.size(); ++family) {
        for (std::size_t value = 0; value < kChoices; ++value) {
            const Point zone = kFamilies[family].zones[value];
            trayZones[family][value] = &add<Sprite>(
                "detectTicket.png", Place{.at = at(zone.x, zone.y), .scale = {sx, sy}, .z = kZoneZ, .hidden = true});
        }
    }
}

void TicketMaking::addStamps() {
    for (std::size_t k = 0; k < stamps.size(); ++k) {
        const int number = static_cast<int>(k);
        stamps[k] = &add<Sprite>(numbered("thumb_Visa_Stamp_", number),
                                 Place{.at = at(kStamps[k].x, kStamps[k].y), .scale = s, .tag = number});
    }
}

// --- The input gate ---

void TicketMaking::TouchStatus(bool on) {
    if (!on) {
        letGo();
    }
    SceneFrame::TouchStatus(on);
}

void TicketMaking::touchesOff() {
    letGo();
    touchListener->setEnabled(false);
}

// --- What the child does ---

void TicketMaking::touchBegan(const Touch& touch) {
    touchPoint = toLocal(touch.at);
    if (phase == Phase::AtDesk && pileZone->box().contains(touchPoint)) {
        takeTicket();
        return;
    }
    if (phase != Phase::Making) {
        return;
    }
    if (std::optional<Pick> pick = iconAt(touchPoint)) {
        // One icon at a time: a second finger on a tray is refused while one is held.
        if (held == Held::Nothing) {
            pickUpIcon(*pick, touch.finger);
        }
    } else if (std::optional<int> stamp = stampAt(touchPoint)) {
        if (*stamp != wish(Slot::Destination)) {
            shakeStamp(*stamp);
        } else if (!slotFilled(Slot::Destination)) {
            pressStamp(*stamp);
        }
    }
}

void TicketMaking::touchMoved(const Touch& touch) {
    touchPoint = toLocal(touch.at);
    const Point onTicket = ticket->toLocal(touch.at);
    logTouch("Move: X= %f  and  Y=%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
    logTouch("nodeTicket: X= %f  and  Y=%f", static_cast<double>(onTicket.x), static_cast<double>(onTicket.y));
    if (held != Held::Nothing && touch.finger == holdingFinger) {
        dragIcon();
    }
}

void TicketMaking::touchEnded(const Touch& touch) {
    if (held != Held::Nothing && touch.finger == holdingFinger) {
        dropIcon();
    }
}

void TicketMaking::takeTicket() {
    audio().playEffect("button_press.mp3");
    touchesOff();
    phase = Phase::Making;
    hands[kPileHint]->stopActions();
    hands[kPileHint]->hide();
    ticket->show();
    ticket->setPosition(pileZone->position());
    std::vector<Action> flight = {
        wait(0.1s),
        [this] { DelaySound(Cue::TicketFlies); },
        together(scaleTo(1s, sx, sy), moveTo(1s, at(kTicketOnDesk.x, kTicketOnDesk.y)), rotateBy(1s, 360)),
    };
    if (currentPassenger == 0) {
        ticket->run(sequence(std::move(flight)));
        startTour();
        return;
    }
    flight.emplace_back([this] { TouchStatus(true); });
    ticket->run(sequence(std::move(flight)));
    every(kHints, 4s, [this] { someHint(); });
}

void TicketMaking::pickUpIcon(Pick pick, int finger) {
    held = pick.slot == Slot::Class ? Held::ClassIcon : Held::SeatIcon;
    holdingFinger = finger;
    audio().playEffect("tool_pick_up.mp3");
    const Point slot = kFamilies[index(pick.slot)].slot;
    dropTarget->setPosition(at(slot.x, slot.y));
    draggedIcon = &add<Sprite>(picture(pick.slot, pick.value),
                               Place{.at = touchPoint, .scale = {sx, sy}, .tag = pick.value});
    if (pick.value == wish(pick.slot)) {
        const Point target = dropTarget->position();
        ArrowMove(*hands[kDropHint], {target.x - 30 * sx, target.y + 80 * sy}, 180, Bob::UpAndDown);
    }
}

// The icon rides above and to the left of the finger, and is taken as soon as it covers its slot.
void TicketMaking::dragIcon() {
    const Point carried{touchPoint.x - 39 * sx, touchPoint.y + 25 * sy};
    draggedIcon->setPosition(carried);
    probe->setPosition(carried);
    const Slot slot = heldSlot();
    if (probe->box().intersects(dropTarget->box()) && draggedIcon->tag() == wish(slot) && !slotFilled(slot)) {
        placeIcon(slot);
    }
}

void TicketMaking::placeIcon(Slot slot) {
    audio().playEffect("piecePlaced.mp3");
    Sprite& icon = slotIcon(slot);
    icon.setPicture(draggedIcon->picture());
    icon.show();
    letGo();
    DelayParticle(Burst::Firework, icon, icon.centre());
    onFeedBackSound();
    finishIfDone();
}

// A wrong icon, a filled slot or a release away from the slot: the icon vanishes and nothing else changes.
void TicketMaking::dropIcon() {
    audio().playEffect("wrongPlaced.mp3");
    letGo();
}

void TicketMaking::letGo() {
    if (held == Held::Nothing) {
        return;
    }
    hands[kDropHint]->hide();
    draggedIcon->removeFromParent();
    draggedIcon = nullptr;
    held = Held::Nothing;
}

// The stamp flies onto the ticket, presses it twice and goes back to the rack; the destination shows 2.1 s after
// the tap, and the whole press takes 2.6 s.
void TicketMaking::pressStamp(int number) {
    audio().playEffect("button_press.mp3");
    TouchStatus(false);
    Sprite& stamp = *stamps[static_cast<std::size_t>(number)];
    stamp.hide();
    Sprite& press = add<Sprite>(numbered("Visa_Stamp_", number), Place{.at = touchPoint, .scale = 0.42f * s});
    press.run(sequence(
        together(scaleTo(1s, s, 1.1f * s), moveTo(1s, at(kStampOnTicket.x, kStampOnTicket.y))), wait(0.5s),
        scaleTo(0.2s, s, 0.9f * s), [this] { DelaySound(Cue::StampPress); }, scaleTo(0.2s, s, 1.1f * s),
        scaleTo(0.2s, s), [this] { DelaySound(Cue::Silence); },
        together(scaleTo(0.5s, 0.42f * s), moveTo(0.5s, stamp.position())), engine::hide(), [&stamp] { stamp.show(); },
        [this] { pressEnded(); }, removeSelf()));
    Sprite& destination = slotIcon(Slot::Destination);
    destination.setPicture(picture(Slot::Destination, wish(Slot::Destination)));
    destination.run(sequence(wait(2.1s), engine::show(), [this, &destination] {
        DelayParticle(Burst::Firework, destination, destination.centre());
    }));
}

void TicketMaking::pressEnded() {
    if (phase == Phase::Making && !finishIfDone()) {
        TouchStatus(true);
    }
}

void TicketMaking::shakeStamp(int number) {
    playWrongItemSound();
    Sprite& stamp = *stamps[static_cast<std::size_t>(number)];
    stamp.stopActionsWithTag(kWobble);
    stamp.run(sequence(scaleTo(0.2s, 0.95f * s, s), scaleTo(0.2s, s, 0.95f * s), scaleTo(0.2s, s)), kWobble);
}

std::optional<TicketMaking::Pick> TicketMaking::iconAt(Point point) const {
    for (std::size_t family = 0; family < trayZones.size(); ++family) {
        for (std::size_t value = 0; value < kChoices; ++value) {
            if (trayZones[family][value]->box().contains(point)) {
                return Pick{.slot = static_cast<Slot>(family), .value = static_cast<int>(value)};
            }
        }
    }
    return std::nullopt;
}

// A stamp that is out pressing the ticket is not in the rack.
std::optional<int> TicketMaking::stampAt(Point point) const {
    for (std::size_t k = 0; k < stamps.size(); ++k) {
        if (stamps[k]->visible() && stamps[k]->box().contains(point)) {
            return static_cast<int>(k);
        }
    }
    return std::nullopt;
}

// --- The storyboard ---

void TicketMaking::walkIn(Seconds delay) {
    Skeleton& passenger = *passengers[static_cast<std::size_t>(currentPassenger)];
    passenger.run(sequence(
        wait(delay), [this] { phase = Phase::Arriving; }, engine::show(), moveTo(1.5s, at(kDeskPoint.x, kDeskPoint.y)),
        [this] { onThinkItem(); }, [this] { TouchStatus(true); }));
}

void TicketMaking::onThinkItem() {
    phase = Phase::AtDesk;
    for (std::size_t k = 0; k < cloudIcons.size(); ++k) {
        const auto slot = static_cast<Slot>(k);
        cloudIcons[k]->setPicture(picture(slot, wish(slot)));
    }
    thoughtCloud->run(sequence(
        wait(1.5s), [this] { DelaySound(Cue::Thinking); }, scaleTo(0.25s, s),
        [this] {
            // A child quicker than the cloud has the ticket out already: the pile needs no hand then.
            if (phase == Phase::AtDesk) {
                const Point pile = pileZone->position();
                ArrowMove(*hands[kPileHint], {pile.x - 30 * sx, pile.y + 100 * sy}, 180, Bob::UpAndDown);
            }
        }));
}

// The first passenger's tour: the hand swings by the stamps, the seats and the classes, then the child plays.
void TicketMaking::startTour() {
    run(sequence(
            wait(1s), [this] { ArrowMove(*hands[kPileHint], at(70, 225), 180, Bob::Sideways); }, wait(2s),
            [this] { Next_Wait(static_cast<int>(Tour::ToSeats)); }, wait(0.75s),
            [this] { ArrowMove(*hands[kPileHint], at(85, 370), 180, Bob::Sideways); }, wait(2s),
            [this] { Next_Wait(static_cast<int>(Tour::ToClasses)); }, wait(0.75s),
            [this] { ArrowMove(*hands[kPileHint], at(860, 370), 180, Bob::Sideways); }, wait(2s),
            [this] { Next_Wait(static_cast<int>(Tour::Done)); }),
        kTour);
}

void TicketMaking::Next_Wait(int step) {
    Sprite& hand = *hands[kPileHint];
    switch (static_cast<Tour>(step)) {
    case Tour::ToSeats:
        hand.stopActions();
        hand.run(moveTo(0.5s, at(85, 370)));
        return;
    case Tour::ToClasses:
        hand.stopActions();
        hand.run(moveTo(0.5s, at(860, 370)));
        return;
    case Tour::Done:
        hand.stopActions();
        hand.hide();
        every(kHints, 4s, [this] { someHint(); });
        TouchStatus(true);
        return;
    }
    SceneFrame::Next_Wait(step);
}

// A ghost of the wanted icon glides from its tray to its slot; the stamp gets none.
void TicketMaking::someHint() {
    if (held != Held::Nothing || phase != Phase::Making) {
        return;
    }
    for (Slot slot : {Slot::Class, Slot::Seat}) {
        if (slotFilled(slot)) {
            continue;
        }
        const Family& family = kFamilies[index(slot)];
        const Point from = family.zones[static_cast<std::size_t>(wish(slot))];
        Sprite& ghost = add<Sprite>(picture(slot, wish(slot)),
                                    Place{.at = at(from.x, from.y), .scale = {sx, sy}, .opacity = kGhostOpacity});
        ghost.run(sequence(together(moveTo(1.5s, at(family.slot.x, family.slot.y)), fadeTo(1.5s, kGhostFaded)),
                           engine::hide(), removeSelf()));
        return;
    }
}

bool TicketMaking::finishIfDone() {
    const bool done = slotFilled(Slot::Class) && slotFilled(Slot::Seat) && slotFilled(Slot::Destination);
    if (phase != Phase::Making || !done) {
        return false;
    }
    DelayTask(Delayed::TicketDone);
    return true;
}

void TicketMaking::DelayTask(Delayed step) {
    switch (step) {
    case Delayed::TicketDone:
        sendOffTicket();
        break;
    case Delayed::Cheer:
        cheer();
        break;
    }
}

void TicketMaking::sendOffTicket() {
    phase = Phase::Served;
    touchesOff();
    cancel(kHints);
    // The tour ends with the ticket, even when a closed popup let the child finish before it did.
    stopActionsWithTag(kTour);
    hands[kPileHint]->stopActions();
    hands[kPileHint]->hide();

    thoughtCloud->stopActions();
    thoughtCloud->run(scaleTo(0.5s, 0));
    Skeleton& passenger = *passengers[static_cast<std::size_t>(currentPassenger)];
    ticket->run(sequence([this] { DelayParticle(Burst::Success, *ticket, ticket->centre()); }, wait(2s),
                         together(moveTo(0.75s, at(kTicketToPassenger.x, kTicketToPassenger.y)), rotateBy(0.75s, 360),
                                  scaleTo(0.75s, 0.35f * sx, 0.35f * sy)),
                         [this] { DelayTask(Delayed::Cheer); }, wait(2s), engine::hide(),
                         [this, &passenger] { DelayParticle(Burst::Success, passenger, kBurstOnPassenger); }));
    for (Sprite* icon : ticketIcons) {
        icon->run(sequence(wait(4.75s), engine::hide()));
    }
    passenger.run(sequence(wait(4.75s), moveTo(3s, {kGoneX * sx, passenger.y()})));

    ++currentPassenger;
    if (currentPassenger < kPassengers) {
        walkIn(7.75s);
        return;
    }
    phase = Phase::Over;
    run(sequence(
        wait(7.75s), [this] { DelayParticle(Burst::Fireworks, *background, {}); }, wait(0.5s),
        [this] { Next_Wait(static_cast<int>(LevelEnd::LevelComplete)); }));
}

void TicketMaking::cheer() { SceneFrame::cheer(*passengers[static_cast<std::size_t>(currentPassenger - 1)]); }

void TicketMaking::DelaySound(Cue cue) {
    switch (cue) {
    case Cue::TicketFlies:
        audio().playEffect("popup_open.mp3");
        break;
    case Cue::StampPress:
        audio().playEffect("stamp_sfx.mp3", true);
        break;
    case Cue::Thinking:
        audio().playEffect("thinking_bubble.mp3");
        break;
    case Cue::Silence:
        audio().stopEffects();
        break;
    }
}

void TicketMaking::DelayParticle(Burst burst, Node& parent, Point point) {
    switch (burst) {
    case Burst::Success:
        addBurst(parent, "success.plist", point);
        break;
    case Burst::Firework:
        addBurst(parent, randomFirework(), point);
        break;
    case Burst::Fireworks:
        launchFireworks(*background);
        break;
    }
}

// The ticket desk's hand swings 60 points to both sides; its bob is the frame's.
std::optional<Action> TicketMaking::handBob(Point pos, Bob bob) const {
    if (bob != Bob::Sideways) {
        return SceneFrame::handBob(pos, bob);
    }
    const auto [x, y] = pos;
    return sequence(moveTo(0.3s, {x - 60 * sx, y}), moveTo(0.3s, {x, y}), moveTo(0.3s, {x + 60 * sx, y}),
                    moveTo(0.3s, {x, y}));
}

// --- The wish at the desk ---

int TicketMaking::wish(Slot slot) const { return wishes[static_cast<std::size_t>(currentPassenger)][index(slot)]; }

Sprite& TicketMaking::slotIcon(Slot slot) const { return *ticketIcons[index(slot)]; }

bool TicketMaking::slotFilled(Slot slot) const { return slotIcon(slot).visible(); }

}  // namespace airport
