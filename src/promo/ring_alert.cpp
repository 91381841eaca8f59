/*
 * Runs a poster from its creation to its removal. create() fixes the mode and setUp() then either
 * asks the service for a banner or loads the saved picture. For a live poster readBanner() chooses
 * the slot and takes the picture from the web or from the slot's file; all pictures meet in
 * showPoster(). Closing passes through onwebClose(), which saves and advances the turn, to
 * onwebCloseDelay(), while endUnseen() is the short way out. What one poster leaves for the next
 * is in the store: the turn, the last slot closed, and a link and a cache flag for each slot.
 */
#include "promo/ring_alert.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/game.h"
#include "engine/input.h"
#include "engine/log.h"
#include "shell/admob_helper.h"
#include "shell/state.h"

namespace airport {

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr const char* kPress = "button_press.mp3";
constexpr int kDimmerZOrder = -1;
constexpr std::uint8_t kDimmed = 145;
// The poster's start and the end of its slide-out, below the screen; its bounce around its resting place.
constexpr float kOffScreenY = -1500;
constexpr float kBounce = 30;

struct Orientation {
    const char* placeholder;
    // The button is a child of the poster sprite, so this point moves and scales with the picture.
    Point closeAt;  // in the poster's own pixels
};
constexpr Orientation kLandscape{"web_poster1.png", {885, 655}};
constexpr Orientation kPortrait{"web_posterPortrait.png", {655, 885}};

constexpr int kFirstSlot = 1;
// The members of a banner record, in the order in which they are read.
enum Member : std::size_t { kLandscapePicture, kPortraitPicture, kLink };
bool isSlot(int slot) { return slot >= kFirstSlot && slot <= RingAlert::kSlots; }

}  // namespace

std::unique_ptr<Node> RingAlert::create() {
    // The mode is a copy: later changes to AlertIndex do not alter how this poster behaves, though
    // they do close the client's gate, which reads AlertIndex afresh.
    auto poster = std::make_unique<RingAlert>(AlertIndex);
    if (!poster->setUp()) {
        return nullptr;
    }
    return poster;
}

// `s` is the smaller of the two factors, so the picture keeps its proportions and is not
// stretched: 1136 by 640 gives sx 1.11, sy 0.83 and s 0.83. It is computed from sx and sy, which
// must stay declared before it. The orientation is read once, so that the layout and the choice of
// picture agree.
RingAlert::RingAlert(int shownAs)
    : mode(shownAs),
      sx(visibleSize().width / 1024),
      sy(visibleSize().height / 768),
      s(std::min(sx, sy)),
      landscape(deviceOrientation == orientation::kLandscape) {}

RingAlert::~RingAlert() = default;

std::string RingAlert::posterFile(int slot) { return "webPoster" + std::to_string(slot) + ".png"; }

Point RingAlert::restingPlace() const {
    const Size visible = visibleSize();
    return {visible.width / 2, visible.height / 2};
}

// --- Setting up ---

bool RingAlert::setUp() {
    textures().purge();
    if (mode == poster::kLive) {
        if (!AdmobHelper::isInternetConnected()) {
            // Offline the layer stays empty: the sprite, button, listener and client pointers
            // remain null.
            return true;
        }
        // The hidden sprite has to exist before the request goes out, as showPoster() works on it
        // once an answer comes.
        buildPoster();
        client = std::make_unique<PromoClient>(
            kBannerService, *this,
            PromoHandlers{
                .gate = [] { return AlertIndex == poster::kLive; },
                .afterPlay =
                    [] {
                        AlertIndex = poster::kNone;
                        RingIndex = ring::kClosed;
                    },
                .failed = [this] { endUnseen(); },
                .empty = [this] { endUnseen(); },
                .read = [this](const rapidjson::Document& reply) { return readBanner(reply); },
                .picture = [this](std::shared_ptr<Texture> picture) { onPosterImageDownloaded(std::move(picture)); },
                .pictureFailed = [this] { endUnseen(); },
            });
        // Sent after `client` is assigned, because readBanner() goes through that pointer to ask
        // for the picture.
        client->send();
        return true;
    }
    if (mode == poster::kReopened) {
        const int last = store().getInt(keys::kLastPoster);
        if (!isSlot(last) || !store().getBool(keys::posterInCache(last))) {
            // No node will be left to report the end, so the shared state is written here, before
            // create() returns nothing.
            RingIndex = ring::kClosed;
            AlertIndex = poster::kNone;
            return false;
        }
        slot = last;
        buildPoster();
        Graphics* graphics = textures().graphics();
        showPoster(graphics ? graphics->loadTexture(writablePath(posterFile(slot))) : nullptr, false);
        return true;
    }
    log("a poster was asked for in mode %d, which there is not", mode);
    return false;
}

