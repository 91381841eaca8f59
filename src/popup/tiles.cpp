/*
 * Runs a matching task in which four tiles are dragged onto their places, with two tables
 * supplying the pictures and positions. Each tile has a hidden twin at its target; a correct drop
 * hides the tile and shows the twin, so visibility alone records progress. heldIndex and dragStart
 * carry one drag from fingerDown() to fingerUp(), which places the tile or sends it back and then
 * checks whether the task is done.
 */
#include "popup/tiles.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/game.h"
#include "engine/random.h"

namespace airport {

using namespace engine;

// Entry k of starts and entry k of places belong to the same tile, whose picture number is k + 1.
const TileTable kTemperatureTiles{
    .frame = {.board = "simulator_temp_alertBoard.png",
              .home = {259, 254},
              .closeAt = {758, 453},
              .exit = PopupExit::TilesClosed,
              .unfinished = ring::kTemperatureUnfinished,
              .done = ring::kTemperatureDone},
    .tilePicture = "simulator_temp_no%d.png",
    .starts = {{{75, 425}, {75, 329}, {75, 228}, {75, 124}}},
    .places = {{{433, 278}, {496, 149}, {615, 362}, {282, 212}}},
};

const TileTable kLatitudeTiles{
    .frame = {.board = "simulator_latitude_alertBoard.png",
              .home = {766, 253},
              .closeAt = {758, 453},
              .exit = PopupExit::TilesClosed,
              .unfinished = ring::kLatitudeUnfinished,
              .done = ring::kLatitudeDone},
    .tilePicture = "simulator_latitude_no%d.png",
    .starts = {{{75, 390}, {75, 294}, {75, 200}, {75, 110}}},
    .places = {{{352, 300}, {444, 180}, {509, 441}, {656, 350}}},
};

namespace {

// A held tile hangs above and to the left of the finger, so that the child sees it.
constexpr Point kHoldOffset{-80, 40};

// The format must hold exactly one %d. Index 0 with "simulator_temp_no%d.png" gives
// "simulator_temp_no1.png"; names over 63 characters would be cut off.
std::string tilePicture(const char* format, std::size_t k) {
    char name[64];
    std::snprintf(name, sizeof name, format, static_cast<int>(k) + 1);
    return name;
}

}  // namespace

TileBoard::TileBoard(RingAlertExtra& owner, const TileTable& table) : CockpitTask(owner, table.frame), table_(table) {}

void TileBoard::addPieces() {
    for (std::size_t k = 0; k < kTiles; ++k) {
        tiles[k] = &board->add<Sprite>(tilePicture(table_.tilePicture, k), Place{.at = table_.starts[k]});
    }
    for (std::size_t k = 0; k < kTiles; ++k) {
        places[k] = &board->add<Sprite>(tilePicture(table_.tilePicture, k),
                                        Place{.at = table_.places[k], .hidden = true});
    }
}

bool TileBoard::finished() const {
    return std::ranges::all_of(places, [](const Sprite* place) { return place->visible(); });
}

void TileBoard::fingerDown(Point inBoard) {
    // Of tiles that overlap, the last one reached is taken.
    for (std::size_t k = 0; k < kTiles; ++k) {
        // A placed tile is hidden, so it can't be picked up again.
        if (tiles[k]->visible() && tiles[k]->box().contains(inBoard)) {
            heldIndex = static_cast<int>(k);
        }
    }
    if (heldIndex != kNothingHeld) {
        audio().playEffect("tool_pick_up.mp3");
        // Kept so that a wrong drop can return the tile to where this drag began.
        dragStart = tiles[static_cast<std::size_t>(heldIndex)]->position();
    }
}

void TileBoard::fingerMoved(Point inBoard) {
    if (heldIndex == kNothingHeld) {
        return;
    }
    logPoint(inBoard);
    // With the finger at (500, 300) the tile is drawn at (420, 340).
    tiles[static_cast<std::size_t>(heldIndex)]->setPosition(inBoard + kHoldOffset);
}

// Lifting the finger drops the tile where it is drawn, not where the finger is.
void TileBoard::fingerUp(Point) {
    if (heldIndex == kNothingHeld) {
        return;
    }
    const auto k = static_cast<std::size_t>(heldIndex);
    heldIndex = kNothingHeld;
    // Any overlap with the tile's own place counts, however small. Another tile's place is not
    // tested, so a drop there alone sends the tile back.
    if (tiles[k]->visible() && tiles[k]->box().intersects(places[k]->box())) {
        placeTile(k);
    } else {
        sendBack(k);
    }
    if (finished()) {
        taskDone();
    }
}

void TileBoard::placeTile(std::size_t k) {
    tiles[k]->hide();
    places[k]->show();
    popup.onFeedBackSound();
    // The lowest random bit picks one of the two bursts.
    burst((engine::random() & 1) == 0 ? TaskBurst::Sparkle : TaskBurst::Firework, *places[k], places[k]->centre());
}

// No other tile can be taken, nor the board closed, while one slides home.
void TileBoard::sendBack(std::size_t k) {
    audio().playEffect("tool_back_to_place.mp3");
    popup.TouchStatus(false);
    // Touches return only as the last step, after the 0.5 s slide.
    tiles[k]->run(sequence(moveTo(0.5s, dragStart), [this] { popup.TouchStatus(true); }));
}

}  // namespace airport
