#pragma once
// Drawing only the pixels that show. Without a GPU every pixel that a quad covers costs the same whether it shows or
// not, so each picture is looked over once, when it is loaded, in square cells: a cell is clear (nothing shows),
// solid (nothing shows through) or mixed. Neighbouring cells of a kind make the picture's patches; a quad is then
// drawn as pieces, one for each patch it covers: clear parts are left out, solid ones drawn without blending. And
// of what lies under a solid upright piece drawn later, only the parts that stick out are drawn.
//
// A cell's kind takes in the texel all round it, which linear filtering reads at the cell's edge: so a piece shows
// exactly the pixels that the whole quad would have shown there. Rectangles cut from one another keep their sides as
// they were, with no sums in between, so that pieces meet without a gap or an overlap.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/graphics.h"

namespace platform {

enum class Fill : std::uint8_t { Clear, Solid, Mixed };

// A rectangle of texels, rows from the top.
struct Patch {
    int x = 0, y = 0, width = 0, height = 0;
    Fill fill = Fill::Mixed;
    friend bool operator==(const Patch&, const Patch&) = default;
};

// The side of a cell in texels: small enough to leave out the clear corners of a sprite, large enough that a
// full-screen picture is a few dozen pieces.
inline constexpr int kCell = 32;

// The patches of a picture in straight or premultiplied RGBA, solid ones first. Nothing for a picture that is clear
// all over; a single patch over the whole for one that cutting would not help (all mixed, or smaller than two cells
// each way).
std::vector<Patch> patchesOf(const std::vector<std::uint8_t>& rgba, int width, int height);

struct Piece {
    std::array<engine::Vertex, 4> corners;  // in the quad's order
    Fill fill = Fill::Mixed;
};

// The pieces of a quad over a picture of `size` texels with these patches, into `pieces` (emptied first). False when
// the quad cannot be cut, as its uv do not run along its sides (its corners are no parallelogram, or its uv no
// upright rectangle): then it is to be drawn whole.
bool cut(const engine::Quad& quad, engine::Size size, const std::vector<Patch>& patches, std::vector<Piece>& pieces);

// An upright rectangle of the screen by its sides.
struct Sides {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return !(left < right && bottom < top); }
    float area() const { return empty() ? 0 : (right - left) * (top - bottom); }
    friend bool operator==(const Sides&, const Sides&) = default;
};

// The upright box round the corners.
Sides sidesOf(const std::array<engine::Vertex, 4>& corners);
Sides common(const Sides& a, const Sides& b);
// The corners make an upright rectangle, with u along one pair of sides and v along the other, as the engine lays
// its quads.
bool upright(const std::array<engine::Vertex, 4>& corners);
// The parts of `box` outside every cover, none overlapping another: nothing when the covers hide it all, and `box`
// whole when they leave it whole or would cut it into more than `most` parts.
std::vector<Sides> uncovered(const Sides& box, const std::vector<Sides>& covers, std::size_t most = 16);
// The corners of an upright quad cut down to a part of it, with the uv that fall there.
std::array<engine::Vertex, 4> within(const std::array<engine::Vertex, 4>& corners, const Sides& part);

}  // namespace platform
