// What the scene looks like once drawn: order, clipping, opacity, filtering, flips, blending, text and missing
// pictures, checked on the pixels.

#include <fstream>
#include <functional>

#include "sdl_test.h"

namespace platform::testing {
namespace {

using engine::Node;
using engine::Sprite;

using DrawingTest = SdlTest;

// The centre of the 100 by 100 images most tests here render, so a centred square of 40 covers 30
// to 70 each way and this point lies well clear of any filtered edge.
constexpr Point kMiddle{50, 50};

// One arrangement of overlapping sprites. `build` gets the fixture as well as the root, because
// the lambdas capture nothing and need its helpers to make squares and textures.
struct OrderCase {
    const char* name;
    std::function<void(DrawingTest&, Node& root)> build;
    Color seen;  // at the middle
};

class DrawingOrder : public DrawingTest, public ::testing::WithParamInterface<OrderCase> {};

// One pixel tells the whole result, since every sprite that matters in a case covers the middle.
// The comparison is a near one because blending rounds.
TEST_P(DrawingOrder, DecidesWhatShowsWhereSpritesOverlap) {
    GetParam().build(*this, *root_);
    Image image = render({100, 100});
    EXPECT_TRUE(near(pixel(image, kMiddle), GetParam().seen)) << show(pixel(image, kMiddle));
}

const OrderCase kOrderCases[] = {
    {"HigherZOnTopThoughAddedFirst",
     [](DrawingTest& t, Node& root) {
         // Red is added first and would lose a tie, so only its higher z can put it on top.
         t.square(root, kRed, 40, {.at = kMiddle, .z = 1});
         t.square(root, kBlue, 40, {.at = kMiddle});
     },
     kRed},
    {"EqualZLaterAddedOnTop",
     [](DrawingTest& t, Node& root) {
         t.square(root, kRed, 40, {.at = kMiddle});
         t.square(root, kBlue, 40, {.at = kMiddle});
     },
     kBlue},
    {"SettingZOrderBringsToTheTopOfEquals",
     [](DrawingTest& t, Node& root) {
         Sprite& red = t.square(root, kRed, 40, {.at = kMiddle});
         t.square(root, kBlue, 40, {.at = kMiddle});
         // Red already has z 0, so the value does not change. The call itself moves red behind
         // blue in the list of equals, which is drawn later.
         red.setZOrder(0);
     },
     kRed},
    {"NegativeZChildBehindItsParent",
     [](DrawingTest& t, Node& root) {
         Sprite& parent = t.square(root, kRed, 40, {.at = kMiddle});
         // The child's place is in the parent's own points. The square is an 8 by 8 picture scaled
         // up, so {4, 4} is its centre and the child covers the middle, where it would show if z
         // -1 did not put it underneath.
         parent.add<Sprite>(t.texture(solid(8, 8, kBlue)), engine::Place{.at = {4, 4}, .z = -1});
     },
     kRed},
    {"ChildInFrontOfItsParent",
     [](DrawingTest& t, Node& root) {
         Sprite& parent = t.square(root, kRed, 40, {.at = kMiddle});
         parent.add<Sprite>(t.texture(solid(8, 8, kBlue)), engine::Place{.at = {4, 4}});
     },
     kBlue},
    {"GlobalZAboveTheWholeTree",
     [](DrawingTest& t, Node& root) {
         Node& group = root.add<Node>();
         // Global z is compared before the tree is: 1 here beats the z of 5 on blue, though green
         // sits in a group that was added earlier with z 0.
         t.square(group, kGreen, 40, {.at = kMiddle, .globalZ = 1});
         t.square(root, kBlue, 40, {.at = kMiddle, .z = 5});
     },
     kGreen},
    {"OpacityIsNotPassedToChildren",
     [](DrawingTest& t, Node& root) {
         // The parent is invisible at opacity 0, yet the child keeps its own full opacity. Were
         // opacity inherited, the middle would be clear.
         Sprite& parent = t.square(root, kRed, 40, {.at = kMiddle, .opacity = 0});
         parent.add<Sprite>(t.texture(solid(8, 8, kBlue)), engine::Place{.at = {4, 4}});
     },
     kBlue},
    {"HalfOpacityBlendsOverWhatIsBelow",
     [](DrawingTest& t, Node& root) {
         t.square(root, engine::kWhite, 100, {.at = kMiddle});
         // Opacity 128 of 255 leaves 127/255 of the white below, so red and green become 127,
         // while blue is 255 in both layers and stays full.
         t.square(root, kBlue, 40, {.at = kMiddle, .opacity = 128});
     },
     Color{127, 127, 255, 255}},
};

// Case names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DrawingOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& test) { return std::string(test.param.name); });

// This goes past the scene and hands a quad straight to the renderer, so the clip is tested
// without any node setting it.
TEST_F(DrawingTest, AClippedQuadIsCutExactlyAtItsClip) {
    auto red = texture(solid(4, 4, kRed));
    engine::DrawList list;
    // Corners run lower left, lower right, upper right, upper left. The texture's v runs down
    // while y runs up, so the lower corners take v 1. The quad gets a bare pointer, so `red` has
    // to live until the image is rendered.
    list.add({red.get(),
              {engine::Vertex{{0, 0}, {0, 1}}, engine::Vertex{{100, 0}, {1, 1}}, engine::Vertex{{100, 100}, {1, 0}},
               engine::Vertex{{0, 100}, {0, 0}}},
              engine::kWhite,
              engine::Blend::Normal,
              engine::Rect{{20, 30}, {40, 25}}});
    auto image = graphics().renderImage(list, {100, 100});
    ASSERT_TRUE(image);
    struct Probe {
        Point at;
        Color seen;
    };
    // The clip starts at {20, 30} and is 40 by 25, so it spans 20 to 60 across and 30 to 55 up.
    // Each probe is the centre of a pixel just inside or just outside an edge; a clip off by one
    // pixel fails at least one of them.
    for (auto [at, seen] : {Probe{{20.5f, 30.5f}, kRed}, Probe{{59.5f, 54.5f}, kRed}, Probe{{19.5f, 40}, kClear},
                            Probe{{60.5f, 40}, kClear}, Probe{{40, 29.5f}, kClear}, Probe{{40, 55.5f}, kClear}}) {
        EXPECT_EQ(pixel(*image, at), seen) << at.x << ", " << at.y;
    }
}

TEST_F(DrawingTest, ASpriteCoversExactlyItsBoxAndShowsTheUpperLeftOfANewTexture) {
    // With its anchor at the lower left, the sprite covers 10 to 26 across and 20 to 36 up, which
    // the probes below test half a point to either side.
    Sprite& sprite = square(*root_, kRed, 16, {.at = {10, 20}, .anchor = Point{0, 0}});
    // The new picture is twice as large: only its upper left quarter falls in the sprite's rectangle.
    Image larger = solid(16, 16, kBlue);
    // Image rows count from the top, so small x and y here are the upper left quarter.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            paint(larger, x, y, kGreen);
        }
    }
    // Changing the texture must keep the rectangle of the first 8 by 8 picture. If the sprite took
    // the new size it would cover 32 points and the outside probes would fail.
    sprite.setTexture(texture(larger));
    Image image = render({100, 100});
    EXPECT_TRUE(near(pixel(image, {18, 28}), kGreen)) << show(pixel(image, {18, 28}));
    // Filtering may mix in a little of the blue beyond, but every edge pixel is covered.
    for (Point inside : {Point{10.5f, 20.5f}, Point{25.5f, 35.5f}, Point{10.5f, 35.5f}, Point{25.5f, 20.5f}}) {
        EXPECT_EQ(pixel(image, inside).a, 255) << inside.x << ", " << inside.y;
        EXPECT_GT(pixel(image, inside).g, 120) << inside.x << ", " << inside.y;
    }
    for (Point outside : {Point{9.5f, 28}, Point{26.5f, 28}, Point{18, 19.5f}, Point{18, 36.5f}}) {
        EXPECT_EQ(pixel(image, outside), kClear) << outside.x << ", " << outside.y;
    }
}

