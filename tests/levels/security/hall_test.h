#pragma once
// The security check played as a child plays it, on the harness of the desk levels, with what the hall adds: its
// switch, its tray and each passenger's forbidden things.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "levels/desks/desk_test.h"
#include "levels/security/security.h"

namespace airport::testing {

// The forbidden things of each passenger, the one in the bag first.
inline const std::array<std::vector<std::string>, 4> kThingsOf = {{
    {"security_itemBoy1.png", "security_item1.png"},
    {"security_itemGirl1.png"},
    {"security_itemBoy2.png"},
    {"security_itemGirl2.png", "security_item4.png"},
}};

class HallTest : public DeskTest {
public:
    static constexpr int kSecurity = 5;

    using DeskTest::DeskTest;
    using DeskTest::tap;

    // Starts the level the way the level map does, and lets its fade end.
    void startLevel() { DeskTest::startLevel(kSecurity); }

    // --- The child's hands ---

    // The finger goes down at `from` and slides to `to` a little every frame; it lifts there unless told to stay.
    void drag(engine::Point from, engine::Point to, int finger = 0, bool lifts = true) {
        press(from, finger);
        constexpr int kSteps = 24;
        for (int step = 1; step <= kSteps; ++step) {
            const float share = static_cast<float>(step) / kSteps;
            move(from + (to - from) * share, finger);
        }
        if (lifts) {
            lift(to, finger);
        }
    }

    // --- The hall ---

    // The middle of the tray's drop zone, where a dragged thing surely lands.
    engine::Point trayZone() const { return design(505, 140); }

    engine::Node& scanSwitch() {
        auto off = all("security_off_stand.png");
        return off.empty() ? only("security_on_stand.png") : *off.front();
    }
    bool switchOn() { return all("security_on_stand.png").size() == 1; }
    // A forbidden thing in its own place, not the copy on the finger or in the tray.
    engine::Node& thing(const std::string& picture) {
        for (engine::Node* node : all(picture)) {
            if (node->parent() != &layer() && node->parent()->describe() != "security_tray.png") {
                return *node;
            }
        }
        ADD_FAILURE() << picture;
        return layer();
    }
    // The copy that follows the finger, or nothing.
    engine::Node* held() {
        for (const std::string& picture : kThingsAll) {
            for (engine::Node* node : all(picture)) {
                if (node->parent() == &layer()) {
                    return node;
                }
            }
        }
        return nullptr;
    }
    engine::Node& hint() { return *all("Indication_Hand.png").back(); }
    engine::Node& tray() { return only("security_tray.png"); }
    bool trayParked() { return tray().x() < 0; }
    bool inTray(const std::string& picture) { return thing(picture).tag() == Security::kDone; }

    // --- Playing it through ---

    // Waits for the hall to take touches, then taps the switch; true once the scan runs.
    bool scan() {
        if (!runUntil([this] { return touchInputOn() && !switchOn(); })) {
            return false;
        }
        tap(scanSwitch());
        return switchOn();
    }
    // Waits until every one of the passenger's things shows.
    bool revealed(int passenger) {
        return runUntil(
            [this, passenger] {
                return std::ranges::all_of(kThingsOf[static_cast<std::size_t>(passenger)],
                                           [this](const std::string& picture) { return thing(picture).shown(); });
            },
            12s);
    }
    // Carries one thing into the tray, once the hall takes touches; true when it landed.
    bool putInTray(const std::string& picture) {
        if (!runUntil([this] { return touchInputOn(); })) {
            return false;
        }
        drag(centreOf(thing(picture)), trayZone());
        return inTray(picture);
    }
    void playPassenger(int passenger, bool bodyFirst = false) {
        ASSERT_TRUE(scan()) << "passenger " << passenger;
        ASSERT_TRUE(revealed(passenger)) << "passenger " << passenger;
        std::vector<std::string> things = kThingsOf[static_cast<std::size_t>(passenger)];
        if (bodyFirst) {
            std::ranges::reverse(things);
        }
        for (const std::string& picture : things) {
            ASSERT_TRUE(putInTray(picture)) << picture;
        }
    }
    // From wherever the level stands, every remaining passenger in turn; true once the level-complete popup shows.
    bool finish() {
        for (int passenger = 0; passenger < 4; ++passenger) {
            const auto& things = kThingsOf[static_cast<std::size_t>(passenger)];
            if (std::ranges::all_of(things, [this](const std::string& picture) { return inTray(picture); })) {
                continue;
            }
            if (!switchOn() && !scan()) {
                return false;
            }
            if (!revealed(passenger)) {
                return false;
            }
            for (const std::string& picture : things) {
                if (!inTray(picture) && !putInTray(picture)) {
                    return false;
                }
            }
        }
        return runUntil([this] { return levelComplete(); }, 15s);
    }

private:
    inline static const std::array<std::string, 6> kThingsAll = {
        "security_itemBoy1.png", "security_item1.png",     "security_itemGirl1.png",
        "security_itemBoy2.png", "security_itemGirl2.png", "security_item4.png",
    };
};

}  // namespace airport::testing
