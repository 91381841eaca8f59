/*
 * The main menu is built in full under a loading overlay, and timed actions then uncover it, walk
 * the passengers in, pop up the titles and bring the buttons to life. Posters, the more-games list
 * and the new-game icon report through shared state variables, which checkSchedule reads each
 * frame to give the input back or take it away. Input returns through inputBackOn, which refuses
 * once the child has pressed play or while a popup is open. Play locks the input, waits for its
 * sparkle and then changes to the level map.
 */
#include "shell/menus/splash.h"

#include <fstream>
#include <iterator>
#include <string>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widgets/menu.h"
#include "shell/admob_helper.h"
#include "shell/config.h"
#include "shell/screen_manager.h"

namespace airport {

using namespace engine;

namespace {

// The loading overlay stands above both the menu and the new-game icon, so neither shows through
// it.
constexpr int kMenuZOrder = 5;
constexpr int kNewGameIconZOrder = 14;
constexpr int kLoadingZOrder = 15;
constexpr float kMusicVolume = 0.4f;
// A saved more-games reply this short holds no games: the store page opens instead.
constexpr std::size_t kEmptyMoreGamesReply = 15;

constexpr const char* kMusic = "default_bg.mp3";
constexpr const char* kPress = "button_press.mp3";
constexpr const char* kTitlePop = "popup_story_open.mp3";

enum class IntroStep { Start = 1 };
enum class IntroSound { TitlePop = 1, IntroDone = 2 };

// The loading overlay's sound cues, in seconds from the menu's start.
struct SoundCue {
    float at;
    const char* effect;
};

// Keep the times in ascending order: Generatebird turns them into waits between neighbours, and a
// cue out of order would delay all that follow it.
constexpr std::array kLoadingCues = {
    SoundCue{0.00f, "Char_jump.mp3"},      SoundCue{1.50f, "main panel tap.mp3"}, SoundCue{1.91f, "main panel tap.mp3"},
    SoundCue{2.32f, "main panel tap.mp3"}, SoundCue{2.73f, "main panel tap.mp3"}, SoundCue{3.14f, "main panel tap.mp3"},
    SoundCue{3.55f, "main panel tap.mp3"}, SoundCue{3.96f, "main panel tap.mp3"}, SoundCue{4.37f, "main panel tap.mp3"},
    SoundCue{4.78f, "item go woosh.mp3"},  SoundCue{5.28f, "item go woosh.mp3"},  SoundCue{5.78f, "item go woosh.mp3"},
    SoundCue{6.28f, "item go woosh.mp3"},  SoundCue{6.78f, "item go woosh.mp3"},  SoundCue{7.28f, "item go woosh.mp3"},
    SoundCue{7.78f, "item go woosh.mp3"},  SoundCue{8.28f, "item go woosh.mp3"},
};

// One set of plugs for the whole run, kept apart from any Splash. Until setPromotion is called
// both functions are empty.
SplashPromotion& promotion() {
    static SplashPromotion plugged;
    return plugged;
}

void press() { audio().playEffect(kPress); }

// A file that cannot be opened reads as an empty string, just as a missing folder does, so the
// caller needs only one test for no reply. Binary mode keeps the size equal to the bytes on disk.
std::string readWritableFile(const std::string& name) {
    if (game().writableFolder().empty()) {
        return {};
    }
    std::ifstream file(game().writableFolder() + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void openDeveloperPage() { AdmobHelper::showMoreApps(std::string(config::kStoreDeveloperPage)); }

}  // namespace

std::unique_ptr<Scene> Splash::scene() { return Scene::holding("Splash", std::make_unique<Splash>()); }

// The constructor is what asks the plugs for their nodes, so they must be set before a Splash is
// built; a menu already standing does not ask again.
void Splash::setPromotion(SplashPromotion plugged) { promotion() = std::move(plugged); }

// The order matters: xOff must be known before the titles and buttons are placed, SoundChecking
// changes the picture of a button that addMenuItem creates, and newGameIconPos is used by
// requestNewGameIconWeb.
Splash::Splash() {
    addBanner(false);
    addScenery();
    // Where the screen is stretched more in width than s allows, this shifts titles and buttons to
    // the right. With sx 1.25 and s 1 it is 144.25, so the title's x of 285 becomes 429.25; with
    // sx equal to s it is 0.
    xOff = 577 * (sx - s);
    addPassengers();
    addTitles();
    addMenuItem();
    SoundChecking();
    newGameIconPos = at(934.5f, 666.5f);
    log("execute start");
    log("execute if part");
    // Online, the input is off from here while the poster is up. Offline, this block changes
    // neither the input nor the poster state.
    if (AdmobHelper::isInternetConnected()) {
        TouchStatus(false);
        isSplash = true;
        AlertIndex = poster::kLive;
        // The function is tested before it is called, because calling an empty std::function
        // throws. A plug may also return null, which is handled the same way as no plug.
        if (std::unique_ptr<Node> livePoster = promotion().poster ? promotion().poster() : nullptr) {
            addLayer(std::move(livePoster), poster::kZOrder, poster::kTag);
        } else {
            // As a poster whose request failed: its mode ends and the menu's input comes back.
            AlertIndex = poster::kNone;
            // checkSchedule sees this on its next run and switches the input on.
            RingIndex = ring::kClosed;
        }
    }
    log("execute if part1");
    requestNewGameIconWeb();
    Generatebird();
    ForMoreAlert();
    audio().setMusicVolume(kMusicVolume);
    listenForBackKey();
    scheduleChecks();
}

// --- Building ---

void Splash::addScenery() {
    background = &addBackdrop("main_bg.png");
    struct Drift {
        float at, leftEnd;
        Point rightEnd;
    };
    const std::array<Drift, 2> drifts = {Drift{900, -500 * sx, at(1200, 615)}, Drift{2000, -300 * sx, at(2000, 615)}};
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        Sprite& cloud = add<Sprite>("main_bg_cloud.png", Place{.at = at(285, 615), .scale = {sx, sy}});
        cloud.setPosition(at(drifts[i].at, 615));
        // From the second cycle on, the first move finds the cloud already at the left end: it waits there 24 s.
        const Point leftEnd{drifts[i].leftEnd, cloud.y()};
        cloud.run(forever(sequence(moveTo(24s, leftEnd), engine::place(drifts[i].rightEnd), moveTo(24s, leftEnd))));
        clouds[i] = &cloud;
    }
    // Waits at half size beyond the left edge until DelayTask flies it in, growing to full size.
    plane = &add<Sprite>("main_bg_plane.png", Place{.at = at(-250, 438), .scale = {0.5f * sx, 0.5f * sy}});
    window = &addBackdrop("main_bg_window.png");
}

void Splash::addPassengers() {
    struct Passenger {
        const char* character;
        Point at;
        float scale;
        Point bagAt;
    };
    constexpr std::array kPassengers = {Passenger{"Boy2", {-250, 246}, 0.45f, {70, 90}},
                                        Passenger{"Girl2", {-500, 338}, 0.25f, {-65, 90}}};
    // The order is relied on elsewhere: DelayTask takes index 0 as the boy and index 1 as the
    // girl, and the bag pictures are numbered from 1.
    for (std::size_t i = 0; i < kPassengers.size(); ++i) {
        const Passenger& passenger = kPassengers[i];
        Skeleton& character = addPassenger(passenger.character, Posture::Standing,
                                           {.at = at(passenger.at.x, passenger.at.y), .scale = passenger.scale * s});
        bags[i] = &character.add<Sprite>("security_bag" + std::to_string(i + 1) + ".png",
                                         Place{.at = passenger.bagAt, .scale = 0.7f});
        character.setAnimation("Walking_Animation", true);
        // Already walking on the spot out of sight; the intro shows each character just as it
        // starts to move.
        character.hide();
        characters[i] = &character;
    }
}

void Splash::addTitles() {
    // The other two titles are children of this one, so they stand in its space and inherit its
    // scale. That is why popTitle gets s for this title and 1 for the others.
    titles[0] = &add<Sprite>("title0.png",
                             Place{.at = {285 * s + xOff, 731 * sy}, .anchor = Point{0.5f, 1}, .scale = 0});
    titles[1] = &titles[0]->add<Sprite>("title1.png", Place{.at = {266, 121}, .scale = 0});
    titles[2] = &titles[0]->add<Sprite>("title2.png", Place{.at = {283, -6}, .scale = 0});
}

void Splash::addMenuItem() {
    menu = &add<Menu>(Place{.z = kMenuZOrder});
    // Play stands flat, at no height, until the intro pops it up.
    playButton = &menu->add<MenuItem>(
        "play.png", "play.png", Place{.at = {844 * s + xOff, 186 * sy}, .anchor = Point{0.5f, 0}, .scale = {s, 0}});
    playButton->onTap([this] { onPlay(); });
    // A child of the play button, so it stays flat with it and rises when the button pops up.
    playShine = &playButton->add<Sprite>("play1.png", Place{.at = {172, 32}, .anchor = Point{0.5f, 0}});
    playShine->run(forever(sequence(rotateTo(0.3s, 3), rotateTo(0.3s, 0), rotateTo(0.3s, -3), rotateTo(0.3s, 0))));
    soundButton = &menu->add<MenuItem>("BT_sound_splash.png", "BT_sound_splash.png",
                                       Place{.at = {768 * s + xOff, 103 * sy}, .scale = s, .hidden = true});
    soundButton->onTap([this] { onSound(); });
    // Seen through and yet enabled: the social links open from the very start.
    infoButton = &menu->add<MenuItem>("BT_info.png", "BT_info.png", Place{.at = at(70, 713), .scale = s, .opacity = 0});
    infoButton->onTap([this] { onSocial(); });
    moreGamesSprite = &add<Sprite>("BT_MoreApp1.png",
                                   Place{.at = {920 * s + xOff, 103 * s}, .scale = s, .hidden = true});
}

// With sound on and music already playing, the tune runs on without a restart, and the button
// keeps the picture it was built with. In every other case the saved setting is applied anew.
void Splash::SoundChecking() {
    const bool on = store().getBool(keys::kSound);
    if (on && audio().musicPlaying()) {
        return;
    }
    switchSound(on);
}

// Switched on, the tune starts again from its beginning.
void Splash::switchSound(bool on) {
    // Only the audio and the picture change here; onSound saves the choice. Switched off, effects
    // are still played, at volume 0.
    if (on) {
        audio().playMusic(kMusic, true);
        audio().setEffectsVolume(1);
    } else {
        audio().pauseMusic();
        audio().setEffectsVolume(0);
    }
    const std::string picture = on ? "BT_sound_splash.png" : "BT_mute_splash.png";
    soundButton->setPictures(picture, picture);
}

// The loading overlay, its sound cues, and the intro when it has gone.
void Splash::Generatebird() {
    // Everything of the overlay hangs on this node, so removing it clears the picture and the
    // skeleton together.
    loadingLayer = &add<Node>(Place{.z = kLoadingZOrder});
    loadingLayer->add<Sprite>("bg_landscape.png", Place{.at = at(512, 384), .scale = {sx, sy}});
    loadingSkeleton = &loadingLayer->add<Skeleton>("loading_animation.json", "loading_animation.atlas", 1.f,
                                                   Place{.at = at(500, -20), .scale = s});
    loadingSkeleton->setAnimation("animation1", false);
    run(after(kIntroStart, [this] { DelayTask(static_cast<int>(IntroStep::Start)); }));

    std::vector<Action> cues;
    float previous = 0;
    // Each cue waits only for the time since the one before: 1.50 after 0.00 waits 1.5 s, then
    // 1.91 waits 0.41 s. The first cue, at 0, needs no wait.
    for (const SoundCue& cue : kLoadingCues) {
        if (cue.at > previous) {
            cues.push_back(wait(Seconds{cue.at - previous}));
        }
        // The pointer is copied into the action, which runs long after the loop has ended; it
        // points at a string literal, so it stays valid.
        cues.emplace_back([effect = cue.effect] { audio().playEffect(effect); });
        previous = cue.at;
    }
    run(sequence(std::move(cues)));
}

void Splash::requestNewGameIconWeb() {
    // Without a plug newGameFrame stays null, and touchBegan checks for that.
    if (std::unique_ptr<Node> icon = promotion().newGameIcon ? promotion().newGameIcon() : nullptr) {
        newGameFrame = &add(std::move(icon));
        newGameFrame->setPosition(newGameIconPos);
        newGameFrame->setZOrder(kNewGameIconZOrder);
    }
}

// Online, the more-games list loads out of sight, so that its icons are there when the child asks for it.
void Splash::ForMoreAlert() {
    if (isPlayGoogleAccountIndex != moreGames::kInGameList || !AdmobHelper::isInternetConnected()) {
        return;
    }
    AlertIndex_MoreGame = moreGames::kOpen;
    if (std::unique_ptr<Node> list = makeMoreGamesList()) {
        Node& preloading = addLayer(std::move(list), moreGames::kZOrder, moreGames::kTag);
        // Far off the screen and at scale 0, the list can load without being seen or touched.
        preloading.setPosition({50000, 6000});
        preloading.setScale(0);
        return;
    }
    // As a list whose reply failed.
    AlertIndex_MoreGame = moreGames::kClosed;
    // Leads checkSchedule to give the input back on its next run, while the closed web poster
    // below is kept until the intro is done.
    RingIndex = ring::kClosed;
    isWebPosterLoaded = webPoster::kClosed;
}

// --- The intro, from 11 s on; the times below are from the menu's start ---

void Splash::DelayTask(int step) {
    if (step != static_cast<int>(IntroStep::Start)) {
        return;
    }
    // Turns a time counted from the menu's start into a wait counted from now: with the intro
    // starting at 11 s, from(12) waits 1 s.
    auto from = [](float time) { return wait(Seconds{time} - kIntroStart); };

    // The node removes itself, and the skeleton goes with it, so both pointers are cleared at once
    // rather than left dangling.
    loadingLayer->run(removeSelf());
    loadingLayer = nullptr;
    loadingSkeleton = nullptr;
    audio().playEffect("tower_plane_fly.mp3");
    plane->run(together(moveTo(3s, at(629, 443)), scaleTo(3s, sx, sy)));

    Skeleton& boy = *characters[0];
    Skeleton& girl = *characters[1];
    // Both grow from 12 s to 17 s but walk until 18 s, so the last second is walked at full size.
    boy.run(sequence(from(12), engine::show(), together(moveTo(6s, at(502, 46)), scaleTo(5s, 0.95f * s))));
    girl.run(sequence(from(12), engine::show(), together(moveTo(6s, at(258, 38)), scaleTo(5s, 0.85f * s))));
    // The boy starts to think a second before he arrives; the girl as she arrives.
    run(sequence(
        from(17), [this, &boy] { changeAnimation(boy); }, wait(1s), [this, &girl] { changeAnimation(girl); }));

    // One pop lasts 0.5 + 0.2 + 0.2 = 0.9 s, so each title starts as the one before settles: 17,
    // 17.9 and 18.8 s. The second comes without a sound.
    popTitle(*titles[0], s, 17s, true);
    popTitle(*titles[1], 1, 17.9s, false);
    popTitle(*titles[2], 1, 18.8s, true);

    const Action breathe = sequence(scaleTo(0.6s, s, 0.92f * s), scaleTo(0.6s, s));
    // The button pops up along with the third title and settles at 19.7 s. Only then is introDone
    // set, and the endless breathing must come last, since nothing after it would run.
    playButton->run(sequence(
        from(18.8f), scaleTo(0.5s, s, 0.9f * s), scaleTo(0.2s, 0.9f * s, s), scaleTo(0.2s, s),
        [this] { DelaySound(static_cast<int>(IntroSound::IntroDone)); }, forever(sequence(breathe, breathe))));
    // Goes through inputBackOn rather than TouchStatus, because the social links can be opened
    // during the intro and their popup must keep the input off.
    run(sequence(from(kInputOn.count()), [this] { inputBackOn(); }));

    soundButton->run(sequence(from(kIntroDone.count()), engine::show()));
    moreGamesSprite->run(sequence(from(kIntroDone.count()), engine::show()));
    infoButton->run(sequence(from(kIntroDone.count()), fadeTo(1s, 255)));
}

void Splash::popTitle(Node& title, float scale, Seconds time, bool withSound) {
    // The time must not lie before kIntroStart, or the wait would be negative.
    std::vector<Action> steps{wait(time - kIntroStart)};
    if (withSound) {
        steps.emplace_back([this] { DelaySound(static_cast<int>(IntroSound::TitlePop)); });
    }
    // Full height comes first with the width at 90 %, then the two swap, then both settle at the
    // scale given, which is relative to the title's parent.
    steps.push_back(scaleTo(0.5s, 0.9f * scale, scale));
    steps.push_back(scaleTo(0.2s, scale, 0.9f * scale));
    steps.push_back(scaleTo(0.2s, scale));
    title.run(sequence(std::move(steps)));
}

void Splash::DelaySound(int step) {
    switch (static_cast<IntroSound>(step)) {
    case IntroSound::TitlePop:
        audio().playEffect(kTitlePop);
        break;
    case IntroSound::IntroDone:
        introDone = true;
        break;
    }
}

void Splash::changeAnimation(Skeleton& character) { character.setAnimation("Think", true); }

// --- The child's taps ---

Node& Splash::addLayer(std::unique_ptr<Node> layer, int z, int tag) {
    // The tree takes ownership and the reference stays with it. The tag is what later lets onPlay
    // find and remove a poster.
    Node& added = add(std::move(layer));
    added.setZOrder(z);
    added.setTag(tag);
    return added;
}

// Ends at scale s whatever the scale was before, so it suits only nodes whose resting scale is s.
void Splash::pulse(Node& button) { button.run(sequence(scaleTo(0.2s, 1.05f * s), scaleTo(0.2s, s))); }

void Splash::onPlay() {
    audio().playEffect("particle.mp3");
    // A poster still on its way goes; its late reply finds no node to show itself in.
    removeChildWithTag(poster::kTag);
    isSplash = false;
    // Set for good: from now on neither a closing poster nor the intro's timer can switch the
    // input on again before the scene changes.
    leaving = true;
    TouchStatus(false);
    playButton->add<ParticleSystem>("successSparkle_small.plist", Place{.at = {172, 50}});
    playButton->run(sequence(scaleTo(0.2s, s, 0.99f * s), scaleTo(0.2s, s)));
    // The delay leaves time for the sparkle and the squeeze to be seen.
    once("Next_Wait", kPlayDelay, [this] { Next_Wait(0); });
}

void Splash::Next_Wait(int) {
    // These states are shared beyond this scene; kNoted is one that checkSchedule does not act on,
    // so no showing or closing poster is carried over.
    isWebPosterLoaded = webPoster::kNoted;
    ScreenManager::onLevelSelect();
}

void Splash::onSound() {
    pulse(*soundButton);
    press();
    // The stored value is the one being flipped; it is written back after the audio has followed.
    const bool on = !store().getBool(keys::kSound);
    switchSound(on);
    store().setBool(keys::kSound, on);
}

void Splash::onSocial() {
    pulse(*infoButton);
    press();
    openPopup(PopupMode::SocialLinks);
}

void Splash::touchBegan(const Touch& touch) {
    logTouch("Began: X= %f  and  Y=%f", static_cast<double>(touch.at.x), static_cast<double>(touch.at.y));
    // The more-games sprite answers even while it is still hidden.
    if (moreGamesSprite->worldBox().contains(touch.at)) {
        openMoreGames();
    }
    // The pointer is tested before it is used, as the icon may never have come. This check is
    // separate from the one above, so a touch where both boxes overlap opens both.
    if (isNewGameTextureLoaded == newGame::kIconIn && newGameFrame && newGameFrame->shown() &&
        newGameFrame->worldBox().contains(touch.at)) {
        openNewGame();
    }
}

void Splash::touchMoved(const Touch& touch) {
    logTouch("Move: X= %f  and  Y=%f", static_cast<double>(touch.at.x), static_cast<double>(touch.at.y));
    const Point inTitle = titles[0]->toLocal(touch.at);
    logTouch("Location1: X= %f  and  Y=%f", static_cast<double>(inTitle.x), static_cast<double>(inTitle.y));
}

void Splash::openMoreGames() {
    pulse(*moreGamesSprite);
    press();
    // Outside the in-game list mode the store page opens without asking about the connection; in
    // that mode a tap while offline gives only the pulse and the click.
    if (isPlayGoogleAccountIndex != moreGames::kInGameList) {
        openDeveloperPage();
        return;
    }
    if (!AdmobHelper::isInternetConnected()) {
        return;
    }
    // A missing file counts as size 0 and a reply of 15 bytes still counts as empty; from 16 bytes
    // on the list is tried, provided all its icons are in.
    if (readWritableFile("moregame.json").size() <= kEmptyMoreGamesReply ||
        isLoadedAllImageFromServer != moreGames::kAllIconsIn) {
        openDeveloperPage();
        return;
    }
    std::unique_ptr<Node> list = makeMoreGamesList();
    if (!list) {
        openDeveloperPage();
        return;
    }
    // Set only once a list really exists, so the ways out to the store page leave it untouched.
    isLoadMoreGames = true;
    showMoreGamesList(std::move(list));
}

void Splash::openNewGame() {
    press();
    // The link is entry 1 of the shared list, and touchBegan lets a tap get here only after the
    // icon is reported in.
    if (AdmobHelper::isInternetConnected()) {
        AdmobHelper::showMoreApps(webStrMoregameURL1[1]);
    } else {
        host().showMessage("No connection to store", "Please check your internet connection and try again");
    }
}

void Splash::onBackKey() {
    // While the input is off or a popup is up the key does nothing, so repeated presses cannot
    // stack up quit questions.
    if (!menu->enabled() || popupOpen()) {
        return;
    }
    press();
    // The Java side answers later, through isAvail, which the quit answer reads.
    AdmobHelper::isAvailAd();
    openPopup(PopupMode::ExitConfirmation);
}

// --- Every frame ---

void Splash::checkSchedule() {
    // Moved to idle first, so that one closing gives the input back once; left at closed, it would
    // switch the input on every frame.
    if (RingIndex == ring::kClosed) {
        RingIndex = ring::kIdle;
        inputBackOn();
    }
    // The menu is tested first so that the input is switched off once, not every frame the poster
    // stands. A poster closed during the intro stays at kClosed until introDone, and is then noted
    // once.
    if (isWebPosterLoaded == webPoster::kShowing) {
        if (menu->enabled()) {
            TouchStatus(false);
        }
    } else if (isWebPosterLoaded == webPoster::kClosed && introDone) {
        isWebPosterLoaded = webPoster::kNoted;
        if (!menu->enabled()) {
            inputBackOn();
        }
    }
}

void Splash::inputBackOn() {
    // A refusal is not remembered: the request is dropped, and a later event has to switch the
    // input on.
    if (!leaving && !popupOpen()) {
        TouchStatus(true);
    }
}

}  // namespace airport
