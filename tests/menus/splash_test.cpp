// The main menu played by touches and keys: the loading overlay and the intro on the clock, Play, the sound switch,
// the info and more-games controls, and the back key's quit road.

#include <algorithm>

#include "engine/widgets/menu.h"
#include "menus_test.h"
#include "shell/native_methods.h"

namespace airport::testing {
namespace {

using MainMenu = MenusTest;

TEST_P(MainMenu, LoadingAndIntroKeepToTheirClock) {
    ASSERT_EQ(sceneName(), "Splash");
    const float s = std::min(visible().width / 1024, visible().height / 768);
    // Online, the poster that nobody has built fails at once: its mode ends and the menu takes touches.
    EXPECT_EQ(AlertIndex, 0);
    EXPECT_EQ(AlertIndex_MoreGame, 0);
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(need("bg_landscape.png").shown());

    engine::Node& title = need("title0.png");
    engine::Node& play = need("play.png");
    engine::Node& sound = need("BT_sound_splash.png");
    engine::Node& info = need("BT_info.png");
    engine::Node& more = need("BT_MoreApp1.png");
    engine::Node& boy = need("Boy2_Standing_Animation.json");
    engine::Node& girl = need("Girl2_Standing_Animation.json");
    auto animation = [](engine::Node& character) { return static_cast<engine::Skeleton&>(character).animation(); };

    // Flat until 18.8 s, Play takes no tap: the map does not come.
    runUntil(5s);
    tap(centreOf(play) + engine::Point{0, 20 * s});
    run(2s);
    EXPECT_EQ(sceneName(), "Splash");

    runUntil(10.9s);
    EXPECT_NE(find("bg_landscape.png"), nullptr);
    EXPECT_FALSE(boy.visible());
    runUntil(11.1s);
    EXPECT_EQ(find("bg_landscape.png"), nullptr);
    runUntil(12.1s);
    EXPECT_TRUE(boy.visible() && girl.visible());
    runUntil(16.9s);
    EXPECT_EQ(title.scaleX(), 0);
    EXPECT_EQ(animation(boy), "Walking_Animation");
    runUntil(17.1s);
    EXPECT_EQ(animation(boy), "Think");
    EXPECT_EQ(animation(girl), "Walking_Animation");
    runUntil(18.1s);
    EXPECT_EQ(animation(girl), "Think");
    EXPECT_NEAR(title.scaleX(), s, 1e-3);
    runUntil(18.7s);
    EXPECT_EQ(play.scaleY(), 0);
    runUntil(19.6s);
    EXPECT_GT(play.scaleY(), 0);
    EXPECT_EQ(isWebPosterLoaded, 2);  // the more-games list's request failed; the intro is not over yet
    EXPECT_FALSE(layer<Splash>()->introFinished());
    EXPECT_FALSE(sound.visible() || more.visible());
    runUntil(19.8s);
    EXPECT_TRUE(layer<Splash>()->introFinished());
    EXPECT_TRUE(sound.visible() && more.visible());
    EXPECT_LT(info.opacity(), 255);
    EXPECT_EQ(isWebPosterLoaded, 3);
    runUntil(20.8s);
    EXPECT_EQ(info.opacity(), 255);

    // The seventeen cues of the overlay, then the plane and the two title pops with a sound.
    struct Heard {
        float at;
        std::string effect;
    };
    std::vector<Heard> heard;
    for (const engine::GameEvent& event : take("effect")) {
        heard.push_back({event.t, event.name});
    }
    const std::vector<Heard> expected = {
        {0.0f, "Char_jump.mp3"},         {1.5f, "main panel tap.mp3"},    {1.91f, "main panel tap.mp3"},
        {2.32f, "main panel tap.mp3"},   {2.73f, "main panel tap.mp3"},   {3.14f, "main panel tap.mp3"},
        {3.55f, "main panel tap.mp3"},   {3.96f, "main panel tap.mp3"},   {4.37f, "main panel tap.mp3"},
        {4.78f, "item go woosh.mp3"},    {5.28f, "item go woosh.mp3"},    {5.78f, "item go woosh.mp3"},
        {6.28f, "item go woosh.mp3"},    {6.78f, "item go woosh.mp3"},    {7.28f, "item go woosh.mp3"},
        {7.78f, "item go woosh.mp3"},    {8.28f, "item go woosh.mp3"},    {11.0f, "tower_plane_fly.mp3"},
        {17.0f, "popup_story_open.mp3"}, {18.8f, "popup_story_open.mp3"},
    };
    ASSERT_EQ(heard.size(), expected.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].effect, expected[i].effect) << i;
        EXPECT_NEAR(heard[i].at, expected[i].at, 1.5f / 60) << i;
    }
}

TEST_P(MainMenu, PlayLeadsToTheMapAfterOneAndAHalfSeconds) {
    runUntil(Splash::kIntroDone + 0.1s);
    take("effect");
    const engine::Seconds pressed = game().clock();
    tap(need("play.png"));
    EXPECT_EQ(names("effect"), std::vector<std::string>{"particle.mp3"});
    EXPECT_FALSE(isSplash);
    EXPECT_FALSE(inputOn());
    // Input stays off: neither a second Play nor the back key does anything meanwhile.
    tap(need("BT_info.png"));
    backKey();
    EXPECT_EQ(find("social_media_alert.png"), nullptr);
    EXPECT_EQ(find("Alert_Exit2.png"), nullptr);
    runUntil(1.45s, pressed);
    EXPECT_EQ(sceneName(), "Splash");
    runUntil(1.55s, pressed);
    EXPECT_EQ(sceneName(), "LevelSelect");
    EXPECT_EQ(indexScene, 1);
    EXPECT_EQ(isWebPosterLoaded, 3);
}