// The two quarters checked lie on a diagonal, so each of the four flip settings gives a different
// pair of colours.
struct FlipCase {
    const char* name;
    bool x, y;
    Color lowerLeft, upperRight;
};

class Flipping : public DrawingTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(Flipping, MirrorsThePicture) {
    // Quarters of two by two pixels, rows from the top: red green / blue white.
    Image quarters = solid(4, 4, engine::kWhite);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            paint(quarters, x, y, kRed);
            paint(quarters, x + 2, y, kGreen);
            paint(quarters, x, y + 2, kBlue);
        }
    }
    // Four pixels at scale 10 cover 30 to 70, so each quarter is 20 points wide and {40, 40} and
    // {60, 60} are the centres of the lower left and upper right ones, far from the filtered
    // seams.
    Sprite& sprite = root_->add<Sprite>(texture(quarters), engine::Place{.at = kMiddle, .scale = 10});
    sprite.setFlipX(GetParam().x);
    sprite.setFlipY(GetParam().y);
    Image image = render({100, 100});
    EXPECT_TRUE(near(pixel(image, {40, 40}), GetParam().lowerLeft)) << show(pixel(image, {40, 40}));
    EXPECT_TRUE(near(pixel(image, {60, 60}), GetParam().upperRight)) << show(pixel(image, {60, 60}));
}

