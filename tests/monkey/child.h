#pragma once
// The seeded small child: a frame at a time, fingers come down anywhere or on whatever the screen shows, wander,
// drag things over other things and lift; taps come fast, several in one frame; the back key, the menu bar's buttons,
// the popups' buttons; the Java side reports in out of turn, the device goes on and off line, and the app goes to the
// background and back. The same seed on the same game does the same.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "playground.h"

namespace airport::monkey {

class Child {
public:
    explicit Child(std::uint32_t seed) : dice_(seed) {}

    // Plays for this long, one frame at a time.
    void play(Playground& playground, engine::Seconds time);
    // One frame's worth of mischief, then the frame.
    void step(Playground& playground);

    // What the child did, for the report.
    struct Tally {
        long touches = 0, keys = 0, menus = 0, javaCalls = 0, trips = 0;
    };
    const Tally& tally() const { return tally_; }

private:
    struct Finger {
        int id;
        engine::Point at;
        engine::Point heading;
        int steps;
    };
    bool chance(double share) { return std::uniform_real_distribution<double>(0, 1)(dice_) < share; }
    int below(int limit) { return static_cast<int>(dice_() % static_cast<std::uint64_t>(limit)); }
    engine::Point anywhere(const Playground& playground);
    // Somewhere worth touching: the middle of a node that the screen shows, or anywhere.
    engine::Point somethingShown(const Playground& playground);
    void refreshTargets(const Playground& playground);
    void pressSomewhere(Playground& playground);
    void moveFingers(Playground& playground);
    void pressAButton(Playground& playground, const std::string& name);
    void mischief(Playground& playground);

    std::mt19937 dice_;
    std::vector<Finger> down_;
    std::vector<engine::Point> targets_;
    int targetsAge_ = 0;
    int resting_ = 0;
    Tally tally_;
};

}  // namespace airport::monkey
