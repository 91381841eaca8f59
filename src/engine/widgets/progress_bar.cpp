/*
 * Draws the part of a picture that a percentage uncovers, cutting the target rectangle and the
 * texture rectangle by the same share, so that the picture is revealed and not squeezed.
 */
#include "progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite.h"

namespace engine {

ProgressBar::ProgressBar(const std::string& picture, Growth growth, const Place& place) : Node(place), growth_(growth) {
    if (!place.anchor) {
        setAnchor({0.5f, 0.5f});
    }
    setPicture(picture);
}

void ProgressBar::setPicture(const std::string& picture) {
    picture_ = Picture::load(picture);
    setSize(picture_.size());
}

// NaN and the infinities count as 0; std::clamp alone would let NaN through.
void ProgressBar::setPercent(float percent) { percent_ = std::isfinite(percent) ? std::clamp(percent, 0.f, 100.f) : 0; }

void ProgressBar::draw(DrawContext& context) const {
    if (!picture_.texture || percent_ <= 0) {
        return;
    }
    // For a 200 by 80 picture at 25 percent the share is 0.25: FromLeft draws 50 by 80 points,
    // Upwards 200 by 20.
    float share = percent_ / 100;
    Size whole = size();
    // The shown part of the picture, in its own points and as shares of the texture from its lower left.
    Rect over = growth_ == FromLeft ? Rect{{0, 0}, {whole.width * share, whole.height}}
                                    : Rect{{0, 0}, {whole.width, whole.height * share}};
    Rect uv = growth_ == FromLeft ? Rect{{0, 0}, {share, 1}} : Rect{{0, 0}, {1, share}};
    drawPicture(context, *picture_.texture, over, kWhite, opacity(), flippedX(), flippedY(), Blend::Normal, uv);
}

}  // namespace engine
