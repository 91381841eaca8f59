#pragma once
// The cockpit's temperature and latitude boards: four numbered tiles in a column on the left, each to be dragged
// onto its own place on the board. A tile dropped on its place stays there; dropped anywhere else it slides back.
// The two boards are one class over two tables.

#include <array>

#include "popup/cockpit_task.h"

namespace airport {

struct TileTable {
    static constexpr std::size_t kTiles = 4;
    TaskFrame frame;
    const char* tilePicture;  // with %d for the tile's number, 1 to 4
    std::array<engine::Point, kTiles> starts;
    std::array<engine::Point, kTiles> places;
};

extern const TileTable kTemperatureTiles;
extern const TileTable kLatitudeTiles;

class TileBoard : public CockpitTask {
public:
    static constexpr std::size_t kTiles = TileTable::kTiles;

    TileBoard(RingAlertExtra& owner, const TileTable& table);

    // Every place shows its tile.
    bool finished() const override;

    std::array<engine::Sprite*, kTiles> tiles{};
    // The same pictures at their places, hidden until their tile is dropped there.
    std::array<engine::Sprite*, kTiles> places{};

protected:
    void addPieces() override;
    void fingerDown(engine::Point inBoard) override;
    void fingerMoved(engine::Point inBoard) override;
    void fingerUp(engine::Point) override;

private:
    void placeTile(std::size_t k);
    void sendBack(std::size_t k);

    const TileTable& table_;
    int heldIndex = kNothingHeld;
    engine::Point dragStart;
};

}  // namespace airport
