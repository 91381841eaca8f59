// Pictures written to files and read back, and a write that fails halfway.

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "sdl_test.h"

namespace platform::testing {
namespace {

using FilesTest = SdlTest;

// Smooth colours with a few transparent and half transparent pixels, at an odd size.
Image sample(int width, int height) {
    Image image = solid(width, height, kClear);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Columns 0 to 2 are clear, 3 to 5 half transparent and the rest opaque. The colours
            // stay within a byte, as x * 255 / width is at most 248 for a width of 37.
            std::uint8_t alpha = 255;
            if (x < 6) {
                alpha = x < 3 ? 0 : 128;
            }
            paint(image, x, y,
                  {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height), 90, alpha});
        }
    }
    return image;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// JPEG loses detail and has no alpha, hence its wide tolerance and the false in `keepsAlpha`.
struct RoundTrip {
    const char* name;
    engine::ImageFormat format;
    int tolerance;
    bool keepsAlpha;
};

class SavedPicture : public FilesTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(SavedPicture, ReadsBackAtItsSizeWithItsPixels) {
    const Image written = sample(37, 23);
    // The name has no extension, so the format must come from the argument when saving and from
    // the bytes when loading.
    auto path = folder_ / "picture";
    ASSERT_TRUE(graphics().saveImage(written, path.string(), GetParam().format));

    auto fromFile = graphics().loadTexture(path.string());
    auto fromBytes = graphics().loadTexture(bytesOf(path));
    for (const auto& loaded : {fromFile, fromBytes}) {
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->size(), (Size{37, 23}));
        EXPECT_EQ(loaded->opaque(), !GetParam().keepsAlpha);
    }

    root_->add<engine::Sprite>(fromFile, engine::Place{.anchor = Point{0, 0}});
    Image back = render({37, 23});
    for (int y = 0; y < 23; y += 5) {
        // Starts at 6 to skip the columns that are not opaque, whose colours JPEG cannot keep.
        for (int x = 6; x < 37; x += 5) {
            Point at{static_cast<float>(x) + 0.5f, 22.5f - static_cast<float>(y)};
            EXPECT_TRUE(near(pixel(back, at), pixel(written, at), GetParam().tolerance)) << x << ", " << y;
        }
    }
    if (GetParam().keepsAlpha) {
        // The centres of columns 1 and 4, one from the clear band and one from the half
        // transparent band.
        EXPECT_EQ(pixel(back, {1.5f, 10}).a, 0);
        EXPECT_NEAR(pixel(back, {4.5f, 10}).a, 128, 1);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(Formats, SavedPicture,
                         ::testing::Values(RoundTrip{"Png", engine::ImageFormat::Png, 1, true},
                                           RoundTrip{"Jpeg", engine::ImageFormat::Jpeg, 16, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(FilesTest, AFailedSaveLeavesTheOlderFileWhole) {
    auto path = (folder_ / "photo.png").string();
    ASSERT_TRUE(graphics().saveImage(solid(4, 4, kRed), path, engine::ImageFormat::Png));
    auto before = bytesOf(path);

    // Sixteen RGBA pixels need 64 bytes, so this image is refused, and the good file at the same
    // path must survive that as well.
    EXPECT_FALSE(graphics().saveImage(Image{4, 4, {1, 2, 3}}, path, engine::ImageFormat::Png));
    EXPECT_FALSE(
        graphics().saveImage(sample(8, 8), (folder_ / "absent" / "photo.png").string(), engine::ImageFormat::Png));

    // The disk fills up halfway through the new file.
    rlimit limit{}, small{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit drops, to 512 bytes, far less than the 200 by 200 picture needs; the
    // hard limit is kept so that the old value can be set again.
    small = {512, limit.rlim_max};
    // By default SIGXFSZ ends the process. When it is ignored, the write past the limit fails with
    // an error that the save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool saved = graphics().saveImage(sample(200, 200), path, engine::ImageFormat::Png);
    // The limit is lifted before the handler returns and before any expectation runs, so neither a
    // late write nor the test's own output can hit it.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(bytesOf(path), before);
    // Only the older photo may remain, so a failed save has to remove whatever it had begun to
    // write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1) << "a temporary file was left";
}

TEST_F(FilesTest, BytesThatAreNoPictureGiveNoTexture) {
    // The vector type is spelled out to choose the overload that reads bytes rather than the one
    // that takes a path.
    EXPECT_FALSE(graphics().loadTexture(std::vector<std::uint8_t>{}));
    EXPECT_FALSE(graphics().loadTexture(std::vector<std::uint8_t>{0xff, 0xd8, 0xff, 0xe0, 0, 0x10}));
    EXPECT_FALSE(graphics().loadTexture((folder_ / "absent.png").string()));
}

}  // namespace
}  // namespace platform::testing
