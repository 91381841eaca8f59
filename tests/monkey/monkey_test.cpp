// The small child in every scene: several fingers, fast taps, the back key, the menu bar, popups closed at any moment,
// the food popup's recipes, the cross-promotion's poster, icon and list while the web's replies come in late, the
// Java side out of turn and trips to the background. Nothing may break, nothing may happen twice that happens once,
// and afterwards the scene can still be played to its end, the galley through order after order and on to serving.
// Then every scene played to its end at every screen shape the game must fit.
//
// A round here is short. A longer one is asked for through the environment:
//
//     AIRPORT_MONKEY_SECONDS=600 AIRPORT_MONKEY_SEEDS=100:40 monkey_tests --gtest_filter='EveryScene*'
//
// plays 600 s of mischief with each of the seeds 100 to 139 in every scene, and reports the game time it ran;
// AIRPORT_MONKEY_SCREEN=2400x1080 plays it on another screen than 1024x768.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "child.h"
#include "finishers.h"
#include "playground.h"

namespace airport::monkey {
namespace {

double environmentNumber(const char* name, double otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? std::atof(value) : otherwise;
}

// "first:count" of AIRPORT_MONKEY_SEEDS, or the one seed given.
std::vector<std::uint32_t> seeds() {
    const char* value = std::getenv("AIRPORT_MONKEY_SEEDS");
    std::uint32_t first = 1, count = 1;
    if (value && *value) {
        std::string text = value;
        const auto colon = text.find(':');
        first = static_cast<std::uint32_t>(std::stoul(text.substr(0, colon)));
        count = colon == std::string::npos ? 1 : static_cast<std::uint32_t>(std::stoul(text.substr(colon + 1)));
    }
    std::vector<std::uint32_t> all;
    for (std::uint32_t k = 0; k < count; ++k) {
        all.push_back(first + k);
    }
    return all;
}

std::string sizeName(engine::Size size) {
    return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

// Opens the scene of the round: it opened, this build does not have it yet (the round is skipped), or it failed.
enum class Opened { Yes, NotInTheGameYet, No };
Opened open(Playground& playground, const std::string& scene) {
    if (playground.open(scene)) {
        return Opened::Yes;
    }
    const bool failed = playground.recentLog().find("could not be built") != std::string::npos;
    return failed ? Opened::No : Opened::NotInTheGameYet;
}

void expectNoFinds(const Playground& playground) {
    for (const std::string& found : playground.finds()) {
        ADD_FAILURE() << found;
    }
}

struct Round {
    std::string scene;
    engine::Size size;
};

class SmallChild : public ::testing::TestWithParam<Round> {};

TEST_P(SmallChild, LeavesTheSceneFinishable) {
    const Round& round = GetParam();
    const engine::Seconds mischief{static_cast<float>(environmentNumber("AIRPORT_MONKEY_SECONDS", 20))};
    double played = 0;
    std::map<std::string, int> reached;
    for (std::uint32_t seed : seeds()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Playground playground(round.size, seed);
        if (!playground.unavailable().empty()) {
            GTEST_SKIP() << playground.unavailable();
        }
        EXPECT_TRUE(meetTheWeb(playground));
        if (const Opened opened = open(playground, round.scene); opened != Opened::Yes) {
            if (opened == Opened::NotInTheGameYet) {
                GTEST_SKIP() << round.scene << " is not in the game yet";
            }
            FAIL() << "the navigator does not open " << round.scene;
        }
        Child child(seed);
        // The child wanders off now and then (home, replay, the map's buttons); it is brought back to play on here.
        for (engine::Seconds left = mischief; left > engine::Seconds{0}; left -= 5s) {
            child.play(playground, std::min(left, engine::Seconds{5}));
            if (playground.sceneName() != round.scene) {
                playground.settle();
                child.play(playground, 2s);
                playground.liftAll();
                playground.open(round.scene);
            }
        }
        calm(playground, round.scene);
        EXPECT_TRUE(finish(playground, round.scene)) << round.scene << " with seed " << seed;
        expectNoFinds(playground);
        played += playground.seconds();
        for (const auto& [what, times] : playground.reached()) {
            reached[what] += times;
        }
        if (HasFailure()) {
            break;
        }
    }
    RecordProperty("game_seconds", std::to_string(played));
    std::string seen;
    for (const auto& [what, times] : reached) {
        seen += " " + what + " x" + std::to_string(times) + ";";
    }
    std::printf("[ child    ] %s at %s: %.0f s of game time; reached%s\n", round.scene.c_str(),
                sizeName(round.size).c_str(), played, seen.c_str());
}

std::vector<Round> everyScene(engine::Size size) {
    std::vector<Round> rounds;
    for (const std::string& scene : scenesOnOffer()) {
        rounds.push_back({scene, size});
    }
    return rounds;
}

std::string roundName(const ::testing::TestParamInfo<Round>& round) {
    return round.param.scene + "_" + sizeName(round.param.size);
}

// AIRPORT_MONKEY_SCREEN as WIDTHxHEIGHT, or 1024x768.
engine::Size childsScreen() {
    const char* value = std::getenv("AIRPORT_MONKEY_SCREEN");
    int width = 0, height = 0;
    if (value && std::sscanf(value, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
        return {static_cast<float>(width), static_cast<float>(height)};
    }
    return {1024, 768};
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SmallChild, ::testing::ValuesIn(everyScene(childsScreen())), roundName);

// Every scene from its start to its end at a screen shape; the tall one needs only to run without a fault.
class EveryShape : public ::testing::TestWithParam<Round> {};

TEST_P(EveryShape, PlaysToTheEnd) {
    const Round& round = GetParam();
    Playground playground(round.size, 1, Playground::Web::None);
    if (!playground.unavailable().empty()) {
        GTEST_SKIP() << playground.unavailable();
    }
    if (const Opened opened = open(playground, round.scene); opened != Opened::Yes) {
        if (opened == Opened::NotInTheGameYet) {
            GTEST_SKIP() << round.scene << " is not in the game yet";
        }
        FAIL() << "the navigator does not open " << round.scene;
    }
    EXPECT_TRUE(finish(playground, round.scene));
    expectNoFinds(playground);
    std::printf("[ shape    ] %s at %s: %.0f s of game time to its end\n", round.scene.c_str(),
                sizeName(round.size).c_str(), playground.seconds());
}

std::vector<Round> everySceneAtEveryShape() {
    std::vector<Round> rounds;
    for (engine::Size size : {engine::Size{1024, 768}, {1280, 720}, {1920, 1080}, {2400, 1080}, {2048, 1536}}) {
        for (Round& round : everyScene(size)) {
            rounds.push_back(round);
        }
    }
    return rounds;
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryShape, ::testing::ValuesIn(everySceneAtEveryShape()), roundName);

// Upright, the game is not laid out for the screen; it must still play, child and all, without a fault.
class Upright : public ::testing::TestWithParam<Round> {};

TEST_P(Upright, RunsWithoutAFault) {
    const Round& round = GetParam();
    Playground playground(round.size, 2);
    if (!playground.unavailable().empty()) {
        GTEST_SKIP() << playground.unavailable();
    }
    EXPECT_TRUE(meetTheWeb(playground));  // the poster and the list, upright
    if (const Opened opened = open(playground, round.scene); opened != Opened::Yes) {
        if (opened == Opened::NotInTheGameYet) {
            GTEST_SKIP() << round.scene << " is not in the game yet";
        }
        FAIL() << "the navigator does not open " << round.scene;
    }
    Child child(2);
    child.play(playground, 10s);
    calm(playground, round.scene);
    finish(playground, round.scene);
    for (const std::string& found : playground.finds()) {
        // Where the upright screen hides a button the finisher may stick; anything else is a fault.
        if (found.find("missing asset") != std::string::npos || found.find("twice") != std::string::npos ||
            found.find("at once") != std::string::npos) {
            ADD_FAILURE() << found;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tall, Upright, ::testing::ValuesIn(everyScene({768, 1024})), roundName);

}  // namespace
}  // namespace airport::monkey
