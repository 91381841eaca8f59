#pragma once
// The cockpit's side bars: four bars, one above the other, each with a knob at its left end and a lamp at its right.
// The child pushes each knob to the end of its bar, where it locks and its lamp lights. A ghost knob shows the
// gesture on the top bar as the board opens.

#include <array>

#include "popup/cockpit_task.h"

namespace airport {

class SideBarKnobs : public CockpitTask {
public:
    static constexpr std::size_t kBars = 4;
    // Knob places along a bar, in the bar's own space: the start, the end that locks a knob, and where it locks.
    static constexpr float kStart = 42;
    static constexpr float kEndThreshold = 472;
    static constexpr float kEnd = 477;

    explicit SideBarKnobs(RingAlertExtra& owner);

    // Every knob is locked at the end of its bar.
    bool finished() const override;

    std::array<engine::Sprite*, kBars> bars{};
    std::array<engine::Sprite*, kBars> knobs{};
    std::array<engine::Sprite*, kBars> lamps{};

protected:
    void addPieces() override;
    void fingerDown(engine::Point inBoard) override;
    void fingerMoved(engine::Point inBoard) override;
    void fingerUp(engine::Point) override { heldIndex = kNothingHeld; }

private:
    void showGesture();
    void keepKnobsOnTheirBars();
    void lockAtEnd(std::size_t k);
    engine::Point inBar(std::size_t k, engine::Point inBoard) const;

    int heldIndex = kNothingHeld;
};

}  // namespace airport
