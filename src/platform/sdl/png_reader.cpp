#include "png_reader.h"

#include <png.h>

#include <cstring>

namespace platform {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The signature, then the header chunk: its length, its type, the width and height, depth, colour type, compression,
// filter and interlace.
constexpr std::size_t kHeaderEnd = 29;
// Larger pictures are left to SDL_image, which says why it cannot take them.
constexpr std::uint32_t kLargest = 16384;

std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           std::uint32_t{bytes[at + 3]};
}

struct Reader {
    std::span<const std::uint8_t> file;
    std::size_t at = 0;
};

void readBytes(png_structp png, png_bytep to, png_size_t length) {
    auto& reader = *static_cast<Reader*>(png_get_io_ptr(png));
    if (reader.file.size() - reader.at < length) {
        png_error(png, "the file ends early");
    }
    std::memcpy(to, reader.file.data() + reader.at, length);
    reader.at += length;
}

[[noreturn]] void fail(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void passOver(png_structp, png_const_charp) {}

// Kept apart from the buffers, which outlive it: libpng leaves a failure by a long jump back here, past no destructor.
bool readInto(png_structp png, png_infop info, Reader& reader, png_bytepp rows) {
    // NOLINTNEXTLINE(cert-err52-cpp): libpng reports its failures so, and nothing here has a destructor to skip
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_read_fn(png, &reader, readBytes);
    png_read_info(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB) {
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    png_read_update_info(png, info);
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

}  // namespace

std::optional<PngSize> pngSize(std::span<const std::uint8_t> file) {
    if (file.size() < kHeaderEnd || std::memcmp(file.data(), kSignature, sizeof kSignature) != 0 ||
        std::memcmp(file.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    std::uint32_t width = bigEndian(file, 16), height = bigEndian(file, 20);
    bool colour = file[25] == PNG_COLOR_TYPE_RGB || file[25] == PNG_COLOR_TYPE_RGBA;
    if (file[24] != 8 || !colour || file[28] != PNG_INTERLACE_NONE || width == 0 || height == 0 || width > kLargest ||
        height > kLargest) {
        return std::nullopt;
    }
    return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<std::vector<std::uint8_t>> decodePng(std::span<const std::uint8_t> file, std::string& error) {
    auto size = pngSize(file);
    if (!size) {
        error = "not an 8-bit RGB or RGBA PNG";
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, fail, passOver);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "no memory for libpng";
        return std::nullopt;
    }
    auto row = static_cast<std::size_t>(size->width) * 4;
    std::vector<std::uint8_t> rgba(row * static_cast<std::size_t>(size->height));
    std::vector<png_bytep> rows(static_cast<std::size_t>(size->height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = rgba.data() + y * row;
    }
    Reader reader{file};
    bool read = readInto(png, info, reader, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) {
        return std::nullopt;
    }
    return rgba;
}

}  // namespace platform
