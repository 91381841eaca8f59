#include "game_loop.h"

#include <string>
#include <thread>

#include "engine/log.h"
#include "frame_pacer.h"

namespace desktop {

namespace {

// Sits out the background: true when the window came back, false when it closed meanwhile.
bool waitInBackground(engine::Game& game, engine::Application& application, platform::SdlScreen& screen) {
    game.dispatch([&] { application.enterBackground(); });
    game.pause();
    engine::log("in the background");
    for (;;) {
        screen.waitForEvent();
        auto happened = screen.pollEvents(game.input());
        if (happened.quit) {
            return false;
        }
        if (happened.foreground) {
            break;
        }
    }
    game.resume();
    game.dispatch([&] { application.enterForeground(); });
    engine::log("back in the foreground");
    return true;
}

// With --verbose, each screen is named as it starts, so that whoever drives the window from outside can tell where
// the game is.
void logNewScene(const engine::Game& game, std::string& shown) {
    const engine::Scene* scene = game.runningScene();
    if (engine::logTouches && scene && scene->name() != shown) {
        shown = scene->name();
        engine::log("scene %s", shown.c_str());
    }
}

}  // namespace

void runGame(engine::Game& game, engine::Application& application, platform::SdlScreen& screen) {
    FramePacer pacer(FramePacer::Clock::now());
    engine::DrawList list;
    std::string sceneShown;
    while (!game.quitting()) {
        auto happened = screen.pollEvents(game.input());
        if (happened.quit) {
            return;
        }
        // Gone and back within one poll leaves the game playing, so that it can never sit frozen in a shown window.
        if (happened.background && !happened.foreground) {
            if (!waitInBackground(game, application, screen)) {
                return;
            }
            pacer.restart(FramePacer::Clock::now());
            continue;
        }
        if (!pacer.due(FramePacer::Clock::now())) {
            std::this_thread::sleep_until(pacer.next());
            continue;
        }
        game.tick();
        logNewScene(game, sceneShown);
        game.draw(list);
        screen.present(list);
    }
}

}  // namespace desktop