INSTANTIATE_TEST_SUITE_P(Cases, Flipping,
                         ::testing::Values(FlipCase{"None", false, false, kBlue, kGreen},
                                           FlipCase{"X", true, false, engine::kWhite, kRed},
                                           FlipCase{"Y", false, true, kRed, engine::kWhite},
                                           FlipCase{"Both", true, true, kGreen, kBlue}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DrawingTest, AScaledSpriteWithATransparentBorderHasNoDarkFringe) {
    // A red core in a transparent border that keeps blue under it, as picture files may. Filtered in straight alpha,
    // the edge would darken; filtered before premultiplying, the hidden blue would leak in.
    Image bordered = solid(4, 4, Color{0, 0, 255, 0});
    for (int y = 1; y < 3; ++y) {
        for (int x = 1; x < 3; ++x) {
            paint(bordered, x, y, kRed);
        }
    }
    // White below makes both faults visible. Halfway along an edge, premultiplied red gives about
    // 255, 127, 127. Straight filtering would mix red with the hidden blue to 127, 0, 127 at half
    // alpha, which over white is about 191, 127, 191.
    square(*root_, engine::kWhite, 100, {.at = kMiddle});
    root_->add<Sprite>(texture(bordered), engine::Place{.at = kMiddle, .scale = 20});
    Image image = render({100, 100});
    EXPECT_TRUE(near(pixel(image, kMiddle), kRed));
    int blended = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            Color seen = pixel(image, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Red over white keeps its red channel full, and green and blue equal, wherever the two mix.
            ASSERT_GE(seen.r, 253) << x << ", " << y << ": " << show(seen);
            ASSERT_NEAR(seen.g, seen.b, 3) << x << ", " << y << ": " << show(seen);
            // Counts pixels that are neither plain red nor plain white. Without the check on this
            // count, unfiltered drawing would pass the loop with its hard edges.
            blended += seen.g > 5 && seen.g < 250;
        }
    }
    EXPECT_GT(blended, 0) << "the edge was not filtered at all";
}

// `tint` is applied to a white square, so it is the colour drawn, and its alpha acts as the
// sprite's opacity.
struct BlendCase {
    const char* name;
    engine::Blend blend;
    Color tint;
    Color seen;  // over dark red
};

class Blending : public DrawingTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(Blending, MixesWithWhatIsBelow) {
    square(*root_, Color{100, 0, 0, 255}, 100, {.at = kMiddle});
    Sprite& top = square(*root_, engine::kWhite, 40, {.at = kMiddle});
    top.setBlend(GetParam().blend);
    top.setColor(GetParam().tint);
    Image image = render({100, 100});
    // The tolerance is 3 because tint, opacity and blending may each round.
    EXPECT_TRUE(near(pixel(image, kMiddle), GetParam().seen, 3)) << show(pixel(image, kMiddle));
}

