// Drawing only what shows: the patches of a picture, the pieces of a quad, the parts left uncovered, and a scene drawn
// cut up against the same scene drawn whole.

#include "platform/sdl/patches.h"

#include <functional>

#include "platform/sdl/graphics.h"
#include "sdl_test.h"

namespace platform::testing {
namespace {

using engine::Quad;
using engine::Vertex;

// A picture made by a rule for each texel's alpha; the colour is there to be filtered.
Image shaped(int width, int height, const std::function<std::uint8_t(int x, int y)>& alpha) {
    Image image = solid(width, height, kRed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            paint(image, x, y, Color{200, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), alpha(x, y)});
        }
    }
    return image;
}

// A texel's place in a picture's rows.
std::size_t texel(const Image& image, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x);
}

std::uint8_t alphaAt(const Image& image, int x, int y) { return image.rgba[texel(image, x, y) * 4 + 3]; }

struct ShapeCase {
    const char* name;
    int width, height;
    std::function<std::uint8_t(int, int)> alpha;
    std::size_t fewest, most;  // patches
};

class PatchesOf : public ::testing::TestWithParam<ShapeCase> {};

// What every picture's patches must hold, whatever its shape: they do not overlap; every texel that shows lies in
// one; and a patch's kind holds for it and for the texel round it that filtering reads.
TEST_P(PatchesOf, CoverWhatShowsAndTellSolidFromMixed) {
    const ShapeCase& shape = GetParam();
    Image image = shaped(shape.width, shape.height, shape.alpha);
    std::vector<Patch> patches = patchesOf(image.rgba, image.width, image.height);
    EXPECT_GE(patches.size(), shape.fewest);
    EXPECT_LE(patches.size(), shape.most);

    std::vector<int> owner(static_cast<std::size_t>(image.width) * image.height, -1);
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const Patch& patch = patches[i];
        ASSERT_GE(patch.x, 0);
        ASSERT_GE(patch.y, 0);
        ASSERT_LE(patch.x + patch.width, image.width);
        ASSERT_LE(patch.y + patch.height, image.height);
        for (int y = patch.y; y < patch.y + patch.height; ++y) {
            for (int x = patch.x; x < patch.x + patch.width; ++x) {
                int& seen = owner[texel(image, x, y)];
                ASSERT_EQ(seen, -1) << "patches " << seen << " and " << i << " overlap at " << x << ", " << y;
                seen = static_cast<int>(i);
            }
        }
        if (patch.fill != Fill::Solid) {
            continue;
        }
        for (int y = std::max(0, patch.y - 1); y < std::min(image.height, patch.y + patch.height + 1); ++y) {
            for (int x = std::max(0, patch.x - 1); x < std::min(image.width, patch.x + patch.width + 1); ++x) {
                ASSERT_EQ(alphaAt(image, x, y), 255) << "solid patch " << i << " at " << x << ", " << y;
            }
        }
    }
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (owner[texel(image, x, y)] != -1) {
                continue;
            }
            for (int ny = std::max(0, y - 1); ny < std::min(image.height, y + 2); ++ny) {
                for (int nx = std::max(0, x - 1); nx < std::min(image.width, x + 2); ++nx) {
                    ASSERT_EQ(alphaAt(image, nx, ny), 0) << "left out at " << x << ", " << y;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PatchesOf,
    ::testing::Values(ShapeCase{"ClearAllOver", 100, 70, [](int, int) { return 0; }, 0, 0},
                      ShapeCase{"SolidAllOver", 100, 70, [](int, int) { return 255; }, 1, 1},
                      ShapeCase{"SmallerThanTwoCells", 30, 20, [](int x, int) { return x < 10 ? 0 : 255; }, 1, 1},
                      ShapeCase{"AllMixed", 100, 70, [](int, int) { return 128; }, 1, 1},
                      // A frame: its solid sides and clear middle are cut apart, its corners and edges left mixed.
                      ShapeCase{"AFrame", 200, 150,
                                [](int x, int y) { return x < 40 || x >= 160 || y < 40 || y >= 110 ? 255 : 0; }, 4, 20},
                      // One solid texel at a cell's corner makes four cells mixed: filtering reads it from each.
                      ShapeCase{"OneTexelAtACorner", 128, 128,
                                [](int x, int y) { return x == 63 && y == 63 ? 255 : 0; }, 1, 4},
                      ShapeCase{"ARoundSpriteOnClear", 160, 160,
                                [](int x, int y) {
                                    int dx = x - 80, dy = y - 80, r = dx * dx + dy * dy;
                                    return r < 50 * 50 ? 255 : r < 60 * 60 ? 120 : 0;
                                },
                                5, 40},
                      // The picture's edge ends a cell short.
                      ShapeCase{"RaggedEdges", 75, 45, [](int x, int y) { return x > 40 && y > 5 ? 255 : 0; }, 2, 6}),
    [](const auto& test) { return std::string(test.param.name); });

// A quad as the engine lays it, for a rectangle of the screen and a rectangle of uv.
Quad laid(engine::Rect over, engine::Rect uv, Color tint = engine::kWhite) {
    return Quad{nullptr,
                {Vertex{{over.left(), over.bottom()}, {uv.left(), uv.top()}},
                 Vertex{{over.right(), over.bottom()}, {uv.right(), uv.top()}},
                 Vertex{{over.right(), over.top()}, {uv.right(), uv.bottom()}},
                 Vertex{{over.left(), over.top()}, {uv.left(), uv.bottom()}}},
                tint,
                engine::Blend::Normal,
                std::nullopt};
}

// Where a uv falls on a parallelogram quad laid in the engine's order.
Point placeOf(const Quad& quad, Point uv) {
    const auto& c = quad.corners;
    float s = (uv.x - c[0].uv.x) / (c[1].uv.x - c[0].uv.x), t = (uv.y - c[0].uv.y) / (c[3].uv.y - c[0].uv.y);
    return c[0].at + (c[1].at - c[0].at) * s + (c[3].at - c[0].at) * t;
}

TEST(Cut, PutsEachPieceWhereItsUvLieOnTheQuadTurnedFlippedOrCutDown) {
    // Two patches side by side and a clear band between them, on a picture of 128 by 64.
    std::vector<Patch> patches{{0, 0, 32, 64, Fill::Solid}, {64, 0, 64, 64, Fill::Mixed}};
    engine::Size size{128, 64};
    struct Case {
        const char* name;
        Quad quad;
        std::size_t pieces;
    };
    Quad turned = laid({{0, 0}, {256, 128}}, {{0, 0}, {1, 1}});
    for (Vertex& corner : turned.corners) {
        corner.at = {100 + corner.at.x * 0.8f - corner.at.y * 0.6f, 50 + corner.at.x * 0.6f + corner.at.y * 0.8f};
    }
    const Case cases[] = {
        {"Whole", laid({{10, 20}, {256, 128}}, {{0, 0}, {1, 1}}), 2},
        {"FlippedAcross", laid({{10, 20}, {256, 128}}, {{1, 0}, {-1, 1}}), 2},
        {"FlippedUp", laid({{10, 20}, {256, 128}}, {{0, 1}, {1, -1}}), 2},
        {"Turned", turned, 2},
        // A region of the picture that takes in only the right patch, and half of it.
        {"Region", laid({{0, 0}, {50, 50}}, {{0.5f, 0.25f}, {0.25f, 0.5f}}), 1},
    };
    for (const Case& test : cases) {
        std::vector<Piece> pieces;
        ASSERT_TRUE(cut(test.quad, size, patches, pieces)) << test.name;
        EXPECT_EQ(pieces.size(), test.pieces) << test.name;
        float uLow = std::min(test.quad.corners[0].uv.x, test.quad.corners[1].uv.x);
        float uHigh = std::max(test.quad.corners[0].uv.x, test.quad.corners[1].uv.x);
        for (const Piece& piece : pieces) {
            for (const Vertex& corner : piece.corners) {
                Point expected = placeOf(test.quad, corner.uv);
                EXPECT_NEAR(corner.at.x, expected.x, 1e-3) << test.name;
                EXPECT_NEAR(corner.at.y, expected.y, 1e-3) << test.name;
                EXPECT_GE(corner.uv.x, uLow) << test.name;
                EXPECT_LE(corner.uv.x, uHigh) << test.name;
            }
        }
    }
}

TEST(Cut, LeavesToBeDrawnWholeWhatItCannotCut) {
    std::vector<Patch> patches{{0, 0, 32, 32, Fill::Solid}, {32, 0, 32, 32, Fill::Mixed}};
    std::vector<Piece> pieces;
    Quad skewed = laid({{0, 0}, {100, 100}}, {{0, 0}, {1, 1}});
    skewed.corners[2].at.x += 30;
    EXPECT_FALSE(cut(skewed, {64, 32}, patches, pieces)) << "no parallelogram";
    Quad sideways = laid({{0, 0}, {100, 100}}, {{0, 0}, {1, 1}});
    std::swap(sideways.corners[1].uv, sideways.corners[3].uv);
    EXPECT_FALSE(cut(sideways, {64, 32}, patches, pieces)) << "u along the wrong side";
    EXPECT_FALSE(cut(laid({{0, 0}, {100, 100}}, {{0, 0}, {2, 1}}), {64, 32}, patches, pieces)) << "uv past the edge";
}

float areaOf(const std::vector<Sides>& parts) {
    float area = 0;
    for (const Sides& part : parts) {
        area += part.area();
    }
    return area;
}

TEST(Uncovered, LeavesWhatNoCoverHidesInPartsThatDoNotOverlap) {
    const Sides box{0, 0, 100, 80};
    struct Case {
        const char* name;
        std::vector<Sides> covers;
        std::size_t parts;
        float area;
    };
    const Case cases[] = {
        {"NoCover", {}, 1, 8000},
        {"CoverElsewhere", {{200, 0, 300, 80}}, 1, 8000},
        {"CoverTouchingOnly", {{100, 0, 200, 80}}, 1, 8000},
        {"AllHidden", {{-10, -10, 110, 90}}, 0, 0},
        {"HiddenByTwoHalves", {{-10, -10, 50, 90}, {50, -10, 110, 90}}, 0, 0},
        {"HoleInTheMiddle", {{20, 20, 60, 50}}, 4, 8000 - 1200},
        {"BottomBand", {{-10, -10, 110, 30}}, 1, 5000},
        {"Corner", {{60, 50, 200, 200}}, 2, 8000 - 1200},
    };
    for (const Case& test : cases) {
        std::vector<Sides> parts = uncovered(box, test.covers);
        EXPECT_EQ(parts.size(), test.parts) << test.name;
        EXPECT_FLOAT_EQ(areaOf(parts), test.area) << test.name;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(common(parts[i], box), parts[i]) << test.name << ": outside the box";
            for (const Sides& cover : test.covers) {
                EXPECT_TRUE(common(parts[i], cover).empty()) << test.name << ": under a cover";
            }
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_TRUE(common(parts[i], parts[j]).empty()) << test.name << ": parts overlap";
            }
        }
    }
    // Too many small covers would cut the box into crumbs: it stays whole then.
    std::vector<Sides> crumbs;
    crumbs.reserve(10);
    for (int i = 0; i < 10; ++i) {
        crumbs.push_back({static_cast<float>(i * 10 + 2), 2, static_cast<float>(i * 10 + 6), 6});
    }
    EXPECT_EQ(uncovered(box, crumbs, 8), std::vector<Sides>{box});
}

