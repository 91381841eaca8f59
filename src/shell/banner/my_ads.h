#pragma once
// The banner layer: a see-through layer at the edge of the screen that, ten times a second, decides whether the strip
// there shows nothing, the Java side's ad banner, or a house banner that promotes one of three other games of the
// maker. A tap on the house banner opens the store page of the game whose picture is on show.
//
// A scene decides whether a banner is allowed (AdManage) before it adds the layer:
//
//     AdmobHelper::hideAd();
//     AdManage = true;
//     add<MyAds>(engine::Place{.z = MyAds::kZOrder, .tag = MyAds::kTag});

#include <array>
#include <optional>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace airport {

class MyAds : public engine::Node {
public:
    static constexpr int kZOrder = 105;
    static constexpr int kTag = 500;
    // Ticks of house-banner display between two pictures: 6 s.
    static constexpr int kTicksPerPicture = 60;
    static constexpr engine::Seconds kTick{0.1f};
    // The house banner's pictures, one for each promoted game, shown in turn.
    static constexpr int kHousePictures = 3;

    explicit MyAds(const engine::Place& place = {});

    // The per-tick decision between nothing, the Java banner and the house banner.
    void checkSchedule();

    // The house picture that this layer shows, 1 to 3; the third lies on top until the first change.
    int pictureOnShow() const { return pictureOnShow_; }
    bool houseBannerShown() const { return getItBadge->opacity() != 0; }

private:
    void hideHouseBanner();
    void showHouseBanner();
    void advanceRotation();
    void tapBanner(const engine::Touch& touch);
    void openPromotedGame();

    float sx = 1, sy = 1, s = 1;
    engine::Sprite* bannerStrip = nullptr;
    std::array<engine::Sprite*, kHousePictures> housePictures{};
    engine::Sprite* bannerTouchArea = nullptr;
    engine::Sprite* getItBadge = nullptr;
    engine::TouchListener* touchListener = nullptr;
    int pictureOnShow_ = kHousePictures;
    // The finger whose tap opened a page: more fingers on the banner meanwhile open nothing more.
    std::optional<int> openingFinger_;
};

}  // namespace airport
