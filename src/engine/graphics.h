#pragma once
// What the engine asks of a drawing back end: pictures turned into textures, text into pictures, and a list of
// textured quads drawn in order. The engine fills the list; a platform draws it, on a screen or into a file.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "color.h"
#include "geometry.h"

namespace engine {

// A picture that the back end can draw. The engine sees only its size; the back end keeps the pixels.
class Texture {
public:
    explicit Texture(Size size, bool opaque = false) : size_(size), opaque_(opaque) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    Size size() const { return size_; }
    // Every pixel is fully opaque, so the picture can be drawn without blending.
    virtual bool opaque() const { return opaque_; }

private:
    Size size_;
    bool opaque_;
};

enum class Blend : std::uint8_t { Normal, Additive };

struct Vertex {
    Point at;  // screen points, y up
    Point uv;  // 0 to 1 across the texture, v down as in the picture file
};

// One textured quad: corners in the order lower left, lower right, upper right, upper left.
struct Quad {
    const Texture* texture = nullptr;
    std::array<Vertex, 4> corners;
    Color tint = kWhite;  // multiplies the texture; its alpha is the opacity
    Blend blend = Blend::Normal;
    std::optional<Rect> clip;  // screen rectangle outside which nothing of the quad shows
};

class DrawList {
public:
    void add(const Quad& quad, float globalZ = 0);
    // The quads in drawing order: by global z-order, and in the order added among equals.
    const std::vector<Quad>& quads();
    void clear();
    std::size_t size() const { return added_.size(); }

private:
    // Kept from frame to frame for their memory. Most frames add their quads in drawing order already, and are drawn
    // straight from `added_`.
    std::vector<Quad> added_;
    std::vector<float> globalZ_;      // of each quad added
    std::vector<std::size_t> order_;  // the quads' places in drawing order, when they were added out of it
    std::vector<Quad> sorted_;
    bool dirty_ = false;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top, straight alpha
};

enum class ImageFormat { Png, Jpeg };

// Implemented by a platform. Every call comes from the game thread.
class Graphics {
public:
    virtual ~Graphics() = default;
    // A picture file, or nothing when it is missing or damaged.
    virtual std::shared_ptr<Texture> loadTexture(const std::string& path) = 0;
    virtual std::shared_ptr<Texture> loadTexture(const std::vector<std::uint8_t>& encoded) = 0;
    // One of the game's own picture files, which a back end may read on another thread: the texture has its size at
    // once and its pixels by the time it is first drawn. Nothing when the file is missing or is no picture; one that
    // proves damaged further in draws as nothing, after a log line.
    virtual std::shared_ptr<Texture> loadAssetTexture(const std::string& path) { return loadTexture(path); }
    virtual std::shared_ptr<Texture> makeTexture(const Image& image) = 0;
    // A line of text in a TTF font at a size in points, or nothing when the font cannot be read.
    virtual std::shared_ptr<Texture> renderText(const std::string& fontPath, float size, std::string_view text,
                                                Color color) = 0;
    // The list drawn over a transparent picture of the given size.
    virtual std::optional<Image> renderImage(DrawList& list, Size size) = 0;
    // Writes a picture to a file in one step: the file holds the old or the new picture, never half of one.
    virtual bool saveImage(const Image& image, const std::string& path, ImageFormat format) = 0;
};

}  // namespace engine
