/*
 * A repeating tick reads the shared flags and the connection and switches between an empty edge,
 * the Java banner and the house banner. The house banner is built once, in the constructor, and
 * afterwards only its opacity and visibility change. Its rotation counters are shared by the whole
 * run, while each layer remembers which picture it shows itself, and a tap opens the page that
 * goes with that picture.
 */
#include "shell/banner/my_ads.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/game.h"
#include "engine/log.h"
#include "shell/admob_helper.h"
#include "shell/config.h"
#include "shell/state.h"

namespace airport {

namespace {

using engine::Point;

constexpr int kLandscape = 1;
constexpr int kTop = 1;

// Where the strip's centre stands, in design points, by orientation and edge.
Point stripCentre(bool landscape, bool top) {
    if (landscape) {
        return top ? Point{512, 717} : Point{512, 50};
    }
    return top ? Point{384, 973} : Point{384, 50};
}

// Picture n has its page at index n - 1, so the order here must follow the numbers of the picture
// files.
constexpr std::array<std::string_view, MyAds::kHousePictures> kPromotedGamePages = {
    config::kHouseBannerPage1,
    config::kHouseBannerPage2,
    config::kHouseBannerPage3,
};

// The next game of the rotation: step 1 shows picture 2, step 2 picture 3, step 3 picture 1.
int pictureOfStep(int step) { return step % 3 + 1; }

}  // namespace

// The strip stretches by sx and sy to fill its edge, while the pictures take the smaller factor s
// and keep their proportions. In landscape, a visible size of 1280 x 768 gives sx 1.25, sy 1 and s
// 1, and the bottom centre {512, 50} lands at {640, 50}.
MyAds::MyAds(const engine::Place& place) : Node(place) {
    const bool landscape = deviceOrientation == kLandscape;
    const engine::Size visible = engine::visibleSize();
    const engine::Size design = landscape ? engine::Size{1024, 768} : engine::Size{768, 1024};
    sx = visible.width / design.width;
    sy = visible.height / design.height;
    s = std::min(sx, sy);

    const Point centre = stripCentre(landscape, bannerAdLocation == kTop);
    const Point at{centre.x * sx, centre.y * sy};
    bannerStrip = &add<engine::Sprite>(landscape ? "block_landscape.png" : "block_portraint.png",
                                       engine::Place{.at = at, .scale = {sx, sy}, .hidden = true});
    // Added in order, the third picture covers the other two, which is why pictureOnShow_ starts
    // at 3.
    for (int n = 1; n <= 3; ++n) {
        housePictures[n - 1] = &add<engine::Sprite>("banner_ad_" + std::to_string(n) + ".png",
                                                    engine::Place{.at = at, .scale = s, .opacity = 0});
    }
    bannerTouchArea = &add<engine::Sprite>("banner_touch.png", engine::Place{.at = at, .scale = s, .opacity = 0});
    getItBadge = &bannerTouchArea->add<engine::Sprite>("BT_get_it.png", engine::Place{.at = {630, 42}, .opacity = 0});

    touchListener = &listen(std::make_unique<engine::TouchListener>());
    touchListener->began = [this](const engine::Touch& touch) { tapBanner(touch); };
    // Only the finger that opened a page frees the banner for the next tap; others lifting
    // meanwhile change nothing.
    touchListener->ended = [this](const engine::Touch& touch) {
        if (openingFinger_ == touch.finger) {
            openingFinger_.reset();
        }
        Point inStrip = bannerStrip->toLocal(touch.at);
        engine::logTouch("Move: X= %f  and  Y=%f", double{touch.at.x}, double{touch.at.y});
        engine::logTouch("temp: X= %f  and  Y=%f", double{inStrip.x}, double{inStrip.y});
    };

    every("banner", kTick, [this] { checkSchedule(); });
}

void MyAds::checkSchedule() {
    // AdManage set means no banner of either kind, and the rotation stands still.
    if (AdManage) {
        bannerStrip->hide();
        hideHouseBanner();
        AdmobHelper::hideAd();
        return;
    }
    bannerStrip->show();
    // IsBannerShow set leads to the house banner even when the connection is up.
    if (AdmobHelper::isInternetConnected() && !IsBannerShow) {
        // The Java banner is up, over the strip.
        AdmobHelper::showAd();
        hideHouseBanner();
        return;
    }
    AdmobHelper::hideAd();
    showHouseBanner();
    advanceRotation();
}

void MyAds::hideHouseBanner() {
    getItBadge->setOpacity(0);
    for (engine::Sprite* picture : housePictures) {
        picture->setOpacity(0);
    }
}

void MyAds::showHouseBanner() {
    // All three become opaque; which one is seen depends on hide and show in advanceRotation, or
    // on the stacking order before the first change.
    for (engine::Sprite* picture : housePictures) {
        picture->setOpacity(255);
    }
    getItBadge->setOpacity(255);
}

// The rotation is shared by every banner layer of the run, so it carries on from scene to scene.
void MyAds::advanceRotation() {
    // Counts only ticks that end in the house banner: 60 ticks of 0.1 s make 6 s.
    if (++BannerSec != kTicksPerPicture) {
        return;
    }
    BannerSec = 0;
    // The wrap comes before the step, so WhichGame runs 1, 2, 3, 1 and the pictures 2, 3, 1, 2.
    if (WhichGame == kHousePictures) {
        WhichGame = 0;
    }
    ++WhichGame;
    BannerNo = pictureOfStep(WhichGame);
    for (engine::Sprite* picture : housePictures) {
        picture->hide();
    }
    housePictures[BannerNo - 1]->show();
    pictureOnShow_ = BannerNo;
}

void MyAds::tapBanner(const engine::Touch& touch) {
    // The badge's opacity tells whether the house banner is up, so a tap on a bare strip or on the
    // Java banner's place opens nothing here.
    if (openingFinger_ || !houseBannerShown() || !bannerTouchArea->box().contains(toLocal(touch.at))) {
        return;
    }
    openingFinger_ = touch.finger;
    openPromotedGame();
}

// The page of the picture on show: the shared BannerNo may belong to another layer's change, or to none yet.
void MyAds::openPromotedGame() {
    engine::audio().playEffect("button_press.mp3");
    engine::log("Banner no is %d", pictureOnShow_);
    if (pictureOnShow_ == kHousePictures) {
        engine::log("Open Link3");
    } else {
        engine::log("Open Link %d", pictureOnShow_);
    }
    engine::host().openUrl(std::string(kPromotedGamePages[pictureOnShow_ - 1]));
}

}  // namespace airport
