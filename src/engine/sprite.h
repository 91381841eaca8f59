#pragma once
// A picture on screen. Its size is its picture's, so the picture is also its hit box.

#include <memory>
#include <string>
#include <vector>

#include "node.h"

namespace engine {

class Sprite : public Node {
public:
    // A picture of the asset folder by name; anchored at its centre unless the place says otherwise.
    explicit Sprite(const std::string& picture, const Place& place = {});
    // A picture that the game made or downloaded.
    explicit Sprite(std::shared_ptr<Texture> texture, const Place& place = {});

    const std::string& picture() const { return picture_; }
    // Shows another picture of the asset folder; the size follows it.
    void setPicture(const std::string& picture);
    // Shows another texture in the rectangle of the old one: size and placement stay, and the sprite shows the part of
    // the new picture that falls in that rectangle, from its upper left, one pixel per point.
    void setTexture(std::shared_ptr<Texture> texture);
    // Stretches a texture over the sprite's present size.
    void stretchTexture(std::shared_ptr<Texture> texture);
    const Texture* texture() const { return texture_.get(); }

    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    void setBlend(Blend blend) { blend_ = blend; }

    std::string describe() const override { return picture_; }

protected:
    void draw(DrawContext& context) const override;

private:
    std::shared_ptr<Texture> texture_;
    Rect region_;  // the part of the texture shown, in its pixels from the upper left
    std::string picture_;
    Color color_ = kWhite;
    Blend blend_ = Blend::Normal;
};

// Shows the pictures one after another on a sprite, `each` apart, then leaves the last one showing.
Action animate(std::vector<std::string> pictures, Seconds each);

// Draws a texture over a rectangle of a node's own space; shared by sprites and the nodes built on pictures. `uv` is
// the part of the texture to show, as shares of its size from its lower left.
void drawPicture(DrawContext& context, const Texture& texture, const Rect& over, Color tint, std::uint8_t opacity,
                 bool flipX, bool flipY, Blend blend = Blend::Normal, Rect uv = {{0, 0}, {1, 1}});

}  // namespace engine
