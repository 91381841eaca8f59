// airport-tour: the game as the desktop program makes it (its window, renderer, sound and store, offline), taken
// through its scenes by the program itself, measuring what it uses. The Java side, message boxes and links are those
// of airport-replay, which only record the calls: a child at play here must not stop the run with a message box
// that waits for a click, nor leave photos in the user's folders. Three ways:
//
//     airport-tour [--scenes A,B,..] [--settle S] [--seconds S]   each scene in turn at the desktop program's pace, one
//                                                                 sixtieth of a second a frame: processor and memory
//     airport-tour --changes N                                     N scene changes, through every scene in turn
//     airport-tour --play SCENE --minutes M [--seed N] [--show-every N]
//                                                                 M game minutes of a child touching what the scene
//                                                                 shows, and dragging it about
//
// The last two run fast-forward: frame after frame with no wait between them, each ticked and its draw list made as in
// the game. Nothing in the game reads the wall clock, so only the waiting is left out. Scene changes draw and show
// every frame; play draws and shows one frame in `--show-every` (1 unless given), since drawing is most of a frame's
// time and what it holds does not grow from frame to frame, as the scene changes show. Each prints lines of JSON, the
// way airport-floor prints its own.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "drawing_cost.h"
#include "engine/application.h"
#include "engine/game.h"
#include "engine/random.h"
#include "platform/desktop/frame_pacer.h"
#include "platform/files/file_store.h"
#include "platform/net/curl_web_client.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/screen.h"
#include "usage.h"

namespace {

namespace fs = std::filesystem;
using fmt::format;

// Every scene of the game, in the order of the tour; one that the game does not have yet is reported and passed by.
const std::vector<std::string> kScenes = {
    "Splash",    "LevelSelect", "Simulation", "Cooking",         "Passport", "TicketMaking", "Security",    "Cleaning",
    "LostFound", "Hospital",    "Makeup",     "TowerManagement", "Dressup",  "Serving",      "Certificate",
};

constexpr double kFramesPerSecond = 60;

struct Options {
    std::string size = "1024x768";
    std::vector<std::string> scenes = kScenes;
    double settle = 2;
    double seconds = 10;
    int changes = 0;
    std::string play;
    double minutes = 60;
    unsigned seed = 1;
    int showEvery = 1;
};

fs::path programFolder() { return fs::canonical("/proc/self/exe").parent_path(); }

std::optional<engine::Size> sizeFrom(const std::string& text) {
    int width = 0, height = 0;
    if (std::sscanf(text.c_str(), "%dx%d", &width, &height) != 2 || width < 1 || height < 1) {
        return std::nullopt;
    }
    return engine::Size{static_cast<float>(width), static_cast<float>(height)};
}

// The writable folder: new and empty for every run, as on a first launch, and gone afterwards.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "airport-tour-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// What the desktop program builds, in the same order (src/platform/desktop/main.cpp), but for the Java side and host.
class Machine {
public:
    Machine(engine::Size size, bool fast, unsigned seed)
        : screen_(platform::SdlScreen::open({.visible = size, .vsync = !fast, .title = "airport-tour"})) {
        if (!screen_) {
            return;
        }
        engine::seedRandom(seed);
        store_ = std::make_unique<platform::FileStore>((folder_.path() / "settings.json").string());
        game_ = std::make_unique<engine::Game>(engine::Platform{.visibleSize = size,
                                                                .graphics = &screen_->graphics(),
                                                                .audio = &audio_,
                                                                .storeFile = store_.get(),
                                                                .web = &web_,
                                                                .host = nullptr,
                                                                .assets = (programFolder() / "assets").string(),
                                                                .writable = folder_.path().string(),
                                                                .webHost = {}});
        application_ = engine::makeApplication();
        game_->dispatch([this] { application_->setOnline(false); });
        game_->dispatch([this] { application_->launch(*game_); });
    }
    ~Machine() {
        application_.reset();
        game_.reset();
    }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    bool ready() const { return game_ != nullptr; }
    engine::Game& game() { return *game_; }
    std::string scene() const { return game_->runningScene() ? game_->runningScene()->name() : ""; }

    // Draw and show one frame in so many.
    void showEvery(int frames) { showEvery_ = std::max(1, frames); }

