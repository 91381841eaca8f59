// What the web sends is outside input. Whatever the peer does, the main menu with its poster and its new-game icon
// neither crashes nor hangs, gets its touches back, and keeps a reply file that was good unless a good transfer
// replaced it. Replies come in any order, after Play, or after the main menu was left and entered again.

#include <gtest/gtest.h>

#include <functional>

#include "promo_test.h"

namespace airport::testing {
namespace {

constexpr const char* kGoodBanner = R"({"banner1":[]})";
constexpr const char* kGoodSingleGame = R"({"singlegame":[]})";

std::string bannerWith(const std::string& picture, const std::string& link) {
    return bannerReply(1, picture, picture, link);
}

struct Case;

class OutsideInput : public PromoTest {
public:
    using PromoTest::peer;

    void play(const Case& each);
    void closeWhatShows(const Case& each);
    void expectTheMenuRecovered(const Case& each);
    void expectGoodFilesKept(const Case& each);

    void useHost(std::string named) { host = std::move(named); }
    // Both services answer alike.
    void both(const PeerReply& reply) {
        peer->on(kBannerPath, reply);
        peer->on(kSingleGamePath, reply);
    }
    void servePictures() { peer->on("/p.png", PeerReply::picture(solidPng(960, 720, {90, 160, 90, 255}))); }
    // Good replies whose pictures answer so.
    void pictures(const PeerReply& picture) {
        peer->on("/p.png", picture);
        peer->on(kBannerPath, PeerReply::json(bannerWith(peer->url("/p.png"), "https://store.example/p")));
        peer->on(kSingleGamePath, PeerReply::json(singleGameReply(peer->url("/p.png"), "https://store.example/p")));
    }
};

struct Case {
    const char* what;
    // Scripts the peer (and may point the game elsewhere) for both services.
    std::function<void(OutsideInput&)> script;
    // The transfer fails, so that the earlier reply files stay as they were.
    bool transferFails = false;
    // The poster and the icon show all the same.
    bool shows = false;
    platform::WebSettings settings{};
    bool untrusted = false;
    // A line that the log holds word for word afterwards.
    std::string logged;
};

std::string thousandRecords(const std::string& picture) {
    std::string records;
    for (int i = 0; i < 1000; ++i) {
        records += (i ? "," : "") + std::string(R"({"bannerlandscape":")") + picture + R"(","bannerportrait":")" +
                   picture + R"(","ituneslink":"https://store.example/)" + std::to_string(i) + "\"}";
    }
    return R"({"banner1":[)" + records + "]}";
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {.what = "an untrusted certificate", .script = [](OutsideInput&) {}, .transferFails = true, .untrusted = true},
        {.what = "a refused connection",
         .script = [](OutsideInput& test) { test.useHost(HttpsPeer::refusingHost()); },
         .transferFails = true},
        {.what = "a stalled connection",
         .script = [](OutsideInput& test) { test.both(PeerReply::stall()); },
         .transferFails = true,
         .settings = {.timeout = engine::Seconds{2}, .stallTimeout = engine::Seconds{1}}},
        {.what = "an error status",
         .script = [](OutsideInput& test) { test.both(PeerReply::error(503)); },
         .transferFails = true},
        {.what = "an endless body",
         .script = [](OutsideInput& test) { test.both(PeerReply::endless()); },
         .transferFails = true,
         .settings = {.maxBody = std::size_t{1} << 20}},
        {.what = "truncated JSON",
         .script = [](OutsideInput& test) { test.both(PeerReply::json(R"({"banner1":[{"bannerlandscape":"ht)")); }},
        {.what = "wrongly typed JSON",
         .script =
             [](OutsideInput& test) {
                 test.both(PeerReply::json(R"({"banner1":{"bannerlandscape":5},"singlegame":[{"icon":[]}]})"));
             }},
        {.what = "a megabyte of opening brackets",
         .script = [](OutsideInput& test) { test.both(PeerReply::json(std::string(std::size_t{1} << 20, '['))); }},
        {.what = "a thousand records",
         .script =
             [](OutsideInput& test) {
                 test.servePictures();
                 test.peer->on(kBannerPath, PeerReply::json(thousandRecords(test.peer->url("/p.png"))));
                 test.peer->on(kSingleGamePath, PeerReply::json(singleGameReply(test.peer->url("/p.png"), "x")));
             },
         .shows = true},
        {.what = "a picture that does not decode",
         .script = [](OutsideInput& test) { test.pictures(PeerReply::picture("\x89PNG\r\n\x1a\n not a picture")); }},
        {.what = "a picture that claims a huge size",
         .script = [](OutsideInput& test) { test.pictures(PeerReply::picture(pngClaiming(60000, 60000))); }},
        {.what = "a file: picture address",
         .script =
             [](OutsideInput& test) {
                 test.peer->on(kBannerPath, PeerReply::json(bannerWith("file:///etc/hostname", "https://x.example")));
                 test.peer->on(kSingleGamePath, PeerReply::json(singleGameReply("file:///etc/hostname", "x")));
             }},
        {.what = "a link with invalid UTF-8",
         .script =
             [](OutsideInput& test) {
                 test.servePictures();
                 test.both(
                     PeerReply::json(bannerWith(test.peer->url("/p.png"), "https://x.example/\xc3\x28") + "\xff"));
             }},
        {.what = "a link with %n in it",
         .script =
             [](OutsideInput& test) {
                 test.servePictures();
                 test.peer->on(kBannerPath, PeerReply::json(bannerWith(test.peer->url("/p.png"), "%n%n%s%s")));
                 test.peer->on(kSingleGamePath, PeerReply::json(singleGameReply(test.peer->url("/p.png"), "%n%s")));
             },
         .shows = true,
         .logged = "Request to: %n%n%s%s"},
    };
    return all;
}

// Starts the game on a case, with the files of an earlier good run, and lets every reply in.
void OutsideInput::play(const Case& each) {
    std::filesystem::remove_all(writable);
    std::filesystem::create_directories(writable);
    std::ofstream(writable / "bannerFile.json") << kGoodBanner;
    std::ofstream(writable / "singlegame.json") << kGoodSingleGame;
    storeFile.bytes.reset();
    host.clear();
    peer->on(kBannerPath, PeerReply::error(404));
    peer->on(kSingleGamePath, PeerReply::error(404));
    each.script(*this);
    std::optional<HttpsPeer> stranger;
    if (each.untrusted) {
        stranger.emplace();
    }
    start(true, stranger ? std::optional(stranger->certificateFile()) : std::nullopt, each.settings);

    const auto began = std::chrono::steady_clock::now();
    replies(3);
    peer->release();
    EXPECT_LT(std::chrono::steady_clock::now() - began, 20s) << "the replies take no longer than the client allows";
    run(Splash::kIntroDone + 0.5s);
}

// A poster that shows all the same is tapped and closed, as a child would.
void OutsideInput::closeWhatShows(const Case& each) {
    if (!each.shows) {
        EXPECT_FALSE(newGameIcon()->shown());
        return;
    }
    ASSERT_NE(poster(), nullptr);
    EXPECT_TRUE(poster()->poster()->shown());
    EXPECT_TRUE(newGameIcon()->shown());
    tap(*poster()->poster());
    tap(*poster()->closer());
    run(1.5s);
}

void OutsideInput::expectTheMenuRecovered(const Case& each) {
    EXPECT_EQ(poster(), nullptr);
    EXPECT_EQ(AlertIndex, poster::kNone);
    EXPECT_TRUE(inputOn()) << "the main menu takes touches again";
    EXPECT_EQ(sceneName(), "Splash");
    if (!each.logged.empty()) {
        EXPECT_TRUE(logs(each.logged)) << "outside text is never taken for a format";
    }
}

void OutsideInput::expectGoodFilesKept(const Case& each) {
    if (each.transferFails) {
        EXPECT_EQ(fileText("bannerFile.json"), kGoodBanner);
        EXPECT_EQ(fileText("singlegame.json"), kGoodSingleGame);
    }
}

TEST_P(OutsideInput, NothingTheWebSendsBreaksTheMainMenu) {
    for (const Case& each : cases()) {
        SCOPED_TRACE(each.what);
        play(each);
        closeWhatShows(each);
        expectTheMenuRecovered(each);
        expectGoodFilesKept(each);
        stop();
    }
}

// The reply of the poster, the icon's reply and its picture may come in any order; each lands in its own place.
TEST_P(OutsideInput, RepliesInAnyOrderEachFindTheirOwnPlace) {
    servePictures();
    const std::string banner = bannerWith(peer->url("/p.png"), "https://store.example/poster");
    const std::string single = singleGameReply(peer->url("/p.png"), "https://store.example/icon");
    peer->on(kBannerPath, PeerReply::stall(banner));
    peer->on(kSingleGamePath, PeerReply::json(single));
    start();
    // The icon's reply and picture first, while the poster's reply is held at the peer.
    ASSERT_TRUE(peer->waitForStalls());
    for (int i = 0; i < 300 && isNewGameTextureLoaded == 0; ++i) {
        std::this_thread::sleep_for(10ms);
        game->deliverReplies(false);
        frame();
    }
    EXPECT_EQ(isNewGameTextureLoaded, 1);
    EXPECT_EQ(poster()->poster()->shown(), false);
    peer->release();
    replies(2);
    run(1s);
    EXPECT_TRUE(poster()->poster()->shown());
    EXPECT_EQ(fileText("bannerFile.json"), banner);
    EXPECT_EQ(fileText("singlegame.json"), single);
}

// Replies that come after Play change nothing but the signal that the map takes; the map keeps its touches.
TEST_P(OutsideInput, RepliesAfterPlayAreNotShown) {
    servePictures();
    peer->on(kBannerPath, PeerReply::json(bannerWith(peer->url("/p.png"), "https://store.example/late")));
    peer->on(kSingleGamePath, PeerReply::json(singleGameReply(peer->url("/p.png"), "https://store.example/late")));
    start();
    pressPlay();
    EXPECT_FALSE(isSplash);
    replies(2);
    EXPECT_EQ(AlertIndex, poster::kNone);
    EXPECT_EQ(isNewGameTextureLoaded, 0);
    EXPECT_FALSE(fileExists("bannerFile.json"));
    EXPECT_FALSE(fileExists("singlegame.json"));
    run(2s);
    EXPECT_EQ(sceneName(), "LevelSelect");
    EXPECT_EQ(RingIndex, ring::kIdle);
    // The map takes touches once its first visit's tour is over.
    run(10s);
    EXPECT_TRUE(inputOn());
}

// A menu left by Play and entered again sets isSplash once more: the first menu's replies still find it gone.
TEST_P(OutsideInput, RepliesOfAMenuLeftAndEnteredAgainAreDropped) {
    servePictures();
    const std::string first = bannerWith(peer->url("/p.png"), "https://store.example/first");
    const std::string second = bannerWith(peer->url("/p.png"), "https://store.example/second");
    peer->on(kBannerPath, PeerReply::json(first));
    start();
    pressPlay();
    run(2s);
    ASSERT_EQ(sceneName(), "LevelSelect");
    peer->on(kBannerPath, PeerReply::json(second));
    ScreenManager::onSplash();
    run(0.5s);
    ASSERT_EQ(sceneName(), "Splash");
    ASSERT_TRUE(isSplash);

    replies(2);
    run(1s);
    ASSERT_NE(poster(), nullptr);
    EXPECT_TRUE(poster()->poster()->shown());
    EXPECT_EQ(AlertIndex, poster::kLive);
    EXPECT_EQ(fileText("bannerFile.json"), second);
    EXPECT_EQ(store().getString(keys::posterGameLink(1)), "https://store.example/second");
    EXPECT_EQ(peer->count("/p.png"), 1U);
}

INSTANTIATE_TEST_SUITE_P(Screens, OutsideInput, ::testing::Values(engine::Size{1024, 768}),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return sizeName(screen.param); });

}  // namespace
}  // namespace airport::testing
