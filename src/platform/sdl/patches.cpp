#include "patches.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

using engine::Point;
using engine::Vertex;

// The cells of a picture, with what the alpha of each, the texels round it included, has in common: the bits that
// all of them have (all 255: solid) and the bits that any of them has (none: clear).
class Cells {
public:
    Cells(const std::vector<std::uint8_t>& rgba, int width, int height)
        : columns_((width + kCell - 1) / kCell),
          rows_((height + kCell - 1) / kCell),
          all_(static_cast<std::size_t>(columns_) * rows_, 255),
          any_(static_cast<std::size_t>(columns_) * rows_, 0),
          rowAll_(columns_),
          rowAny_(columns_) {
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* texels = rgba.data() + static_cast<std::size_t>(y) * width * 4;
            // The row's own texels of each column of cells, in one sweep that the compiler can widen...
            for (int column = 0; column < columns_; ++column) {
                std::uint8_t all = 255, any = 0;
                for (int x = column * kCell, end = std::min(width, x + kCell); x < end; ++x) {
                    all &= texels[x * 4 + 3];
                    any |= texels[x * 4 + 3];
                }
                rowAll_[column] = all;
                rowAny_[column] = any;
            }
            // ...then the texel on either side, and the row of cells above or below that this row borders, if any.
            int first = y % kCell == 0 && y > 0 ? y / kCell - 1 : y / kCell;
            int last = std::min(rows_ - 1, (y + 1) / kCell);
            for (int column = 0; column < columns_; ++column) {
                std::uint8_t all = rowAll_[column], any = rowAny_[column];
                for (int x : {column * kCell - 1, (column + 1) * kCell}) {
                    if (x >= 0 && x < width) {
                        all &= texels[x * 4 + 3];
                        any |= texels[x * 4 + 3];
                    }
                }
                for (int row = first; row <= last; ++row) {
                    all_[index(column, row)] &= all;
                    any_[index(column, row)] |= any;
                }
            }
        }
    }

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    Fill fill(int column, int row) const {
        std::size_t cell = index(column, row);
        return any_[cell] == 0 ? Fill::Clear : all_[cell] == 255 ? Fill::Solid : Fill::Mixed;
    }

private:
    std::size_t index(int column, int row) const { return static_cast<std::size_t>(row) * columns_ + column; }

    int columns_, rows_;
    std::vector<std::uint8_t> all_, any_, rowAll_, rowAny_;
};

// Where a value falls between two ends, as a share: exactly 0 or 1 at the ends themselves, so that a piece that
// reaches an edge of the quad has the quad's own corner there.
float share(float value, float from, float to) {
    if (value == from) {
        return 0;
    }
    if (value == to) {
        return 1;
    }
    return (value - from) / (to - from);
}

float mix(float a, float b, float share) {
    if (share == 0) {
        return a;
    }
    if (share == 1) {
        return b;
    }
    return a + (b - a) * share;
}

Point between(Point a, Point b, float share) { return {mix(a.x, b.x, share), mix(a.y, b.y, share)}; }

// Runs of a kind along each row of cells, merged down the rows while they keep the same columns, as patches.
std::vector<Patch> merged(const Cells& cells, int width, int height) {
    struct Run {
        int from, to;  // columns, the second one past the run
        int top, rows;
        Fill fill;
    };
    std::vector<Run> open, next, done;
    for (int row = 0; row < cells.rows(); ++row) {
        next.clear();
        for (int column = 0; column < cells.columns();) {
            Fill fill = cells.fill(column, row);
            int end = column + 1;
            while (end < cells.columns() && cells.fill(end, row) == fill) {
                ++end;
            }
            if (fill != Fill::Clear) {
                auto above = std::find_if(open.begin(), open.end(), [&](const Run& run) {
                    return run.from == column && run.to == end && run.fill == fill;
                });
                if (above != open.end()) {
                    ++above->rows;
                    next.push_back(*above);
                    open.erase(above);
                } else {
                    next.push_back({column, end, row, 1, fill});
                }
            }
            column = end;
        }
        done.insert(done.end(), open.begin(), open.end());
        std::swap(open, next);
    }
    done.insert(done.end(), open.begin(), open.end());

    std::vector<Patch> patches;
    patches.reserve(done.size());
    for (const Run& run : done) {
        int x = run.from * kCell, y = run.top * kCell;
        patches.push_back(
            {x, y, std::min(width, run.to * kCell) - x, std::min(height, (run.top + run.rows) * kCell) - y, run.fill});
    }
    return patches;
}

}  // namespace

std::vector<Patch> patchesOf(const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        return {};
    }
    Cells cells(rgba, width, height);
    bool clear = true, mixed = true, solid = true;
    for (int row = 0; row < cells.rows(); ++row) {
        for (int column = 0; column < cells.columns(); ++column) {
            Fill fill = cells.fill(column, row);
            clear = clear && fill == Fill::Clear;
            mixed = mixed && fill == Fill::Mixed;
            solid = solid && fill == Fill::Solid;
        }
    }
    if (clear) {
        return {};
    }
    if (solid || mixed || (cells.columns() < 2 && cells.rows() < 2)) {
        return {Patch{0, 0, width, height, solid ? Fill::Solid : Fill::Mixed}};
    }

    std::vector<Patch> patches = merged(cells, width, height);
    // Solid pieces first: drawn without blending, they make one batch, and the blended ones another.
    std::stable_partition(patches.begin(), patches.end(), [](const Patch& patch) { return patch.fill == Fill::Solid; });
    return patches;
}

