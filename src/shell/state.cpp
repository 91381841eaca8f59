/*
 * Reports the shared globals by name, puts them back to their starting values and spells the
 * indexed persistent keys. Listing and resetting work on the same inline variables of state.h
 * without a lock, so they belong on the game thread. The reset changes memory only: what is saved
 * under the keys stays.
 */
#include "shell/state.h"

#include <fmt/format.h>

namespace airport {

// Values are copied at the call, so a list taken earlier does not follow later changes. Strings,
// textures and videoAskedFor are left out, being neither bool nor int; AlertIndexEx needs its cast
// because a scoped enum does not convert to int by itself.
std::vector<std::pair<std::string, GlobalValue>> listGlobals() {
    return {
        {"RingIndex", RingIndex},
        {"AlertIndexEx", static_cast<int>(AlertIndexEx)},
        {"AlertIndex", AlertIndex},
        {"AlertIndex_MoreGame", AlertIndex_MoreGame},
        {"loadingScreenTag", loadingScreenTag},
        {"indexScene", indexScene},
        {"requestVideoItemIndex", requestVideoItemIndex},
        {"getLastOffset", getLastOffset},
        {"AdManage", AdManage},
        {"isAvail", isAvail},
        {"IsBannerShow", IsBannerShow},
        {"deviceOrientation", deviceOrientation},
        {"bannerAdLocation", bannerAdLocation},
        {"BannerSec", BannerSec},
        {"WhichGame", WhichGame},
        {"BannerNo", BannerNo},
        {"isSplash", isSplash},
        {"isWebPosterLoaded", isWebPosterLoaded},
        {"isLoadMoreGames", isLoadMoreGames},
        {"isLoadedAllImageFromServer", isLoadedAllImageFromServer},
        {"isPlayGoogleAccountIndex", isPlayGoogleAccountIndex},
        {"CallCount", CallCount},
        {"AccountNo", AccountNo},
        {"isNewGameTextureLoaded", isNewGameTextureLoaded},
        {"indexHair", indexHair},
        {"CookingAlertIndex", CookingAlertIndex},
        {"CookingIndex", CookingIndex},
        {"CookingTask", CookingTask},
        {"completedFood", completedFood},
        {"sandwich", sandwich},
        {"pasta", pasta},
        {"juice", juice},
        {"juiceColor", juiceColor},
        {"callOnce", callOnce},
    };
}

// Repeats the initializers in state.h, so a default changed there must be changed here too. The
// const values need no reset.
void resetGlobals() {
    RingIndex = ring::kIdle;
    AlertIndexEx = PopupMode::Answered;
    AlertIndex = poster::kNone;
    AlertIndex_MoreGame = moreGames::kClosed;
    indexScene = sceneKind::kMainMenu;
    loadingScreenTag = getLastOffset = 0;
    requestVideoItemIndex = 1;
    videoAskedFor.reset();
    AdManage = isAvail = IsBannerShow = false;
    deviceOrientation = bannerAdLocation = BannerSec = WhichGame = BannerNo = 0;
    isSplash = true;
    isWebPosterLoaded = webPoster::kNoted;
    isLoadMoreGames = false;
    isLoadedAllImageFromServer = 0;
    webStrIconURL = webStrMoregameURL = webStrName = webStrIconURL1 = webStrMoregameURL1 = {};
    // Gives up this array's share of each texture; one still held elsewhere lives on.
    webTexture = {};
    webNewGameTexture.reset();
    isNewGameTextureLoaded = 0;
    indexHair = 1;
    CookingAlertIndex = CookingIndex = CookingTask = completedFood = 0;
    sandwich = pasta = juice = juiceColor = callOnce = 0;
}

namespace keys {
// The index is written without padding: item 20 gives V4VC_PlayVideo20.
std::string videoUnlock(int index) { return fmt::format("V4VC_PlayVideo{}", index); }
std::string posterInCache(int slot) { return fmt::format("isWebPosterLoadedInCache{}", slot); }
std::string posterGameLink(int slot) { return fmt::format("webPosterGameLink{}", slot); }
}  // namespace keys

}  // namespace airport
