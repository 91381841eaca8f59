/*
 * Shows a board of link buttons driven by one table. build() makes a sprite for each entry, and
 * touchBegan() turns a hit into an index that follow() uses for both the sprite and its exit.
 * Closing and following both switch touches off first and act at the end of an animation.
 */
#include "popup/social_links.h"

#include <string>

#include "engine/game.h"

namespace airport {

using namespace engine;

namespace {

struct SocialButton {
    const char* picture;
    Point at;
    PopupExit opens;
};

// The order here is the order of socialButtons, whose size of 4 is fixed in the header, so a new
// entry needs room there too.
constexpr std::array kSocialButtons = {
    SocialButton{"BT_facebook.png", {94, 142}, PopupExit::Facebook},
    SocialButton{"BT_twitter.png", {234, 142}, PopupExit::Twitter},
    SocialButton{"BT_youtube.png", {374, 142}, PopupExit::Youtube},
    SocialButton{"privacy.png", {234, 70}, PopupExit::PrivacyPolicy},
};

// The index of the privacy.png entry above; it must follow that entry if the table is reordered.
constexpr int kPrivacy = 3;

}  // namespace

void SocialLinks::build() {
    const float s = popup.layout().s;
    audio().playEffect("popup_open.mp3");
    board = &popup.addBoard("social_media_alert.png", 0);
    for (std::size_t i = 0; i < kSocialButtons.size(); ++i) {
        socialButtons[i] = &board->add<Sprite>(kSocialButtons[i].picture, Place{.at = kSocialButtons[i].at});
    }
    Sprite& privacy = *socialButtons[kPrivacy];
    // A child of the privacy button, so it moves and scales with it; it is hidden and shown for
    // 0.2 s in turn.
    Sprite& blink = privacy.add<Sprite>("privacy1.png", Place{.at = privacy.centre(), .hidden = true});
    blink.run(forever(sequence(wait(0.2s), engine::show(), wait(0.2s), engine::hide())));
    closeButton = &board->add<Sprite>("web_close.png", Place{.at = {439, 330}});

    board->run(sequence(wait(0.2s), scaleTo(0.5s, s, 0.95f * s), scaleTo(0.3s, 0.95f * s, s), scaleTo(0.3s, s)));
}

void SocialLinks::touchBegan(Point inBoard) {
    if (board->busy()) {
        return;
    }
    if (hit(closeButton, inBoard) && closeButton->visible()) {
        close();
        return;
    }
    for (std::size_t i = 0; i < socialButtons.size(); ++i) {
        if (hit(socialButtons[i], inBoard)) {
            follow(static_cast<int>(i));
            return;
        }
    }
}

void SocialLinks::close() {
    const float s = popup.layout().s;
    audio().playEffect("button_press.mp3");
    // Touches stay off from here on, as the sequence ends by removing the popup.
    popup.TouchStatus(false);
    board->run(sequence(wait(0.4s), scaleTo(0.5s, 0.95f * s, s), scaleTo(0.5s, s, 0.95f * s), engine::hide(),
                        fadeTo(0.5s, 0), [this] { popup.closeRingAlertDelay(PopupExit::SocialLinksClosed); }));
    closeButton->run(sequence(scaleTo(0.2s, 0.92f), scaleTo(0.2s, 1)));
}

void SocialLinks::follow(int index) {
    audio().playEffect("button_press.mp3");
    popup.TouchStatus(false);
    PopupExit opens = kSocialButtons[static_cast<std::size_t>(index)].opens;
    // Touches come back just before the link opens, because the popup stays up and must answer
    // when the child returns.
    socialButtons[static_cast<std::size_t>(index)]->run(sequence(
        scaleTo(0.2s, 0.9f), scaleTo(0.2s, 1), wait(0.1s), [this] { popup.TouchStatus(true); },
        [this, opens] { popup.closeRingAlertDelay(opens); }));
}

}  // namespace airport
