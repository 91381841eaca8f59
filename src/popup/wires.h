#pragma once
// The cockpit's wires: three loose wires, red, yellow and green, each drawn by the finger from its start to its
// socket while a sparking tail follows the finger. The close button shows only once all three are connected.

#include <array>

#include "engine/node.h"
#include "popup/cockpit_task.h"

namespace engine {
class ParticleSystem;
}

namespace airport {

class Wires : public CockpitTask {
public:
    static constexpr std::size_t kWires = 3;

    explicit Wires(RingAlertExtra& owner);

    bool finished() const override;

    // By wire, red, yellow, green: the picture, loose or connected, and the invisible start and socket boxes.
    std::array<engine::Sprite*, kWires> pictures{};
    std::array<engine::Sprite*, kWires> starts{};
    std::array<engine::Sprite*, kWires> sockets{};

protected:
    void addPieces() override;
    void fingerDown(engine::Point inBoard) override;
    void fingerMoved(engine::Point inBoard) override;
    void fingerUp(engine::Point) override;
    void letGo() override;

private:
    void connect(std::size_t k);
    void dropTail();
    engine::Point inPopup(engine::Point inBoard) const;

    int heldIndex = kNothingHeld;
    engine::Handle<engine::ParticleSystem> wireTail;
    int buzz = 0;
};

}  // namespace airport