TEST(Within, CutsAnUprightQuadDownWithTheUvThatFallThere) {
    Quad level = laid({{0, 0}, {200, 100}}, {{0.5f, 0}, {-0.5f, 1}});  // flipped across, so u falls as x grows
    ASSERT_TRUE(upright(level.corners));
    auto part = within(level.corners, {50, 25, 100, 100});
    EXPECT_EQ(part[0].at, (Point{50, 25}));
    EXPECT_EQ(part[2].at, (Point{100, 100}));
    EXPECT_FLOAT_EQ(part[0].uv.x, 0.375f);
    EXPECT_FLOAT_EQ(part[1].uv.x, 0.25f);
    EXPECT_FLOAT_EQ(part[0].uv.y, 0.75f);
    EXPECT_FLOAT_EQ(part[3].uv.y, 0.f) << "the quad's own edge keeps its own uv";

    // Turned a quarter: u runs up the screen and v along it.
    Quad turned = level;
    for (Vertex& corner : turned.corners) {
        corner.at = {100 - corner.at.y, corner.at.x};
    }
    ASSERT_TRUE(upright(turned.corners));
    for (const Vertex& corner : within(turned.corners, {0, 0, 100, 200})) {
        Point expected = placeOf(turned, corner.uv);
        EXPECT_NEAR(corner.at.x, expected.x, 1e-3);
        EXPECT_NEAR(corner.at.y, expected.y, 1e-3);
    }
    Quad leaning = level;
    leaning.corners[2].at.x += 1;
    leaning.corners[3].at.x += 1;
    EXPECT_FALSE(upright(leaning.corners));
}

