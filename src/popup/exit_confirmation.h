#pragma once
// The exit confirmation that the back key opens. In the main menu it asks whether to quit the game; in a level it
// offers to stay, to leave for the level map, or to rate the game in the store. Which one is decided by indexScene
// when the popup is made.

#include "popup/ring_alert_extra.h"

namespace airport {

class ExitConfirmation : public PopupBoard {
public:
    using PopupBoard::PopupBoard;

    void build() override;
    void addMenuItem() override;
    void touchBegan(engine::Point inBoard) override;

    // The main menu's variant: quit the game or not.
    bool quitVariant() const { return quit_; }

    engine::Sprite* closeButton = nullptr;
    engine::Sprite* leaveButton = nullptr;
    engine::Sprite* rateButton = nullptr;

private:
    void stay();
    void quit();
    void leaveForMap();
    void rate();

    bool quit_ = false;
};

}  // namespace airport
