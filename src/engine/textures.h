#pragma once
// The pictures that the game has loaded, by file name, so that each is read once. A purge lets go of those that no
// node shows any more.

#include <map>
#include <memory>
#include <string>

#include "graphics.h"

namespace engine {

class Textures {
public:
    Textures(Graphics* graphics, std::string folder) : graphics_(graphics), folder_(std::move(folder)) {}
    // The picture of the asset folder with this name; nothing, after one log line, when it is missing or damaged.
    std::shared_ptr<Texture> get(const std::string& name);
    // Keeps a picture made by the game (a download, a rendering) under a name of its own.
    void keep(const std::string& name, std::shared_ptr<Texture> texture);
    void purge();
    std::size_t count() const { return cache_.size(); }
    Graphics* graphics() const { return graphics_; }
    const std::string& folder() const { return folder_; }

private:
    Graphics* graphics_;
    std::string folder_;
    std::map<std::string, std::shared_ptr<Texture>> cache_;
};

}  // namespace engine
