#pragma once
// The control tower, the map's level 9: planes of four kinds fly one after another along the runway, and the child
// drags each onto the quarter of the apron that belongs to its kind, where it parks in the next free bay of that
// quarter's three-by-three grid. A board at the top counts the parked planes; with all 36 bays taken, a sparkle,
// fireworks and the level-complete popup. A plane dropped anywhere else, or let go, simply vanishes, and new planes
// keep coming.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene.h"
#include "frame/scene_frame.h"

namespace engine {
class Label;
}

namespace airport {

class TowerManagement : public SceneFrame {
public:
    static constexpr int kKinds = 4;
    static constexpr int kBaysPerKind = 9;
    static constexpr int kBays = kKinds * kBaysPerKind;

    // The level's bursts at its end.
    enum class Burst { Sparkle = 2, Fireworks = 3 };
    // The level sound of soapSound: the fly-by of a new plane.
    enum class Cue { FlyBy = 1 };

    static std::unique_ptr<engine::Scene> scene();
    TowerManagement();

    // Input stays off once the ending has begun, and a plane on the finger when the input goes off is let go.
    void TouchStatus(bool on) override;

    // The planes parked so far, 0 to 36: never more than the bays taken.
    int parkedCount() const { return parkedCount_; }

protected:
    void touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void checkSchedule() override;

private:
    // A plane in the air or on the finger. Its kind is also its sprite's tag.
    struct Plane {
        engine::Sprite* sprite;
        int kind;
        bool parking = false;
    };
    // One bay of a quarter's grid: taken from the drop on, shown once the plane has rolled into it.
    struct Bay {
        engine::Sprite* parked = nullptr;
        bool taken = false;
    };

    // --- Building ---
    void addRunwayLights();
    void addSprites();

    // --- What the child does ---
    // The plane that the finger holds, or none.
    Plane* heldPlane();
    void grabPlane(engine::Point at, int finger);
    void dragPlane(engine::Point at);
    void parkPlane(Plane& plane, int bay);
    void letGo();

    // --- The planes ---
    void generatePlane();
    // The kind of the next plane, at random among those whose grid is not full; none once all are.
    std::optional<int> generateNumber();
    bool gridFull(int kind) const;
    std::optional<int> freeBay(int kind) const;
    void removePlane(engine::Sprite& sprite);

    // --- The end ---
    void startEnding();
    void DelayParticle(Burst burst, engine::Node& parent, engine::Point pos);

    engine::Point touchPoint;
    int parkedCount_ = 0;
    bool endingStarted = false;
    std::vector<int> fullKinds;
    std::vector<Plane> planes;
    engine::Sprite* held = nullptr;
    int holdingFinger = engine::kNoFinger;

    engine::Sprite* background = nullptr;
    engine::Sprite* probe = nullptr;
    std::array<engine::Sprite*, kKinds> quadrantZones{};
    std::array<engine::Sprite*, 5> runwayLights{};
    std::array<std::array<Bay, kBaysPerKind>, kKinds> parkingSlots{};
    engine::Sprite* countBoard = nullptr;
    engine::Label* countLabel = nullptr;
};

}  // namespace airport
