#pragma once
// What every harness that plays the game in a test shares: a persistent store that keeps its keys in memory, so that
// a test can read, damage or keep them across a restart, the middle of a node on the screen, where a finger taps, and
// the nodes of the running scene that a test looks for.

#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/services.h"

namespace airport::testing {

class MemoryStore : public engine::StoreFile {
public:
    std::optional<std::string> read() override { return bytes; }
    bool write(const std::string& written) override {
        bytes = written;
        return true;
    }
    void setAside() override { bytes.reset(); }
    std::optional<std::string> bytes;
};

inline engine::Point centreOf(const engine::Node& node) { return node.toWorld(node.centre()); }

// The scene's nodes of a type that are not removed, hidden ones too, in drawing order; none without a scene.
template <class T = engine::Node>
std::vector<T*> nodesOf(engine::Node* scene) {
    std::vector<T*> found;
    if (!scene) {
        return found;
    }
    for (engine::Node* node : scene->inDrawingOrder(true)) {
        if (auto* typed = dynamic_cast<T*>(node); typed && !node->removed()) {
            found.push_back(typed);
        }
    }
    return found;
}

// The scene's nodes that show this picture, text or file, as nodesOf finds them.
inline std::vector<engine::Node*> nodesShowing(engine::Node* scene, const std::string& name) {
    std::vector<engine::Node*> found = nodesOf(scene);
    std::erase_if(found, [&](const engine::Node* node) { return node->describe() != name; });
    return found;
}

}  // namespace airport::testing
