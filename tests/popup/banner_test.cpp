// The banner layer: which strip shows, ten times a second, the house banner's rotation, and its tap.

#include <gtest/gtest.h>

#include "airport_test.h"
#include "shell/banner/my_ads.h"
#include "shell/config.h"

namespace airport::testing {
namespace {

using namespace std::chrono_literals;
using engine::Point;

// Entry n - 1 is the page of picture n, so a tap on picture 3 is checked against kPages[2].
constexpr std::array kPages = {config::kHouseBannerPage1, config::kHouseBannerPage2, config::kHouseBannerPage3};

// The layer is driven only through the shared globals, such as online, AdManage and IsBannerShow,
// and through game time. What it does is read back from the recorded events, the log and its child
// nodes.
class BannerTest : public AirportTest {
protected:
    MyAds& startBanner() {
        // The scene takes ownership of the layer and banner_ only borrows it, so each start must
        // refresh the pointer. It is null until the first start, and visiblePictures() may not be
        // called before then.
        banner_ = &start(std::make_unique<MyAds>());
        return *banner_;
    }
    // The middle of the bottom strip, where the house banner's tap area lies.
    Point stripCentre() const { return {512, 50}; }
    std::vector<std::string> visiblePictures() const {
        std::vector<std::string> shown;
        for (const auto& child : banner_->children()) {
            // The opacity counts as well as the visible flag, because a picture can be switched on
            // and still be fully transparent.
            if (child->describe().starts_with("banner_ad_") && child->visible() && child->opacity() > 0) {
                shown.push_back(child->describe());
            }
        }
        return shown;
    }
    MyAds* banner_ = nullptr;
};

TEST_F(BannerTest, WhereNoAdIsAllowedTheStripHidesAndTheJavaSideIsToldTenTimesASecond) {
    AdManage = true;
    online = true;
    MyAds& banner = startBanner();
    run(1s);
    // One call for each tenth of a second: 1 s gives 10. Calls from the layer's first frame are
    // not among them, as start() discards that frame's events.
    EXPECT_EQ(count("java", "hideAd"), 10);
    EXPECT_EQ(count("java", "showAd"), 0);
    EXPECT_FALSE(banner.houseBannerShown());
    tap(stripCentre());
    EXPECT_TRUE(seen("url").empty());
    EXPECT_TRUE(seen("effect").empty());
}

TEST_F(BannerTest, OnlineWithTheJavaBannerUpTheHousePicturesStayTransparentAndTapsDoNothing) {
    online = true;
    IsBannerShow = false;
    MyAds& banner = startBanner();
    run(0.5s);
    EXPECT_EQ(count("java", "showAd"), 5);
    EXPECT_TRUE(banner.children().front()->visible());
    EXPECT_TRUE(visiblePictures().empty());
    tap(stripCentre());
    EXPECT_TRUE(seen("url").empty());
    // Display time has not advanced, so the rotation stands still while the Java banner is up.
    EXPECT_EQ(BannerSec, 0);
}

TEST_F(BannerTest, TheHouseBannerShowsOfflineOrWhenTheJavaBannerIsDown) {
    // IsBannerShow set to true means that the Java banner is down. The one combination left out,
    // online with the flag false, is the case where the house pictures stay transparent.
    for (auto [connected, javaBannerDown] : {std::pair{false, false}, std::pair{false, true}, std::pair{true, true}}) {
        online = connected;
        IsBannerShow = javaBannerDown;
        MyAds& banner = startBanner();
        run(0.1s);
        EXPECT_TRUE(banner.houseBannerShown());
        EXPECT_EQ(count("java", "hideAd"), 1);
        take("java");
    }
}

TEST_F(BannerTest, TheHousePicturesTurnEverySixSecondsOfDisplayInTheOrderTwoThreeOne) {
    MyAds& banner = startBanner();
    run(0.1s);
    // Until the first change all three pictures are up together, and the last of them, 3, counts
    // as the one on show.
    EXPECT_EQ(visiblePictures(), (std::vector<std::string>{"banner_ad_1.png", "banner_ad_2.png", "banner_ad_3.png"}));
    EXPECT_EQ(banner.pictureOnShow(), 3);
    // Time without the house banner does not count.
    AdManage = true;
    // If this pause counted, the first change would come 3 s early and the check just before it
    // would fail.
    run(3s);
    AdManage = false;
    std::vector<int> shown;
    for (int change = 0; change < 4; ++change) {
        // The first tick of display came before the pause.
        run(change == 0 ? 5.8s : 5.9s);
        EXPECT_EQ(BannerNo, shown.empty() ? 0 : shown.back());
        run(0.1s);
        shown.push_back(BannerNo);
        EXPECT_EQ(visiblePictures(), std::vector<std::string>{"banner_ad_" + std::to_string(BannerNo) + ".png"});
        EXPECT_EQ(banner.pictureOnShow(), BannerNo);
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 1, 2}));
}

// The shared BannerNo may be 0 or belong to another layer's change; the page is always that of the picture on show.
TEST_F(BannerTest, ATapOpensThePageOfThePictureOnShowOnce) {
    struct Case {
        int bannerNoBefore, whichGameBefore;
        engine::Seconds shownFor;
        int expected;
    };
    // After 0.1 s picture 3 is on show whatever BannerNo held. After 6 s the turn goes on from
    // BannerNo: 0 leads to 2, and 3 wraps round to 1.
    for (const Case& c :
         {Case{0, 0, 0.1s, 3}, Case{1, 3, 0.1s, 3}, Case{2, 1, 0.1s, 3}, Case{0, 0, 6s, 2}, Case{3, 2, 6s, 1}}) {
        SCOPED_TRACE(c.expected);
        BannerSec = 0;
        BannerNo = c.bannerNoBefore;
        WhichGame = c.whichGameBefore;
        startBanner();
        run(c.shownFor);
        // A second finger on the banner while the first holds it opens nothing more.
        game_.input().press(0, stripCentre());
        frame();
        game_.input().press(1, stripCentre() + Point{100, 0});
        frame();
        game_.input().lift(1, stripCentre());
        game_.input().lift(0, stripCentre());
        frame();
        // The log line for picture 3 has no space before its number, unlike those for 1 and 2.
        const std::string link = c.expected == 3 ? "Open Link3" : "Open Link " + std::to_string(c.expected);
        EXPECT_EQ(take("url"), opened(kPages[static_cast<std::size_t>(c.expected - 1)]));
        // An empty link records no url event, so the sound and the log lines are what prove that
        // the tap was taken exactly once.
        EXPECT_EQ(take("effect"), std::vector<std::string>{"button_press.mp3"});
        EXPECT_EQ(takeLog(), (std::vector<std::string>{"Banner no is " + std::to_string(c.expected), link}));
        // With both fingers lifted, the banner must answer a new tap again.
        tap(stripCentre());
        EXPECT_EQ(take("url"), opened(kPages[static_cast<std::size_t>(c.expected - 1)]));
        EXPECT_EQ(takeLog(), (std::vector<std::string>{"Banner no is " + std::to_string(c.expected), link}));
    }
}

TEST_F(BannerTest, ATapBesideTheHouseBannerOpensNothing) {
    startBanner();
    run(0.1s);
    tap({512, 300});
    // This point is level with the strip but left of the picture: 728 wide and centred on 512, it
    // would start at x = 148.
    tap({20, 50});
    EXPECT_TRUE(seen("url").empty());
    EXPECT_TRUE(seen("effect").empty());
}

}  // namespace
}  // namespace airport::testing