void RingAlert::buildPoster() {
    const Orientation& layout = landscape ? kLandscape : kPortrait;
    posterSprite = &add<Sprite>(layout.placeholder,
                                Place{.at = {restingPlace().x, kOffScreenY * sy}, .scale = s, .hidden = true});
    closeButton = &posterSprite->add<Button>("web_close.png", Place{.at = layout.closeAt});
    closeButton->setPressZoom(0.01f);
    closeButton->onTap([this] { onwebClose(); });
    touchListener = &listen(std::make_unique<TouchListener>());
    touchListener->began = [this](const Touch& touch) { touchBegan(touch); };
    touchListener->moved = [this](const Touch& touch) { touchMoved(touch); };
}

// --- The web ---

bool RingAlert::readBanner(const rapidjson::Document& reply) {
    // A turn outside the slots (a settings file edited or damaged) starts the round again at the first, so that the
    // poster is never asked for a slot that no reply has.
    const int kept = store().getInt(keys::kPosterTurn);
    const int turn = isSlot(kept) ? kept : kFirstSlot;
    // The records stand under the member name with the turn added, `banner3` for turn 3. The order
    // of the fields must match the Member enumeration, whose values index each record.
    const auto records = readRecords(reply, std::string(kBannerService.member) + std::to_string(turn),
                                     {"bannerlandscape", "bannerportrait", "ituneslink"});
    if (!records) {
        return false;
    }
    // Set only once the reply is accepted, so a refused reply leaves the poster without a slot and
    // the stored turn unchanged.
    slot = turn;
    for (const PromoRecord& record : *records) {
        // With several records the last one wins.
        webPosterURL = landscape ? record[kLandscapePicture] : record[kPortraitPicture];
        webPosterGameLink = record[kLink];
    }
    // The old link has to be read before it is overwritten, or the comparison below would find no
    // change.
    const std::string stored = store().getString(keys::posterGameLink(slot));
    store().setString(keys::posterGameLink(slot), webPosterGameLink);
    if (stored != webPosterGameLink) {
        // The slot's saved picture shows the game of the old link: it is not shown again with the new one.
        store().setBool(keys::posterInCache(slot), false);
        // The flag is already cleared here. Should this download fail, the next reply with the
        // same link finds no cached picture and takes the last branch, which downloads again.
        client->getProfilePictureFromServer(webPosterURL);
    } else if (store().getBool(keys::posterInCache(slot))) {
        isWebPosterLoaded = webPoster::kShowing;
        Graphics* graphics = textures().graphics();
        showPoster(graphics ? graphics->loadTexture(writablePath(posterFile(slot))) : nullptr, false);
    } else {
        client->getProfilePictureFromServer(webPosterURL);
    }
    return true;
}

void RingAlert::onPosterImageDownloaded(std::shared_ptr<Texture> picture) {
    if (!picture) {
        // Reached when bytes came but gave no texture; a failed request ends the same way through
        // `pictureFailed`.
        endUnseen();
        return;
    }
    isWebPosterLoaded = webPoster::kShowing;
    showPoster(std::move(picture), true);
}

void RingAlert::endUnseen() {
    // Shared state first, removal last, since the poster may not exist any longer after it.
    AlertIndex = poster::kNone;
    RingIndex = ring::kClosed;
    removeFromParent();
}

// --- On screen ---

void RingAlert::showPoster(std::shared_ptr<Texture> picture, bool fromTheWeb) {
    // Evaluated before the pointer is moved away. Without a picture, as when a saved file does not
    // load, the placeholder is shown and nothing is saved.
    downloaded = fromTheWeb && picture;
    if (picture) {
        shownPicture = picture;
        posterSprite->setTexture(std::move(picture));
    }
    posterSprite->show();

    Sprite& dimmer = add<Sprite>("black_screen.png",
                                 Place{.at = restingPlace(), .scale = {sx, sy}, .z = kDimmerZOrder, .opacity = 0});
    dimmer.run(fadeTo(1s, kDimmed));

    const Point rest = restingPlace();
    posterSprite->setPosition({rest.x, kOffScreenY * sy});
    // On a screen 768 high, sy is 1 and the rest is at 384: the poster rises from -1500 to 414,
    // falls to 354 and settles at 384, in 0.8 seconds.
    std::vector<Action> slide{moveTo(0.4s, {rest.x, rest.y + kBounce * sy}),
                              moveTo(0.2s, {rest.x, rest.y - kBounce * sy}), moveTo(0.2s, rest)};
    if (downloaded) {
        // Saving is the last step of the slide, so that its work does not interrupt the movement.
        slide.emplace_back([this] { generatePosterImage(); });
    }
    posterSprite->run(sequence(std::move(slide)));
}

