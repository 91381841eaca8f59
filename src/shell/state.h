#pragma once
// The game state that scenes, popups and the Java side share: process-wide values under the names every screen knows
// them by, and the persistent keys they keep between runs. All of it is read and written on the game thread; calls
// from Java are handed over to that thread before they touch any of it, or, while the game is in the background,
// carried out one at a time while the game thread leaves it alone (game_inbox.h).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/graphics.h"

namespace airport {

// --- Popup and navigation signals ---

// The level popup's modes.
enum class PopupMode {
    Answered = 0,
    LevelComplete = 1,
    SwitchBoard = 2,
    TemperatureTiles = 3,
    LatitudeTiles = 4,
    SideBarKnobs = 5,
    Wires = 6,
    SocialLinks = 7,
    ExitConfirmation = 51,
    VideoOffer = 61,
};

// RingIndex values.
namespace ring {
inline constexpr int kIdle = 0;
inline constexpr int kClosed = 20;
}  // namespace ring

// indexScene values.
namespace sceneKind {
inline constexpr int kMainMenu = 0;
inline constexpr int kMapOrLevel = 1;
}  // namespace sceneKind

// AlertIndex_MoreGame values, and where the more-games list lies over a scene; isLoadedAllImageFromServer once every
// icon of the list has come.
namespace moreGames {
inline constexpr int kClosed = 0;
inline constexpr int kOpen = 200;
inline constexpr int kZOrder = 101;
inline constexpr int kTag = 1001;
inline constexpr int kAllIconsIn = 1;
// isPlayGoogleAccountIndex: the more-games buttons open the list in the game; any other value sends them to the store.
inline constexpr int kInGameList = 1;
}  // namespace moreGames

// isNewGameTextureLoaded once the new-game icon's picture has come.
namespace newGame {
inline constexpr int kIconIn = 1;
}  // namespace newGame

// deviceOrientation values.
namespace orientation {
inline constexpr int kLandscape = 1;
inline constexpr int kPortrait = 2;
}  // namespace orientation

// AlertIndex values: the promotion poster's mode (none, live from the web service, or the one closed last, from its
// saved picture), and where the poster lies over a scene.
namespace poster {
inline constexpr int kNone = 0;
inline constexpr int kLive = 201;
inline constexpr int kReopened = 202;
inline constexpr int kZOrder = 102;
inline constexpr int kTag = 102;
}  // namespace poster

// isWebPosterLoaded values: the live poster shows; it, or the more-games list's request, has closed; the main menu has
// taken note of that.
namespace webPoster {
inline constexpr int kShowing = 1;
inline constexpr int kClosed = 2;
inline constexpr int kNoted = 3;
}  // namespace webPoster

// From a popup to the scene that opened it: 20 a popup closed; 21 to 29 the results of the cockpit tasks.
inline int RingIndex = ring::kIdle;
inline PopupMode AlertIndexEx = PopupMode::Answered;
// The promotion poster's mode (poster::).
inline int AlertIndex = poster::kNone;
// moreGames::kOpen while the more-games list is open or loading.
inline int AlertIndex_MoreGame = moreGames::kClosed;
// The level chosen on the map, 1 to 10; what the level-complete popup replays.
inline int loadingScreenTag = 0;
// What kind of scene runs (sceneKind::).
inline int indexScene = sceneKind::kMainMenu;
// The item that the rewarded video on offer will unlock, as an index of the key family kVideoUnlock.
inline int requestVideoItemIndex = 1;
// The level-map button last pressed, so that the map reopens scrolled to it.
inline int getLastOffset = 0;

// --- Ads and device ---

inline bool AdManage = false;
inline bool isAvail = false;
inline bool IsBannerShow = false;
inline int deviceOrientation = 0;
inline int bannerAdLocation = 0;
inline int BannerSec = 0;
inline int WhichGame = 0;
inline int BannerNo = 0;
// The item whose rewarded video was asked for, until its reward arrives: the reward unlocks that item even when the
// offer has changed meanwhile. With none asked for, a reward unlocks requestVideoItemIndex.
inline std::optional<int> videoAskedFor;

// --- Cross-promotion ---

inline bool isSplash = true;
inline int isWebPosterLoaded = webPoster::kNoted;
inline bool isLoadMoreGames = false;
inline int isLoadedAllImageFromServer = 0;
inline const int isPlayGoogleAccountIndex = moreGames::kInGameList;
inline const int CallCount = 16;
inline const int AccountNo = 1;
inline std::array<std::string, 100> webStrIconURL, webStrMoregameURL, webStrName;
inline std::array<std::shared_ptr<engine::Texture>, 100> webTexture;
inline std::array<std::string, 100> webStrIconURL1, webStrMoregameURL1;
inline std::shared_ptr<engine::Texture> webNewGameTexture;
inline int isNewGameTextureLoaded = 0;

// --- Level state kept across scenes ---

inline int indexHair = 1;
inline int CookingAlertIndex = 0, CookingIndex = 0, CookingTask = 0, completedFood = 0;
inline int sandwich = 0, pasta = 0, juice = 0, juiceColor = 0, callOnce = 0;

// The integers and booleans above under their own names, for the replay driver's state.
using GlobalValue = std::variant<bool, int>;
std::vector<std::pair<std::string, GlobalValue>> listGlobals();
// Back to the values at load; for tests that start the game afresh.
void resetGlobals();

// --- Persistent keys ---

namespace keys {
inline constexpr const char* kFirstTime = "isFirstTime";
inline constexpr const char* kSound = "isSound";
inline constexpr const char* kVideoAdd = "V4VC_VideoAdd";
inline constexpr const char* kPosterTurn = "getPosterTurnIndex";
inline constexpr const char* kLastPoster = "lastPosterWas";
inline constexpr const char* kScrollTime = "isScrollTime";
inline constexpr const char* kHospitalChar = "hospitalCharIndex";
// The families, with the index in place of %d.
std::string videoUnlock(int index);    // "V4VC_PlayVideo%d"
std::string posterInCache(int slot);   // "isWebPosterLoadedInCache%d"
std::string posterGameLink(int slot);  // "webPosterGameLink%d"
}  // namespace keys

// The indices of the unlock family, by what they unlock.
namespace unlock {
inline constexpr int kFirstDressupCategory = 1;  // to 3
inline constexpr int kFirstMakeupCategory = 4;   // to 6
inline constexpr int kFirstPastaType = 11;       // to 14
inline constexpr int kFirstMapLevel = 20;        // to 26: map levels 1, 2, 6, 7, 8, 9 and 10
inline constexpr int kLastMapLevel = 26;
}  // namespace unlock

}  // namespace airport
