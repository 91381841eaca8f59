/*
 * Runs the wire task around one shared value, heldIndex. A touch on an unfinished start takes up
 * that wire and gives it a buzz and a tail, moves carry the tail along, and reaching the matching
 * socket connects the wire. The table, pictures, starts and sockets all use the same index, and
 * the tag on a start sprite records that its wire is done.
 */
#include "popup/wires.h"

#include <algorithm>

#include "engine/game.h"
#include "engine/particles/particle_system.h"

namespace airport {

using namespace engine;

namespace {

constexpr TaskFrame kFrame{.board = "simulator_wireAlert.png",
                           .home = {508, 72},
                           .closeAt = {620, 440},
                           .exit = PopupExit::WiresClosed,
                           .unfinished = ring::kWiresDone,
                           .done = ring::kWiresDone,
                           .closableUnfinished = false};

struct Wire {
    const char* loose;
    const char* connected;
    const char* tail;
    Point start;
    Point socket;
};

// Tested in this order where starts overlap: red, then yellow, then green.
constexpr std::array<Wire, Wires::kWires> kWireTable = {{
    {.loose = "simulator_red_wire1.png",
     .connected = "simulator_red_wire2.png",
     .tail = "redWireTail.plist",
     .start = {231, 315},
     .socket = {434, 241}},
    {.loose = "simulator_yellow_wire1.png",
     .connected = "simulator_yellow_wire2.png",
     .tail = "blueWireTail.plist",
     .start = {198, 262},
     .socket = {457, 320}},
    {.loose = "simulator_green_wire1.png",
     .connected = "simulator_green_wire2.png",
     .tail = "greenWireTail.plist",
     .start = {222, 213},
     .socket = {421, 184}},
}};

// The pictures lie green, red, yellow from the bottom up.
constexpr std::array<std::size_t, Wires::kWires> kDrawingOrder = {2, 0, 1};
constexpr float kBoxScale = 1.25f;

}  // namespace

Wires::Wires(RingAlertExtra& owner) : CockpitTask(owner, kFrame) {}

void Wires::addPieces() {
    const Point middle = board->size().centre();
    // Only the order of adding follows kDrawingOrder: green is added first but still stored at
    // index 2, so pictures[k] matches kWireTable[k].
    for (std::size_t k : kDrawingOrder) {
        pictures[k] = &board->add<Sprite>(kWireTable[k].loose, Place{.at = middle});
    }
    for (std::size_t k = 0; k < kWires; ++k) {
        starts[k] = &board->add<Sprite>("detectSpr_img.png",
                                        Place{.at = kWireTable[k].start, .scale = kBoxScale, .hidden = true});
        sockets[k] = &board->add<Sprite>("detectSpr_img.png",
                                         Place{.at = kWireTable[k].socket, .scale = kBoxScale, .hidden = true});
    }
    // The three starts sparkle for a while once the board has opened.
    for (const Wire& wire : kWireTable) {
        // Each hint appears after 0.5 s and removes itself 4 s later, so no pointer to it is kept.
        auto& hint = board->add<ParticleSystem>(wire.tail, Place{.at = wire.start, .hidden = true});
        hint.run(sequence(wait(0.5s), engine::show(), wait(4s), removeSelf()));
    }
}

// Reads the start sprites, which are null until addPieces has run.
bool Wires::finished() const {
    return std::ranges::all_of(starts, [](const Sprite* start) { return start->tag() == kFinished; });
}

Point Wires::inPopup(Point inBoard) const { return popup.toLocal(board->toWorld(inBoard)); }

void Wires::fingerDown(Point inBoard) {
    for (std::size_t k = 0; k < kWires; ++k) {
        // A connected wire is skipped, so where two starts overlap the touch falls through to the
        // one still loose.
        if (starts[k]->tag() != kFinished && starts[k]->box().contains(inBoard)) {
            buzz = audio().playEffect("electricity1.mp3", true);
            heldIndex = static_cast<int>(k);
            // The tail hangs on the popup, not the board, so its position must go through inPopup
            // and it needs the layout's scale itself.
            auto& tail = popup.add<ParticleSystem>(kWireTable[k].tail,
                                                   Place{.at = inPopup(inBoard), .scale = layout().s});
            wireTail = tail.handle<ParticleSystem>();
            return;
        }
    }
}

// The wire connects the moment the finger reaches its own socket, finger still down.
void Wires::fingerMoved(Point inBoard) {
    if (heldIndex == kNothingHeld) {
        return;
    }
    if (ParticleSystem* tail = wireTail.get()) {
        tail->setPosition(inPopup(inBoard));
    }
    const auto k = static_cast<std::size_t>(heldIndex);
    // Only the held wire's socket counts; passing over another one changes nothing.
    if (sockets[k]->box().contains(inBoard)) {
        connect(k);
    }
}

// The tag must be set before finished() is asked, or the last wire would not count. Clearing
// heldIndex makes later moves of the same finger return early, so a wire connects once.
void Wires::connect(std::size_t k) {
    dropTail();
    pictures[k]->setPicture(kWireTable[k].connected);
    pieceDone(*pictures[k]);
    starts[k]->setTag(kFinished);
    heldIndex = kNothingHeld;
    if (finished()) {
        taskDone();
    }
}

void Wires::fingerUp(Point) {
    audio().stopEffects();
    dropTail();
    heldIndex = kNothingHeld;
}

// The close button may come while the finger still rests on the board: the buzz must not outlive the board.
void Wires::letGo() {
    audio().stopEffect(buzz);
    dropTail();
    heldIndex = kNothingHeld;
}

// Emptying the handle makes a repeated call harmless, as when the finger lifts after connect has
// already dropped the tail.
void Wires::dropTail() {
    if (ParticleSystem* tail = wireTail.get()) {
        tail->removeFromParent();
    }
    wireTail = {};
}

}  // namespace airport
