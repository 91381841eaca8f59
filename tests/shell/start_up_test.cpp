/*
 * Drives the application's start through the ShellTest fixture and checks what it leaves behind in
 * the key-value store, the shell's globals, the current scene and the list of audio calls. The
 * store outlives a single start, so calling start() twice in one test stands for a first run
 * followed by a later one. Tests that need a setting other than the seeded one therefore write it
 * after start().
 */
#include "shell/start_up.h"

#include <gmock/gmock.h>

#include "platform/desktop/desktop_java.h"
#include "shell/config.h"
#include "shell/web_service.h"
#include "shell_test.h"

namespace airport::testing {
namespace {

using ::testing::ElementsAre;

class StartUp : public ShellTest {};

TEST_F(StartUp, SeedsTheFirstRunOnlySoAMutedGameStaysMuted) {
    start();
    EXPECT_TRUE(store().getBool(keys::kFirstTime));
    EXPECT_TRUE(store().getBool(keys::kSound));
    EXPECT_EQ(store().getInt(keys::kPosterTurn), 1);

    // Both values differ from the seeded ones (true and 1), so a second seeding would show up
    // here.
    store().setBool(keys::kSound, false);
    store().setInt(keys::kPosterTurn, 4);
    start();
    EXPECT_FALSE(store().getBool(keys::kSound));
    EXPECT_EQ(store().getInt(keys::kPosterTurn), 4);
}

TEST_F(StartUp, LocksTheMapLevelsAgainButKeepsTheOtherUnlocks) {
    start();
    // The list has to cover the whole map level range checked below, since an item never unlocked
    // here would pass without having been locked again.
    for (int item : {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 20, 21, 22, 23, 24, 25, 26}) {
        store().setBool(keys::videoUnlock(item), true);
    }
    start();
    for (int item = unlock::kFirstMapLevel; item <= unlock::kLastMapLevel; ++item) {
        EXPECT_FALSE(store().getBool(keys::videoUnlock(item))) << item;
    }
    for (int item : {1, 2, 3, 4, 5, 6, 11, 12, 13, 14}) {
        EXPECT_TRUE(store().getBool(keys::videoUnlock(item))) << item;
    }
}

TEST_F(StartUp, RecordsTheOrientationAndShowsTheMainMenuWithoutAFade) {
    struct Case {
        engine::Size visible;
        int orientation;
    };
    // Only a screen wider than it is high gives 1; the square 900 x 900 counts as 2.
    for (auto [visible, orientation] : {Case{{1024, 768}, 1}, Case{{768, 1024}, 2}, Case{{900, 900}, 2}}) {
        // Without this, the 2 recorded for 768 x 1024 would still be there to satisfy the square
        // case.
        resetGlobals();
        start(visible);
        EXPECT_EQ(deviceOrientation, orientation) << visible.width << "x" << visible.height;
        EXPECT_EQ(bannerAdLocation, 2);
        EXPECT_EQ(indexScene, 0);
        EXPECT_EQ(sceneName(), "Splash");
        EXPECT_FALSE(game_->changingScene());
    }
}

// The level asked for on the desktop's command line comes in place of the main menu, as the map would start it.
TEST_F(StartUp, StartsTheLevelAskedFor) {
    start({1024, 768}, makeDesktopApplication({.level = 3}, std::make_unique<platform::DesktopJava>()));
    EXPECT_EQ(sceneName(), "Passport");
    EXPECT_EQ(loadingScreenTag, 3);
    EXPECT_EQ(indexScene, 1);

    // A builder that yields no scene makes the start for level 8 fall back to the main menu. The
    // globals are not reset in between, so the tag of 3 below is left from the first start and
    // shows that the failed one did not record 8.
    ScreenManager::buildWith("Hospital", [] { return nullptr; });
    start({1024, 768}, makeDesktopApplication({.level = 8}, std::make_unique<platform::DesktopJava>()));
    EXPECT_EQ(sceneName(), "Splash");
    EXPECT_EQ(loadingScreenTag, 3);
}

TEST_F(StartUp, BackgroundPausesAndTheForegroundFollowsTheSoundSetting) {
    struct Case {
        const char* what;
        bool sound;
        bool musicBefore;
        std::vector<std::string> onReturn;
    };
    // Returning resumes music that had been started, but starts the looping track if there was
    // none; with the sound off it pauses instead.
    const Case cases[] = {
        {"sound on, no music yet", true, false, {"play default_bg.mp3 looping"}},
        {"sound on, music playing", true, true, {"resume music"}},
        {"sound off, music playing", false, true, {"pause music"}},
    };
    for (const auto& [what, sound, musicBefore, onReturn] : cases) {
        start();
        store().setBool(keys::kSound, sound);
        if (musicBefore) {
            engine::audio().playMusic("default_bg.mp3");
        }
        // Drops the calls made by the start and by playMusic, because the comparison below is
        // exact in content and order.
        audio_.heard.clear();
        game_->dispatch([&] { application_->enterBackground(); });
        EXPECT_THAT(audio_.heard, ElementsAre("pause music", "pause effects")) << what;
        audio_.heard.clear();
        game_->dispatch([&] { application_->enterForeground(); });
        EXPECT_EQ(audio_.heard, onReturn) << what;
    }
}

// With no host configured (the default) and none named by the program, there is no address: the request fails at once.
TEST_F(StartUp, TheWebServiceLivesWhereTheProgramOrTheBuildSays) {
    start();
    EXPECT_EQ(webServiceAddress("/webservice/api/banner/13"),
              config::kWebServiceHost.empty()
                  ? ""
                  : "https://" + std::string(config::kWebServiceHost) + "/webservice/api/banner/13");

    // A host given to the platform is used whatever the build configures, and its port is kept in
    // the address.
    game_ = std::make_unique<engine::Game>(engine::Platform{.storeFile = &store_, .webHost = "localhost:8443"});
    EXPECT_EQ(webServiceAddress("/webservice/api/moregames/13"), "https://localhost:8443/webservice/api/moregames/13");
}

}  // namespace
}  // namespace airport::testing
