// The game's own pictures read on the loader's threads: the same pixels as SDL_image gives, drawn the same as a
// picture read at once, a damaged file that shows nothing, and pictures still being read when they are dropped.

#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/sdl/png_reader.h"
#include "sdl_test.h"

namespace platform::testing {
namespace {

using LoadingTest = SdlTest;

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The pixels as SDL_image reads them, in RGBA: what the game showed before it read pictures itself.
std::vector<std::uint8_t> throughSdlImage(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    std::vector<std::uint8_t> pixels;
    if (rgba) {
        auto row = static_cast<std::size_t>(rgba->w) * 4;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* from = static_cast<const std::uint8_t*>(rgba->pixels) +
                               static_cast<std::ptrdiff_t>(y) * rgba->pitch;
            pixels.insert(pixels.end(), from, from + row);
        }
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return pixels;
}

// Smooth colours over half transparent and clear columns, as sprites have round their edges.
Image sample(int width, int height) {
    Image image = solid(width, height, kClear);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto alpha = static_cast<std::uint8_t>(x < 20 ? x * 12 : 255);
            paint(image, x, y,
                  {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height), 90, alpha});
        }
    }
    return image;
}

// Where the part of the picture at `offset` from its lower left first differs from the part at its lower left.
std::string firstDifference(const Image& drawn, Size part, Point offset) {
    for (int y = 0; y < static_cast<int>(part.height); ++y) {
        for (int x = 0; x < static_cast<int>(part.width); ++x) {
            Point at{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            Color low = pixel(drawn, at), high = pixel(drawn, at + offset);
            if (low != high) {
                return show(low) + " and " + show(high) + " at " + std::to_string(x) + ", " + std::to_string(y);
            }
        }
    }
    return "";
}

TEST_F(LoadingTest, EveryPictureOfTheGameReadsAsSdlImageReadsIt) {
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(AIRPORT_TEST_ASSETS)) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        std::vector<std::uint8_t> file = bytesOf(entry.path());
        std::optional<PngSize> size = pngSize(file);
        if (!size) {
            continue;  // read at once, through SDL_image itself
        }
        std::string error;
        auto pixels = decodePng(file, error);
        ASSERT_TRUE(pixels) << entry.path().filename() << ": " << error;
        EXPECT_EQ(pixels->size(), static_cast<std::size_t>(size->width) * size->height * 4) << entry.path().filename();
        EXPECT_TRUE(*pixels == throughSdlImage(entry.path())) << entry.path().filename();
        ++read;
    }
    EXPECT_GT(read, 500) << "the game's pictures are 8-bit RGB and RGBA PNGs";
}

TEST_F(LoadingTest, APictureReadMeanwhileDrawsAsOneReadAtOnce) {
    const Image written = sample(90, 70);
    ASSERT_TRUE(graphics().saveImage(written, (folder_ / "sprite.png").string(), engine::ImageFormat::Png));
    ASSERT_TRUE(
        graphics().saveImage(solid(64, 64, kBlue), (folder_ / "backdrop.jpg").string(), engine::ImageFormat::Jpeg));
    ASSERT_TRUE(pngSize(bytesOf(folder_ / "sprite.png"))) << "the loader's threads read it";

    // The same pictures twice over: read at once, and by name as the scenes ask for them.
    auto atOnce = graphics().loadTexture((folder_ / "sprite.png").string());
    ASSERT_TRUE(atOnce);
    root_->add<engine::Sprite>(atOnce, engine::Place{.at = {60, 40}, .scale = 1.5f});
    root_->add<engine::Sprite>("backdrop.jpg", engine::Place{.at = {200, 40}});
    auto& meanwhile = root_->add<engine::Sprite>("sprite.png", engine::Place{.at = {60, 150}, .scale = 1.5f});
    EXPECT_EQ(meanwhile.size(), (Size{90, 70})) << "the size is known before the pixels";
    EXPECT_FALSE(meanwhile.texture()->opaque());

    Image drawn = render({300, 260});
    // The first reaches from -7.5 to 127.5 across and from -12.5 to 92.5 up; the second lies 110 points above it.
    EXPECT_EQ(firstDifference(drawn, {140, 92}, {0, 110}), "");
    EXPECT_TRUE(near(pixel(drawn, {200, 40}), kBlue, 16)) << "a picture of another kind is read at once";
}

