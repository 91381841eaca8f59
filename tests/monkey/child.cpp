/*
 * Plays at random, one frame at a time, with every choice drawn from the one seeded generator, so
 * adding, dropping or reordering a draw changes what a given seed plays. Each `step` may set
 * fingers down, move and lift those already down, press named buttons or disturb the Java side,
 * and then runs the frame. Fingers stay in `down_` between frames, while `targets_` holds points
 * rather than nodes, so a scene change leaves nothing dangling. A rest begins only when no finger
 * is down.
 */
#include "child.h"

#include <algorithm>
#include <array>
#include <string>

namespace airport::monkey {

namespace {

constexpr int kFingers = 5;
// The shares of a frame, tuned so that a level sees every kind of touch in a few seconds and still moves on.
constexpr double kPress = 0.08;
constexpr double kFastTap = 0.3;  // of the presses: down and up in one frame
// A base share: `moveFingers` uses a quarter of it for a finger under way and adds three times it
// for one that has arrived.
constexpr double kLift = 0.06;
constexpr double kBackKey = 0.004;
constexpr double kButton = 0.01;
constexpr double kHome = 0.0005;  // the home button leaves the scene, so the child finds it seldom
constexpr double kMischief = 0.004;
constexpr double kRest = 0.01;
constexpr int kTargetsRefresh = 15;  // frames

// The buttons a child finds on every screen: the menu bar's and the popups', the food popup's close and done buttons,
// and the cross-promotion's.
constexpr std::array kButtons = {"BT_Menu.png",           "BT_Menu.png",           "BT_Sound.png", "BT_Mute.png",
                                 "BT_Level_MoreApps.png", "web_close.png",         "BT_No.png",    "BT_video_ad.png",
                                 "BT_Replay.png",         "BT_Exit_Rateus.png",    "BT_Close.png", "BT_Right.png",
                                 "BT_MoreApp1.png",       "web_New_Game_Frame.png"};
// What the Java side may call at any moment, as its ad networks and banner report in.
constexpr std::array kJavaCalls = {"AvailAd",       "NotAvailAd",        "ShowBannerAd",     "HideBannerAd",
                                   "myCppFunction", "initGameViaNative", "myInternetMessage"};

}  // namespace

void Child::play(Playground& playground, engine::Seconds time) {
    for (long frames = std::lround(time / engine::kFrame); frames > 0; --frames) {
        step(playground);
    }
}

engine::Point Child::anywhere(const Playground& playground) {
    const engine::Size size = playground.visible();
    // The added 1 lets the draw reach the far edge: a width of 1024 gives whole points from 0 to
    // 1024.
    return {static_cast<float>(below(static_cast<int>(size.width) + 1)),
            static_cast<float>(below(static_cast<int>(size.height) + 1))};
}

void Child::refreshTargets(const Playground& playground) {
    targets_.clear();
    targetsAge_ = 0;
    engine::Scene* scene = playground.scene();
    if (!scene) {
        // The list is already empty here, so presses land anywhere until a scene runs again.
        return;
    }
    const engine::Rect screen{{0, 0}, playground.visible()};
    for (engine::Node* node : scene->inDrawingOrder(false)) {
        if (node->removed() || node->opacity() == 0 || node->size().width <= 0) {
            continue;
        }
        const engine::Point middle = centreOf(*node);
        if (screen.contains(middle)) {
            targets_.push_back(middle);
        }
    }
}

engine::Point Child::somethingShown(const Playground& playground) {
    // With no targets the dice are not thrown; otherwise three presses in ten still go anywhere,
    // to reach spots where no node has its middle.
    if (targets_.empty() || chance(0.3)) {
        return anywhere(playground);
    }
    return targets_[static_cast<std::size_t>(below(static_cast<int>(targets_.size())))];
}

void Child::pressSomewhere(Playground& playground) {
    std::vector<int> free;
    for (int id = 0; id < kFingers; ++id) {
        if (std::ranges::none_of(down_, [id](const Finger& finger) { return finger.id == id; })) {
            free.push_back(id);
        }
    }
    if (free.empty()) {
        return;
    }
    const int id = free[static_cast<std::size_t>(below(static_cast<int>(free.size())))];
    const engine::Point at = somethingShown(playground);
    ++tally_.touches;
    playground.press(id, at);
    // A fast tap never enters `down_`, so its id is free for the next press.
    if (chance(kFastTap)) {
        playground.lift(id, at);
        return;
    }
    // It wanders off somewhere, or carries what it took to something else on the screen, or stays.
    const engine::Point heading = chance(0.2) ? at : somethingShown(playground);
    // Between 2 and 41 steps.
    down_.push_back({id, at, heading, 2 + below(40)});
}

void Child::moveFingers(Playground& playground) {
    for (Finger& finger : down_) {
        if (finger.steps > 0) {
            // Covering 1/steps of what remains gives equal strides and lands exactly on the
            // heading: 8 points in 4 steps go 8/4, 6/3, 4/2 and 2/1, each 2 points.
            finger.at = finger.at + (finger.heading - finger.at) * (1.f / static_cast<float>(finger.steps));
            --finger.steps;
            playground.move(finger.id, finger.at);
        } else if (chance(0.2)) {
            // A little rub where it rests.
            const float wobble = static_cast<float>(below(9) - 4);
            finger.at = {finger.at.x + wobble, finger.at.y - wobble};
            playground.move(finger.id, finger.at);
        }
    }
    std::erase_if(down_, [&](const Finger& finger) {
        // A finger on its way lifts with a chance of 0.015 a frame; one that has arrived first
        // gets a chance of 0.18.
        const bool lifts = (finger.steps == 0 && chance(kLift * 3)) || chance(kLift / 4);
        if (lifts) {
            playground.lift(finger.id, finger.at);
        }
        return lifts;
    });
}

void Child::pressAButton(Playground& playground, const std::string& name) {
    if (engine::Node* button = playground.shown(name)) {
        ++tally_.menus;
        const engine::Point at = centreOf(*button);
        // Id 6 lies outside the wandering fingers' 0 to 4, so this tap cannot clash with one still
        // held.
        const int id = kFingers + 1;
        playground.press(id, at);
        playground.lift(id, at);
    }
}

void Child::mischief(Playground& playground) {
    // Six in ten are a Java call, two flip the connection, and two are a trip to the background
    // with up to three calls meanwhile.
    const int what = below(10);
    if (what < 6) {
        ++tally_.javaCalls;
        playground.callFromJava(kJavaCalls[static_cast<std::size_t>(below(static_cast<int>(kJavaCalls.size())))]);
    } else if (what < 8) {
        playground.java().setOnline(!playground.java().online());
    } else {
        ++tally_.trips;
        std::vector<std::string> meanwhile;
        for (int calls = below(4); calls > 0; --calls) {
            meanwhile.emplace_back(kJavaCalls[static_cast<std::size_t>(below(static_cast<int>(kJavaCalls.size())))]);
        }
        playground.tripToBackground(meanwhile);
    }
}

void Child::step(Playground& playground) {
    // The age starts at 0, so the first refresh comes on the fifteenth frame and earlier presses
    // go anywhere.
    if (++targetsAge_ >= kTargetsRefresh) {
        refreshTargets(playground);
    }
    if (resting_ > 0) {
        --resting_;
    } else {
        if (chance(kPress)) {
            pressSomewhere(playground);
        }
        moveFingers(playground);
        if (chance(kBackKey)) {
            ++tally_.keys;
            playground.backKey();
        }
        if (chance(kButton)) {
            // "BT_Menu.png" stands twice among the fourteen names and so comes up twice as often.
            pressAButton(playground, kButtons[static_cast<std::size_t>(below(static_cast<int>(kButtons.size())))]);
        }
        if (chance(kHome)) {
            pressAButton(playground, "BT_Home.png");
        }
        if (chance(kMischief)) {
            mischief(playground);
        }
        if (down_.empty() && chance(kRest)) {
            resting_ = 30 + below(300);
        }
    }
    // The frame runs during a rest too, so the game goes on untouched for 30 to 329 frames.
    playground.frame();
}

}  // namespace airport::monkey
