// How long a frame of two thousand living particles takes to advance and to put into a draw list.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/game.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"

namespace engine {
namespace {

// Answers a picture path with a new 8 by 8 texture without opening the file, so spark.png need not
// exist in the folder and no display takes part in the measurement.
class Stand : public Graphics {
public:
    std::shared_ptr<Texture> loadTexture(const std::string&) override { return std::make_shared<Texture>(Size{8, 8}); }
    std::shared_ptr<Texture> loadTexture(const std::vector<std::uint8_t>&) override { return nullptr; }
    std::shared_ptr<Texture> makeTexture(const Image&) override { return std::make_shared<Texture>(Size{1, 1}); }
    std::shared_ptr<Texture> renderText(const std::string&, float, std::string_view, Color) override { return nullptr; }
    std::optional<Image> renderImage(DrawList&, Size) override { return std::nullopt; }
    bool saveImage(const Image&, const std::string&, ImageFormat) override { return false; }
};

// Four fireworks of 500 sparks each, lasting long enough to stay alive while measured.
void FourFireworks(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "particles-benchmark";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before a particle system reads it.
    std::ofstream(folder / "firework.plist") << R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>pictures</key><array><string>spark.png</string></array>
        <key>burst</key><integer>500</integer><key>life</key><integer>100000</integer>
        <key>speed</key><array><integer>50</integer><integer>300</integer></array>
        <key>gravity</key><array><integer>0</integer><integer>-200</integer></array><key>drag</key><real>0.5</real>
        <key>spin</key><array><integer>-180</integer><integer>180</integer></array><key>growth</key><real>0.5</real>
        <key>fadeOut</key><real>0.3</real><key>additive</key><true/></dict></plist>)";
    Stand graphics;
    Game game(Platform{.graphics = &graphics, .assets = folder.string()});
    // A fixed seed lets the random choices repeat from run to run, so that timings can be
    // compared.
    seedRandom(1);
    auto scene = std::make_unique<Scene>("Fireworks");
    // Four systems with a burst of 500 each give the 2000 particles: 4 * 500.
    for (Point at : {Point{256, 576}, Point{768, 576}, Point{256, 192}, Point{768, 192}}) {
        scene->add<ParticleSystem>("firework.plist", Place{.at = at, .globalZ = 1});
    }
    game.replaceScene(std::move(scene));
    DrawList list;
    // This tick stands outside the loop, so what the first frame does once is not timed.
    game.tick();
    for (auto _ : state) {
        game.tick();
        game.draw(list);
        // Marks the quads as used, so that the compiler cannot drop the drawing as work without a
        // result.
        benchmark::DoNotOptimize(list.quads().data());
    }
    // Reported beside the time, because a time says little without the number of quads that it
    // covers.
    state.counters["quads"] = static_cast<double>(list.size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(FourFireworks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
