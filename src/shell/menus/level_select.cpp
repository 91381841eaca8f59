#include "shell/menus/level_select.h"

#include <string>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/menu.h"
#include "engine/widgets/scroll_view.h"
#include "shell/admob_helper.h"
#include "shell/screen_manager.h"

namespace airport {

using namespace engine;

namespace {

constexpr int kNoUnlock = 0;
constexpr int kToursShown = 2;
constexpr float kStripWidth = 7819.999999999999f;
// The x of the strip that scrolling to 100 % would put at the left edge, as the return to the last button counts it.
constexpr float kStripTravel = 8950;

// A level button: where it stands on the strip (x by s, y by sy), the unlock key of its lock, and where it leads.
struct MapLevel {
    Point at;
    int unlock = kNoUnlock;
    void (*start)() = nullptr;
};

// By level number, from 1. Level 8 lies far above the strip, out of sight and out of reach, and starts nothing.
constexpr std::array<MapLevel, LevelSelect::kLevels> kMapLevels = {
    MapLevel{{4700, 300}, 20, &ScreenManager::onSimulation},
    MapLevel{{5550, 300}, 21, &ScreenManager::onCooking},
    MapLevel{{450, 300}, kNoUnlock, &ScreenManager::onPassport},
    MapLevel{{1300, 300}, kNoUnlock, &ScreenManager::onTicketMaking},
    MapLevel{{2150, 300}, kNoUnlock, &ScreenManager::onSecurity},
    MapLevel{{3850, 300}, 22, &ScreenManager::onCleaning},
    MapLevel{{6400, 300}, 23, &ScreenManager::onLostFound},
    MapLevel{{6400, 3000}, 24, nullptr},
    MapLevel{{7250, 300}, 25, &ScreenManager::onTowerManagement},
    MapLevel{{3000, 300}, 26, &ScreenManager::onMakeup},
};

const MapLevel& mapLevel(int level) { return kMapLevels[static_cast<std::size_t>(level - 1)]; }

// A small picture on a level button, in the button picture's own space, with its endless motion.
struct Decoration {
    int level;
    const char* picture;
    Point at;
    Point anchor;
    Action (*motion)();
};

Action hop(int jumps) { return jumpBy(2s, {0, 0}, 15, jumps); }

const std::array kDecorations = {
    Decoration{
        1,
        "BT_Level_1_1.png",
        {352, 191},
        {0.5f, 0.5f},
        [] {
            return sequence(together(moveTo(3s, {421, 191}), fadeTo(3s, 150)), place({352, 191}), fadeTo(0.01s, 255));
        }},
    Decoration{2, "BT_Level_2_1.png", {581, 125}, {0.5f, 0.5f}, [] { return sequence(hop(3), wait(1.5s)); }},
    Decoration{2,
               "BT_Level_2_2.png",
               {240, 270},
               {0.5f, 0.5f},
               [] { return sequence(scaleTo(0.5s, 1, 0.9f), scaleTo(0.5s, 0.9f, 1), scaleTo(0.5s, 1)); }},
    Decoration{3, "BT_Level_3_1.png", {406, 120}, {0.5f, 0.5f}, [] { return sequence(hop(3), wait(1.5s)); }},
    Decoration{
        4, "BT_Level_4_1.png", {394, 83}, {0.5f, 0}, [] { return sequence(scaleTo(1s, 1, 0.95f), scaleTo(1s, 1)); }},
    Decoration{6, "BT_Level_6_1.png", {325, 205}, {0.5f, 0.5f}, [] { return sequence(hop(2), wait(1.5s)); }},
    Decoration{6, "BT_Level_6_2.png", {256, 132}, {0.5f, 0.5f}, [] { return sequence(wait(1.5s), hop(2)); }},
    Decoration{7,
               "BT_Level_7_1.png",
               {320, 112},
               {0.5f, 0.5f},
               [] {
                   return sequence(moveTo(2s, {275, 112}), flipX(false), moveTo(2s, {320, 112}), moveTo(2s, {365, 112}),
                                   flipX(true), moveTo(2s, {320, 112}));
               }},
    Decoration{
        7, "BT_Level_7_2.png", {480, 162}, {0.5f, 0}, [] { return sequence(scaleTo(1s, 1, 0.9f), scaleTo(1s, 1)); }},
    Decoration{9,
               "BT_Level_9_1.png",
               {667, 80},
               {0.5f, 0.5f},
               [] {
                   return sequence(moveTo(3s, {168, 80}), flipX(true), moveTo(3s, {667, 80}), flipX(false));
               }},
    Decoration{10,
               "BT_Level_10_1.png",
               {52, 45},
               {0, 0.3f},
               [] { return sequence(scaleTo(0.5s, 0.9f, 1), scaleTo(0.5s, 1, 1)); }},
};

void press() { audio().playEffect("button_press.mp3"); }

std::string planePicture() { return "plane" + std::to_string(1 + (engine::random() & 3)) + "_LevelSelection.png"; }

}  // namespace

std::unique_ptr<Scene> LevelSelect::scene() { return Scene::holding("LevelSelect", std::make_unique<LevelSelect>()); }

LevelSelect::LevelSelect() {
    // Every visit lets the banner show and asks for an interstitial.
    addBanner(true);
    AdmobHelper::loadAdmob();
    background = &addBackdrop("BG_LevelSelection.png", -2);

    flyingPlane = &add<Sprite>(planePicture(), Place{.scale = {sx, sy}, .z = -1});
    const Size plane = flyingPlane->size();
    flyingPlane->setPosition({(plane.width / 2 + 1024) * sx, (0 - plane.height / 2) * sy});
    flyingPlane->run(sequence(
        moveTo(kFlight, {(0 - plane.width / 2) * sx, (plane.height / 2 + 768) * sy}), [this] { changeTexture(); },
        removeSelf()));

    cloud = &add<Sprite>("cloud_LevelSelection.png", Place{.at = at(512, 148), .scale = {sx, sy}});
    background->add<ParticleSystem>("backDustyParticles.plist", Place{.at = {512, 384}, .globalZ = 1});

    addStrip();
    addDecorations();
    addMenuItem({.rowY = 710, .slideY = 705, .startMusicBeforeResume = true});
    SoundChecking();
    scheduleChecks();
    every("onLevel5Animation", 0.5s, [this] { onLevel5Animation(); });
    if (store().getInt(keys::kScrollTime) < kToursShown) {
        startTour();
    }
    listenForBackKey();
}

bool LevelSelect::locked(int level) const {
    const int unlock = mapLevel(level).unlock;
    return unlock != kNoUnlock && lockBadges[static_cast<std::size_t>(unlock - unlock::kFirstMapLevel)]->visible();
}

// --- Building ---

void LevelSelect::addStrip() {
    scrollView = &add<ScrollView>(ScrollDirection::Horizontal, Size{1024 * sx, 600 * sy},
                                  Size{kStripWidth * s, 601 * sy}, Place{.at = {0, 100 * sy}});
    scrollView->setBounce(true);
    for (int level = 1; level <= kLevels; ++level) {
        const MapLevel& where = mapLevel(level);
        Button& button = scrollView->content().add<Button>(
            "BT_Level_" + std::to_string(level) + ".png",
            Place{.at = {where.at.x * s, where.at.y * sy}, .scale = s, .tag = level});
        button.setPressZoom(0.01f);
        button.onTap([this](Button& pressed) { onLevel(pressed); });
        levelButtons[static_cast<std::size_t>(level - 1)] = &button;
        if (where.unlock != kNoUnlock) {
            lockBadges[static_cast<std::size_t>(where.unlock - unlock::kFirstMapLevel)] = &button.add<Sprite>(
                "BT_Level_Locked_" + std::to_string(level) + ".png", Place{.at = button.size().centre(), .z = 1});
        }
    }
    for (int index = unlock::kFirstMapLevel; index <= unlock::kLastMapLevel; ++index) {
        if (store().getBool(keys::videoUnlock(index))) {
            lockBadges[static_cast<std::size_t>(index - unlock::kFirstMapLevel)]->hide();
        }
    }
    // Back to the button pressed last in this run; the left end until then.
    scrollView->scrollToPercentHorizontal(static_cast<float>(getLastOffset) * 100 / (kStripTravel * s), 0.1s, false);
}

void LevelSelect::addDecorations() {
    for (const Decoration& decoration : kDecorations) {
        Sprite& picture = levelButton(decoration.level)
                              .add<Sprite>(decoration.picture, Place{.at = decoration.at, .anchor = decoration.anchor});
        picture.run(forever(decoration.motion()));
    }
    // Level 9's plane gets its speech bubble once the child has opened the level.
    level9Bubble = &levelButton(9).add<Sprite>("BT_Level_9_2.png",
                                               Place{.at = {710, 90}, .anchor = Point{0.8f, 0.23f}, .hidden = true});
    level9Bubble->run(forever(sequence(scaleTo(0.5s, 0.97f, 1), scaleTo(0.5s, 1, 1))));
    level9Bubble->setVisible(!locked(9));
}

// The first two visits ever: the strip runs to its right end and back before the child may touch it.
void LevelSelect::startTour() {
    TouchStatus(false);
    scrollView->scrollToRight(kTourOut, false);
    once("CallIntertial", kTourOut, [this] { CallIntertial(); });
}

void LevelSelect::CallIntertial() {
    store().setInt(keys::kScrollTime, store().getInt(keys::kScrollTime) + 1);
    scrollView->scrollToLeft(kTourBack, false);
    once("tour over", kTourInputOn, [this] { TouchStatus(true); });
}

// --- What runs by itself ---

// Each flight is a new plane of the four, either way across the sky; the one that has landed goes.
void LevelSelect::changeTexture() {
    flyingPlane = &add<Sprite>(planePicture(), Place{.scale = {sx, sy}, .z = -1});
    const auto [w, h] = flyingPlane->size();
    Point from{(w / 2 + 1024) * sx, (0 - h / 2) * sy};
    Point to{(0 - w / 2) * sx, (h / 2 + 768) * sy};
    if ((engine::random() & 1) != 0) {
        flyingPlane->setFlipX(true);
        from = {(0 - w / 2) * sx, (0 - h / 2) * sy};
        to = {(w / 2 + 1024) * sx, (h / 2 + 768) * sy};
    }
    flyingPlane->setPosition(from);
    flyingPlane->run(sequence(
        moveTo(kFlight, to), [this] { changeTexture(); }, removeSelf()));
}

void LevelSelect::onLevel5Animation() {
    levelButton(5).setNormalPicture(level5Lit ? "BT_Level_5.png" : "BT_Level_5_1.png");
    level5Lit = !level5Lit;
}

// --- Input ---

void LevelSelect::TouchStatus(bool on) {
    // A level on its way keeps the map still until the scene changes.
    SceneFrame::TouchStatus(on && !starting);
    // The strip and its buttons follow the frame's gate, which keeps input off under an open popup.
    const bool live = touchInputOn();
    scrollView->setEnabled(live);
    scrollView->setTouchEnabled(live);
    for (Button* button : levelButtons) {
        button->setTouchEnabled(live);
    }
}

void LevelSelect::touchBegan(const Touch& touch) {
    logTouch("began: X= %f  and  Y=%f", static_cast<double>(touch.at.x), static_cast<double>(touch.at.y));
}

void LevelSelect::touchMoved(const Touch& touch) {
    logTouch("Move: X= %f  and  Y=%f", static_cast<double>(touch.at.x), static_cast<double>(touch.at.y));
}

void LevelSelect::onHome() {
    audio().stopEffects();
    press();
    menu->setEnabled(false);
    ScreenManager::onSplash();
}

// The map never asks whether to quit: the back key goes straight to the main menu.
void LevelSelect::onBackKey() {
    if (!menu->enabled()) {
        return;
    }
    press();
    menu->setEnabled(false);
    ScreenManager::onSplash();
}

// --- Choosing a level ---

void LevelSelect::onLevel(Button& pressed) {
    const int level = pressed.tag();
    loadingScreenTag = level;
    getLastOffset = static_cast<int>(pressed.x());
    const int unlock = mapLevel(level).unlock;
    if (unlock == kNoUnlock) {
        startLevel(pressed);
        return;
    }
    requestVideoItemIndex = unlock;
    if (store().getBool(keys::videoUnlock(unlock))) {
        startLevel(pressed);
        return;
    }
    press();
    offerVideo(unlock);
}

void LevelSelect::startLevel(Button& pressed) {
    audio().playEffect("particle.mp3");
    lastBurst = &pressed.add<ParticleSystem>("successParticles.plist",
                                             Place{.at = pressed.size().centre(), .globalZ = 1});
    TouchStatus(false);
    starting = true;
    once("Next_Wait", kStartDelay, [this] { Next_Wait(0); });
}

void LevelSelect::Next_Wait(int) {
    if (loadingScreenTag >= 1 && loadingScreenTag <= kLevels) {
        if (void (*start)() = mapLevel(loadingScreenTag).start) {
            start();
        }
    }
    // A level that the game does not have yet leaves the map where it is: it takes touches again.
    if (!game().changingScene()) {
        log("level %d did not start; the map stays", loadingScreenTag);
        starting = false;
        TouchStatus(true);
    }
}

// Every frame: a closed popup gives the input back, and a lock opened by a video (here or anywhere) goes at once.
void LevelSelect::checkSchedule() {
    SceneFrame::checkSchedule();
    for (int index = unlock::kFirstMapLevel; index <= unlock::kLastMapLevel; ++index) {
        Sprite& badge = *lockBadges[static_cast<std::size_t>(index - unlock::kFirstMapLevel)];
        if (!store().getBool(keys::videoUnlock(index)) || !badge.visible()) {
            continue;
        }
        badge.hide();
        removeChildWithTag(placeOf(PopupMode::VideoOffer).tag);
        TouchStatus(true);
    }
    level9Bubble->setVisible(!locked(9));
}

}  // namespace airport
