#pragma once
// A game whose graphics knows only the sizes of its pictures, an asset folder of its own for small skeletons written
// by the tests, and a check that no test meets a missing asset it did not expect.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton.h"

namespace engine::testing {

// Textures as big as the PNG files say, read from their headers; nothing for a file that is not a PNG.
class SizingGraphics : public Graphics {
public:
    std::shared_ptr<Texture> loadTexture(const std::string& path) override {
        std::ifstream in(path, std::ios::binary);
        unsigned char header[24] = {};
        if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[12] != 'I') {
            return nullptr;
        }
        auto word = [&](int at) {
            return static_cast<float>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]);
        };
        return std::make_shared<Texture>(Size{word(16), word(20)});
    }
    std::shared_ptr<Texture> loadTexture(const std::vector<std::uint8_t>&) override { return nullptr; }
    std::shared_ptr<Texture> makeTexture(const Image& image) override {
        return std::make_shared<Texture>(Size{static_cast<float>(image.width), static_cast<float>(image.height)});
    }
    std::shared_ptr<Texture> renderText(const std::string&, float, std::string_view, Color) override { return nullptr; }
    std::optional<Image> renderImage(DrawList&, Size) override { return std::nullopt; }
    bool saveImage(const Image&, const std::string&, ImageFormat) override { return false; }
};

class SkeletonTest : public ::testing::Test {
protected:
    // Assets from a folder of the build, or else from a fresh folder of the test's own.
    explicit SkeletonTest(const std::filesystem::path& assets = {})
        : folder_(!assets.empty() ? assets
                                  : std::filesystem::temp_directory_path() /
                                        ("airport-skeleton-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          ownFolder_(assets.empty()),
          game_(platform()) {
        setMissingHook([this](const std::string& name) { missing_.push_back(name); });
        auto scene = std::make_unique<Scene>("Test");
        root_ = scene.get();
        game_.replaceScene(std::move(scene));
    }
    ~SkeletonTest() override {
        setMissingHook(nullptr);
        if (ownFolder_) {
            std::filesystem::remove_all(folder_);
        }
        EXPECT_EQ(missing_, expectedMissing_);
    }

    // A file of the test's asset folder.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }
    // A page picture of this size: its header is all that the graphics reads.
    void writePage(const std::string& name, int width, int height) {
        std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (int value : {width, height}) {
            for (int shift : {24, 16, 8, 0}) {
                png += static_cast<char>((value >> shift) & 0xff);
            }
        }
        write(name, png);
    }

    Skeleton& load(const std::string& json, const std::string& atlas, float scale = 1, const Place& place = {}) {
        return root_->add<Skeleton>(json, atlas, scale, place);
    }

    void run(Seconds time) {
        for (int frames = static_cast<int>(std::lround(time / kFrame)); frames > 0; --frames) {
            game_.tick();
        }
    }
    void frames(int count) {
        for (; count > 0; --count) {
            game_.tick();
        }
    }

    // The quads of a node as its parent's space sees them, in drawing order.
    static std::vector<Quad> drawn(Node& node) {
        DrawList list;
        node.visit(list, Transform{}, std::nullopt, 0);
        return list.quads();
    }
    static Point centre(const Quad& quad) {
        Point sum;
        for (const Vertex& corner : quad.corners) {
            sum = sum + corner.at;
        }
        return sum * 0.25f;
    }

    void expectMissing(const std::string& name) { expectedMissing_.push_back(name); }

    std::filesystem::path folder_;
    bool ownFolder_;
    SizingGraphics graphics_;
    Game game_;
    Scene* root_;
    std::vector<std::string> missing_, expectedMissing_;

private:
    Platform platform() {
        std::filesystem::create_directories(folder_);
        return Platform{.graphics = &graphics_, .assets = folder_.string()};
    }
};

inline void expectNear(Point actual, Point expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace engine::testing
