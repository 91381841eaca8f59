// The promotion poster over the main menu and the photo screen, fed by the peer: the first showing and its saving, the
// turn of the slots, a poster shown again from its saved picture, and the faults around a changed link and an early
// close.

#include <gtest/gtest.h>

#include "promo_test.h"

namespace airport::testing {
namespace {

constexpr Pixel kRed{220, 40, 40, 255};
constexpr Pixel kBlue{40, 60, 220, 255};

class Poster : public PromoTest {
protected:
    bool landscape() const { return visible.width > visible.height; }
    float scale() const { return std::min(visible.width / 1024, visible.height / 768); }

    // A poster picture of the placeholder's size, red on its left half and blue on its right.
    std::string halves() const {
        const int width = landscape() ? 960 : 720, height = landscape() ? 720 : 960;
        return pngOf(width, height, [width](int x, int) { return x < width / 2 ? kRed : kBlue; });
    }

    // Slot `slot` advertises `link`, with its pictures at /landscape.png and /portrait.png.
    void serve(int slot, const std::string& link, const PeerReply& picture) {
        peer->on(kBannerPath,
                 PeerReply::json(bannerReply(slot, peer->url("/landscape.png"), peer->url("/portrait.png"), link)));
        peer->on("/landscape.png", picture);
        peer->on("/portrait.png", picture);
    }
    std::size_t pictureRequests() const { return peer->count("/landscape.png") + peer->count("/portrait.png"); }

    // Starts offline once, so that the first run's seeding is done, and sets the turn.
    void startWithTurn(int turn) {
        start(false);
        store().setInt(keys::kPosterTurn, turn);
        stop();
        start();
    }

    // The poster has arrived and rests in the middle of the screen.
    const engine::Sprite& shownPoster() {
        replies(2);
        run(1s);
        RingAlert* layer = poster();
        if (!layer || !layer->poster() || !layer->poster()->shown()) {
            throw std::runtime_error("no poster shows");
        }
        return *layer->poster();
    }
    void closePoster() {
        tap(*poster()->closer());
        run(1.1s);
    }
    // The colour of the poster at a share of its width, half way up.
    Pixel posterColourAt(float across) {
        const engine::Rect box = poster()->poster()->worldBox();
        return pixelAt(drawn(), {box.origin.x + across * box.size.width, box.origin.y + 0.5f * box.size.height});
    }
};

TEST_P(Poster, FirstShowingSlidesInOpensItsLinkAndClosesIntoTheNextSlot) {
    serve(1, "https://store.example/first", PeerReply::picture(halves()));
    start();
    ASSERT_NE(poster(), nullptr);
    EXPECT_EQ(AlertIndex, poster::kLive);
    EXPECT_FALSE(poster()->poster()->shown());
    EXPECT_FALSE(inputOn());

    const engine::Sprite& shown = shownPoster();
    EXPECT_EQ(isWebPosterLoaded, webPoster::kShowing);
    const engine::Point middle = shown.toWorld(shown.centre());
    EXPECT_NEAR(middle.x, visible.width / 2, 0.5f);
    EXPECT_NEAR(middle.y, visible.height / 2, 0.5f);
    // The picture shows in the placeholder's rectangle, at the scale of the screen.
    EXPECT_NEAR(shown.worldBox().size.width, (landscape() ? 960 : 720) * scale(), 0.5f);
    EXPECT_EQ(posterColourAt(0.25f), kRed);
    EXPECT_EQ(posterColourAt(0.75f), kBlue);
    shoot("poster_live");

    // The slide has ended: the picture is kept for slot 1, one pixel a pixel.
    auto kept = screen->graphics().loadTexture((writable / "webPoster1.png").string());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->size().width, landscape() ? 960 : 720);

    run(Splash::kIntroDone);
    EXPECT_FALSE(inputOn()) << "the menu waits while the poster shows";
    tap({shown.worldBox().origin.x + 0.3f * shown.worldBox().size.width, middle.y});
    EXPECT_EQ(storePages(), std::vector<std::string>{"https://store.example/first"});
    EXPECT_TRUE(logs("Request to: https://store.example/first"));
    ASSERT_NE(poster(), nullptr);

