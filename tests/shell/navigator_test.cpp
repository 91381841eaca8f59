/*
 * Checks how the navigator moves between scenes: which scene runs after a call, whether it fades
 * in, and what the shared globals indexScene and loadingScreenTag hold afterwards. A change with a
 * fade is spread over several ticks, so tests call settle() before they read the scene's name; one
 * without a fade is complete when the call returns. A refused destination has to leave the running
 * scene alone.
 */
#include <functional>

#include "shell_test.h"

namespace airport::testing {
namespace {

class Navigator : public ShellTest {
protected:
    Navigator() { start(); }

    // Runs until the scene change is over; the number of frames that took.
    int settle() {
        // A change without a fade gives 0. The limit of 600 turns a change that never ends into a
        // wrong count instead of a hanging test.
        int frames = 0;
        for (; game_->changingScene() && frames < 600; ++frames) {
            game_->tick();
        }
        return frames;
    }
};

constexpr int kFadeFrames = 15;  // 0.25 s

// The road of a typical game, and the photo screen at its end.
TEST_F(Navigator, KeepsIndexSceneAndFadesOnlyIntoTheMainMenuAndTheLevels) {
    struct Step {
        void (*go)();
        const char* scene;
        int indexScene;
        int fadeFrames;
    };
    const Step road[] = {
        {.go = ScreenManager::onLevelSelect, .scene = "LevelSelect", .indexScene = 1, .fadeFrames = 0},
        {.go = ScreenManager::onPassport, .scene = "Passport", .indexScene = 1, .fadeFrames = kFadeFrames},
        {.go = ScreenManager::onLevelSelect, .scene = "LevelSelect", .indexScene = 1, .fadeFrames = 0},
        {.go = ScreenManager::onSplash, .scene = "Splash", .indexScene = 0, .fadeFrames = kFadeFrames},
        {.go = ScreenManager::onMakeup, .scene = "Makeup", .indexScene = 1, .fadeFrames = kFadeFrames},
        {.go = ScreenManager::onDressup, .scene = "Dressup", .indexScene = 1, .fadeFrames = kFadeFrames},
        {.go = ScreenManager::onPhoto, .scene = "Certificate", .indexScene = 1, .fadeFrames = 0},
        {.go = ScreenManager::onServing, .scene = "Serving", .indexScene = 1, .fadeFrames = kFadeFrames},
    };
    for (const auto& step : road) {
        step.go();
        // Read before settle(), because indexScene has to be set by the call itself and not at the
        // end of the fade.
        EXPECT_EQ(indexScene, step.indexScene) << step.scene;
        EXPECT_EQ(settle(), step.fadeFrames) << step.scene;
        EXPECT_EQ(sceneName(), step.scene);
    }
}

TEST_F(Navigator, ThePhotoScreenKeepsWhateverIndexSceneHeld) {
    // On the road above indexScene is already 1 when the photo screen opens, which cannot tell
    // keeping it from setting it to 1; starting from 0 can.
    indexScene = 0;
    ScreenManager::onPhoto();
    EXPECT_EQ(indexScene, 0);
    EXPECT_EQ(sceneName(), "Certificate");
}

TEST_F(Navigator, StartsEachMapLevelByItsNumber) {
    const char* levels[] = {"Simulation", "Cooking",   "Passport", "TicketMaking",    "Security",
                            "Cleaning",   "LostFound", "Hospital", "TowerManagement", "Makeup"};
    for (int level = 1; level <= 10; ++level) {
        EXPECT_TRUE(ScreenManager::onLevel(level));
        settle();
        EXPECT_EQ(sceneName(), levels[level - 1]) << level;
    }
    ScreenManager::onLevelSelect();
    for (int outside : {0, 11, -3}) {
        EXPECT_FALSE(ScreenManager::onLevel(outside));
        EXPECT_EQ(sceneName(), "LevelSelect");
    }
}

TEST_F(Navigator, OpensAClassWithTheLevelTheMapWouldHaveLeft) {
    struct Case {
        const char* sceneClass;
        int loadingScreenTag;
    };
    // No case below sets 7, so finding it after Splash shows that Splash leaves the tag alone;
    // LevelSelect likewise keeps Passport's 3. Passport and Hospital set their own map numbers, 3
    // and 8, while Serving takes 2, the number of Cooking, and Dressup and Certificate take 10,
    // that of Makeup.
    loadingScreenTag = 7;
    for (auto [sceneClass, tag] : {Case{"Splash", 7}, Case{"Passport", 3}, Case{"LevelSelect", 3}, Case{"Dressup", 10},
                                   Case{"Serving", 2}, Case{"Certificate", 10}, Case{"Hospital", 8}}) {
        EXPECT_TRUE(application_->open(sceneClass));
        settle();
        EXPECT_EQ(sceneName(), sceneClass);
        EXPECT_EQ(loadingScreenTag, tag) << sceneClass;
    }
    EXPECT_FALSE(application_->open("Lobby"));
    EXPECT_EQ(sceneName(), "Hospital");
}

TEST_F(Navigator, ADestinationWithoutItsSceneLogsAndStaysPut) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    ScreenManager::onLevelSelect();
    // The builder is there but returns no scene. The three ways in, the direct call, opening by
    // class and level 8, must each log one line and start no change, hence three equal lines.
    ScreenManager::buildWith("Hospital", [] { return nullptr; });
    ScreenManager::onHospital();
    EXPECT_FALSE(application_->open("Hospital"));
    ScreenManager::onLevel(8);
    // The sink holds a reference to the local `lines`, so it is removed before the test ends.
    engine::setLogSink(nullptr);
    EXPECT_EQ(sceneName(), "LevelSelect");
    EXPECT_FALSE(game_->changingScene());
    EXPECT_EQ(lines, std::vector<std::string>(3, "the scene Hospital could not be built"));
    EXPECT_FALSE(ScreenManager::buildWith("Lobby", [] { return nullptr; }));
}

TEST_F(Navigator, TellsWhetherTheRunningScenesInputIsOn) {
    EXPECT_EQ(application_->sceneInputOn(), std::optional(true));
    dynamic_cast<StandInLayer&>(*game_->runningScene()->children().front()).on = false;
    EXPECT_EQ(application_->sceneInputOn(), std::optional(false));

    // A bare scene has no layer that can report its input, so the answer is neither on nor off.
    ScreenManager::buildWith("LevelSelect", [] { return std::make_unique<engine::Scene>("LevelSelect"); });
    ScreenManager::onLevelSelect();
    EXPECT_EQ(application_->sceneInputOn(), std::nullopt);
}

TEST_F(Navigator, ListsTheGlobalsByName) {
    indexScene = 1;
    isAvail = true;
    auto globals = application_->globals();
    auto named = [&](const std::string& name) {
        auto found = std::find_if(globals.begin(), globals.end(), [&](const auto& pair) { return pair.first == name; });
        return found == globals.end() ? std::nullopt : std::optional(found->second);
    };
    EXPECT_EQ(named("indexScene"), std::optional(engine::Application::Global{1}));
    EXPECT_EQ(named("isAvail"), std::optional(engine::Application::Global{true}));
    EXPECT_EQ(named("LevelNumber"), std::nullopt);
}

}  // namespace
}  // namespace airport::testing
