#pragma once
// The kinds of picture file that the asset build writes, read fast: 8-bit RGBA PNGs, and RGB ones for the opaque
// backdrops. The size comes from the header before the pixels are decoded, so that they can be decoded on another
// thread while the scene is built; libpng then decodes them straight into the buffer that is uploaded. Every other
// picture goes through SDL_image.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct PngSize {
    int width = 0;
    int height = 0;
};

// The size of an 8-bit RGB or RGBA PNG that is not interlaced, from its first bytes; nothing for any other file.
std::optional<PngSize> pngSize(std::span<const std::uint8_t> file);

// The pixels of such a file as RGBA, rows from the top, straight alpha, as the SDL back end reads them through
// SDL_image (an RGB picture is opaque all over, a transparent colour key included); nothing when the file proves
// damaged, with the reason in `error`. Safe to call on several threads at once.
std::optional<std::vector<std::uint8_t>> decodePng(std::span<const std::uint8_t> file, std::string& error);

}  // namespace platform
