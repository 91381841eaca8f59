// airport-bench: how long the game's own work takes, on the real game and its assets, with no display. Per frame it
// is the update (timers, actions, particles, skeletons) and preparing the draw list, not the drawing itself; per
// scene it is building the scene. Run it by hand: `build/airport-bench`. The budgets are 0.3 ms a frame in every
// scene, fireworks included, and 50 ms to build any scene.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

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

// The whole game, offscreen, with a settings file of its own that starts empty every run.
class Bench {
public:
    Bench()
        : screen_(platform::SdlScreen::open({.visible = {1024, 768}, .offscreen = true, .vsync = false})),
          folder_(std::filesystem::temp_directory_path() / "airport-bench"),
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
    // Builds the scene through the navigator; the fade that follows is not part of building it.
    void open(const std::string& scene, benchmark::State* timed = nullptr) {
        game_.dispatch([&] { airport::ScreenManager::open(scene); });
        if (timed) {
            timed->PauseTiming();
        }
        run(0.5s);
        if (timed) {
            timed->ResumeTiming();
        }
    }
    // The game's own work in one frame; returns the quads it drew.
    std::size_t frame() {
        game_.tick();
        game_.draw(list_);
        return list_.quads().size();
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
};

Bench& bench() {
    static Bench instance;
    return instance;
}

// Frames of the scene as it stands; the counters tell what was on screen, so a road that went wrong shows.
void frames(benchmark::State& state) {
    std::size_t quads = 0;
    for (auto _ : state) {
        quads += bench().frame();
    }
    state.counters["quads"] = benchmark::Counter(static_cast<double>(quads), benchmark::Counter::kAvgIterations);
    state.SetLabel(bench().sceneName());
}

void BuildScene(benchmark::State& state, const std::string& scene) {
    for (auto _ : state) {
        bench().open(scene, &state);
    }
}

void MainMenuIntro(benchmark::State& state) {
    bench().open("Splash");
    bench().run(12s);  // the plane flies in, the passengers walk, the titles pop
    frames(state);
}

void LevelMapTour(benchmark::State& state) {
    bench().open("LevelSelect");
    frames(state);
}

void PassportWalkIn(benchmark::State& state) {
    bench().open("Passport");
    bench().tap("Visa_BG_rightdoor.png");
    bench().run(6s);
    frames(state);
}

void PassportFireworks(benchmark::State& state) {
    bench().open("Passport");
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

BENCHMARK_CAPTURE(BuildScene, Splash, std::string("Splash"))->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BuildScene, LevelSelect, std::string("LevelSelect"))->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BuildScene, Passport, std::string("Passport"))->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(MainMenuIntro)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(LevelMapTour)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(PassportWalkIn)->Unit(benchmark::kMicrosecond)->Iterations(300);
// The four fireworks burn for about three seconds: 150 frames lie inside them.
BENCHMARK(PassportFireworks)->Unit(benchmark::kMicrosecond)->Iterations(150);

BENCHMARK_MAIN();
