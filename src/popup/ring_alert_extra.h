#pragma once
// The level popup: the one modal board that levels, the level map and the main menu lay over themselves for the level
// end, the exit confirmation, the rewarded-video offer and the social links. It reads its mode from AlertIndexEx once,
// when it is made, and builds the board of that mode (one small class per mode). It never calls its opener back: it
// leaves the scene through the navigator, ends the game, or writes RingIndex and removes itself.
//
// The opener switches its own input off, sets the mode and adds the popup where placeOf(mode) says; a level does all
// of it with the frame's openPopup:
//
//     TouchStatus(false);
//     AlertIndexEx = PopupMode::ExitConfirmation;
//     add(RingAlertExtra::create()).setZOrder(placeOf(PopupMode::ExitConfirmation).z);

#include <memory>
#include <string>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "popup/layout.h"
#include "shell/state.h"

namespace airport {

class RingAlertExtra;

// Where the popups of a mode stand in their opener.
engine::Place placeOf(PopupMode mode);

// The ways out of the popup, by the numbers that its boards use.
enum class PopupExit {
    SocialLinksClosed = 1,
    LevelMap = 2,
    SwitchBoardClosed = 3,
    TilesClosed = 4,
    SideBarClosed = 5,
    WiresClosed = 6,
    Replay = 7,
    Facebook = 8,
    Twitter = 9,
    Youtube = 10,
    PrivacyPolicy = 11,
};

// What one mode builds on the popup and how it answers the child's touches.
class PopupBoard {
public:
    explicit PopupBoard(RingAlertExtra& owner) : popup(owner) {}
    virtual ~PopupBoard() = default;
    PopupBoard(const PopupBoard&) = delete;
    PopupBoard& operator=(const PopupBoard&) = delete;

    // The board itself, after the popup's backdrop.
    virtual void build() = 0;
    // The second step of the build, for boards whose buttons come after the board.
    virtual void addMenuItem() {}
    // A finger came down, at a point of the board's own space.
    virtual void touchBegan(engine::Point inBoard) = 0;
    virtual void touchMoved(engine::Point) {}
    virtual void touchEnded(engine::Point) {}
    // The RingIndex that a task writes when it closes; the cockpit tasks read it from their pieces.
    virtual int result() const { return ring::kClosed; }
    // The board's own controls that the popup's input switch turns with its touches, as a task's close menu.
    virtual void switchControls(bool) {}

    engine::Sprite* board = nullptr;

protected:
    // A button is hit when its box in the board's space holds the point.
    static bool hit(const engine::Node* button, engine::Point inBoard) {
        return button && button->box().contains(inBoard);
    }

    RingAlertExtra& popup;
};

class RingAlertExtra : public engine::Node {
public:
    // A new popup of the mode in AlertIndexEx.
    static std::unique_ptr<RingAlertExtra> create();
    RingAlertExtra();
    ~RingAlertExtra() override;

    PopupMode mode() const { return mode_; }
    const Layout& layout() const { return layout_; }
    PopupBoard* content() const { return board_.get(); }

    // The mode's board, centred on the screen.
    engine::Sprite& addBoard(const std::string& picture, float scale);

    // Switches the popup's touches on or off.
    void TouchStatus(bool on);
    bool touchesOn() const { return touchListener->enabled(); }

    // The popup's exit for every board but the exit confirmation and the video offer, which act directly.
    void closeRingAlertDelay(PopupExit exit);
    // Tells the opener that the popup closed (RingIndex) and takes it away, once.
    void closeWith(int ringIndex);
    // The exit confirmation's stay answer, 0.25 s after the tap.
    void someDelayToSet();
    // The interstitial at the end of the level-complete board's entrance.
    void ShowChartBoost();
    // The praise voice, for the boards that have the child do something.
    void onFeedBackSound();

private:
    void touchBegan(const engine::Touch& touch);

    PopupMode mode_;
    Layout layout_;
    engine::Sprite* backdrop = nullptr;
    engine::TouchListener* touchListener = nullptr;
    std::unique_ptr<PopupBoard> board_;
};

}  // namespace airport