// Shows its children only inside a rectangle of the screen.
class Window : public engine::Node {
public:
    explicit Window(engine::Rect shown) : shown_(shown) {}

protected:
    std::optional<engine::Rect> clipForChildren(const engine::Transform&) const override { return shown_; }

private:
    engine::Rect shown_;
};

// The same scene drawn with its pictures cut up and drawn whole: no pixel may differ by more than rounding, and the
// cut one covers fewer pixels.
TEST_F(SdlTest, ACutUpSceneLooksTheSameAsOneDrawnWhole) {
    auto& sdl = dynamic_cast<SdlGraphics&>(graphics());
    auto build = [&] {
        engine::Node& root = root_->add<engine::Node>();
        // An opaque backdrop, mostly under an opaque wall with a window cut in it.
        root.add<engine::Sprite>(
            texture(shaped(256, 192,
                           [](int x, int y) { return static_cast<std::uint8_t>(255 * ((x / 16 + y / 16) % 2)); })),
            engine::Place{.at = {0, 0}, .anchor = Point{0, 0}, .scale = 1});
        root.add<engine::Sprite>(texture(solid(256, 192, kBlue)), engine::Place{.at = {0, 0}, .anchor = Point{0, 0}});
        engine::Sprite& wall = root.add<engine::Sprite>(
            texture(shaped(256, 192, [](int x, int y) { return x > 70 && x < 190 && y > 50 && y < 140 ? 0 : 255; })),
            engine::Place{.at = {0, 0}, .anchor = Point{0, 0}});
        wall.setColor(Color{255, 255, 200, 255});
        // Round sprites: scaled, turned, flipped, half transparent, additive, clipped, hanging off the edge.
        auto round = [&] {
            return texture(shaped(160, 160, [](int x, int y) {
                int dx = x - 80, dy = y - 80, r = dx * dx + dy * dy;
                return static_cast<std::uint8_t>(r < 50 * 50 ? 255 : r < 60 * 60 ? 100 : 0);
            }));
        };
        root.add<engine::Sprite>(round(), engine::Place{.at = {120, 95}, .scale = 0.7f});
        root.add<engine::Sprite>(round(), engine::Place{.at = {60, 60}, .scale = 0.45f, .rotation = 30});
        engine::Sprite& flipped = root.add<engine::Sprite>(round(), engine::Place{.at = {200, 140}, .scale = 0.5f});
        flipped.setFlipX(true);
        flipped.setFlipY(true);
        root.add<engine::Sprite>(round(), engine::Place{.at = {190, 50}, .scale = 0.4f, .opacity = 128});
        root.add<engine::Sprite>(round(), engine::Place{.at = {240, 180}, .scale = 0.6f});
        root.add<engine::Sprite>(round(), engine::Place{.at = {100, 150}, .scale = 0.3f})
            .setBlend(engine::Blend::Additive);
        // A solid picture seen through a window hides only what the window shows.
        root.add<Window>(engine::Rect{{30.5f, 20.25f}, {60, 50}})
            .add<engine::Sprite>(texture(solid(64, 64, kGreen)), engine::Place{.at = {10, 10}, .anchor = Point{0, 0}});
        return &root;
    };
    auto draw = [&](bool whole) {
        sdl.drawWhole(whole);
        engine::Node* root = build();
        engine::DrawList list;
        game_->draw(list);
        auto image = sdl.renderImage(list, {256, 192});
        FrameCost cost = sdl.lastCost();
        root->hide();
        return std::make_pair(*image, cost);
    };
    auto [whole, wholeCost] = draw(true);
    auto [cutUp, cutCost] = draw(false);
    sdl.drawWhole(false);
    int worst = 0;
    for (std::size_t i = 0; i < whole.rgba.size(); ++i) {
        worst = std::max(worst, std::abs(whole.rgba[i] - cutUp.rgba[i]));
    }
    EXPECT_LE(worst, 1);

    EXPECT_EQ(cutCost.quads, wholeCost.quads);
    EXPECT_LT(cutCost.solidScreens + cutCost.blendedScreens, 0.6 * (wholeCost.solidScreens + wholeCost.blendedScreens));
}

}  // namespace
}  // namespace platform::testing
