#include "levels/desks/lost_found.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/skeleton/skeleton.h"

namespace airport {

using namespace engine;

namespace {

// The passengers, in the order they come to the counter.
constexpr std::array<std::string_view, LostFound::kPassengers> kCharacters = {"Boy1", "Girl1", "Boy2", "Girl2"};

// A wanted item by its number (the picture's, 1 to 18), and its size in the thought cloud.
struct Wish {
    int item;
    float scale = 1;
};

// What each passenger lost, in the order asked. Items 3, 9, 11, 13, 14 and 15 belong to nobody.
constexpr std::array<std::array<Wish, LostFound::kWishes>, LostFound::kPassengers> kWishTable = {{
    {Wish{1}, Wish{2}, Wish{16}},
    {Wish{10}, Wish{4}, Wish{17}},
    {Wish{.item = 5, .scale = 0.5f}, Wish{6}, Wish{18}},
    {Wish{7}, Wish{8}, Wish{12}},
}};

constexpr int kLyingOnTheDesk = -1;

// Where an item lies on the desk, by number; a hanging one names the hook it hangs from.
struct Spot {
    Point at;
    int hook = kLyingOnTheDesk;
};

constexpr std::array<Spot, LostFound::kItems> kSpots = {
    Spot{.at = {80, 134}},              // 1
    Spot{.at = {656, 138}},             // 2
    Spot{.at = {777, 233}},             // 3
    Spot{.at = {342, 235}},             // 4
    Spot{.at = {946, 391}},             // 5
    Spot{.at = {185, 249}},             // 6
    Spot{.at = {236, 137}},             // 7
    Spot{.at = {857, 135}},             // 8
    Spot{.at = {426, 131}},             // 9
    Spot{.at = {931, 235}},             // 10
    Spot{.at = {614, 220}},             // 11
    Spot{.at = {35, 584}, .hook = 0},   // 12
    Spot{.at = {985, 583}, .hook = 1},  // 13
    Spot{.at = {131, 383}},             // 14
    Spot{.at = {757, 368}},             // 15
    Spot{.at = {957, 128}},             // 16
    Spot{.at = {60, 234}},              // 17
    Spot{.at = {468, 230}},             // 18
};

constexpr std::array<Point, LostFound::kHooks> kHookSpots = {Point{32, 636}, Point{987, 643}};

constexpr Point kCounter{460, 96};
constexpr float kOffStageX = -200;
constexpr float kExitX = 1250;
constexpr Point kPassengerZone{456, 415};
constexpr Point kWishInCloud{175, 120};

constexpr int kDeskZOrder = 2;
constexpr int kLyingZOrder = 3;
constexpr int kHeldHookZOrder = 4;
constexpr int kCarriedZOrder = 5;
constexpr int kCloudZOrder = 5;
constexpr int kProbeZOrder = 11;

std::string itemPicture(int number) { return "lost_item" + std::to_string(number) + ".png"; }

}  // namespace

std::unique_ptr<Scene> LostFound::scene() { return Scene::holding("LostFound", std::make_unique<LostFound>()); }

LostFound::LostFound() {
    addBanner();
    background = &addBackdrop("lost_bg.png");
    addPassengers();
    addCounter();
    addMenuItem();
    addItems();
    SoundChecking();
    scheduleChecks();
    listenForBackKey();
}

// --- Building ---

// Nobody walks here: the passengers come to the counter already thinking, the first at once.
void LostFound::addPassengers() {
    for (std::size_t place = 0; place < passengers.size(); ++place) {
        passengers[place] = &addPassenger(
            kCharacters[place], Posture::Standing,
            Place{.at = at(kOffStageX, kCounter.y), .scale = s, .z = kDeskZOrder, .tag = 0, .hidden = true});
        passengers[place]->setAnimation("Think", true);
    }
    callToCounter(0, 0s);
}

void LostFound::addCounter() {
    thoughtCloud = &add<Sprite>(
        "thinking_cloud.png",
        Place{.at = {kCounter.x * sx + 96 * s, 537 * sy}, .anchor = Point{0, 0}, .scale = 0, .z = kCloudZOrder});
    thoughtCloud->run(sequence(wait(1.5s), scaleTo(0.25s, s)));
    // The passengers stand behind the counter.
    table = &add<Sprite>("lost_table.png", Place{.at = at(512, 384), .scale = {sx, sy}, .z = kDeskZOrder});
}

// The hidden zones that a carried item is measured against, the items on the desk, and the hooks.
void LostFound::addItems() {
    probe = &add<Sprite>("detectSpr_img.png",
                         Place{.at = at(502, 394), .scale = {sx, sy}, .z = kProbeZOrder, .hidden = true});
    passengerZone = &add<Sprite>(
        "detectDiff.png",
        Place{.at = at(kPassengerZone.x, kPassengerZone.y), .scale = {sx, sy}, .z = kProbeZOrder, .hidden = true});
    for (std::size_t k = 0; k < lostItems.size(); ++k) {
        const Spot& spot = kSpots[k];
        const int number = static_cast<int>(k) + 1;
        lostItems[k] = &add<Sprite>(itemPicture(number),
                                    Place{.at = at(spot.at.x, spot.at.y),
                                          .scale = {sx, sy},
                                          .z = spot.hook == kLyingOnTheDesk ? kLyingZOrder : kDeskZOrder,
                                          .tag = number});
    }
    // Added after the items, so that each hook is drawn over the item hanging from it.
    for (std::size_t k = 0; k < itemHooks.size(); ++k) {
        itemHooks[k] = &add<Sprite>(
            "lost_item_hook.png",
            Place{.at = at(kHookSpots[k].x, kHookSpots[k].y), .scale = {sx, sy}, .z = kDeskZOrder});
    }
}

// --- The input gate ---

void LostFound::TouchStatus(bool on) {
    // The finger that carries an item will not be heard lifting: the item goes home now, not later from mid-air.
    if (!on) {
        letGo();
    }
    SceneFrame::TouchStatus(on);
}

// --- What the child does ---

void LostFound::touchBegan(const Touch& touch) {
    // One item at a time, in one hand: other fingers count for nothing while it is carried.
    if (selectedItem != kNoItem && touch.finger != carryingFinger) {
        return;
    }
    pickUp(toLocal(touch.at));
    if (selectedItem != kNoItem) {
        carryingFinger = touch.finger;
    }
}

void LostFound::touchMoved(const Touch& touch) {
    touchPoint = toLocal(touch.at);
    logTouch("Move: X= %f  and  Y=%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
    if (selectedItem == kNoItem || touch.finger != carryingFinger) {
        return;
    }
    carry(touchPoint);
}

void LostFound::touchEnded(const Touch& touch) {
    if (touch.finger == carryingFinger) {
        letGo();
    }
}

// Every item under the finger rises and answers; the highest-numbered one is carried.
void LostFound::pickUp(Point where) {
    touchPoint = where;
    for (std::size_t k = 0; k < lostItems.size(); ++k) {
        Sprite& item = *lostItems[k];
        if (item.tag() != kReturned && item.box().contains(touchPoint)) {
            audio().playEffect("tool_pick_up.mp3");
            selectedItem = static_cast<int>(k);
            item.setZOrder(kCarriedZOrder);
        } else if (!hookOf(static_cast<int>(k))) {
            // A hanging item stays behind its hook.
            item.setZOrder(kDeskZOrder);
        }
    }
    if (selectedItem == kNoItem) {
        return;
    }
    Sprite& item = *lostItems[static_cast<std::size_t>(selectedItem)];
    // Home is the item's own spot, even if it was still on its way back there.
    const Point spot = kSpots[static_cast<std::size_t>(selectedItem)].at;
    homePosition = at(spot.x, spot.y);
    item.stopActions();
    if (Sprite* hook = hookOf(selectedItem)) {
        hook->setZOrder(kHeldHookZOrder);
        item.setZOrder(kCarriedZOrder);
    }
}

void LostFound::carry(Point to) {
    lostItems[static_cast<std::size_t>(selectedItem)]->setPosition(to);
    probe->setPosition(to);
    if (probe->box().intersects(passengerZone->box()) && wantedItem() == selectedItem) {
        handOver(selectedItem);
    }
}

void LostFound::letGo() {
    if (selectedItem == kNoItem) {
        return;
    }
    const int index = selectedItem;
    selectedItem = kNoItem;
    carryingFinger = kNoFinger;
    Sprite& item = *lostItems[static_cast<std::size_t>(index)];
    audio().playEffect("tool_back_to_place.mp3");
    TouchStatus(false);
    item.run(sequence(moveTo(0.5s, homePosition), [this] { TouchStatus(true); }));
    if (Sprite* hook = hookOf(index)) {
        item.setZOrder(kHeldHookZOrder);
        hook->setZOrder(kCarriedZOrder);
    }
}

// The wanted item touched its owner: it flies to the passenger, who thinks of the next one, or cheers and leaves.
void LostFound::handOver(int index) {
    const int place = currentPassenger;
    Sprite& item = *lostItems[static_cast<std::size_t>(index)];
    Skeleton& passenger = *passengers[static_cast<std::size_t>(place)];
    selectedItem = kNoItem;
    carryingFinger = kNoFinger;
    TouchStatus(false);

    item.stopActions();
    item.setTag(kReturned);
    item.run(sequence(
        moveTo(0.5s, passengerZone->position()),
        [this, &item] {
            const auto burst = static_cast<Burst>((engine::random() & 1) + 1);
            DelayParticle(burst, item, item.centre());
        },
        wait(0.5s), [this] { onFeedBackSound(); }, engine::hide()));

    passenger.setTag(passenger.tag() + 1);
    if (passenger.tag() < kWishes) {
        askNext(passenger);
        return;
    }
    sendOff(place);
    ++currentPassenger;
    if (currentPassenger < kPassengers) {
        callToCounter(currentPassenger, 3.5s);
        return;
    }
    finish();
}

// --- The storyboard ---

std::optional<int> LostFound::wantedItem() const {
    if (currentPassenger >= kPassengers) {
        return std::nullopt;
    }
    const int asked = passengers[static_cast<std::size_t>(currentPassenger)]->tag();
    if (asked < 0 || asked >= kWishes) {
        return std::nullopt;
    }
    return kWishTable[static_cast<std::size_t>(currentPassenger)][static_cast<std::size_t>(asked)].item - 1;
}

void LostFound::onThinkItem() {
    thoughtCloud->removeChildWithTag(kWishPicture);
    const std::optional<int> wanted = wantedItem();
    if (!wanted) {
        return;
    }
    const auto& wishes = kWishTable[static_cast<std::size_t>(currentPassenger)];
    const Wish& wish = wishes[static_cast<std::size_t>(passengers[static_cast<std::size_t>(currentPassenger)]->tag())];
    thoughtCloud->add<Sprite>(itemPicture(*wanted + 1),
                              Place{.at = kWishInCloud, .scale = wish.scale, .z = 0, .tag = kWishPicture});
}

// Each change of the cloud starts from where it is, so that a quick child never sees an old one come back.
void LostFound::askNext(Skeleton& passenger) {
    thoughtCloud->stopActions();
    thoughtCloud->run(sequence(wait(1s), scaleTo(0.25s, 0), wait(1.5s), scaleTo(0.25s, sx, sy)));
    passenger.run(sequence(
        wait(1.5s), [this] { onThinkItem(); }, [this] { TouchStatus(true); }));
}

void LostFound::sendOff(int place) {
    Skeleton& passenger = *passengers[static_cast<std::size_t>(place)];
    passenger.stopActions();
    passenger.run(sequence(
        wait(1.5s), [this, place] { DelayTask(Delayed::Cheer, place); }, wait(2s),
        moveTo(1.5s, {kExitX * sx, passenger.y()}), engine::place({kOffStageX * sx, passenger.y()}), engine::hide()));
}

// The first passenger comes at once, with the touches already on; the others once the one before has gone.
void LostFound::callToCounter(int place, Seconds after) {
    Skeleton& passenger = *passengers[static_cast<std::size_t>(place)];
    if (place > 0) {
        thoughtCloud->stopActions();
        thoughtCloud->run(sequence(wait(after), scaleTo(0.25s, 0), wait(1.5s), scaleTo(0.25s, sx, sy)));
    }
    std::vector<Action> steps = {
        wait(after),
        engine::show(),
        moveTo(1.5s, {kCounter.x * sx, passenger.y()}),
        [this] { onThinkItem(); },
    };
    if (place > 0) {
        steps.emplace_back([this] { TouchStatus(true); });
    }
    passenger.run(sequence(std::move(steps)));
}

void LostFound::finish() {
    thoughtCloud->stopActions();
    thoughtCloud->run(sequence(
        wait(1s), scaleTo(0.25s, 0), wait(3.5s), [this] { DelayParticle(Burst::Fireworks, *background, {}); },
        [this] { Next_Wait(static_cast<int>(LevelEnd::LevelComplete)); }));
}

void LostFound::DelayTask(Delayed step, int place) {
    if (step != Delayed::Cheer) {
        return;
    }
    cheer(*passengers[static_cast<std::size_t>(place)]);
}

void LostFound::DelayParticle(Burst burst, Node& parent, Point pos) {
    switch (burst) {
    case Burst::Success:
        addBurst(parent, "successParticles.plist", pos);
        break;
    case Burst::Firework:
        addBurst(parent, randomFirework(), pos);
        break;
    case Burst::Fireworks:
        // The level-complete popup brings its own music: these go off in silence.
        launchFireworks(parent, false);
        break;
    }
}

Sprite* LostFound::hookOf(int item) const {
    const int hook = kSpots[static_cast<std::size_t>(item)].hook;
    return hook == kLyingOnTheDesk ? nullptr : itemHooks[static_cast<std::size_t>(hook)];
}

}  // namespace airport
