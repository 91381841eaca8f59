/*
 * Entry points post closures to the inbox, so shared state such as isAvail and videoAskedFor
 * changes when the inbox runs them, not in the caller. Work that needs the engine goes through
 * withGame; the flag setters and the ad set-up post directly and need no running game.
 */
#include "shell/native_methods.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/game.h"
#include "engine/log.h"
#include "shell/admob_helper.h"
#include "shell/config.h"
#include "shell/game_inbox.h"
#include "shell/state.h"

namespace airport::native {

namespace {

// Work that needs a running game; before the game exists or after it has gone it has nothing to act on.
template <class Work>
void withGame(const char* method, Work work) {
    // The closure keeps the bare method pointer, so pass a string literal or something else that
    // outlives it. The game is looked up inside, since it may end between posting and running.
    inbox().post([method, work = std::move(work)] {
        if (engine::Game* game = engine::Game::current()) {
            work(*game);
        } else {
            engine::log("%s came with no game running; nothing done", method);
        }
    });
}

}  // namespace

void myCppFunction() {
    withGame("myCppFunction", [](engine::Game& game) {
        // A recorded request wins: with videoAskedFor 3 and requestVideoItemIndex 5, item 3 is
        // unlocked. After the reset, a repeated call falls back to the index.
        int item = videoAskedFor.value_or(requestVideoItemIndex);
        videoAskedFor.reset();
        game.store().setBool(keys::videoUnlock(item), true);
        game.store().setBool(keys::kVideoAdd, true);
    });
}

void myInternetMessage() {
    withGame("myInternetMessage", [](engine::Game& game) { game.host().showMessage("No Ad to show", ""); });
}

void AvailAd() {
    inbox().post([] { isAvail = true; });
}

void NotAvailAd() {
    inbox().post([] { isAvail = false; });
}

void initGameViaNative() {
    inbox().post([] {
        AdmobHelper::loadApp(std::string(config::kAdAppId), std::string(config::kAdUnit1),
                             std::string(config::kAdUnit2), std::string(config::kAdUnit3),
                             std::string(config::kSecondAdAppId), std::string(config::kSecondAdSignature));
    });
}

void ShowBannerAd() {
    inbox().post([] { IsBannerShow = false; });
}

void HideBannerAd() {
    inbox().post([] { IsBannerShow = true; });
}

void endGame() {
    withGame("endGame", [](engine::Game& game) { game.quit(); });
}

bool call(std::string_view name) {
    // Keep the size equal to the rows: a spare entry would hold a null function pointer.
    static constexpr std::array<std::pair<std::string_view, void (*)()>, 8> kMethods = {{
        {"myCppFunction", &myCppFunction},
        {"myInternetMessage", &myInternetMessage},
        {"AvailAd", &AvailAd},
        {"NotAvailAd", &NotAvailAd},
        {"initGameViaNative", &initGameViaNative},
        {"ShowBannerAd", &ShowBannerAd},
        {"HideBannerAd", &HideBannerAd},
        {"endGame", &endGame},
    }};
    const auto* found = std::ranges::find(kMethods, name, [](const auto& entry) { return entry.first; });
    if (found == kMethods.end()) {
        return false;
    }
    // True means the name was known, not that the work was done: "endGame" returns true even with
    // no game running.
    found->second();
    return true;
}

}  // namespace airport::native
