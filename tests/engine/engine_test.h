#pragma once
// A game with no platform behind it: enough to run scenes, actions, timers and touches in a test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game.h"
#include "engine/log.h"

namespace engine::testing {

class GameTest : public ::testing::Test {
protected:
    GameTest() : game_(Platform{}) {
        game_.events().setRecording(true);
        auto scene = std::make_unique<Scene>("Test");
        root_ = scene.get();
        game_.replaceScene(std::move(scene));
    }

    // A bare node of a given size, added to the scene.
    Node& box(Size size, const Place& place = {}, Node* parent = nullptr) {
        Node& node = (parent ? *parent : *root_).add<Node>(place);
        node.setSize(size);
        return node;
    }

    void run(Seconds time) {
        for (int frames = static_cast<int>(std::lround(time / kFrame)); frames > 0; --frames) {
            game_.tick();
        }
    }
    void frame() { game_.tick(); }

    Game game_;
    Scene* root_;
};

}  // namespace engine::testing