    closePoster();
    EXPECT_EQ(storePages().size(), 1U) << "the close button's tap is the button's alone";
    EXPECT_EQ(poster(), nullptr);
    EXPECT_EQ(AlertIndex, poster::kNone);
    EXPECT_TRUE(store().getBool(keys::posterInCache(1)));
    EXPECT_EQ(store().getInt(keys::kLastPoster), 1);
    EXPECT_EQ(store().getInt(keys::kPosterTurn), 2);
    EXPECT_EQ(store().getString(keys::posterGameLink(1)), "https://store.example/first");
    frame();
    EXPECT_EQ(isWebPosterLoaded, webPoster::kNoted);
    EXPECT_TRUE(inputOn());
}

// An unchanged link shows the saved picture without a download, and it looks as it did live at any screen size.
TEST_P(Poster, ASavedPosterLooksAsItDidLive) {
    serve(1, "https://store.example/same", PeerReply::picture(halves()));
    start();
    shownPoster();
    const Pixel liveLeft = posterColourAt(0.45f), liveRight = posterColourAt(0.55f);
    closePoster();
    store().setInt(keys::kPosterTurn, 1);
    const auto savedAt = std::filesystem::last_write_time(writable / "webPoster1.png");
    stop();

    start();
    shownPoster();
    EXPECT_EQ(pictureRequests(), 1U);
    EXPECT_EQ(posterColourAt(0.45f), liveLeft);
    EXPECT_EQ(posterColourAt(0.55f), liveRight);
    EXPECT_EQ(liveLeft, kRed);
    EXPECT_EQ(liveRight, kBlue);
    shoot("poster_saved");
    run(1s);
    EXPECT_EQ(std::filesystem::last_write_time(writable / "webPoster1.png"), savedAt) << "nothing new is saved";
}

// The slot's link is stored before its picture comes; when that picture fails, the old picture stays unshown.
TEST_P(Poster, ANewLinkWhosePictureFailsNeverShowsTheOldPicture) {
    serve(1, "https://store.example/old", PeerReply::picture(halves()));
    start();
    shownPoster();
    closePoster();
    store().setInt(keys::kPosterTurn, 1);
    stop();

    serve(1, "https://store.example/new", PeerReply::error(404));
    start();
    replies(2);
    EXPECT_EQ(poster(), nullptr) << "a poster whose picture does not come ends like a failed request";
    EXPECT_EQ(AlertIndex, poster::kNone);
    EXPECT_EQ(store().getString(keys::posterGameLink(1)), "https://store.example/new");
    EXPECT_FALSE(store().getBool(keys::posterInCache(1)));
    stop();

    serve(1, "https://store.example/new", PeerReply::picture(halves()));
    start();
    shownPoster();
    EXPECT_EQ(pictureRequests(), 3U) << "the new game's picture is fetched, not the old one shown";
}

TEST_P(Poster, ClosedWhileSlidingInIsSavedUnderItsOwnSlot) {
    serve(1, "https://store.example/quick", PeerReply::picture(halves()));
    start();
    replies(2);
    run(0.5s);
    ASSERT_TRUE(poster()->poster()->busy()) << "still sliding in";
    tap(*poster()->closer());
    run(1.2s);
    EXPECT_EQ(poster(), nullptr);
    EXPECT_TRUE(fileExists("webPoster1.png"));
    EXPECT_FALSE(fileExists("webPoster2.png"));
    EXPECT_TRUE(store().getBool(keys::posterInCache(1)));
    EXPECT_FALSE(store().getBool(keys::posterInCache(2)));
    EXPECT_EQ(store().getInt(keys::kPosterTurn), 2);
}

TEST_P(Poster, TheLastRecordOfSlotFiveWinsAndTheTurnComesBackToOne) {
    peer->on(kBannerPath,
             PeerReply::json(R"({"banner5":[{"bannerlandscape":")" + peer->url("/a.png") + R"(","bannerportrait":")" +
                             peer->url("/a.png") + R"(","ituneslink":"https://store.example/a"},)" +
                             R"({"bannerlandscape":")" + peer->url("/b.png") + R"(","bannerportrait":")" +
                             peer->url("/b.png") + R"(","ituneslink":"https://store.example/b"}]})"));
    peer->on("/b.png", PeerReply::picture(halves()));
    startWithTurn(5);
    const engine::Sprite& shown = shownPoster();
    EXPECT_EQ(peer->count("/a.png"), 0U);
    tap({shown.worldBox().origin.x + 0.3f * shown.worldBox().size.width, shown.toWorld(shown.centre()).y});
    EXPECT_EQ(storePages(), std::vector<std::string>{"https://store.example/b"});
    closePoster();
    EXPECT_EQ(store().getInt(keys::kPosterTurn), 1);
    EXPECT_EQ(store().getInt(keys::kLastPoster), 5);
    EXPECT_TRUE(fileExists("webPoster5.png"));
}