struct QuitRoad {
    const char* name;
    bool interstitialReady;
};

TEST_P(MainMenu, BackKeyOffersToQuitAndStayingGivesTheMenuBack) {
    runUntil(Splash::kIntroDone);
    take("java");
    backKey();
    EXPECT_EQ(javaCalls(), std::vector<std::string>{"isAvailAd"});
    ASSERT_NE(find("Alert_Exit2.png"), nullptr);
    EXPECT_FALSE(inputOn());
    backKey();  // a popup is open: the key does nothing
    run(0.5s);
    tap(need("BT_No.png"));
    run(0.3s);
    EXPECT_EQ(find("Alert_Exit2.png"), nullptr);
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(game().quitting());
}

TEST_P(MainMenu, QuittingShowsAReadyInterstitialOrEndsTheGame) {
    // The game that ends at the first answer stays ended, so the interstitial's road comes first.
    for (const QuitRoad road : {QuitRoad{"interstitial ready", true}, QuitRoad{"no interstitial", false}}) {
        SCOPED_TRACE(road.name);
        ScreenManager::onSplash();
        run(0.5s);
        runUntil(Splash::kIntroDone, game().clock());
        backKey();
        frame();  // the desktop Java side answers that no interstitial is ready
        if (road.interstitialReady) {
            native::AvailAd();
            frame();
        }
        run(0.5s);
        take("java");
        tap(need("BT_Yes.png"));
        if (road.interstitialReady) {
            EXPECT_EQ(javaCalls(), (std::vector<std::string>{"setValueForCheckScreen", "loadAdmob"}));
            EXPECT_FALSE(isAvail);
            EXPECT_FALSE(game().quitting());
        } else {
            EXPECT_TRUE(game().quitting());
        }
    }
}

TEST_P(MainMenu, SoundSwitchMutesAndRestartsTheTune) {
    runUntil(Splash::kIntroDone + 0.1s);
    engine::Node& sound = need("BT_sound_splash.png");
    const engine::Point at = centreOf(sound);
    take("music");
    tap(at);
    EXPECT_FALSE(engine::store().getBool(keys::kSound));
    EXPECT_EQ(sound.describe(), "BT_mute_splash.png");
    EXPECT_EQ(names("music"), std::vector<std::string>{"pause"});
    run(0.5s);
    tap(at);
    EXPECT_TRUE(engine::store().getBool(keys::kSound));
    EXPECT_EQ(sound.describe(), "BT_sound_splash.png");
    EXPECT_EQ(names("music"), std::vector<std::string>{"play"});
}

// Before the intro shows them, the see-through info button and the hidden more-games sprite already answer.
TEST_P(MainMenu, InfoAndMoreGamesAnswerDuringTheOverlay) {
    runUntil(2s);
    take("java");
    tap(need("BT_MoreApp1.png"));
    // No more-games list has been saved: the developer's store page is asked for.
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{"isConnected", "showMoreApps"}));
    EXPECT_TRUE(inputOn());
    tap(need("BT_info.png"));
    ASSERT_NE(find("social_media_alert.png"), nullptr);
    EXPECT_FALSE(inputOn());
    run(1.5s);  // the board's entrance takes no taps
    tap(need("web_close.png"));
    run(2s);
    EXPECT_EQ(find("social_media_alert.png"), nullptr);
    EXPECT_TRUE(inputOn());
    // Still in the overlay, and the sound button, hidden, takes no tap.
    take("music");
    tap(need("BT_sound_splash.png"));
    EXPECT_TRUE(names("music").empty());
}

// Offline nothing is asked of the web: the menu takes touches from its start, and more games only answers the tap.
TEST_P(MainMenu, OfflineTheMenuTakesTouchesFromTheStart) {
    app->setOnline(false);
    resetGlobals();
    ScreenManager::onSplash();
    run(0.5s);
    const engine::Seconds started = game().clock();
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(AlertIndex, 0);
    EXPECT_EQ(AlertIndex_MoreGame, 0);
    EXPECT_EQ(isWebPosterLoaded, 3);
    runUntil(Splash::kIntroDone + 0.1s, started);
    take("java");
    take("effect");
    tap(need("BT_MoreApp1.png"));
    EXPECT_EQ(javaCalls(), std::vector<std::string>{"isConnected"});
    EXPECT_EQ(names("effect"), std::vector<std::string>{"button_press.mp3"});
    tap(need("play.png"));
    run(1.6s);
    EXPECT_EQ(sceneName(), "LevelSelect");
}

INSTANTIATE_TEST_SUITE_P(Screens, MainMenu, ::testing::Values(engine::Size{1024, 768}, engine::Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return sizeName(screen.param); });

}  // namespace
}  // namespace airport::testing
