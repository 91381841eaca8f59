#include "graphics.h"

#include <algorithm>

namespace engine {

void DrawList::add(const Quad& quad, float globalZ) {
    dirty_ = dirty_ || (!entries_.empty() && globalZ < entries_.back().globalZ);
    entries_.push_back({globalZ, quad});
    sorted_.clear();
}

const std::vector<Quad>& DrawList::quads() {
    if (sorted_.size() != entries_.size()) {
        if (dirty_) {
            std::stable_sort(entries_.begin(), entries_.end(),
                             [](const Entry& a, const Entry& b) { return a.globalZ < b.globalZ; });
            dirty_ = false;
        }
        sorted_.clear();
        sorted_.reserve(entries_.size());
        for (const Entry& entry : entries_) {
            sorted_.push_back(entry.quad);
        }
    }
    return sorted_;
}

void DrawList::clear() {
    entries_.clear();
    sorted_.clear();
    dirty_ = false;
}

}  // namespace engine
