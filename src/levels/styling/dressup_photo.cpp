/*
 * Draws scene nodes into an off-screen picture and keeps it as a single JPEG in the writable
 * folder. A write gathers the nodes' drawing into one list, has the renderer turn that into an
 * image and saves it. Nothing is held in memory between calls: the file at the one path is the
 * only state they share.
 */
#include "levels/styling/dressup_photo.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/node.h"

namespace airport::photo {

using namespace engine;

std::string path() { return (std::filesystem::path(game().writableFolder()) / kFileName).string(); }

bool exists() {
    std::error_code error;
    return std::filesystem::is_regular_file(path(), error);
}

bool write(const std::vector<Node*>& nodes) {
    Graphics* graphics = game().graphics();
    if (!graphics) {
        log("the photo cannot be drawn: there is no renderer");
        return false;
    }
    DrawList list;
    for (Node* node : nodes) {
        // Visiting starts from the parent's world transform, so a nested node lands where it
        // stands on screen.
        const Transform parentWorld = node->parent() ? node->parent()->toWorld() : Transform{};
        node->visit(list, parentWorld, std::nullopt, 0);
    }
    // The picture has the visible size in whole points: a fraction of a point is left off, not drawn as a seam.
    const Size visible = visibleSize();
    const Size whole{std::floor(visible.width), std::floor(visible.height)};
    std::optional<Image> image = graphics->renderImage(list, whole);
    if (!image) {
        log("the photo could not be drawn");
        return false;
    }
    if (!graphics->saveImage(*image, path(), ImageFormat::Jpeg)) {
        log("the photo could not be written to %s", path().c_str());
        return false;
    }
    return true;
}

void discard() {
    std::error_code error;
    // Removing a file that is not there sets no error, so only a real failure is logged.
    std::filesystem::remove(path(), error);
    if (error) {
        log("the earlier photo %s could not be taken away: %s", path().c_str(), error.message().c_str());
    }
}

}  // namespace airport::photo
