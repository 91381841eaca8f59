// airport-bench: how long the game's own work takes, on the real game and its assets, with no display. Per frame it
// is the update (timers, actions, particles, skeletons) and preparing the draw list, not the drawing itself; per
// scene it is building the scene. The budgets are 0.3 ms a frame in every scene, fireworks included, and 50 ms to
// build any scene, its pictures read and uploaded. Run it by hand (`build/airport-bench`), or through
// tools/bench/measure beside the rest.
//
// Each frame is also drawn and shown, untimed, so that the renderer keeps pace; what drawing it cost (quads, the
// pieces drawn of them, the renderer's calls and the screens' worth of pixels covered) is reported with each scene.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "drawing_cost.h"
#include "engine/application.h"
#include "engine/game.h"
#include "engine/random.h"
#include "platform/files/file_store.h"
#include "platform/sdl/screen.h"
#include "shell/screen_manager.h"

namespace {

using namespace std::chrono_literals;
using engine::Node;
using engine::Seconds;

std::filesystem::path programFolder() { return std::filesystem::canonical("/proc/self/exe").parent_path(); }

// Every scene of the game; one that the game does not have yet is passed by.
const std::vector<std::string> kScenes = {
    "Splash",    "LevelSelect", "Simulation", "Cooking",         "Passport", "TicketMaking", "Security",    "Cleaning",
    "LostFound", "Hospital",    "Makeup",     "TowerManagement", "Dressup",  "Serving",      "Certificate",
};

// The whole game, offscreen, with a settings file of its own that starts empty every run.
class Bench {
public:
    Bench()
        : screen_(platform::SdlScreen::open({.visible = {1024, 768}, .offscreen = true, .vsync = false})),
          folder_(std::filesystem::temp_directory_path() / ("airport-bench-" + std::to_string(getpid()))),
          store_(prepare(folder_) / "settings.json"),
          game_(engine::Platform{.visibleSize = {1024, 768},
                                 .graphics = &screen_->graphics(),
                                 .storeFile = &store_,
                                 .assets = (programFolder() / "assets").string(),
                                 .writable = folder_.string()}),
          application_(engine::makeApplication()) {
        engine::seedRandom(1);
        game_.dispatch([this] {
            application_->setOnline(false);
            application_->launch(game_);
        });
    }
    ~Bench() { std::filesystem::remove_all(folder_); }

