#include "levels/styling/certificate.h"

#include <string>
#include <utility>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/widgets/menu.h"
#include "levels/styling/dressup_photo.h"
#include "shell/admob_helper.h"
#include "shell/config.h"
#include "shell/screen_manager.h"
#include "shell/state.h"

namespace airport {

using namespace engine;

namespace {

constexpr int kFrameZOrder = 12;
constexpr int kMenuZOrder = 15;
constexpr float kFramedScale = 0.95f;
constexpr Seconds kSpinIn = 0.5s;
constexpr float kRowY = 55;

constexpr const char* kPress = "button_press.mp3";
constexpr const char* kCamera = "camera.mp3";

std::function<std::unique_ptr<Node>()>& posterMaker() {
    static std::function<std::unique_ptr<Node>()> make;
    return make;
}

}  // namespace

std::unique_ptr<Scene> Certificate::scene() { return Scene::holding("Certificate", std::make_unique<Certificate>()); }

void Certificate::setPoster(std::function<std::unique_ptr<Node>()> make) { posterMaker() = std::move(make); }

// The music goes on as dress-up left it, no banner shows, and the back key does nothing here.
Certificate::Certificate() {
    AdmobHelper::hideAd();
    background = &add<Sprite>("lost_bg.png", Place{.at = at(512, 384), .scale = {sx, sy}, .z = -1});
    loadPhoto();
    addFrame();
    addMenuItem();
    scheduleChecks();
    once("callAds", 1s, [this] { callAds(); });
}

// Read afresh from the file at every visit, past the picture cache, since the camera rewrites it under the same name.
void Certificate::loadPhoto() {
    if (!photo::exists()) {
        log("there is no photo at %s; the frame stays empty", photo::path().c_str());
        return;
    }
    snapshot = game().graphics() ? game().graphics()->loadTexture(photo::path()) : nullptr;
    if (!snapshot) {
        log("the photo %s cannot be read; the frame stays empty", photo::path().c_str());
    }
    shareable = snapshot != nullptr;
}

void Certificate::addFrame() {
    photoFrame = &add<Sprite>("whiteFrame.png", Place{.at = at(512, 384), .scale = 0, .z = kFrameZOrder});
    // The photo lies under the frame picture, stretched over the same rectangle, so the frame's window shows it.
    photo = &photoFrame->add<Sprite>("whiteFrame.png", Place{.at = {512, 384}, .z = -1, .hidden = !snapshot});
    if (snapshot) {
        photo->stretchTexture(snapshot);
    }
    photoFrame->run(together(rotateBy(kSpinIn, 360), scaleTo(kSpinIn, kFramedScale * sx, kFramedScale * sy)));
}

void Certificate::addMenuItem() {
    menu = &add<Menu>(Place{.z = kMenuZOrder});
    auto button = [this](const char* picture, float x) {
        return &menu->add<MenuItem>(picture, picture, Place{.at = at(x, kRowY), .scale = s});
    };
    homeButton = button("BT_Menu.png", 322);
    shareButton = button("BT_Share.png", 572);
    moreButton = button("BT_Level_MoreApps.png", 452);
    saveButton = button("BT_Save_Photo.png", 702);
    homeButton->onTap([this] { onHome(); });
    shareButton->onTap([this] { onShare(); });
    moreButton->onTap([this] { onMoreGame(); });
    saveButton->onTap([this] { onSavePhoto(); });
}

void Certificate::TouchStatus(bool on) { SceneFrame::TouchStatus(on && !overlay); }

// --- What the child does ---

void Certificate::touchBegan(const Touch& touch) {
    touchPoint = touch.at;
    logTouch("Began: X= %f  and  Y=%f", touch.at.x, touch.at.y);
}

void Certificate::touchMoved(const Touch& touch) {
    touchPoint = touch.at;
    logTouch("Move: X= %f  and  Y=%f", touch.at.x, touch.at.y);
}

void Certificate::touchEnded(const Touch& touch) { touchPoint = touch.at; }

void Certificate::press(MenuItem& button, const char* sound, std::function<void()> then) {
    TouchStatus(false);
    audio().stopEffects();
    audio().playEffect(sound);
    button.run(sequence(scaleTo(0.2s, 0.9f * s), scaleTo(0.2s, s), call(std::move(then))));
}

// The scene is replaced, so input stays off.
void Certificate::onHome() {
    press(*homeButton, kPress, [this] { DelayTask(Delayed::LevelMap); });
}

void Certificate::onShare() {
    press(*shareButton, kPress, [this] {
        DelayTask(Delayed::Share);
        TouchStatus(true);
    });
}

void Certificate::onMoreGame() {
    press(*moreButton, kPress, [this] {
        DelayTask(Delayed::MoreGames);
        // An open list switches input back on when it closes.
        if (!overlay) {
            TouchStatus(true);
        }
    });
}

void Certificate::onSavePhoto() {
    press(*saveButton, kCamera, [this] { GenerateImage(); });
}

// --- The storyboard ---

void Certificate::DelayTask(Delayed action) {
    switch (action) {
    case Delayed::LevelMap:
        ScreenManager::onLevelSelect();
        break;
    case Delayed::Share:
        // Without a photo of this visit there is nothing to share: the Java side would find a damaged one, or none.
        if (shareable) {
            AdmobHelper::ShareImageJNI();
        } else {
            log("there is no photo to share");
        }
        break;
    case Delayed::MoreGames:
        openMoreGames();
        break;
    }
}

void Certificate::openMoreGames() {
    const std::string developerPage(config::kStoreDeveloperPage);
    if (isPlayGoogleAccountIndex != moreGames::kInGameList) {
        AdmobHelper::showMoreApps(developerPage);
        return;
    }
    if (!AdmobHelper::isInternetConnected()) {
        return;
    }
    auto list = isLoadMoreGames ? makeMoreGamesList() : nullptr;
    if (!list) {
        AdmobHelper::showMoreApps(developerPage);
        return;
    }
    overlay = showMoreGamesList(std::move(list)).handle<Node>();
}

// The poster that was closed last comes back, when its picture is kept on the device. Not over a more-games list that
// the child already opened: the first of the two to close would give the input back under the other.
void Certificate::callAds() {
    const int slot = store().getInt(keys::kLastPoster);
    if (!store().getBool(keys::posterInCache(slot)) || !posterMaker() || overlay) {
        return;
    }
    AlertIndex = poster::kReopened;
    auto reopened = posterMaker()();
    if (!reopened) {
        return;
    }
    Node& added = add(std::move(reopened));
    added.setZOrder(poster::kZOrder);
    added.setTag(poster::kTag);
    overlay = added.handle<Node>();
    TouchStatus(false);
}

void Certificate::checkSchedule() {
    if (RingIndex == ring::kClosed) {
        RingIndex = ring::kIdle;
        TouchStatus(true);
    }
}

// The framed photo: the backdrop and the frame with the photo in it, as they stand now, and nothing else.
void Certificate::GenerateImage() {
    framedPhotoWritten = photo::write({background, photoFrame});
    shareable = shareable || framedPhotoWritten;
    TouchStatus(true);
    once("WaitToSaveFile", 0.01s, [this] { WaitToSaveFile(); });
}

void Certificate::WaitToSaveFile() {
    once("WaitToSaveFile2", 0.02s, [this] { WaitToSaveFile2(); });
}

// A framed picture that could not be written is not saved: the file holds the unframed one.
void Certificate::WaitToSaveFile2() {
    if (!framedPhotoWritten) {
        log("the framed photo was not written, so it is not saved");
        return;
    }
    AdmobHelper::SaveImageAndroidJNI();
}

}  // namespace airport
