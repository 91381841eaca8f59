/*
 * Loads named textures for the widgets and draws them into a node's bounds; without a current game
 * a picture keeps its name but has no texture, and nothing is drawn.
 */
#include "picture.h"

#include "engine/game.h"
#include "engine/sprite.h"

namespace engine {

Picture Picture::load(const std::string& name) {
    if (name.empty()) {
        return {};
    }
    return {name, Game::current() ? textures().get(name) : nullptr};
}

void drawOver(DrawContext& context, const Node& node, const Picture& picture) {
    if (picture.texture) {
        drawPicture(context, *picture.texture, node.bounds(), kWhite, node.opacity(), node.flippedX(), node.flippedY());
    }
}

}  // namespace engine
