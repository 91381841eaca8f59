#pragma once
// The root of what is on screen. A game's screen is a scene holding one layer of the screen's own class.

#include <memory>
#include <string>

#include "node.h"

namespace engine {

class Scene : public Node {
public:
    // `name` is the screen's class, as records and the replay driver know it.
    explicit Scene(std::string name) : name_(std::move(name)) {}
    template <class Layer>
    static std::unique_ptr<Scene> holding(std::string name, std::unique_ptr<Layer> layer) {
        auto scene = std::make_unique<Scene>(std::move(name));
        scene->add(std::move(layer));
        return scene;
    }
    const std::string& name() const { return name_; }

    // Called by the game when the scene starts and stops running.
    void start() { enter(); }
    void stop() { exit(); }

private:
    std::string name_;
};

}  // namespace engine
