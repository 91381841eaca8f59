#include "levels/flight/tower_management.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/widgets/label.h"

namespace airport {

using namespace engine;

namespace {

// One quarter of the apron: the parked plane of its kind, the middle of its drop zone, and its nine bays in the order
// they fill, the right-hand column first, each column from the top (design coordinates).
struct Quarter {
    const char* plane;
    Point zone;
    std::array<Point, TowerManagement::kBaysPerKind> bays;
};

// By kind, 1 to 4.
constexpr std::array kApron = {
    Quarter{.plane = "tower_small_plane1.png",
            .zone = {302, 608},
            .bays = {{{392, 691},
                      {392, 614},
                      {392, 537},
                      {299, 692},
                      {298, 619},
                      {299, 537},
                      {205, 693},
                      {207, 615},
                      {205, 536}}}},
    Quarter{.plane = "tower_small_plane2.png",
            .zone = {729, 608},
            .bays = {{{818, 692},
                      {816, 613},
                      {816, 533},
                      {726, 691},
                      {725, 613},
                      {725, 534},
                      {632, 691},
                      {634, 615},
                      {633, 535}}}},
    Quarter{.plane = "tower_small_plane3.png",
            .zone = {729, 156},
            .bays = {{{826, 224},
                      {826, 149},
                      {828, 71},
                      {729, 227},
                      {731, 147},
                      {730, 68},
                      {633, 226},
                      {633, 149},
                      {631, 73}}}},
    Quarter{.plane = "tower_small_plane4.png",
            .zone = {302, 156},
            .bays = {{{396, 227},
                      {395, 149},
                      {393, 71},
                      {296, 229},
                      {295, 150},
                      {296, 72},
                      {195, 230},
                      {193, 150},
                      {195, 70}}}},
};

// The runway lights, left to right; neighbours always show opposite colours.
struct RunwayLight {
    Point at;
    bool startsRed;
};

constexpr std::array kRunwayLights = {
    RunwayLight{{23, 384}, true},   RunwayLight{{144, 385}, false}, RunwayLight{{388, 384}, true},
    RunwayLight{{638, 384}, false}, RunwayLight{{880, 384}, true},
};

constexpr Point kPlaneEnters{1144, 388};
constexpr float kPlaneLeavesX = -150;
constexpr Seconds kCrossing = 5s;
constexpr Seconds kSpawnEvery = 2s;
constexpr Seconds kRollIn = 0.5s;
// The plane shrinks to this scale as it settles into its bay, whatever the screen.
constexpr float kParkedScale = 0.37f;
constexpr float kRock = 3;
constexpr int kDropZoneZOrder = 11;
constexpr Scale kDropZoneShare{4, 2.2f};
constexpr Point kCountInBoard{70, 29};
constexpr float kCountFontSize = 30;
constexpr std::string_view kSpawnTimer = "generatePlane";

const Quarter& quarterOf(int kind) { return kApron[static_cast<std::size_t>(kind - 1)]; }

std::string flyingPlane(int kind) { return "tower_plane" + std::to_string(kind) + ".png"; }

std::string countText(int parked) { return std::to_string(parked) + "/" + std::to_string(TowerManagement::kBays); }

}  // namespace

std::unique_ptr<Scene> TowerManagement::scene() {
    return Scene::holding("TowerManagement", std::make_unique<TowerManagement>());
}

TowerManagement::TowerManagement()
    : SceneFrame({LevelSound{.kind = static_cast<int>(Cue::FlyBy), .effect = "tower_plane_fly.mp3", .rearm = 2s}}) {
    addBanner();
    background = &addBackdrop("tower_bg.png");
    addRunwayLights();
    addMenuItem();
    addSprites();
    SoundChecking();
    scheduleChecks();
    listenForBackKey();
}

void TowerManagement::addRunwayLights() {
    for (std::size_t k = 0; k < kRunwayLights.size(); ++k) {
        const RunwayLight& light = kRunwayLights[k];
        const std::string first = light.startsRed ? "red_light.png" : "green_light.png";
        const std::string second = light.startsRed ? "green_light.png" : "red_light.png";
        runwayLights[k] = &add<Sprite>(first, Place{.at = at(light.at.x, light.at.y), .scale = {sx, sy}});
        runwayLights[k]->run(forever(animate({second, first}, 0.2s)));
    }
}

void TowerManagement::addSprites() {
    for (int kind = 1; kind <= kKinds; ++kind) {
        const Point zone = quarterOf(kind).zone;
        quadrantZones[static_cast<std::size_t>(kind - 1)] = &add<Sprite>(
            "detectDiff.png", Place{.at = at(zone.x, zone.y),
                                    .scale = {kDropZoneShare.x * sx, kDropZoneShare.y * sy},
                                    .z = kDropZoneZOrder,
                                    .hidden = true});
    }
    probe = &add<Sprite>("detectSpr_img.png", Place{.scale = {sx, sy}, .z = kDropZoneZOrder, .hidden = true});

    countBoard = &add<Sprite>("tower_plane_count_alert.png", Place{.at = at(512, 742), .scale = s});
    countLabel = &countBoard->add<engine::Label>(countText(parkedCount_),
                                                 Font{.file = "comicz.ttf", .size = kCountFontSize, .color = kBlack},
                                                 Place{.at = kCountInBoard, .anchor = Point{0, 0.5f}});

    for (int kind = 1; kind <= kKinds; ++kind) {
        const Quarter& quarter = quarterOf(kind);
        auto& grid = parkingSlots[static_cast<std::size_t>(kind - 1)];
        for (std::size_t bay = 0; bay < grid.size(); ++bay) {
            const Point place = quarter.bays[bay];
            grid[bay].parked = &add<Sprite>(quarter.plane,
                                            Place{.at = at(place.x, place.y), .scale = {sx, sy}, .hidden = true});
        }
    }

    generatePlane();
    every(kSpawnTimer, kSpawnEvery, [this] { generatePlane(); });
}

void TowerManagement::TouchStatus(bool on) {
    if (on && endingStarted) {
        return;
    }
    // A finger cut off from the scene never lifts for it: its plane goes now.
    if (!on && held) {
        letGo();
    }
    SceneFrame::TouchStatus(on);
}

// --- What the child does ---

void TowerManagement::touchBegan(const Touch& touch) {
    touchPoint = toLocal(touch.at);
    // One plane at a time: a second finger waits for the first to let go.
    if (!held) {
        grabPlane(touchPoint, touch.finger);
    }
}

void TowerManagement::touchMoved(const Touch& touch) {
    touchPoint = toLocal(touch.at);
    logTouch("Move: X= %f  and  Y=%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
    if (held && touch.finger == holdingFinger) {
        dragPlane(touchPoint);
    }
}

void TowerManagement::touchEnded(const Touch& touch) {
    if (held && touch.finger == holdingFinger) {
        letGo();
    }
}

TowerManagement::Plane* TowerManagement::heldPlane() {
    auto found = std::ranges::find(planes, held, &Plane::sprite);
    return found == planes.end() ? nullptr : &*found;
}

// Every plane under the finger, in the order they came, is picked up and halts in mid-flight, and the last of them
// stays in hand; one that is rolling into its bay takes no touch.
void TowerManagement::grabPlane(Point at, int finger) {
    for (Plane& plane : planes) {
        if (plane.parking || !plane.sprite->visible() || !plane.sprite->box().contains(at)) {
            continue;
        }
        audio().playEffect("tool_pick_up.mp3");
        plane.sprite->stopActions();
        held = plane.sprite;
        holdingFinger = finger;
    }
}

// The drop counts while the finger is still down, as soon as the probe touches the zone of the plane's own kind.
void TowerManagement::dragPlane(Point at) {
    Plane* plane = heldPlane();
    if (!plane) {
        return;
    }
    plane->sprite->setPosition(at);
    probe->setPosition(at);
    if (!probe->box().intersects(quadrantZones[static_cast<std::size_t>(plane->kind - 1)]->box())) {
        return;
    }
    if (std::optional<int> bay = freeBay(plane->kind)) {
        parkPlane(*plane, *bay);
    }
}

void TowerManagement::parkPlane(Plane& plane, int bay) {
    Bay& place = parkingSlots[static_cast<std::size_t>(plane.kind - 1)][static_cast<std::size_t>(bay)];
    // The bay is taken at the drop, so that no second plane can roll into it while this one does.
    place.taken = true;
    ++parkedCount_;
    plane.parking = true;
    held = nullptr;
    holdingFinger = kNoFinger;
    TouchStatus(false);

    Sprite& sprite = *plane.sprite;
    sprite.run(together(sequence(moveTo(kRollIn, place.parked->position()), scaleTo(kRollIn, kParkedScale),
                                 engine::hide(), [this, &sprite] { removePlane(sprite); }),
                        sequence(rotationSkewTo(0.25s, 0, kRock), rotationSkewTo(0.25s, 0, 0),
                                 rotationSkewTo(0.25s, 0, -kRock), rotationSkewTo(0.25s, 0, 0))));
    place.parked->run(sequence(wait(kRollIn), engine::show(), [this] { TouchStatus(true); }));
}

// Let go anywhere but on its own zone, the plane is gone.
void TowerManagement::letGo() {
    Sprite* plane = held;
    held = nullptr;
    holdingFinger = kNoFinger;
    audio().playEffect("wrongPlaced.mp3");
    plane->hide();
    removePlane(*plane);
}

// --- The planes ---

void TowerManagement::generatePlane() {
    std::optional<int> kind = generateNumber();
    if (!kind) {
        return;
    }
    if (soundBusy == 0) {
        soapSound(static_cast<int>(Cue::FlyBy));
    }
    Sprite& sprite = add<Sprite>(flyingPlane(*kind),
                                 Place{.at = at(kPlaneEnters.x, kPlaneEnters.y), .scale = {sx, sy}, .tag = *kind});
    planes.push_back(Plane{.sprite = &sprite, .kind = *kind});
    sprite.run(sequence(moveTo(kCrossing, {kPlaneLeavesX * sx, sprite.y()}), engine::hide(),
                        [this, &sprite] { removePlane(sprite); }));
}

std::optional<int> TowerManagement::generateNumber() {
    for (int kind = 1; kind <= kKinds; ++kind) {
        if (gridFull(kind) && std::ranges::find(fullKinds, kind) == fullKinds.end()) {
            fullKinds.push_back(kind);
        }
    }
    if (fullKinds.size() == kKinds) {
        return std::nullopt;
    }
    int kind = 0;
    do {
        kind = static_cast<int>(engine::random() & 3) + 1;
    } while (std::ranges::find(fullKinds, kind) != fullKinds.end());
    return kind;
}

// A grid is full once its last bay shows: a plane of its kind may still come while the last one rolls in.
bool TowerManagement::gridFull(int kind) const {
    return parkingSlots[static_cast<std::size_t>(kind - 1)].back().parked->visible();
}

std::optional<int> TowerManagement::freeBay(int kind) const {
    const auto& grid = parkingSlots[static_cast<std::size_t>(kind - 1)];
    const auto* free = std::ranges::find_if(grid, [](const Bay& bay) { return !bay.taken; });
    if (free == grid.end()) {
        return std::nullopt;
    }
    return static_cast<int>(free - grid.begin());
}

// A plane that is gone leaves the scene: the list holds only the planes in the air, on the finger or rolling in.
void TowerManagement::removePlane(Sprite& sprite) {
    std::erase_if(planes, [&sprite](const Plane& plane) { return plane.sprite == &sprite; });
    sprite.removeFromParent();
}

// --- Every frame, and the end ---

void TowerManagement::checkSchedule() {
    countLabel->setText(countText(parkedCount_));
    SceneFrame::checkSchedule();
    // The end comes once, when every bay shows and the input is back on for the child.
    const bool allShown = std::ranges::all_of(parkingSlots, [](const auto& grid) {
        return std::ranges::all_of(grid, [](const Bay& bay) { return bay.parked->visible(); });
    });
    if (!endingStarted && allShown && touchListener->enabled()) {
        startEnding();
    }
}

void TowerManagement::startEnding() {
    TouchStatus(false);
    endingStarted = true;
    cancel(kSpawnTimer);
    run(sequence([this] { DelayParticle(Burst::Sparkle, *background, background->centre()); }, wait(1s),
                 [this] { DelayParticle(Burst::Fireworks, *background, {}); }, wait(0.5s),
                 [this] { Next_Wait(static_cast<int>(LevelEnd::LevelComplete)); }));
}

void TowerManagement::DelayParticle(Burst burst, Node& parent, Point pos) {
    switch (burst) {
    case Burst::Sparkle:
        audio().playEffect("particle.mp3");
        addParticles(parent, "successSparkle_fullScreen.plist", pos).setGlobalZ(1);
        break;
    case Burst::Fireworks:
        launchFireworks(parent, false);
        break;
    }
}

}  // namespace airport
