#pragma once
// The game's layout rule: a design space of 1024 by 768 points stretched over the visible area. Full-screen pictures
// scale by (sx, sy), buttons and most content by s, and a design point (x, y) stands at (x * sx, y * sy).

#include <algorithm>

#include "engine/geometry.h"

namespace airport {

struct Layout {
    float sx = 1, sy = 1, s = 1;

    static Layout of(engine::Size visible) {
        float sx = visible.width / 1024, sy = visible.height / 768;
        return {sx, sy, std::min(sx, sy)};
    }
    engine::Point at(float x, float y) const { return {x * sx, y * sy}; }
    engine::Point centre() const { return at(512, 384); }
};

}  // namespace airport