bool cut(const engine::Quad& quad, engine::Size size, const std::vector<Patch>& patches, std::vector<Piece>& pieces) {
    pieces.clear();
    const auto& c = quad.corners;
    // As the engine lays its quads: u runs from the first corner to the second, v from the first to the fourth.
    bool upright = c[0].uv.y == c[1].uv.y && c[1].uv.x == c[2].uv.x && c[2].uv.y == c[3].uv.y &&
                   c[3].uv.x == c[0].uv.x && c[0].uv.x != c[1].uv.x && c[0].uv.y != c[3].uv.y;
    Point skew = c[2].at - c[1].at - (c[3].at - c[0].at);
    float reach = (c[1].at - c[0].at).length() + (c[3].at - c[0].at).length();
    if (!upright || skew.length() > 1e-4f * (reach + 1) || size.width <= 0 || size.height <= 0) {
        return false;
    }
    float ua = c[0].uv.x, uc = c[1].uv.x, vb = c[0].uv.y, vd = c[3].uv.y;
    float uLow = std::min(ua, uc), uHigh = std::max(ua, uc), vLow = std::min(vb, vd), vHigh = std::max(vb, vd);
    if (uLow < 0 || vLow < 0 || uHigh > 1 || vHigh > 1) {
        return false;  // beyond the picture the renderer repeats its edge, which no patch covers
    }
    auto at = [&](float s, float t) { return between(between(c[0].at, c[1].at, s), between(c[3].at, c[2].at, s), t); };
    for (const Patch& patch : patches) {
        float u0 = std::max(uLow, static_cast<float>(patch.x) / size.width);
        float u1 = std::min(uHigh, static_cast<float>(patch.x + patch.width) / size.width);
        float v0 = std::max(vLow, static_cast<float>(patch.y) / size.height);
        float v1 = std::min(vHigh, static_cast<float>(patch.y + patch.height) / size.height);
        if (u0 >= u1 || v0 >= v1) {
            continue;
        }
        float s0 = share(u0, ua, uc), s1 = share(u1, ua, uc), t0 = share(v0, vb, vd), t1 = share(v1, vb, vd);
        pieces.push_back({{Vertex{at(s0, t0), {u0, v0}}, Vertex{at(s1, t0), {u1, v0}}, Vertex{at(s1, t1), {u1, v1}},
                           Vertex{at(s0, t1), {u0, v1}}},
                          patch.fill});
    }
    return true;
}

Sides sidesOf(const std::array<Vertex, 4>& corners) {
    Sides sides{corners[0].at.x, corners[0].at.y, corners[0].at.x, corners[0].at.y};
    for (const Vertex& corner : corners) {
        sides.left = std::min(sides.left, corner.at.x);
        sides.right = std::max(sides.right, corner.at.x);
        sides.bottom = std::min(sides.bottom, corner.at.y);
        sides.top = std::max(sides.top, corner.at.y);
    }
    return sides;
}

Sides common(const Sides& a, const Sides& b) {
    return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right), std::min(a.top, b.top)};
}

bool upright(const std::array<Vertex, 4>& corners) {
    const auto& c = corners;
    bool standard = c[0].uv.y == c[1].uv.y && c[1].uv.x == c[2].uv.x && c[2].uv.y == c[3].uv.y &&
                    c[3].uv.x == c[0].uv.x;
    bool level = c[0].at.y == c[1].at.y && c[2].at.y == c[3].at.y && c[0].at.x == c[3].at.x && c[1].at.x == c[2].at.x;
    bool turned = c[0].at.x == c[1].at.x && c[2].at.x == c[3].at.x && c[0].at.y == c[3].at.y && c[1].at.y == c[2].at.y;
    return standard && (level || turned);
}

std::vector<Sides> uncovered(const Sides& box, const std::vector<Sides>& covers, std::size_t most) {
    std::vector<Sides> parts{box}, next;
    bool cut = false;
    for (const Sides& cover : covers) {
        if (common(cover, box).empty()) {
            continue;
        }
        next.clear();
        for (const Sides& part : parts) {
            Sides hidden = common(part, cover);
            if (hidden.empty()) {
                next.push_back(part);
                continue;
            }
            // What is left of the part: the bands below and above the cover, and what lies beside it between them.
            if (part.bottom < hidden.bottom) {
                next.push_back({part.left, part.bottom, part.right, hidden.bottom});
            }
            if (hidden.top < part.top) {
                next.push_back({part.left, hidden.top, part.right, part.top});
            }
            if (part.left < hidden.left) {
                next.push_back({part.left, hidden.bottom, hidden.left, hidden.top});
            }
            if (hidden.right < part.right) {
                next.push_back({hidden.right, hidden.bottom, part.right, hidden.top});
            }
        }
        cut = true;
        std::swap(parts, next);
        if (parts.empty()) {
            return {};
        }
        if (parts.size() > most) {
            return {box};
        }
    }
    return cut ? parts : std::vector<Sides>{box};
}

std::array<Vertex, 4> within(const std::array<Vertex, 4>& corners, const Sides& part) {
    const auto& c = corners;
    // u follows the first side and v the last, along x or along y as the quad lies.
    bool level = c[0].at.y == c[1].at.y;
    auto u = [&](float x, float y) {
        return mix(c[0].uv.x, c[1].uv.x, level ? share(x, c[0].at.x, c[1].at.x) : share(y, c[0].at.y, c[1].at.y));
    };
    auto v = [&](float x, float y) {
        return mix(c[0].uv.y, c[3].uv.y, level ? share(y, c[0].at.y, c[3].at.y) : share(x, c[0].at.x, c[3].at.x));
    };
    auto corner = [&](float x, float y) { return Vertex{{x, y}, {u(x, y), v(x, y)}}; };
    return {corner(part.left, part.bottom), corner(part.right, part.bottom), corner(part.right, part.top),
            corner(part.left, part.top)};
}

}  // namespace platform
