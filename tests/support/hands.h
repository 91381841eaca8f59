#pragma once
// What a harness that plays the whole game by touches offers to moves that are shared between tests, such as the
// galley's recipes: the level's own tests and the small child's finishers play them through the same functions.
//
//     inline void carryToBowl(Hands auto& test, PastaRecipe& pasta) {
//         test.drag(centreOf(pasta.portionSprite()), centreOf(pasta.bowlSprite()), 10);
//     }

#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/time.h"
#include "support/game_doubles.h"

namespace airport::testing {

using namespace std::chrono_literals;

// The game frame by frame, fingers that press, slide and lift through the game's input, and the running scene's nodes
// of a type, in drawing order.
template <class Harness>
concept Hands = requires(Harness& hands, engine::Point at, const engine::Node& node, engine::Seconds time,
                         const std::function<bool()>& done) {
    hands.frame();
    hands.run(time);
    { hands.runUntil(done, time) } -> std::same_as<bool>;
    hands.tap(at);
    hands.tap(node);
    hands.drag(at, at, 1, 0);
    hands.slide(at, at, 1, 0);
    { hands.game() } -> std::same_as<engine::Game&>;
    hands.template allOf<engine::Node>();
};

// The running scene's nodes that show this file, hidden ones too, in drawing order.
inline std::vector<engine::Node*> showing(Hands auto& hands, const std::string& name) {
    std::vector<engine::Node*> found;
    for (engine::Node* node : hands.template allOf<engine::Node>()) {
        if (node->describe() == name) {
            found.push_back(node);
        }
    }
    return found;
}

}  // namespace airport::testing
