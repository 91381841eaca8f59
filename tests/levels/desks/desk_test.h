#pragma once
// A level played as a child plays it, on a real game (support/played_game.h). The navigator is the game's; the level
// map is a bare stand-in scene, and the Java side a scripted one, offline.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/skeleton/skeleton.h"
#include "popup/praise.h"
#include "popup/ring_alert_extra.h"
#include "shell/admob_helper.h"
#include "shell/scene_input.h"
#include "shell/screen_manager.h"
#include "shell/state.h"
#include "support/played_game.h"

namespace airport::testing {

class DeskTest : public PlayedGame {
public:
    explicit DeskTest(engine::Size visible) : PlayedGame(visible) {
        if (!unavailable().empty()) {
            return;
        }
        deviceOrientation = 1;
        bannerAdLocation = 2;
        setJavaSide(std::make_unique<ScriptedJava>());
        javaSide()->setOnline(false);
        ScreenManager::buildWith("LevelSelect", [] { return std::make_unique<engine::Scene>("LevelSelect"); });
    }
    ~DeskTest() override { ScreenManager::buildWith("LevelSelect", {}); }

    // Starts a level the way the level map does, and lets its fade end.
    void startLevel(int mapLevel) {
        loadingScreenTag = mapLevel;
        ASSERT_TRUE(ScreenManager::onLevel(mapLevel));
        settle();
    }
    // Runs until another scene has taken over from this one and its fade is over; false if none did.
    bool leaves(const engine::Scene& finished) {
        bool left = runUntil([&] { return game().runningScene() != &finished && !game().changingScene(); }, 3s);
        settle();
        return left;
    }

    // --- What the scene shows ---

    engine::Node& layer() { return *scene().children().front(); }
    bool touchInputOn() { return dynamic_cast<SceneWithInput&>(layer()).touchInputOn(); }
    RingAlertExtra* popup() {
        auto popups = allOf<RingAlertExtra>();
        return popups.empty() ? nullptr : popups.front();
    }
    bool levelComplete() { return popup() && popup()->mode() == PopupMode::LevelComplete; }
    // A node of the open popup that shows this file.
    engine::Node* inPopup(const std::string& name) {
        RingAlertExtra* open = popup();
        if (!open) {
            return nullptr;
        }
        for (engine::Node* node : open->inDrawingOrder(true)) {
            if (node->describe() == name) {
                return node;
            }
        }
        return nullptr;
    }
    // How many praise voices have played so far.
    int praises() const {
        const std::vector<std::string> heard = effectsSince(0);
        return static_cast<int>(std::ranges::count_if(heard, [](const std::string& effect) {
            return std::ranges::find(kPraiseVoices, effect) != kPraiseVoices.end();
        }));
    }
    // The back key's popup, answered "stay"; true when it opened and closed again.
    bool openAndStay() {
        backKey();
        if (!popup() || popup()->mode() != PopupMode::ExitConfirmation) {
            return false;
        }
        run(0.5s);
        tap(*inPopup("web_close.png"));
        run(0.3s);
        return popup() == nullptr;
    }
};

}  // namespace airport::testing
