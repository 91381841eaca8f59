/*
 * Builds one popup for the mode found in AlertIndexEx and links its board to the engine. The
 * constructor sets up the touch listener and backdrop, then picks a PopupBoard and lets it build
 * its pieces. Touches are converted to the board's own space before the board sees them. Boards
 * come back through closeRingAlertDelay(), which leaves through the navigator, opens a link or
 * ends in closeWith(), where RingIndex is written and the popup removed.
 */
#include "popup/ring_alert_extra.h"

#include "engine/game.h"
#include "engine/log.h"
#include "popup/exit_confirmation.h"
#include "popup/level_complete.h"
#include "popup/praise.h"
#include "popup/side_bar_knobs.h"
#include "popup/social_links.h"
#include "popup/switch_board.h"
#include "popup/tiles.h"
#include "popup/video_offer.h"
#include "popup/wires.h"
#include "shell/admob_helper.h"
#include "shell/config.h"
#include "shell/screen_manager.h"

namespace airport {

namespace {

// Out of 255, so the backdrop is about 70 percent opaque and the scene still shows through dimly.
constexpr std::uint8_t kBackdropOpacity = 180;

// Where each mode's popup lies over the scene.
constexpr int kTaskZOrder = 10;
constexpr int kTaskTag = 1001;
constexpr int kSocialLinksZOrder = 105;
constexpr int kVideoOfferZOrder = 55;
constexpr int kVideoOfferTag = 555;
constexpr int kPopupZOrder = 101;

// Both tile modes share TileBoard and differ only in the table passed in. A mode without a case
// gives null, which the constructor has to handle.
std::unique_ptr<PopupBoard> boardOf(PopupMode mode, RingAlertExtra& popup) {
    switch (mode) {
    case PopupMode::LevelComplete:
        return std::make_unique<LevelComplete>(popup);
    case PopupMode::SocialLinks:
        return std::make_unique<SocialLinks>(popup);
    case PopupMode::ExitConfirmation:
        return std::make_unique<ExitConfirmation>(popup);
    case PopupMode::VideoOffer:
        return std::make_unique<VideoOffer>(popup);
    case PopupMode::SwitchBoard:
        return std::make_unique<SwitchBoard>(popup);
    case PopupMode::TemperatureTiles:
        return std::make_unique<TileBoard>(popup, kTemperatureTiles);
    case PopupMode::LatitudeTiles:
        return std::make_unique<TileBoard>(popup, kLatitudeTiles);
    case PopupMode::SideBarKnobs:
        return std::make_unique<SideBarKnobs>(popup);
    case PopupMode::Wires:
        return std::make_unique<Wires>(popup);
    default:
        return nullptr;
    }
}

// The maker's pages are configuration; a build without one says so rather than doing nothing at all.
void openLink(std::string_view link, const char* page) {
    if (link.empty()) {
        engine::log("RingAlertExtra: no address is set for the %s", page);
        return;
    }
    engine::host().openUrl(std::string(link));
}

}  // namespace

// The five cockpit tasks share one z order and tag. A mode not listed, such as LevelComplete, gets
// z order 101 and no tag of its own here.
engine::Place placeOf(PopupMode mode) {
    switch (mode) {
    case PopupMode::SwitchBoard:
    case PopupMode::TemperatureTiles:
    case PopupMode::LatitudeTiles:
    case PopupMode::SideBarKnobs:
    case PopupMode::Wires:
        return {.z = kTaskZOrder, .tag = kTaskTag};
    case PopupMode::SocialLinks:
        return {.z = kSocialLinksZOrder};
    case PopupMode::VideoOffer:
        return {.z = kVideoOfferZOrder, .tag = kVideoOfferTag};
    default:
        return {.z = kPopupZOrder};
    }
}

std::unique_ptr<RingAlertExtra> RingAlertExtra::create() { return std::make_unique<RingAlertExtra>(); }

// The mode is copied into mode_, so later writes to AlertIndexEx, such as PopupMode::Answered,
// don't change which board this popup has. The listener's callbacks test board_ and its sprite
// because they are installed before either exists, and a mode without a board never gets them.
RingAlertExtra::RingAlertExtra() : mode_(AlertIndexEx), layout_(Layout::of(engine::visibleSize())) {
    touchListener = &listen(std::make_unique<engine::TouchListener>());
    touchListener->began = [this](const engine::Touch& touch) { touchBegan(touch); };
    touchListener->moved = [this](const engine::Touch& touch) {
        if (board_ && board_->board) {
            board_->touchMoved(board_->board->toLocal(touch.at));
        }
    };
    touchListener->ended = [this](const engine::Touch& touch) {
        if (board_ && board_->board) {
            board_->touchEnded(board_->board->toLocal(touch.at));
        }
    };

    backdrop = &add<engine::Sprite>(
        "black_screen.png",
        engine::Place{.at = layout_.centre(), .scale = {layout_.sx, layout_.sy}, .opacity = kBackdropOpacity});
    board_ = boardOf(mode_, *this);
    if (!board_) {
        // A mode without a board would leave the opener's input off for good: hand it back at once.
        engine::log("RingAlertExtra: no board for mode %d", static_cast<int>(mode_));
        // The close is scheduled, not called directly, because the popup has no parent to be
        // removed from while its constructor runs.
        once("no board", engine::Seconds{0}, [this] { closeWith(ring::kClosed); });
        return;
    }
    // The order matters: build() sets the board sprite, and addMenuItem() may add buttons to it,
    // as ExitConfirmation does.
    board_->build();
    board_->addMenuItem();
}

RingAlertExtra::~RingAlertExtra() = default;

// A board that grows open passes a scale of 0 and runs its own scaling action afterwards.
engine::Sprite& RingAlertExtra::addBoard(const std::string& picture, float scale) {
    return add<engine::Sprite>(picture, engine::Place{.at = layout_.centre(), .scale = scale});
}

// Goes to the board as well, since a board may have controls that don't take their touches from
// this listener.
void RingAlertExtra::TouchStatus(bool on) {
    touchListener->setEnabled(on);
    if (board_) {
        board_->switchControls(on);
    }
}

void RingAlertExtra::touchBegan(const engine::Touch& touch) {
    if (board_ && board_->board) {
        board_->touchBegan(board_->board->toLocal(touch.at));
    }
}

// Acts at once despite its name: the boards put any delay into the action sequence that ends in
// this call. The link exits leave the popup open, so its touches must be on again by then.
void RingAlertExtra::closeRingAlertDelay(PopupExit exit) {
    switch (exit) {
    case PopupExit::SocialLinksClosed:
        closeWith(ring::kClosed);
        break;
    case PopupExit::LevelMap:
        ScreenManager::onLevelSelect();
        break;
    case PopupExit::SwitchBoardClosed:
    case PopupExit::TilesClosed:
    case PopupExit::SideBarClosed:
    case PopupExit::WiresClosed:
        // The result is asked for at the moment of closing, so it reflects what the child has
        // finished by then.
        closeWith(board_ ? board_->result() : ring::kClosed);
        break;
    case PopupExit::Replay:
        if (!ScreenManager::onLevel(loadingScreenTag)) {
            engine::log("RingAlertExtra: no level %d to replay", loadingScreenTag);
        }
        break;
    case PopupExit::Facebook:
        openLink(config::kFacebookPage, "Facebook page");
        break;
    case PopupExit::Twitter:
        openLink(config::kTwitterPage, "Twitter page");
        break;
    case PopupExit::Youtube:
        openLink(config::kYoutubePage, "YouTube channel");
        break;
    case PopupExit::PrivacyPolicy:
        openLink(config::kPrivacyPage, "privacy policy");
        break;
    }
}

// The first close wins: once the popup is removed, a later call returns before it can overwrite
// RingIndex. The index is written before the removal, so it is in place by the time the popup has
// left its opener.
void RingAlertExtra::closeWith(int ringIndex) {
    if (removed()) {
        return;
    }
    RingIndex = ringIndex;
    removeFromParent();
}

// Has no delay of its own; the 0.25 s comes from the timer that ExitConfirmation::stay() sets.
void RingAlertExtra::someDelayToSet() {
    AlertIndexEx = PopupMode::Answered;
    closeWith(ring::kClosed);
}

void RingAlertExtra::ShowChartBoost() { AdmobHelper::loadAdmob(); }

void RingAlertExtra::onFeedBackSound() { playPraiseVoice(); }

}  // namespace airport
