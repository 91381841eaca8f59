/*
 * Builds the offer's board with its two picture buttons and turns a touch on one of them into a
 * request for a video or into closing the popup with ring::kClosed; a touch anywhere else does
 * nothing.
 */
#include "popup/video_offer.h"

#include "engine/game.h"
#include "shell/admob_helper.h"

namespace airport {

using namespace engine;

void VideoOffer::build() {
    board = &popup.addBoard("Alert_video_ad.png", popup.layout().s);
    videoButton = &board->add<Sprite>("BT_video_ad.png", Place{.at = {220, 103}});
    videoCloseButton = &board->add<Sprite>("web_close.png", Place{.at = {439, 330}});
}

void VideoOffer::touchBegan(Point inBoard) {
    if (hit(videoButton, inBoard)) {
        // The offer stays open: each tap asks for a video again.
        audio().playEffect("button_press.mp3");
        AdmobHelper::loadAdcolony_Reward();
    } else if (hit(videoCloseButton, inBoard)) {
        audio().playEffect("button_press.mp3");
        popup.closeWith(ring::kClosed);
    }
}

}  // namespace airport