// The picture is kept at one pixel per pixel, as it came, so that shown again in the placeholder's place at `s` it
// looks as it did live, on a screen of any size.
void RingAlert::generatePosterImage() {
    if (saved || !downloaded || slot <= 0) {
        return;
    }
    // Set before the attempt, so the slide's end and the close button together save at most once,
    // and a failed attempt is not repeated.
    saved = true;
    Graphics* graphics = textures().graphics();
    if (!graphics || !shownPicture) {
        return;
    }
    const Size size = shownPicture->size();
    // A separate sprite with its corner at the origin is drawn, not the poster on screen, whose
    // position and scale would otherwise enter the file.
    Sprite copy(shownPicture, Place{.at = {0, 0}, .anchor = Point{0, 0}});
    DrawList list;
    copy.visit(list, Transform{}, std::nullopt, 0);
    const Size whole{std::floor(size.width), std::floor(size.height)};
    std::optional<Image> image = graphics->renderImage(list, whole);
    const std::string path = writablePath(posterFile(slot));
    if (!image || !graphics->saveImage(*image, path, ImageFormat::Png)) {
        log("the poster could not be saved to %s", path.c_str());
    }
}

void RingAlert::touchBegan(const Touch& touch) {
    if (mode != poster::kLive) {
        return;
    }
    // Any touch counts as an answer, wherever it lands and even while the picture is still
    // awaited; the store page needs a visible poster under the finger.
    AlertIndexEx = PopupMode::Answered;
    if (posterSprite && posterSprite->shown() && posterSprite->worldBox().contains(touch.at)) {
        openStorePage();
    }
}

void RingAlert::touchMoved(const Touch& touch) {
    logTouch("Move: X= %f  and  Y=%f", static_cast<double>(touch.at.x), static_cast<double>(touch.at.y));
}

void RingAlert::openStorePage() {
    audio().playEffect(kPress);
    // Read back by slot, because the global holds the link of whichever banner reply came last.
    webPosterGameLink = store().getString(keys::posterGameLink(slot));
    AdmobHelper::showMoreApps(webPosterGameLink);
    log("Request to: %s", webPosterGameLink.c_str());
}

void RingAlert::onwebClose() {
    // The reopened poster's button stays enabled while it shrinks, so this flag is what stops a
    // second tap there.
    if (closing) {
        return;
    }
    closing = true;
    audio().playEffect(kPress);
    // From here on a touch on the departing picture no longer opens the store page.
    TouchStatus(false);
    // A reopened poster leaves the turn, the last slot and the cache flags as they are.
    if (mode == poster::kReopened) {
        posterSprite->run(sequence(scaleTo(0.3s, s), scaleTo(0.3s, 0), [this] { onwebCloseDelay(); }));
        return;
    }
    // A poster closed while it still slides in is saved now, under its own slot, before the slot is marked.
    posterSprite->stopActions();
    generatePosterImage();
    store().setBool(keys::posterInCache(slot), true);
    closeButton->setEnabled(false);
    store().setInt(keys::kLastPoster, slot);
    // The turn moves on only at a closing: slot 2 leads to 3, and slot 5 gives 6, which is past
    // kSlots, and so returns to 1.
    store().setInt(keys::kPosterTurn, slot + 1 > kSlots ? kFirstSlot : slot + 1);
    const Point rest = restingPlace();
    posterSprite->run(sequence(moveTo(0.3s, {rest.x, rest.y + kBounce * sy}),
                               moveTo(0.3s, {rest.x, rest.y - kBounce * sy}), moveTo(0.4s, {rest.x, kOffScreenY * sy}),
                               [this] { onwebCloseDelay(); }));
}

void RingAlert::onwebCloseDelay() {
    RingIndex = ring::kClosed;
    // isWebPosterLoaded belongs to the live poster, so a reopened one leaves it alone.
    if (mode != poster::kReopened) {
        isWebPosterLoaded = webPoster::kClosed;
    }
    AlertIndex = poster::kNone;
    removeFromParent();
}

void RingAlert::TouchStatus(bool on) {
    if (touchListener) {
        touchListener->setEnabled(on);
    }
}

}  // namespace airport
