#pragma once
// A picture of the asset folder together with its name, as widgets keep their looks (normal, selected, pressed,
// disabled) and tell the game's records which one they show.

#include <memory>
#include <string>

#include "engine/node.h"

namespace engine {

struct Picture {
    std::string name;
    std::shared_ptr<Texture> texture;

    // An empty name is no picture at all; a name that cannot be loaded is reported as missing.
    static Picture load(const std::string& name);
    bool empty() const { return name.empty(); }
    Size size() const { return texture ? texture->size() : Size{}; }
};

// Draws the picture over the whole of the node's own picture, with the node's opacity and flips.
void drawOver(DrawContext& context, const Node& node, const Picture& picture);

}  // namespace engine