// A turn that no slot has, from a settings file edited or damaged, starts the round again at slot 1, so that the
// poster is not lost for good.
TEST_P(Poster, ATurnOutsideTheSlotsStartsAgainAtTheFirst) {
    for (const int turn : {0, -3, RingAlert::kSlots + 1, 1000}) {
        SCOPED_TRACE(turn);
        serve(1, "https://store.example/first", PeerReply::picture(halves()));
        startWithTurn(turn);
        shownPoster();
        closePoster();
        EXPECT_EQ(store().getInt(keys::kLastPoster), 1);
        EXPECT_EQ(store().getInt(keys::kPosterTurn), 2);
        stop();
    }
}

// The photo screen reopens the poster closed last from its picture: it takes no taps and changes no key.
TEST_P(Poster, ThePhotoScreenShowsTheSavedPosterAndShrinksItAway) {
    serve(1, "https://store.example/photo", PeerReply::picture(halves()));
    start();
    shownPoster();
    closePoster();
    const int turn = store().getInt(keys::kPosterTurn);

    ASSERT_TRUE(ScreenManager::open("Certificate"));
    run(0.5s);
    EXPECT_EQ(poster(), nullptr);
    run(1s);
    ASSERT_NE(poster(), nullptr);
    EXPECT_EQ(AlertIndex, poster::kReopened);
    EXPECT_FALSE(inputOn());
    run(1s);
    EXPECT_EQ(posterColourAt(0.25f), kRed);
    EXPECT_EQ(posterColourAt(0.75f), kBlue);
    shoot("poster_photo_screen");
    const int loaded = isWebPosterLoaded;
    tap(*poster()->poster());
    EXPECT_EQ(storePages(), std::vector<std::string>{});
    tap(*poster()->closer());
    run(0.5s);
    ASSERT_NE(poster(), nullptr) << "it shrinks for 0.6 s";
    run(0.2s);
    EXPECT_EQ(poster(), nullptr);
    EXPECT_EQ(AlertIndex, poster::kNone);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(store().getInt(keys::kPosterTurn), turn);
    EXPECT_EQ(store().getInt(keys::kLastPoster), 1);
    EXPECT_EQ(isWebPosterLoaded, loaded);

    // A slot whose picture is not kept has no poster to reopen.
    store().setInt(keys::kLastPoster, 3);
    AlertIndex = poster::kReopened;
    EXPECT_EQ(RingAlert::create(), nullptr);
    EXPECT_EQ(AlertIndex, poster::kNone);
    EXPECT_EQ(RingIndex, ring::kClosed);
}

INSTANTIATE_TEST_SUITE_P(Screens, Poster,
                         ::testing::Values(engine::Size{1024, 768}, engine::Size{1920, 1080}, engine::Size{768, 1024}),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return sizeName(screen.param); });

}  // namespace
}  // namespace airport::testing
