#pragma once
// The game's native methods, as the Java side calls them: one plain function for each, safe to call from any thread.
// Each hands its work to the game thread through the inbox (game_inbox.h); the effect is seen from the next frame on,
// or at once while the game is in the background.

#include <string_view>

namespace airport::native {

// A rewarded video was watched to the end: unlocks the item it was asked for (keys::videoUnlock).
void myCppFunction();
// The Java side has no ad to show: a message box says so.
void myInternetMessage();
// An interstitial is ready, or not (isAvail).
void AvailAd();
void NotAvailAd();
// The Java side starts its ad networks and asks for their identifiers.
void initGameViaNative();
// The Java banner is up (IsBannerShow false) or down (true).
void ShowBannerAd();
void HideBannerAd();
// The app is closing: the game ends.
void endGame();

// Calls the native method of that name. False, with nothing done, for a name that is none of them.
bool call(std::string_view name);

}  // namespace airport::native
