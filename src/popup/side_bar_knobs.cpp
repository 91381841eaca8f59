/*
 * Lets the child drag four knobs along their bars and locks each one at the far end. fingerDown()
 * records the knob under the finger in heldIndex, fingerMoved() slides or locks it, and lifting
 * the finger clears the index. A check on every frame pulls knobs back within their bars, and the
 * moves rely on the positions it leaves. A knob's kFinished tag is the record of its lock, and the
 * last lock ends the task.
 */
#include "popup/side_bar_knobs.h"

#include <algorithm>

#include "engine/game.h"

namespace airport {

using namespace engine;

namespace {

constexpr TaskFrame kFrame{.board = "alert_board.png",
                           .home = {510, 302},
                           .closeAt = {720, 515},
                           .exit = PopupExit::SideBarClosed,
                           .unfinished = ring::kSideBarsUnfinished,
                           .done = ring::kSideBarsDone};

// The bars from the top one down, in the board's space; knob and lamp in each bar's own space.
constexpr std::array<float, SideBarKnobs::kBars> kBarHeights = {430, 330, 230, 130};
constexpr float kBarX = 378;
constexpr float kRailY = 30;
constexpr float kLampX = 550;
constexpr int kLampTag = 100;
constexpr std::uint8_t kGhostOpacity = 175;

}  // namespace

SideBarKnobs::SideBarKnobs(RingAlertExtra& owner) : CockpitTask(owner, kFrame) {}

void SideBarKnobs::addPieces() {
    for (std::size_t k = 0; k < kBars; ++k) {
        bars[k] = &board->add<Sprite>("simulator_sideBar.png", Place{.at = {kBarX, kBarHeights[k]}});
    }
    for (std::size_t k = 0; k < kBars; ++k) {
        knobs[k] = &bars[k]->add<Sprite>("simulator_sideBar_button.png", Place{.at = {kStart, kRailY}});
    }
    for (std::size_t k = 0; k < kBars; ++k) {
        // The lamps get tags 101 to 104 from the top bar down.
        lamps[k] = &bars[k]->add<Sprite>("BT_simulator_adjust_off.png",
                                         Place{.at = {kLampX, kRailY}, .tag = kLampTag + static_cast<int>(k) + 1});
    }
    showGesture();
    board->everyFrame("knobs", [this] { keepKnobsOnTheirBars(); });
}

// Twice along the top bar, starting as the board's zoom ends.
void SideBarKnobs::showGesture() {
    // The ghost is not in knobs, so it can't be picked up or counted. It removes itself after 0.5
    // + 1 + 1 = 2.5 s.
    Sprite& ghost = bars[0]->add<Sprite>("simulator_sideBar_button.png",
                                         Place{.at = {kStart, kRailY}, .hidden = true, .opacity = kGhostOpacity});
    ghost.run(sequence(wait(0.5s), engine::show(), moveTo(1s, {kEnd, kRailY}), engine::place({kStart, kRailY}),
                       moveTo(1s, {kEnd, kRailY}), removeSelf()));
}

// A knob let go past either end comes back onto its bar; only a move declares it at the end.
void SideBarKnobs::keepKnobsOnTheirBars() {
    for (Sprite* knob : knobs) {
        if (knob->x() <= kStart) {
            knob->setPosition({kStart, kRailY});
        } else if (knob->x() >= kEndThreshold) {
            knob->setPosition({kEnd, kRailY});
        }
    }
}

bool SideBarKnobs::finished() const {
    return std::ranges::all_of(knobs, [](const Sprite* knob) { return knob->tag() == kFinished; });
}

// Knob boxes are in their bar's space, so a board point has to go through world space before it
// can be compared with them.
Point SideBarKnobs::inBar(std::size_t k, Point inBoard) const { return bars[k]->toLocal(board->toWorld(inBoard)); }

void SideBarKnobs::fingerDown(Point inBoard) {
    for (std::size_t k = 0; k < kBars; ++k) {
        if (knobs[k]->tag() != kFinished && knobs[k]->box().contains(inBar(k, inBoard))) {
            audio().playEffect("tool_pick_up.mp3");
            heldIndex = static_cast<int>(k);
        }
    }
}

void SideBarKnobs::fingerMoved(Point inBoard) {
    if (heldIndex == kNothingHeld) {
        return;
    }
    logPoint(inBoard);
    const auto k = static_cast<std::size_t>(heldIndex);
    Sprite& knob = *knobs[k];
    if (knob.tag() == kFinished) {
        return;
    }
    // These tests look at where the knob already is, not at the new finger position, so locking
    // takes one more move. A knob at 300 dragged to 500 is first drawn at 500; the frame check
    // sets it to 477, and the next move finds 477 > 472 and locks it. The test against kStart must
    // stay strict, or a knob resting at 42 could never leave.
    if (knob.x() < kStart) {
        knob.setPosition({kStart, kRailY});
    } else if (knob.x() > kEndThreshold) {
        lockAtEnd(k);
    } else {
        knob.setPosition({inBar(k, inBoard).x, kRailY});
    }
}

void SideBarKnobs::lockAtEnd(std::size_t k) {
    Sprite& knob = *knobs[k];
    knob.setPosition({kEnd, kRailY});
    lamps[k]->setPicture("BT_simulator_adjust_on.png");
    // The tag has to be set before finished() is called, which reads it. It also makes
    // fingerMoved() return early from then on, so pieceDone() runs once for each knob.
    knob.setTag(kFinished);
    pieceDone(knob);
    if (finished()) {
        taskDone();
    }
}

}  // namespace airport