    // One frame of the desktop program: the system's events, the tick, the drawing and showing, and the wait for the
    // picture to be done that a display's swap makes (SDL's offscreen driver makes none).
    void frame() {
        screen_->pollEvents(game_->input());
        game_->tick();
        game_->draw(list_);
        if (++frames_ % showEvery_ != 0) {
            return;
        }
        screen_->present(list_);
        screen_->finish();
        drawn_.add(screen_->lastCost());
    }
    std::int64_t frames() const { return frames_; }
    // What the frames drawn since the last call cost, on average, as JSON members.
    std::string cost() {
        double frames = std::max<double>(1, static_cast<double>(frames_ - costFrom_));
        std::string members = format(R"("quads":{:.1f},"pieces":{:.1f},"calls":{:.1f},"solid_screens":{:.2f},)"
                                     R"("blended_screens":{:.2f})",
                                     drawn_.quads / frames, drawn_.pieces / frames, drawn_.calls / frames,
                                     drawn_.solidScreens / frames, drawn_.blendedScreens / frames);
        drawn_ = {};
        costFrom_ = frames_;
        return members;
    }

    bool open(const std::string& scene) {
        bool opened = false;
        game_->dispatch([&] { opened = application_->open(scene); });
        return opened;
    }
    // Fast-forward: opens the scene and runs until it takes input, at most ten game seconds.
    bool arrive(const std::string& scene) {
        if (!open(scene)) {
            return false;
        }
        for (int left = 10 * static_cast<int>(kFramesPerSecond); left > 0 && game_->changingScene(); --left) {
            frame();
        }
        return true;
    }

private:
    Folder folder_;
    std::unique_ptr<platform::SdlScreen> screen_;
    platform::SdlAudio audio_;
    platform::CurlWebClient web_;
    std::unique_ptr<platform::FileStore> store_;
    std::unique_ptr<engine::Game> game_;
    std::unique_ptr<engine::Application> application_;
    engine::DrawList list_;
    std::int64_t frames_ = 0;
    int showEvery_ = 1;
    bench::DrawingCost drawn_;
    std::int64_t costFrom_ = 0;
};

void print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Runs frames at the desktop program's pace for so many seconds of wall time.
void runPaced(Machine& machine, desktop::FramePacer& pacer, double seconds) {
    auto end = bench::Clock::now() + bench::duration(seconds);
    while (bench::Clock::now() < end) {
        if (!pacer.due(bench::Clock::now())) {
            std::this_thread::sleep_until(std::min(pacer.next(), end));
            continue;
        }
        machine.frame();
    }
}

int tour(Machine& machine, const Options& options) {
    desktop::FramePacer pacer(bench::Clock::now());
    runPaced(machine, pacer, options.settle);  // the first scene, as launched
    for (const std::string& scene : options.scenes) {
        if (!machine.open(scene)) {
            print(format(R"({{"what":"{}","missing":true}})", scene));
            continue;
        }
        runPaced(machine, pacer, options.settle);
        bench::Stay stay;
        std::int64_t before = machine.frames();
        machine.cost();
        runPaced(machine, pacer, options.seconds);
        // The scene that ran at the end tells whether the stay was spent where it was meant to be.
        std::string line = stay.report(scene, machine.frames() - before);
        line.insert(line.size() - 1, format(R"(,"ended_in":"{}",{})", machine.scene(), machine.cost()));
        print(line);
    }
    return 0;
}

// Rounds through every scene; memory is read at the end of each round, in the same scene every time.
int changeScenes(Machine& machine, const Options& options) {
    std::vector<std::string> scenes;
    for (const std::string& scene : options.scenes) {
        if (machine.arrive(scene)) {
            scenes.push_back(scene);
        }
    }
    if (scenes.empty()) {
        return 1;
    }
    auto stay = [&] {
        for (int frame = 0; frame < 10; ++frame) {
            machine.frame();
        }
    };
    machine.arrive(scenes.front());
    stay();
    // Every scene has been shown once: the libraries, fonts and driver caches that a first visit fills are full.
    double first = bench::residentMiB();
    print(format(R"({{"what":"changes","done":0,"scenes":{},"rss_mib":{:.1f}}})", scenes.size(), first));
    auto round = static_cast<int>(scenes.size());
    int rounds = (options.changes + round - 1) / round;
    for (int change = 1; change <= rounds * round; ++change) {
        machine.arrive(scenes[static_cast<std::size_t>(change % round)]);
        stay();
        if (change % round == 0 && ((change / round) % 10 == 0 || change / round == rounds)) {
            double now = bench::residentMiB();
            print(format(R"({{"what":"changes","done":{},"rss_mib":{:.1f},"growth_mib":{:.1f},"peak_rss_mib":{:.1f}}})",
                         change, now, now - first, bench::statusMiB("VmHWM")));
        }
    }
    return 0;
}

// A child at play: a pause, then a tap on something the scene shows, or a drag of it to somewhere else.
class Child {
public:
    explicit Child(unsigned seed) : random_(seed) {}

