#include "levels/catering/pasta.h"

#include <string>

#include "engine/action.h"
#include "engine/game.h"
#include "engine/widgets/button.h"
#include "engine/widgets/menu.h"
#include "engine/widgets/scroll_view.h"
#include "popup/ring_alert_extra.h"
#include "shell/admob_helper.h"
#include "shell/state.h"

namespace airport {

using namespace engine;
using namespace std::chrono_literals;
using catering::Recipe;

namespace {

constexpr int kFree = 0;

struct Pasta {
    Point inBowl;        // where its picture lies in the bowl
    int unlock = kFree;  // the video unlock that opens it
};

// Pasta k of the list is row k - 1. Each has its own place in the bowl, so that all of them show at once.
constexpr std::array<Pasta, PastaRecipe::kTypes> kPastas = {{
    {{521, 252}},
    {{486, 256}},
    {{554, 247}},
    {{543, 241}},
    {{548, 250}, unlock::kFirstPastaType},
    {{537, 265}},
    {{577, 261}, unlock::kFirstPastaType + 1},
    {{566, 255}},
    {{567, 260}, unlock::kFirstPastaType + 2},
    {{587, 262}, unlock::kFirstPastaType + 3},
}};

constexpr Point kMatAt{531, 111};
constexpr Point kBowlAt{543, 189};

// The list: a window 110 by 500 onto a column of thumbnails, the first one at the top, 130 apart.
constexpr Point kListAt{15, 30};
constexpr Size kListView{110, 500};
constexpr Size kListContent{110, 1350};
constexpr float kThumbnailX = 70;
constexpr float kFirstThumbnailY = 1250;
constexpr float kThumbnailPitch = 130;
constexpr float kThumbnailScale = 0.8f;
constexpr Point kBadgeOnThumbnail{47.5f, 30};

constexpr int kListZOrder = 10;
constexpr int kThumbnailZOrder = 10;
constexpr int kPortionPictureZOrder = 10;
constexpr int kPortionZOrder = 15;
constexpr Point kSparkleAt{455.5f, 302};
constexpr float kSparkleScale = 1.5f;

// After a drop the popup's touches rest a moment; the sparkle follows the fourth portion a little later.
constexpr Seconds kSettle = 0.5s;
constexpr Seconds kSparkleDelay = 0.2s;

// The hint: from the portion to the bowl, then at once back at the portion.
constexpr Seconds kHintTrip = 1.5s;
constexpr Seconds kHintBlink = 0.01s;
constexpr Seconds kHintReturn = 0.1s;

std::string picture(const char* stem, int type) { return stem + std::to_string(type + 1) + ".png"; }

}  // namespace

// --- Building ---

void PastaRecipe::build(Sprite& board) {
    pastaDrops = 0;
    board.add<Sprite>("base.png", Place{.at = kMatAt});
    bowl = &board.add<Sprite>("pasta_bowl.png", Place{.at = kBowlAt});
    for (int type = 0; type < kTypes; ++type) {
        bowlPictures.at(static_cast<std::size_t>(type)) = &board.add<Sprite>(
            picture("pasta_object", type),
            Place{.at = kPastas.at(static_cast<std::size_t>(type)).inBowl, .hidden = true});
    }

    list = &board.add<ScrollView>(ScrollDirection::Vertical, kListView, kListContent,
                                  Place{.at = kListAt, .z = kListZOrder});
    list->setTouchEnabled(true);
    list->setBounce(true);
    for (int type = 0; type < kTypes; ++type) {
        const Point at{kThumbnailX, kFirstThumbnailY - kThumbnailPitch * static_cast<float>(type)};
        Button& thumb = list->content().add<Button>(
            picture("pasta_thumb", type),
            Place{.at = at, .scale = kThumbnailScale, .z = kThumbnailZOrder, .tag = type});
        thumb.onTap([this](Button& tapped) { PastaChange(tapped); });
        thumbnails.at(static_cast<std::size_t>(type)) = &thumb;
    }
    // The badges hang on their thumbnails; a badge lets the tap through to the thumbnail under it.
    for (int type = 0; type < kTypes; ++type) {
        const int unlockIndex = kPastas.at(static_cast<std::size_t>(type)).unlock;
        if (unlockIndex == kFree) {
            continue;
        }
        Button& badge = thumbnail(type).add<Button>("BT_Get_Free_Small.png", Place{.at = kBadgeOnThumbnail});
        badge.setTouchEnabled(false);
        badge.setVisible(locked(type));
        lockBadges.at(static_cast<std::size_t>(unlockIndex - unlock::kFirstPastaType)) = &badge;
    }

    // The portion takes its pictures from these, so that each is at hand the moment its pasta is picked.
    for (int type = 0; type < kTypes; ++type) {
        portionPictures.at(static_cast<std::size_t>(type)) = &board.add<Sprite>(
            picture("pasta_item", type), Place{.z = kPortionPictureZOrder, .hidden = true});
    }
    portion = &board.add<Sprite>("pasta_item1.png", Place{.at = kPortionHome, .z = kPortionZOrder, .hidden = true});
}

void PastaRecipe::opened() {
    popup.everyFrame("checkSchedule", [this] { checkSchedule(); });
}

// --- The child's finger ---

void PastaRecipe::touchBegan(Point inBoard) { pickUpPortion(inBoard); }

void PastaRecipe::touchMoved(Point inBoard) {
    if (popup.dragging == kHoldingPortion) {
        carryPortion(inBoard);
    }
}

void PastaRecipe::touchEnded() {
    if (popup.dragging == kHoldingPortion) {
        losePortion();
    }
}

void PastaRecipe::PastaChange(Button& sender) {
    const int type = sender.tag();
    if (type < 0 || type >= kTypes) {
        return;
    }
    if (locked(type)) {
        askForVideo(kPastas.at(static_cast<std::size_t>(type)).unlock);
        return;
    }
    takePasta(type);
}

// --- What the child does ---

// Only a portion that shows can be picked up: before the first pasta is chosen, and after every drop, there is none.
void PastaRecipe::pickUpPortion(Point at) {
    if (!portion->visible() || !portion->box().contains(at)) {
        return;
    }
    popup.dragging = kHoldingPortion;
    popup.hand->stopActions();
    popup.hand->setOpacity(0);
}

// The portion drops in as soon as it touches the bowl, while the finger is still down.
void PastaRecipe::carryPortion(Point to) {
    portion->setPosition(to);
    if (portion->box().intersects(bowl->box())) {
        dropIntoBowl();
    }
}

void PastaRecipe::dropIntoBowl() {
    ++pastaDrops;
    popup.onFeedBackSound();
    popup.TouchStatus(false);
    popup.dragging = kDropped;
    portion->hide();
    portion->setPosition(kPortionHome);
    // A pasta that is in the bowl already shows the same picture again, and still counts.
    Sprite& lying = inBowl(pastaType);
    lying.show();
    lying.run(sequence(wait(kSettle), [this] { settleAfterDrop(); }));
    if (pastaDrops == kPortionsForDish) {
        // The dish counts the moment its done button shows, so that even the quickest tap on it takes the pasta
        // along; the sparkle follows on its own.
        catering::finishDish(Recipe::Pasta);
        popup.once("pastaEnd", kSparkleDelay, [this] { pastaEnd(); });
        popup.closeMenu->setEnabled(true);
        popup.closeMenu->show();
    }
}

// Let go beside the bowl, the portion is gone: the child picks a pasta again for a new one.
void PastaRecipe::losePortion() {
    portion->hide();
    portion->setPosition(kPortionHome);
}

void PastaRecipe::takePasta(int type) {
    pastaType = type;
    portion->setPicture(picture("pasta_item", type));
    portion->setPosition(kPortionHome);
    portion->show();
    showWayToBowl();
}

// The list answers taps while the offer is up: a second locked pasta opens no second offer, and the video asked
// for stays the one for the pasta that opened it.
void PastaRecipe::askForVideo(int unlockIndex) {
    if (offerOpen()) {
        return;
    }
    requestVideoItemIndex = unlockIndex;
    if (!AdmobHelper::isInternetConnected()) {
        host().showMessage("Please check internet connection", "");
        return;
    }
    popup.TouchStatus(false);
    AlertIndexEx = PopupMode::VideoOffer;
    const Place place = placeOf(PopupMode::VideoOffer);
    Node& offer = popup.add(RingAlertExtra::create());
    offer.setZOrder(place.z);
    offer.setTag(place.tag);
}

// --- The storyboard ---

// The touches come back after a drop, unless a video offer opened meanwhile: that one gives them back as it goes.
void PastaRecipe::settleAfterDrop() {
    if (!offerOpen()) {
        popup.TouchStatus(true);
    }
}

void PastaRecipe::showWayToBowl() {
    Sprite& hand = *popup.hand;
    hand.stopActions();
    hand.setOpacity(255);
    hand.setPosition(kPortionHome);
    hand.run(forever(sequence(moveTo(kHintTrip, kHintInBowl), fadeTo(kHintBlink, 0), moveTo(kHintReturn, kPortionHome),
                              fadeTo(kHintBlink, 255))));
}

void PastaRecipe::pastaEnd() { popup.sparkle(kSparkleAt, kSparkleScale); }

void PastaRecipe::checkSchedule() {
    // While the food popup is open, a closed popup's signal is the video offer's, and so this popup's.
    if (RingIndex == ring::kClosed) {
        RingIndex = ring::kIdle;
        popup.TouchStatus(true);
    }
    for (int k = 0; k < kLockedTypes; ++k) {
        Button& badge = *lockBadges.at(static_cast<std::size_t>(k));
        if (!badge.visible() || !store().getBool(keys::videoUnlock(unlock::kFirstPastaType + k))) {
            continue;
        }
        // Unlocked, the pasta does not become the current one: the child taps it for its portion.
        badge.hide();
        popup.removeChildWithTag(placeOf(PopupMode::VideoOffer).tag);
        popup.TouchStatus(true);
    }
}

// --- Reading the state ---

bool PastaRecipe::locked(int type) const {
    const int unlockIndex = kPastas.at(static_cast<std::size_t>(type)).unlock;
    return unlockIndex != kFree && !store().getBool(keys::videoUnlock(unlockIndex));
}

Button* PastaRecipe::badgeOf(int type) const {
    const int unlockIndex = kPastas.at(static_cast<std::size_t>(type)).unlock;
    if (unlockIndex == kFree) {
        return nullptr;
    }
    return lockBadges.at(static_cast<std::size_t>(unlockIndex - unlock::kFirstPastaType));
}

bool PastaRecipe::offerOpen() const { return popup.childWithTag(placeOf(PopupMode::VideoOffer).tag) != nullptr; }

}  // namespace airport
