/*
 * Gives a level scene its menu bar, sound switch, popups, hint hands, effects and ending. Input
 * passes through TouchStatus, which switches the scene's listener and the menu together: opening a
 * popup turns both off, and checkSchedule, run each frame after scheduleChecks, turns them on
 * again once RingIndex reports the closing. popup_ tells whether a popup is open, so openPopup
 * refuses a second one and endLevel waits for the first. addMenuItem must run before the button
 * handlers and SoundChecking, which use the button pointers it sets.
 */
#include "frame/scene_frame.h"

#include <array>
#include <utility>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widgets/menu.h"
#include "popup/praise.h"
#include "shell/admob_helper.h"
#include "shell/banner/my_ads.h"
#include "shell/config.h"
#include "shell/screen_manager.h"

namespace airport {

using namespace engine;

namespace {

constexpr int kMenuZOrder = 10;
constexpr int kFireworkCount = 5;
constexpr int kWrongItemSounds = 3;
constexpr std::string_view kPress = "button_press.mp3";
constexpr std::string_view kMusic = "default_bg.mp3";

struct Firework {
    const char* file;
    Point at;
};

// The points are in the space of the node given to launchFireworks, which passes them on without
// at().
constexpr std::array kFireworks = {
    Firework{"fW_1.plist", {256, 576}},
    Firework{"fW_2.plist", {768, 576}},
    Firework{"fW_3.plist", {256, 192}},
    Firework{"fW_4.plist", {768, 192}},
};

// One maker shared by all scenes, in a function-local static so that it exists from its first use.
// It may be empty, and calling an empty std::function throws, so callers test it first.
std::function<std::unique_ptr<Node>()>& moreGamesList() {
    static std::function<std::unique_ptr<Node>()> make;
    return make;
}

void press() { audio().playEffect(std::string(kPress)); }

}  // namespace

SceneFrame::SceneFrame(std::vector<LevelSound> levelSounds)
    : SceneFrame(Layout::of(visibleSize()), std::move(levelSounds)) {}

SceneFrame::SceneFrame(const Layout& layout, std::vector<LevelSound> levelSounds)
    : sx(layout.sx), sy(layout.sy), s(layout.s), levelSounds_(std::move(levelSounds)) {
    // The node takes ownership of the listener; touchListener is a plain pointer kept so that
    // TouchStatus can switch it.
    touchListener = &listen(std::make_unique<TouchListener>());
    touchListener->began = [this](const Touch& touch) { touchBegan(touch); };
    touchListener->moved = [this](const Touch& touch) { touchMoved(touch); };
    touchListener->ended = [this](const Touch& touch) { touchEnded(touch); };
}

SceneFrame::~SceneFrame() = default;

void SceneFrame::setMoreGamesList(std::function<std::unique_ptr<Node>()> make) { moreGamesList() = std::move(make); }

std::unique_ptr<Node> SceneFrame::makeMoreGamesList() { return moreGamesList() ? moreGamesList()() : nullptr; }

// Only switching on is refused under an open popup; switching off always goes through. The menu is
// tested because touches may be switched before addMenuItem has made it.
void SceneFrame::TouchStatus(bool on) {
    // A step of the level that ends under an open popup leaves the input to the popup's closing (checkSchedule).
    if (on && popupOpen()) {
        return;
    }
    touchListener->setEnabled(on);
    if (menu) {
        menu->setEnabled(on);
    }
}

// --- Building ---

Sprite& SceneFrame::addBackdrop(const std::string& picture, int z) {
    return add<Sprite>(picture, Place{.at = at(512, 384), .scale = {sx, sy}, .z = z});
}

void SceneFrame::addBanner(bool adsAllowed) {
    if (adsAllowed) {
        AdmobHelper::showAd();
    } else {
        AdmobHelper::hideAd();
    }
    // AdManage holds the opposite of adsAllowed. The MyAds node is added in both cases.
    AdManage = !adsAllowed;
    add<MyAds>(Place{.z = MyAds::kZOrder, .tag = MyAds::kTag});
}

void SceneFrame::addHands(const HintHands& wanted) {
    for (int i = 0; i < wanted.count; ++i) {
        // With count 3, small 1 and smallShare 0.8, the first hand gets 0.8 of the scale and the
        // other two the full one. All start hidden until ArrowMove shows them.
        const float share = i < wanted.small ? wanted.smallShare : 1.f;
        const Scale scale = wanted.stretched ? Scale{share * sx, share * sy} : Scale{share * s};
        hands.push_back(&add<Sprite>("Indication_Hand.png", Place{.scale = scale, .z = wanted.z, .hidden = true}));
    }
}

void SceneFrame::addMenuItem(const MenuBar& bar) {
    // Kept because onMenu reads slideY, and onSound reads startMusicBeforeResume, long after this
    // call.
    bar_ = bar;
    const Point rest = at(68, bar.rowY);
    // Items added later draw above: the menu button covers the two that hide under it.
    menu = &add<Menu>(Place{.z = kMenuZOrder});
    soundButton = &addBarButton("BT_Sound.png", rest);
    soundButton->onTap([this] { onSound(); });
    homeButton = &addBarButton("BT_Home.png", rest);
    homeButton->onTap([this] { onHome(); });
    moreButton = &addBarButton("BT_Level_MoreApps.png", at(956, bar.rowY));
    moreButton->onTap([this] { onMoreGame(); });
    if (!bar.nextPicture.empty()) {
        nextButton = &addBarButton(bar.nextPicture, at(bar.nextAt.x, bar.nextAt.y));
        nextButton->onTap([this] { onNextLevel(); });
    }
    menuButton = &addBarButton("BT_Menu.png", rest);
    menuButton->onTap([this] { onMenu(); });
    homeButton->hide();
    soundButton->hide();
}

MenuItem& SceneFrame::addBarButton(const std::string& picture, Point where) {
    return menu->add<MenuItem>(picture, picture, Place{.at = where, .scale = s});
}

void SceneFrame::showSoundPictures(bool on) {
    const std::string picture = on ? "BT_Sound.png" : "BT_Mute.png";
    soundButton->setSelectedPicture(picture);
    soundButton->setNormalPicture(picture);
}

// Brings music, effects and button in line with the stored setting. With sound on and music
// already playing nothing is touched; the button has shown BT_Sound.png since addMenuItem.
void SceneFrame::SoundChecking() {
    if (!store().getBool(keys::kSound)) {
        audio().pauseMusic();
        audio().setEffectsVolume(0);
        showSoundPictures(false);
        return;
    }
    // Music that already plays goes on without a restart.
    if (!audio().musicPlaying()) {
        audio().playMusic(std::string(kMusic), true);
        audio().setEffectsVolume(1);
        showSoundPictures(true);
    }
}

void SceneFrame::scheduleChecks() {
    everyFrame("checkSchedule", [this] { checkSchedule(); });
}

void SceneFrame::listenForBackKey() {
    auto& keys = listen(std::make_unique<KeyListener>());
    keys.released = [this] { onBackKey(); };
}

// --- The menu bar ---

void SceneFrame::pulse(Node& button, float to, Seconds each) {
    // The pulse ends at s, the scale addBarButton gives, so repeated pulses leave the button at
    // its proper size.
    button.run(sequence(scaleTo(each, to * s), scaleTo(each, s)));
}

void SceneFrame::onMenu() {
    press();
    // On the way out the buttons are shown before they move, and on the way in they are hidden
    // after it, so the slide is seen both ways.
    if (!menuOpen) {
        homeButton->run(sequence(engine::show(), moveTo(0.2s, at(168, bar_.slideY))));
        soundButton->run(sequence(engine::show(), moveTo(0.2s, at(268, bar_.slideY))));
    } else {
        homeButton->run(sequence(moveTo(0.2s, at(68, bar_.slideY)), engine::hide()));
        soundButton->run(sequence(moveTo(0.2s, at(68, bar_.slideY)), engine::hide()));
    }
    // The three stay off for the button's pulse, so a second tap within it finds them off.
    homeButton->setEnabled(false);
    soundButton->setEnabled(false);
    menuButton->setEnabled(false);
    // Two steps of 0.1 s last as long as the 0.2 s slide, so the buttons come on again about when
    // the two have arrived.
    menuButton->run(sequence(scaleTo(0.1s, 1.05f * s), scaleTo(0.1s, s), [this] { enableMenu(); }));
    menuOpen = !menuOpen;
}

// Works on the items' own flags, which are separate from the menu's flag. If a popup opens during
// the pulse, the menu stays off and no item takes a tap, whatever is set here.
void SceneFrame::enableMenu() {
    if (!soundButton->enabled()) {
        homeButton->setEnabled(true);
        soundButton->setEnabled(true);
    }
    menuButton->setEnabled(true);
}

void SceneFrame::onSound() {
    pulse(*soundButton, 0.9f, 0.2s);
    press();
    // The stored flag still tells the state before this tap: true means that the tap mutes.
    if (store().getBool(keys::kSound)) {
        audio().pauseMusic();
        audio().setEffectsVolume(0);
        showSoundPictures(false);
        store().setBool(keys::kSound, false);
        return;
    }
    if (bar_.startMusicBeforeResume && !audio().musicPlaying()) {
        audio().playMusic(std::string(kMusic), true);
    }
    audio().resumeMusic();
    audio().setEffectsVolume(1);
    // There may be nothing to resume, as after a start with sound off, where SoundChecking plays
    // no music. Then the track is started here.
    if (!audio().musicPlaying()) {
        audio().playMusic(std::string(kMusic), true);
    }
    showSoundPictures(true);
    store().setBool(keys::kSound, true);
}

void SceneFrame::onHome() {
    // Effects stop before the press sound, which would otherwise be cut off with them.
    audio().stopEffects();
    press();
    // Menu::ended has already let go of this button when it calls here. Switching off also drops
    // other held buttons, so no second tap follows while the screen changes.
    menu->setEnabled(false);
    ScreenManager::onLevelSelect();
}

void SceneFrame::onMoreGame() {
    pulse(*moreButton, 0.9f, 0.2s);
    press();
    const std::string developerPage(config::kStoreDeveloperPage);
    // Only the in-game list is checked for a connection here; offline, that tap ends with the
    // pulse and the press sound.
    if (isPlayGoogleAccountIndex != moreGames::kInGameList) {
        AdmobHelper::showMoreApps(developerPage);
        return;
    }
    if (!AdmobHelper::isInternetConnected()) {
        return;
    }
    if (!isLoadMoreGames || !moreGamesList()) {
        AdmobHelper::showMoreApps(developerPage);
        return;
    }
    auto made = moreGamesList()();
    if (!made) {  // a list that cannot be built leaves the scene as it was
        return;
    }
    // Kept in popup_, the list counts as an open popup: it holds back the back key,
    // TouchStatus(true) and openPopup until it is removed.
    popup_ = showMoreGamesList(std::move(made)).handle<Node>();
}

Node& SceneFrame::showMoreGamesList(std::unique_ptr<Node> list) {
    TouchStatus(false);
    AlertIndex_MoreGame = moreGames::kOpen;
    Node& shown = add(std::move(list));
    shown.setZOrder(moreGames::kZOrder);
    shown.setTag(moreGames::kTag);
    return shown;
}

void SceneFrame::onBackKey() {
    // The menu's flag gates this key too, so whatever switches the menu off with TouchStatus
    // silences the back key as well.
    if (!menu || !menu->enabled() || popupOpen()) {
        return;
    }
    press();
    openPopup(PopupMode::ExitConfirmation);
}

// --- Checks and popups ---

void SceneFrame::checkSchedule() {
    // Going back to kIdle at once makes one closing count once. A waiting level end comes before
    // handing back the input, because it opens a popup of its own.
    if (RingIndex == ring::kClosed) {
        RingIndex = ring::kIdle;
        if (levelCompleteWaiting_) {
            openLevelComplete();
        } else if (!popupOpen()) {
            TouchStatus(true);
        }
    }
    watchVideoUnlocks();
}

bool SceneFrame::openPopup(PopupMode mode) {
    if (popupOpen()) {
        log("SceneFrame: a popup is open already; mode %d is not opened", static_cast<int>(mode));
        return false;
    }
    TouchStatus(false);
    // Set before create, which is given no mode of its own.
    AlertIndexEx = mode;
    const Place place = placeOf(mode);
    RingAlertExtra& popup = add(RingAlertExtra::create());
    popup.setZOrder(place.z);
    popup.setTag(place.tag);
    popup_ = popup.handle<Node>();
    return true;
}

bool SceneFrame::popupOpen() const {
    // A live handle is not enough: a popup already marked as removed may still be reached through
    // it, and counts as closed.
    const Node* popup = popup_.get();
    return popup && !popup->removed();
}

void SceneFrame::offerVideo(int unlockIndex) {
    requestVideoItemIndex = unlockIndex;
    if (!AdmobHelper::isInternetConnected()) {
        host().showMessage("Please check internet connection", "");
        return;
    }
    // Only an offer whose popup did open is remembered for watchVideoUnlocks.
    if (openPopup(PopupMode::VideoOffer)) {
        videoOffers_.insert(unlockIndex);
    }
}

void SceneFrame::watchVideoUnlocks() {
    for (auto offer = videoOffers_.begin(); offer != videoOffers_.end();) {
        if (!store().getBool(keys::videoUnlock(*offer))) {
            ++offer;
            continue;
        }
        // The index is copied out because erase ends the life of the element; erase returns the
        // next offer, so the loop goes on without a step of its own.
        int unlocked = *offer;
        offer = videoOffers_.erase(offer);
        // The popup is removed before TouchStatus(true), which is refused while popup_ is open.
        removeChildWithTag(placeOf(PopupMode::VideoOffer).tag);
        TouchStatus(true);
        onVideoUnlocked(unlocked);
    }
}

// --- Hint hands, praise, level sound ---

void SceneFrame::ArrowMove(Sprite& hand, Point pos, int angle, Bob bob) {
    hand.show();
    // Ends the endless bob of an earlier call, which would keep pulling the hand to its old place.
    // For Still and Swipe handBob returns nothing, and the hand simply stands at pos.
    hand.stopActions();
    hand.setPosition(pos);
    hand.setRotation(static_cast<float>(angle));
    if (std::optional<Action> round = handBob(pos, bob)) {
        hand.run(forever(*round));
    }
}

// The third move goes to one side again: the hand pokes one way and rests there a moment in every cycle.
std::optional<Action> SceneFrame::handBob(Point pos, Bob bob) const {
    const auto [x, y] = pos;
    switch (bob) {
    case Bob::Sideways:
        return sequence(moveTo(0.2s, {x - 10, y}), moveTo(0.2s, {x, y}), moveTo(0.2s, {x - 10, y}));
    case Bob::UpAndDown:
        // This bob swings to both sides. With y = 300 the heights run 290, 300, 310, and the next
        // round goes from 310 straight to 290.
        return sequence(moveTo(0.2s, {x, y - 10}), moveTo(0.2s, {x, y}), moveTo(0.2s, {x, y + 10}));
    case Bob::Still:
    case Bob::Swipe:
        return std::nullopt;
    }
    return std::nullopt;
}

void SceneFrame::onFeedBackSound() { playPraiseVoice(); }

void SceneFrame::playWrongItemSound() {
    audio().playEffect("wrong_item" + std::to_string(engine::random() % kWrongItemSounds) + ".mp3");
}

void SceneFrame::soapSound(int kind) {
    soundBusy = 1;
    // A kind that is not listed plays nothing but still keeps soundBusy set, for the first entry's
    // time or 2 seconds if the list is empty. With 1 s for kind 4 and 3 s for kind 7 after it,
    // kind 7 waits 3 s and kind 9 waits 1 s in silence.
    Seconds rearm = levelSounds_.empty() ? Seconds{2} : levelSounds_.front().rearm;
    for (const LevelSound& sound : levelSounds_) {
        if (sound.kind == kind) {
            audio().playEffect(sound.effect);
            rearm = sound.rearm;
            break;
        }
    }
    once("changeSoundVarValue", rearm, [this] { changeSoundVarValue(); });
}

void SceneFrame::changeSoundVarValue() { soundBusy = 0; }

// --- The level's end ---

ParticleSystem& SceneFrame::addParticles(Node& parent, const std::string& file, Point pos) {
    return parent.add<ParticleSystem>(file, Place{.at = pos});
}

ParticleSystem& SceneFrame::addBurst(Node& parent, const std::string& file, Point pos) {
    audio().playEffect("particle.mp3");
    ParticleSystem& particles = addParticles(parent, file, pos);
    // The burst leaves its parent when it has finished, so callers must not keep the returned
    // reference beyond that.
    particles.setRemoveWhenDone(true);
    return particles;
}

void SceneFrame::launchFireworks(Node& over, bool withSound) {
    if (withSound) {
        audio().playEffect("particle.mp3");
    }
    for (const Firework& firework : kFireworks) {
        addParticles(over, firework.file, firework.at).setGlobalZ(1);
    }
}

std::string SceneFrame::randomFirework() {
    return "fW_" + std::to_string(engine::random() % kFireworkCount) + ".plist";
}

void SceneFrame::Next_Wait(int step) {
    if (step == static_cast<int>(LevelEnd::LevelComplete)) {
        endLevel();
    }
}

void SceneFrame::endLevel() {
    // Only the first call gets through, so a level that reports its end twice opens one popup. If
    // another popup is open, checkSchedule opens the level's end after that one closes.
    if (levelEnded_) {
        return;
    }
    levelEnded_ = true;
    if (popupOpen()) {
        // The back key's popup is open: the level's end waits until the child has answered it.
        levelCompleteWaiting_ = true;
        return;
    }
    openLevelComplete();
}

void SceneFrame::openLevelComplete() {
    levelCompleteWaiting_ = false;
    openPopup(PopupMode::LevelComplete);
}

// --- Passengers ---

Skeleton& SceneFrame::addPassenger(std::string_view character, Posture posture, const Place& place) {
    // The skeleton and its atlas share one stem: "girl" standing gives
    // girl_Standing_Animation.json and girl_Standing_Animation.atlas. A posture other than
    // Standing takes the sitting files.
    const std::string files = std::string(character) +
                              (posture == Posture::Standing ? "_Standing_Animation" : "_Sitting_Animation");
    return add<Skeleton>(files + ".json", files + ".atlas", 1.f, place);
}

void SceneFrame::cheer(Skeleton& passenger) {
    audio().playEffect("cheer.mp3");
    // The pose is reset first, so that General does not start from whatever the last animation
    // left.
    passenger.resetPose();
    passenger.setAnimation("General", false);
}

}  // namespace airport
