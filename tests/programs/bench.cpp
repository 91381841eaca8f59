// How many times faster than real time the replay driver plays the test application when it takes no pictures.

#include <benchmark/benchmark.h>

#include "replay_run.h"

namespace {

// Ten game seconds of a child at play: waiting, tapping, dragging, and the driver asked for nodes and state.
constexpr const char* kScript = R"(wait 2
tap 512 384
drag 100 100 900 600 30
nodes
state
wait 2
open Hangar
wait 4
open Home
nodes
)";

void replayWithoutPictures(benchmark::State& state) {
    double gameSeconds = 0;
    for (auto _ : state) {
        auto played = programs::testing::play(kScript);
        benchmark::DoNotOptimize(played.lines.data());
        gameSeconds += played.last()["t"].GetDouble();
    }
    // Game seconds per real second: how many times real time.
    state.counters["times_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(replayWithoutPictures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
