#include "popup/exit_confirmation.h"

#include <string>

#include "engine/game.h"
#include "engine/log.h"
#include "shell/admob_helper.h"
#include "shell/config.h"
#include "shell/screen_manager.h"
#include "shell/state.h"

namespace airport {

using namespace engine;

namespace {
// Where the popup goes while the level map takes over: out of sight and out of reach of every finger.
constexpr Point kOutOfView{50000, 50000};
}  // namespace

void ExitConfirmation::build() {
    quit_ = indexScene == sceneKind::kMainMenu;
    log("ex-init1");
    board = &popup.addBoard(quit_ ? "Alert_Exit2.png" : "Alert_Exit.png", popup.layout().s);
    log("ex-init2");
}

void ExitConfirmation::addMenuItem() {
    if (quit_) {
        leaveButton = &board->add<Sprite>("BT_Yes.png", Place{.at = {155, 92}});
        closeButton = &board->add<Sprite>("BT_No.png", Place{.at = {315, 92}});
    } else {
        closeButton = &board->add<Sprite>("web_close.png", Place{.at = {427, 318}});
        leaveButton = &board->add<Sprite>("BT_Exit_No_now.png", Place{.at = {126, 90}});
        rateButton = &board->add<Sprite>("BT_Exit_Rateus.png", Place{.at = {326, 90}});
    }
    const float s = popup.layout().s;
    board->run(sequence(scaleTo(0.2s, 1.1f * s), scaleTo(0.2s, s)));
}

void ExitConfirmation::touchBegan(Point inBoard) {
    if (hit(closeButton, inBoard)) {
        stay();
    } else if (hit(leaveButton, inBoard) && quit_) {
        quit();
    } else if (hit(leaveButton, inBoard)) {
        leaveForMap();
    } else if (hit(rateButton, inBoard)) {
        rate();
    }
}

// A second tap within the 0.25 s finds the close already pending and adds nothing.
void ExitConfirmation::stay() {
    audio().playEffect("button_press.mp3");
    popup.once("stay", 0.25s, [this] { popup.someDelayToSet(); });
    AlertIndexEx = PopupMode::Answered;
}

void ExitConfirmation::quit() {
    AlertIndexEx = PopupMode::Answered;
    audio().stopEffects();
    audio().playEffect("button_press.mp3");
    if (isAvail) {
        // The Java side shows the interstitial and then closes the app.
        isAvail = false;
        AdmobHelper::setValueForCheckScreen("closeApp");
        AdmobHelper::loadAdmob();
    } else {
        game().quit();
    }
}

void ExitConfirmation::leaveForMap() {
    AlertIndexEx = PopupMode::Answered;
    audio().stopEffects();
    audio().playEffect("button_press.mp3");
    popup.setPosition(kOutOfView);
    ScreenManager::onLevelSelect();
}

void ExitConfirmation::rate() {
    audio().playEffect("button_press.mp3");
    AdmobHelper::showMoreApps(std::string(config::kStoreGamePage));
}

}  // namespace airport