    void run(Seconds time) {
        for (auto frames = static_cast<int>(time / engine::kFrame); frames > 0; --frames) {
            game_.tick();
        }
    }
    // Goes to the scene through the navigator; false when the game has no such scene.
    bool open(const std::string& scene) {
        bool opened = false;
        game_.dispatch([&] { opened = airport::ScreenManager::open(scene); });
        return opened;
    }
    // Waits for the pictures that are still being read, and uploads them.
    void finishLoading() { screen_->finishLoading(); }
    // The game's own work in one frame.
    void frame() {
        game_.tick();
        game_.draw(list_);
    }
    // Draws and shows the frame that frame() prepared, and waits for the picture, as a display would.
    void show() {
        screen_->present(list_);
        screen_->finish();
        drawn_.add(screen_->lastCost());
    }
    // What drawing the frames shown since the last report cost, on average, as counters.
    void report(benchmark::State& state) {
        double frames = std::max(1.0, drawn_.framesShown);
        state.counters["quads"] = drawn_.quads / frames;
        state.counters["pieces"] = drawn_.pieces / frames;
        state.counters["calls"] = drawn_.calls / frames;
        state.counters["screens"] = (drawn_.solidScreens + drawn_.blendedScreens) / frames;
        state.SetLabel(sceneName());
        drawn_ = {};
    }
    std::string sceneName() const { return game_.runningScene()->name(); }
    // A tap at the middle of the topmost shown node that shows this picture; false when there is none.
    bool tap(const std::string& picture) {
        Node* found = nullptr;
        for (Node* node : game_.runningScene()->inDrawingOrder(false)) {
            if (node->describe() == picture && node->shown() && !node->worldBox().empty()) {
                found = node;
            }
        }
        if (found) {
            engine::Point at = found->worldBox().centre();
            game_.input().press(0, at);
            game_.tick();
            game_.input().lift(0, at);
            game_.tick();
        }
        return found != nullptr;
    }
    // The number of the passport on the desk, 1 to 4, or 0 when none is open.
    int passportOnTheDesk() {
        for (Node* node : game_.runningScene()->inDrawingOrder(false)) {
            for (int number = 1; number <= 4; ++number) {
                if (node->describe() == "Visa_Passport_" + std::to_string(number) + ".png") {
                    return number;
                }
            }
        }
        return 0;
    }

private:
    static std::filesystem::path prepare(const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::unique_ptr<platform::SdlScreen> screen_;
    std::filesystem::path folder_;
    platform::FileStore store_;
    engine::Game game_;
    std::unique_ptr<engine::Application> application_;
    engine::DrawList list_;
    bench::DrawingCost drawn_;
};

Bench& bench() {
    static Bench instance;
    return instance;
}

// Frames of the scene as it stands, each drawn and shown untimed.
void frames(benchmark::State& state) {
    for (auto _ : state) {
        bench().frame();
        state.PauseTiming();
        bench().show();
        state.ResumeTiming();
    }
    bench().report(state);
}

// Building the scene, on the way from another one as the map or the menu would go, with the pictures that the other
// one does not share read from their files and uploaded: what must be done before its first frame can be drawn.
void BuildScene(benchmark::State& state, const std::string& scene) {
    const std::string from = scene == "LevelSelect" ? "Splash" : "LevelSelect";
    for (auto _ : state) {
        state.PauseTiming();
        bench().open(from);
        bench().run(0.5s);
        bench().finishLoading();
        state.ResumeTiming();
        if (!bench().open(scene)) {
            state.SkipWithError("the game has no such scene");
            break;
        }
        bench().finishLoading();
        state.PauseTiming();
        bench().run(0.5s);
        state.ResumeTiming();
    }
}

// A scene three seconds after it opened, with no touches.
void Scene(benchmark::State& state, const std::string& scene) {
    if (!bench().open(scene)) {
        state.SkipWithError("the game has no such scene");
        return;
    }
    bench().run(3s);
    frames(state);
}

void MainMenuIntro(benchmark::State& state) {
    bench().open("Splash");
    bench().run(12s);  // the plane flies in, the passengers walk, the titles pop
    frames(state);
}

void LevelMapTour(benchmark::State& state) {
    bench().open("LevelSelect");
    bench().run(0.5s);
    frames(state);
}

void PassportWalkIn(benchmark::State& state) {
    bench().open("Passport");
    bench().run(0.5s);
    bench().tap("Visa_BG_rightdoor.png");
    bench().run(6s);
    frames(state);
}

void PassportFireworks(benchmark::State& state) {
    bench().open("Passport");
    bench().run(0.5s);
    bench().tap("Visa_BG_rightdoor.png");
    bench().run(25s);
    for (int passenger = 0; passenger < 4; ++passenger) {
        int number = bench().passportOnTheDesk();
        bench().tap("Visa_Stamp_" + std::to_string(number) + ".png");
        bench().run(passenger < 3 ? 17s : 8.6s);  // the next passport and all four stamps are out by 16.25 s
    }
    frames(state);
}

}  // namespace

BENCHMARK(MainMenuIntro)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(LevelMapTour)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(PassportWalkIn)->Unit(benchmark::kMicrosecond)->Iterations(300);
// The four fireworks burn for about three seconds: 150 frames lie inside them.
BENCHMARK(PassportFireworks)->Unit(benchmark::kMicrosecond)->Iterations(150);

int main(int argc, char** argv) {
    for (const std::string& scene : kScenes) {
        benchmark::RegisterBenchmark(("Scene/" + scene).c_str(), Scene, scene)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(300);
    }
    for (const std::string& scene : kScenes) {
        benchmark::RegisterBenchmark(("BuildScene/" + scene).c_str(), BuildScene, scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