    void play(engine::Game& game, Machine& machine) {
        int pause = between(10, 90);
        for (int frame = 0; frame < pause; ++frame) {
            machine.frame();
        }
        engine::Scene* scene = game.runningScene();
        if (!scene || game.changingScene()) {
            return;
        }
        std::vector<engine::Point> targets;
        for (engine::Node* node : scene->inDrawingOrder(false)) {
            if (node->shown() && !node->worldBox().empty()) {
                targets.push_back(node->worldBox().centre());
            }
        }
        engine::Size visible = game.visibleSize();
        engine::Point from = targets.empty() ? anywhere(visible) : targets[index(targets.size())];
        bool drag = between(0, 2) == 0;
        engine::Point to = drag ? anywhere(visible) : from;
        int steps = drag ? between(10, 40) : between(2, 8);
        game.input().press(0, from);
        machine.frame();
        for (int step = 1; step <= steps; ++step) {
            if (drag) {
                game.input().drag(0, from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps)));
            }
            machine.frame();
        }
        game.input().lift(0, to);
        machine.frame();
    }

private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    std::size_t index(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }
    engine::Point anywhere(engine::Size visible) {
        std::uniform_real_distribution<float> share(0, 1);
        return {share(random_) * visible.width, share(random_) * visible.height};
    }

    std::mt19937 random_;
};

int playIn(Machine& machine, const Options& options) {
    if (!machine.arrive(options.play)) {
        print(format(R"({{"what":"play","scene":"{}","missing":true}})", options.play));
        return 1;
    }
    auto frames = static_cast<std::int64_t>(options.minutes * 60 * kFramesPerSecond);
    auto minute = static_cast<std::int64_t>(60 * kFramesPerSecond);
    Child child(options.seed);
    std::int64_t start = machine.frames(), nextReport = start + minute;
    std::optional<double> warm;
    int returns = 0;
    auto played = [&] { return static_cast<double>(machine.frames() - start) / kFramesPerSecond / 60; };
    while (machine.frames() - start < frames) {
        child.play(machine.game(), machine);
        // A tap may finish the level or leave the scene; the child is taken back, and that is counted.
        if (!machine.game().changingScene() && machine.scene() != options.play) {
            machine.arrive(options.play);
            ++returns;
        }
        if (machine.frames() >= nextReport) {
            // The first minute fills what a first visit fills; growth is counted from there.
            double now = bench::residentMiB();
            warm = warm.value_or(now);
            print(format(R"({{"what":"play","scene":"{}","minutes":{:.1f},"rss_mib":{:.1f},"growth_mib":{:.1f},)"
                         R"("returns":{}}})",
                         options.play, played(), now, now - *warm, returns));
            nextReport += minute * (nextReport - start < 10 * minute ? 1 : 10);
        }
    }
    double end = bench::residentMiB();
    print(format(R"({{"what":"play","scene":"{}","minutes":{:.1f},"rss_mib":{:.1f},"growth_mib":{:.1f},)"
                 R"("returns":{},"peak_rss_mib":{:.1f},"done":true}})",
                 options.play, played(), end, end - warm.value_or(end), returns, bench::statusMiB("VmHWM")));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App cli{"The game taken through its scenes, measuring what it uses.", "airport-tour"};
    cli.add_option("--size", options.size, "the visible size, WxH")->capture_default_str();
    cli.add_option("--scenes", options.scenes, "the scenes to visit, by class")->delimiter(',');
    cli.add_option("--settle", options.settle, "seconds in a scene before measuring")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", options.seconds, "seconds of measuring in each scene")->check(CLI::PositiveNumber);
    auto* changes =
        cli.add_option("--changes", options.changes, "scene changes, fast-forward")->check(CLI::PositiveNumber);
    auto* scene = cli.add_option("--play", options.play, "the scene to play in, fast-forward")->excludes(changes);
    cli.add_option("--minutes", options.minutes, "game minutes of play")->check(CLI::PositiveNumber)->needs(scene);
    cli.add_option("--seed", options.seed, "seeds the game and the child")->capture_default_str();
    cli.add_option("--show-every", options.showEvery, "in play, draws and shows one frame in so many")
        ->check(CLI::PositiveNumber)
        ->needs(scene);
    CLI11_PARSE(cli, argc, argv);
    auto size = sizeFrom(options.size);
    if (!size) {
        std::fprintf(stderr, "airport-tour: --size is WxH, such as 1024x768\n");
        return 2;
    }

    bool fast = options.changes > 0 || !options.play.empty();
    Machine machine(*size, fast, options.seed);
    if (!machine.ready()) {
        return 1;
    }
    if (options.changes > 0) {
        return changeScenes(machine, options);
    }
    if (!options.play.empty()) {
        machine.showEvery(options.showEvery);
        return playIn(machine, options);
    }
    return tour(machine, options);
}
