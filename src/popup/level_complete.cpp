/*
 * Runs the level-complete board from its entrance to the scene change. build() starts the music,
 * adds the ads node and the two buttons, and sets timed action sequences going; nothing waits for
 * them. touchBegan() passes a tap on a visible button to choose(), which turns touches off, plays
 * the closing motion and hands the exit to the popup at its end.
 */
#include "popup/level_complete.h"

#include "engine/game.h"
#include "shell/admob_helper.h"
#include "shell/banner/my_ads.h"
#include "shell/state.h"

namespace airport {

using namespace engine;

void LevelComplete::build() {
    const float s = popup.layout().s;
    audio().playEffect("win_contest_music.mp3");
    AdmobHelper::hideAd();
    AdManage = true;
    popup.add<MyAds>(Place{.z = MyAds::kZOrder, .tag = MyAds::kTag});

    board = &popup.addBoard("Alert_levelup.png", 0);
    mapButton = &addButton("BT_Menu.png", {540, 245});
    replayButton = &addButton("BT_Replay.png", {380, 245});

    // The entrance takes 0.5 s plus five steps of 0.2 s, so ShowChartBoost() is called after 1.5
    // s.
    board->run(sequence(scaleTo(0.5s, s), scaleTo(0.2s, 0.96f * s, s), scaleTo(0.2s, s, 0.96f * s),
                        scaleTo(0.2s, 0.96f * s, s), scaleTo(0.2s, s, 0.96f * s), scaleTo(0.2s, s),
                        [this] { popup.ShowChartBoost(); }));
}

Sprite& LevelComplete::addButton(const std::string& picture, Point at) {
    Sprite& button = board->add<Sprite>(picture, Place{.at = at, .scale = 0, .hidden = true});
    button.run(sequence(wait(1.1s), show(), scaleTo(0.5s, 1), scaleTo(0.25s, 0.96f, 1), scaleTo(0.25s, 1, 0.96f),
                        scaleTo(0.25s, 1)));
    return button;
}

void LevelComplete::touchBegan(Point inBoard) {
    // The buttons stay hidden for their first 1.1 s, so a tap in that time does nothing.
    if (hit(mapButton, inBoard) && mapButton->visible()) {
        choose(*mapButton, PopupExit::LevelMap);
    } else if (hit(replayButton, inBoard) && replayButton->visible()) {
        choose(*replayButton, PopupExit::Replay);
    }
}

// The popup takes no touch after this one, so the scene is left once.
void LevelComplete::choose(Sprite& button, PopupExit exit) {
    const float s = popup.layout().s;
    audio().playEffect("button_press.mp3");
    // Stops an entrance still under way, which would otherwise scale the button along with the
    // squash below.
    button.stopActions();
    popup.TouchStatus(false);
    button.run(sequence(scaleTo(0.25s, 0.96f, 1), scaleTo(0.25s, 1, 0.96f), scaleTo(0.25s, 1)));
    // The 0.75 s wait matches the button's three steps of 0.25 s, so the board folds once the
    // button has settled.
    board->run(sequence(wait(0.75s), scaleTo(0.2s, 0.96f * s, s), scaleTo(0.2s, s, 0.96f * s), scaleTo(0.2s, 0),
                        [this, exit] { popup.closeRingAlertDelay(exit); }));
}

}  // namespace airport
