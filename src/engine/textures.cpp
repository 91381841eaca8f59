/*
 * Caches textures by name, sharing ownership with whoever shows them; failed loads are not cached,
 * so a later get() tries again.
 */
#include "textures.h"

#include "log.h"

namespace engine {

std::shared_ptr<Texture> Textures::get(const std::string& name) {
    if (auto found = cache_.find(name); found != cache_.end()) {
        return found->second;
    }
    std::shared_ptr<Texture> texture = graphics_ && !name.empty() ? graphics_->loadAssetTexture(folder_ + "/" + name)
                                                                  : nullptr;
    if (!texture) {
        reportMissing(name);
        return nullptr;
    }
    cache_[name] = texture;
    return texture;
}

void Textures::keep(const std::string& name, std::shared_ptr<Texture> texture) {
    if (texture) {
        cache_[name] = std::move(texture);
    }
}

void Textures::purge() {
    // A count of 1 means that only the cache still holds the texture. Pictures given to keep() go
    // by the same rule.
    std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine
