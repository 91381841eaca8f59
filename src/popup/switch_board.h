#pragma once
// The cockpit's switch board: eight switches, all off, that the child flips on by sliding a finger over them, one
// switch a touch. With all eight on the task is done.

#include <array>

#include "popup/cockpit_task.h"

namespace airport {

class SwitchBoard : public CockpitTask {
public:
    static constexpr std::size_t kSwitches = 8;

    explicit SwitchBoard(RingAlertExtra& owner);

    bool finished() const override;

    std::array<engine::Sprite*, kSwitches> switches{};

protected:
    void addPieces() override;
    void fingerMoved(engine::Point inBoard) override;
    void fingerUp(engine::Point) override { flippedThisTouch = false; }

private:
    void flipOn(std::size_t number);

    bool flippedThisTouch = false;
};

}  // namespace airport