// At alpha 128, normal blending gives 200 * 128/255 = 100 green and leaves 100 * 127/255 = 50 of
// the red below. Additive blending scales the green the same way but keeps all 100 of the red.
INSTANTIATE_TEST_SUITE_P(
    Cases, Blending,
    ::testing::Values(BlendCase{"TintMultipliesColour", engine::Blend::Normal, {0, 200, 0, 255}, {0, 200, 0, 255}},
                      BlendCase{"TintAlphaIsOpacity", engine::Blend::Normal, {0, 200, 0, 128}, {50, 100, 0, 255}},
                      BlendCase{"AdditiveAdds", engine::Blend::Additive, {0, 100, 0, 255}, {100, 100, 0, 255}},
                      BlendCase{
                          "AdditiveAtHalfOpacity", engine::Blend::Additive, {0, 200, 0, 128}, {100, 100, 0, 255}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DrawingTest, TexturesKnowWhetherTheyAreOpaque) {
    Image almost = solid(3, 3, kRed);
    // A single pixel one step short of full alpha is enough to make the whole texture not opaque.
    paint(almost, 2, 2, Color{255, 0, 0, 254});
    EXPECT_TRUE(texture(solid(3, 3, kRed))->opaque());
    EXPECT_FALSE(texture(almost)->opaque());
    // Two by two RGBA pixels need 16 bytes and only 3 are given, so no texture is made.
    EXPECT_FALSE(texture(Image{2, 2, {1, 2, 3}})) << "an image whose bytes do not match its size";
}

TEST_F(DrawingTest, TextRendersInItsColourAndAnUnreadableFontGivesNothing) {
    auto text = graphics().renderText(AIRPORT_TEST_FONT, 32, "Café", kBlue);
    ASSERT_TRUE(text);
    auto shorter = graphics().renderText(AIRPORT_TEST_FONT, 32, "Caf", kBlue);
    ASSERT_TRUE(shorter);
    // The accented letter takes more than one byte in UTF-8; if it were dropped, both widths would
    // be equal.
    EXPECT_GT(text->size().width, shorter->size().width);
    EXPECT_GT(text->size().height, 20);
    EXPECT_TRUE(graphics().renderText(AIRPORT_TEST_FONT, 32, "", kBlue)) << "an empty label still has a height";

    root_->add<Sprite>(text, engine::Place{.at = {0, 0}, .anchor = Point{0, 0}});
    // The canvas is the size of the text and the sprite starts at its corner, so every pixel of
    // the text is looked at.
    Image image = render(text->size());
    int inked = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Color seen = pixel(image, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            inked += seen.a == 255;
            // Alpha is replaced by 255 before comparing, so soft letter edges must have the text's
            // colour too and not a darker one.
            ASSERT_TRUE(seen.a == 0 || near(Color{seen.r, seen.g, seen.b, 255}, kBlue, 8)) << show(seen);
        }
    }
    EXPECT_GT(inked, 50);

    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // font is opened.
    std::ofstream(folder_ / "broken.ttf") << "not a font";
    EXPECT_FALSE(graphics().renderText((folder_ / "broken.ttf").string(), 32, "Hello", kBlue));
    EXPECT_FALSE(graphics().renderText((folder_ / "absent.ttf").string(), 32, "Hello", kBlue));
}

struct MissingCase {
    const char* name;
    const char* content;  // nothing: no file at all
};

class MissingPicture : public DrawingTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPicture, IsReportedAndDrawsNothing) {
    // This tests the pointer, not the text: "" still creates an empty file, and only nullptr
    // leaves the file out.
    if (GetParam().content) {
        std::ofstream(folder_ / "picture.png") << GetParam().content;
    }
    // Set before the sprite is added, since that is when the picture is asked for by name.
    expectedMissing_ = {"picture.png"};
    root_->add<Sprite>("picture.png", engine::Place{.at = kMiddle});
    engine::DrawList list;
    game_->draw(list);
    // A missing picture must add no quad at all; the pixel check below alone would also pass for
    // one drawn fully transparent.
    EXPECT_EQ(list.size(), 0u);
    Image image = render({100, 100});
    EXPECT_EQ(pixel(image, kMiddle), kClear);
}

// The damaged content begins with the PNG signature, so it passes for a PNG by its first bytes and
// fails only when read further.
INSTANTIATE_TEST_SUITE_P(Cases, MissingPicture,
                         ::testing::Values(MissingCase{"Absent", nullptr}, MissingCase{"Empty", ""},
                                           MissingCase{"Damaged", "\x89PNG\r\n\x1a\n and then nonsense"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace platform::testing
