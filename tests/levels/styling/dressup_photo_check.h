#pragma once
// The styling road's photo read back from its file, through the game's own renderer, and compared with the pictures
// it was made of: the dress-up room's background around the girl, and the photo screen's frame around the photo.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/graphics.h"
#include "levels/styling/room_test.h"
#include "popup/layout.h"

namespace airport::testing {

struct Rgb {
    float r = 0, g = 0, b = 0;
    float distance(const Rgb& other) const {
        return std::max({std::abs(r - other.r), std::abs(g - other.g), std::abs(b - other.b)});
    }
};

class PhotoRoom : public RoomTest {
public:
    using RoomTest::RoomTest;

    static constexpr float kClose = 18;  // what a JPEG and a stretch may change in a patch's mean colour
    static constexpr float kFramedScale = 0.95f;

    std::string photoPath() { return (std::filesystem::path(game().writableFolder()) / "RenderedImage.jpg").string(); }

    // A picture file's pixels, rows from the top, as the renderer draws the file.
    std::optional<engine::Image> readPicture(const std::string& path) {
        std::shared_ptr<engine::Texture> texture = game().graphics()->loadTexture(path);
        if (!texture) {
            return std::nullopt;
        }
        const engine::Size size = texture->size();
        engine::DrawList list;
        list.add(engine::Quad{
            texture.get(),
            {engine::Vertex{{0, 0}, {0, 1}}, engine::Vertex{{size.width, 0}, {1, 1}},
             engine::Vertex{{size.width, size.height}, {1, 0}}, engine::Vertex{{0, size.height}, {0, 0}}}});
        return game().graphics()->renderImage(list, size);
    }
    std::optional<engine::Image> readPhoto() { return readPicture(photoPath()); }
    std::string bytesOfPhoto() {
        std::ifstream file(photoPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    engine::Image readAsset(const std::string& name) {
        std::optional<engine::Image> image = readPicture((std::filesystem::path(AIRPORT_TEST_ASSETS) / name).string());
        EXPECT_TRUE(image) << name;
        return image.value_or(engine::Image{});
    }

    // The mean colour of a small patch around a point given in pixels from the picture's lower left.
    static Rgb patch(const engine::Image& image, float x, float yUp, int radius = 3) {
        const int cx = static_cast<int>(x), cy = image.height - 1 - static_cast<int>(yUp);
        Rgb sum;
        float count = 0;
        for (int y = std::max(0, cy - radius); y <= std::min(image.height - 1, cy + radius); ++y) {
            for (int px = std::max(0, cx - radius); px <= std::min(image.width - 1, cx + radius); ++px) {
                const std::size_t at = (static_cast<std::size_t>(y) * image.width + px) * 4;
                sum.r += image.rgba[at], sum.g += image.rgba[at + 1], sum.b += image.rgba[at + 2];
                count += 1;
            }
        }
        return count > 0 ? Rgb{sum.r / count, sum.g / count, sum.b / count} : Rgb{};
    }

    static void expectVisibleSize(const engine::Image& photo) {
        const engine::Size visible = engine::visibleSize();
        EXPECT_EQ(photo.width, static_cast<int>(visible.width));
        EXPECT_EQ(photo.height, static_cast<int>(visible.height));
    }

    // Where the bar, the icon column and the panel stand, the photo shows the room's background, the right way up;
    // where the girl stands it does not.
    void expectDressupPhoto(const engine::Image& photo, engine::Point girlAt) {
        expectVisibleSize(photo);
        const engine::Image room = readAsset("Dressup_BG.png");
        const Layout layout = Layout::of(engine::visibleSize());
        auto background = [&](float x, float y) { return patch(room, x, y); };
        auto shown = [&](float x, float y) { return patch(photo, x * layout.sx, y * layout.sy); };
        struct Spot {
            const char* what;
            float x, y;
        };
        for (const Spot& spot : {Spot{"menu button", 68, 711}, Spot{"camera", 956, 711}, Spot{"first icon", 75, 607},
                                 Spot{"last icon", 75, 102}, Spot{"panel", 929, 377}, Spot{"panel top", 929, 600},
                                 Spot{"lower left", 12, 12}, Spot{"upper right", 1012, 756}}) {
            EXPECT_LT(shown(spot.x, spot.y).distance(background(spot.x, spot.y)), kClose) << spot.what;
        }
        // Upside down, the photo would show the floor where the wall is: the background tells them apart.
        EXPECT_GT(background(68, 711).distance(background(68, 768 - 711)), kClose);
        const engine::Point girl{girlAt.x / layout.sx, girlAt.y / layout.sy};
        EXPECT_GT(shown(girl.x, girl.y).distance(background(girl.x, girl.y)), kClose) << "the girl";
    }

    // The framed photo: the photo screen's background at the corners, the frame's border, and the photo inside.
    void expectFramedPhoto(const engine::Image& framed, const engine::Image& photo, engine::Point girlAt) {
        expectVisibleSize(framed);
        const engine::Image backdrop = readAsset("lost_bg.png");
        const engine::Image frame = readAsset("whiteFrame.png");
        const Layout layout = Layout::of(engine::visibleSize());
        EXPECT_LT(patch(framed, 6 * layout.sx, 6 * layout.sy).distance(patch(backdrop, 6, 6)), kClose);
        // A point of the frame picture, in its pixels from the lower left, as it stands on the screen.
        const engine::Point middle = layout.centre();
        auto onScreen = [&](float x, float y) {
            return engine::Point{middle.x + (x - 512) * kFramedScale * layout.sx,
                                 middle.y + (y - 384) * kFramedScale * layout.sy};
        };
        // The middle of the frame's left border, along its middle row.
        const std::size_t row = static_cast<std::size_t>(frame.height / 2) * frame.width;
        auto opaque = [&](int x) { return frame.rgba[(row + x) * 4 + 3] == 255; };
        int from = 0;
        while (from < frame.width / 2 && !opaque(from)) {
            ++from;
        }
        int to = from;
        while (to < frame.width / 2 && opaque(to)) {
            ++to;
        }
        ASSERT_GT(to - from, 8) << "the frame picture has no border on its left";
        const float borderX = static_cast<float>(from + to) / 2;
        const engine::Point edge = onScreen(borderX, 384);
        EXPECT_LT(patch(framed, edge.x, edge.y, 1).distance(patch(frame, borderX, 384, 1)), kClose);
        // The girl, where the frame shows her: the photo is stretched over the frame picture's rectangle.
        const engine::Point inFrame{girlAt.x / layout.sx, girlAt.y / layout.sy};
        const engine::Point there = onScreen(inFrame.x, inFrame.y);
        EXPECT_LT(patch(framed, there.x, there.y, 2).distance(patch(photo, girlAt.x, girlAt.y, 2)), 2 * kClose);
        EXPECT_GT(patch(framed, there.x, there.y).distance(patch(backdrop, inFrame.x, inFrame.y)), kClose);
    }
};

}  // namespace airport::testing
