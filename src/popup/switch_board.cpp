#include "popup/switch_board.h"

#include <algorithm>
#include <string>

#include "engine/game.h"

namespace airport {

using namespace engine;

namespace {

constexpr TaskFrame kFrame{.board = "simulator_switch_bg.png",
                           .home = {512, 768},
                           .closeAt = {720, 505},
                           .exit = PopupExit::SwitchBoardClosed,
                           .unfinished = ring::kSwitchBoardUnfinished,
                           .done = ring::kSwitchBoardDone};

// Switches 1 to 4 along the top row, 5 to 8 along the bottom one.
constexpr std::array<Point, SwitchBoard::kSwitches> kSwitchPlaces = {{
    {131, 365},
    {292, 365},
    {454, 365},
    {613, 365},
    {130, 134},
    {291, 135},
    {452, 135},
    {614, 135},
}};

// A switch that is on stands this much higher.
constexpr float kSwitchTravel = 65;

}  // namespace

SwitchBoard::SwitchBoard(RingAlertExtra& owner) : CockpitTask(owner, kFrame) {}

void SwitchBoard::addPieces() {
    for (std::size_t k = 0; k < kSwitches; ++k) {
        switches[k] = &board->add<Sprite>("simulator_top_switch_off.png", Place{.at = kSwitchPlaces[k]});
    }
}

bool SwitchBoard::finished() const {
    return std::ranges::all_of(switches, [](const Sprite* toggle) { return toggle->tag() == kFinished; });
}

// A switch flips on the first move that reaches it, wherever the finger came down.
void SwitchBoard::fingerMoved(Point inBoard) {
    logPoint(inBoard);
    for (std::size_t k = 0; k < kSwitches; ++k) {
        if (!flippedThisTouch && switches[k]->tag() != kFinished && switches[k]->box().contains(inBoard)) {
            flipOn(k);
        }
    }
}

void SwitchBoard::flipOn(std::size_t k) {
    Sprite& toggle = *switches[k];
    audio().playEffect("switch" + std::to_string(k + 1) + ".mp3");
    toggle.setPosition({toggle.x(), toggle.y() + kSwitchTravel});
    toggle.setTag(kFinished);
    toggle.setPicture("simulator_top_switch_on.png");
    pieceDone(toggle);
    if (finished()) {
        taskDone();
    }
    flippedThisTouch = true;
}

}  // namespace airport