TEST_F(LoadingTest, AnRgbPictureIsOpaqueAllOver) {
    auto path = std::filesystem::path(AIRPORT_TEST_ASSETS) / "main_bg.png";
    ASSERT_TRUE(pngSize(bytesOf(path)));
    std::filesystem::copy_file(path, folder_ / "main_bg.png");
    auto& backdrop = root_->add<engine::Sprite>("main_bg.png", engine::Place{.anchor = Point{0, 0}});
    EXPECT_TRUE(backdrop.texture()->opaque());
    Image drawn = render({1024, 768});
    for (Point at : {Point{0.5f, 0.5f}, Point{512, 384}, Point{1023.5f, 767.5f}}) {
        EXPECT_EQ(pixel(drawn, at).a, 255);
    }
}

TEST_F(LoadingTest, ADamagedPictureShowsNothingAndTheRestDraws) {
    ASSERT_TRUE(graphics().saveImage(sample(90, 70), (folder_ / "whole.png").string(), engine::ImageFormat::Png));
    std::vector<std::uint8_t> file = bytesOf(folder_ / "whole.png");
    // The header is whole, the pixels are cut short; and another has its pixels scrambled.
    std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() / 2));
    std::vector<std::uint8_t> scrambled = file;
    std::memset(scrambled.data() + 60, 0x5a, 40);
    for (const auto& [name, bytes] : {std::pair{"cut.png", cut}, std::pair{"scrambled.png", scrambled}}) {
        std::ofstream(folder_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::string> logged;
    engine::setLogSink([&](const std::string& line) { logged.push_back(line); });

    auto& damaged = root_->add<engine::Sprite>("cut.png", engine::Place{.at = {50, 40}});
    root_->add<engine::Sprite>("scrambled.png", engine::Place{.at = {150, 40}});
    root_->add<engine::Sprite>("whole.png", engine::Place{.at = {250, 40}});
    EXPECT_EQ(damaged.size(), (Size{90, 70}));
    Image drawn = render({300, 80});
    render({300, 80});  // and again, once settled
    engine::setLogSink(nullptr);

    EXPECT_EQ(pixel(drawn, {50, 40}).a, 0);
    EXPECT_EQ(pixel(drawn, {150, 40}).a, 0);
    EXPECT_EQ(pixel(drawn, {250, 40}).a, 255);
    EXPECT_EQ(std::ranges::count_if(logged, [](const std::string& line) { return line.starts_with("cannot read"); }),
              2);
    EXPECT_FALSE(graphics().loadAssetTexture((folder_ / "absent.png").string()));
}

TEST_F(LoadingTest, PicturesDroppedOrLeftWhileStillBeingReadStopNothing) {
    for (int n = 0; n < 12; ++n) {
        ASSERT_TRUE(graphics().saveImage(sample(300 + n, 200), (folder_ / ("p" + std::to_string(n) + ".png")).string(),
                                         engine::ImageFormat::Png));
    }
    std::vector<std::shared_ptr<engine::Texture>> kept;
    for (int round = 0; round < 3; ++round) {
        for (int n = 0; n < 12; ++n) {
            auto texture = graphics().loadAssetTexture((folder_ / ("p" + std::to_string(n) + ".png")).string());
            ASSERT_TRUE(texture);
            if (n % 3 == 0) {
                kept.push_back(texture);  // the rest are dropped at once
            }
        }
    }
    render({100, 100});
    // The game ends with pictures still on their way.
    game_.reset();
    screen_.reset();
    kept.clear();
}

}  // namespace
}  // namespace platform::testing
