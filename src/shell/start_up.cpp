#include "shell/start_up.h"

#include <utility>

#include "engine/game.h"
#include "engine/log.h"
#include "shell/admob_helper.h"
#include "shell/game_inbox.h"
#include "shell/native_methods.h"
#include "shell/scene_input.h"
#include "shell/screen_manager.h"
#include "shell/state.h"

namespace airport {

namespace {

constexpr const char* kBackgroundMusic = "default_bg.mp3";
constexpr int kBannerAtTheBottom = 2;
constexpr int kLandscape = 1;
constexpr int kPortrait = 2;

class AirportApplication : public engine::Application {
public:
    explicit AirportApplication(int firstLevel) : firstLevel_(firstLevel) {}

    ~AirportApplication() override {
        if (engine::Game::current()) {
            engine::audio().stopMusic();
            engine::audio().stopEffects();
        }
    }

    void launch(engine::Game& game) override {
        game.setFrameStart([] { inbox().drain(); });
        ScreenManager::plugInPromotion();
        recordOrientation(game.visibleSize());
        // One write for all of it: on the first run these are a dozen keys.
        game.store().together([&] {
            seedFirstRun(game.store());
            // Map levels won by a video stay open only until the app starts again.
            for (int item = unlock::kFirstMapLevel; item <= unlock::kLastMapLevel; ++item) {
                game.store().setBool(keys::videoUnlock(item), false);
            }
        });
        bannerAdLocation = kBannerAtTheBottom;
        showFirstScene(game);
    }

    // The engine is left to the Java side's calls until the game returns (game_inbox.h), so the sound stops first.
    void enterBackground() override {
        engine::audio().pauseMusic();
        engine::audio().pauseEffects();
        inbox().enterBackground();
    }

    // Effects paused on the way out stay paused; those started from now on play.
    void enterForeground() override {
        inbox().enterForeground();
        engine::Audio& audio = engine::audio();
        if (!engine::store().getBool(keys::kSound)) {
            audio.pauseMusic();
        } else if (audio.musicPlaying()) {
            audio.resumeMusic();
        } else {
            audio.playMusic(kBackgroundMusic, true);
        }
    }

    bool open(const std::string& sceneClass) override { return ScreenManager::open(sceneClass); }

    bool callFromJava(const std::string& method) override { return native::call(method); }

    void setOnline(bool online) override {
        if (JavaSide* side = javaSide()) {
            side->setOnline(online);
        }
    }

    std::vector<std::pair<std::string, Global>> globals() const override { return listGlobals(); }

    std::optional<bool> sceneInputOn() const override {
        engine::Game* game = engine::Game::current();
        engine::Scene* scene = game ? game->runningScene() : nullptr;
        if (!scene) {
            return std::nullopt;
        }
        for (const auto& child : scene->children()) {
            if (const auto* layer = dynamic_cast<const SceneWithInput*>(child.get())) {
                return layer->touchInputOn();
            }
        }
        return std::nullopt;
    }

private:
    static void recordOrientation(engine::Size visible) {
        if (visible.width > visible.height) {
            deviceOrientation = kLandscape;
            engine::log("Landscape");
        } else {
            deviceOrientation = kPortrait;
            engine::log("Portrait");
        }
    }

    static void seedFirstRun(engine::Store& store) {
        if (store.getBool(keys::kFirstTime)) {
            return;
        }
        store.setInt(keys::kPosterTurn, 1);
        store.setBool(keys::kSound, true);
        store.setBool(keys::kFirstTime, true);
    }

    // A level asked for on the command line comes in place of the main menu, as if the map had started it.
    void showFirstScene(engine::Game& game) const {
        if (firstLevel_ != 0) {
            int before = loadingScreenTag;
            loadingScreenTag = firstLevel_;
            if (ScreenManager::onLevel(firstLevel_) && (game.runningScene() || game.changingScene())) {
                return;
            }
            loadingScreenTag = before;
            engine::log("level %d cannot be started; the main menu comes instead", firstLevel_);
        }
        ScreenManager::onSplash();
    }

    int firstLevel_;
};

}  // namespace

std::unique_ptr<engine::Application> makeDesktopApplication(const DesktopStart& start, std::unique_ptr<JavaSide> java) {
    setJavaSide(std::move(java));
    return std::make_unique<AirportApplication>(start.level);
}

}  // namespace airport

namespace engine {

// The Java library installs its own Java side first; the replay driver has none, and gets one that never calls back.
std::unique_ptr<Application> makeApplication() {
    if (!airport::javaSide()) {
        airport::setJavaSide(std::make_unique<airport::ScriptedJava>());
    }
    return std::make_unique<airport::AirportApplication>(0);
}

}  // namespace engine
