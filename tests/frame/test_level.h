/*
 * Builds a scene frame with its parts in place and opens the frame's inherited members to the
 * tests. The constructor puts up the parts first, then applies the sound switch and starts the
 * checks and the back key. After that the frame calls the overrides, which only record touches,
 * next taps and unlocked items for a test to read.
 */
#pragma once
// A level for the frame's tests, built as a level builds itself, with the frame's parts in the frame's order.

#include <string>
#include <vector>

#include "frame/scene_frame.h"
#include "support/game_doubles.h"

namespace airport::testing {

using namespace std::chrono_literals;

class TestLevel : public SceneFrame {
public:
    // Sound kind 1 re-arms after 2 s and kind 2 after 5 s.
    explicit TestLevel(const MenuBar& bar = {}, const std::string& backdrop = "test_bg.png")
        : SceneFrame({{1, "tower_plane_fly.mp3", 2s}, {2, "hairDryerWorks.mp3", 5s}}) {
        addBanner();
        background = &addBackdrop(backdrop);
        addHands();
        addMenuItem(bar);
        // Comes after addMenuItem, because it sets the picture of the sound button made there.
        SoundChecking();
        scheduleChecks();
        listenForBackKey();
    }

    using SceneFrame::addBurst;
    using SceneFrame::ArrowMove;
    using SceneFrame::endLevel;
    using SceneFrame::hands;
    using SceneFrame::homeButton;
    using SceneFrame::launchFireworks;
    using SceneFrame::menu;
    using SceneFrame::menuButton;
    using SceneFrame::menuOpen;
    using SceneFrame::moreButton;
    using SceneFrame::Next_Wait;
    using SceneFrame::nextButton;
    using SceneFrame::offerVideo;
    using SceneFrame::onFeedBackSound;
    using SceneFrame::playWrongItemSound;
    using SceneFrame::popupOpen;
    using SceneFrame::soapSound;
    using SceneFrame::soundBusy;
    using SceneFrame::soundButton;

    engine::Sprite* background = nullptr;
    int touches = 0;
    int nextTaps = 0;
    std::vector<int> unlocked;

protected:
    void touchBegan(const engine::Touch&) override { ++touches; }
    void onNextLevel() override { ++nextTaps; }
    void onVideoUnlocked(int index) override { unlocked.push_back(index); }
};

}  // namespace airport::testing
