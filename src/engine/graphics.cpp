/*
 * Collects a frame's quads and gives them back in drawing order. A sorted copy is made only if
 * some quad arrived out of order, and it is reused until the next `add` or `clear`.
 */
#include "graphics.h"

#include <algorithm>
#include <numeric>

namespace engine {

void DrawList::add(const Quad& quad, float globalZ) {
    // The last z alone is enough to compare with: 0, 2, 1 sets the flag at the third quad.
    dirty_ = dirty_ || (!globalZ_.empty() && globalZ < globalZ_.back());
    added_.push_back(quad);
    globalZ_.push_back(globalZ);
    sorted_.clear();
}

const std::vector<Quad>& DrawList::quads() {
    if (!dirty_) {
        return added_;
    }
    // `add` empties `sorted_`, so a difference in size means the copy is stale.
    if (sorted_.size() != added_.size()) {
        order_.resize(added_.size());
        std::iota(order_.begin(), order_.end(), std::size_t{0});
        std::stable_sort(order_.begin(), order_.end(),
                         [this](std::size_t a, std::size_t b) { return globalZ_[a] < globalZ_[b]; });
        sorted_.clear();
        sorted_.reserve(added_.size());
        for (std::size_t place : order_) {
            sorted_.push_back(added_[place]);
        }
    }
    return sorted_;
}

void DrawList::clear() {
    added_.clear();
    globalZ_.clear();
    sorted_.clear();
    dirty_ = false;
}

}  // namespace engine
