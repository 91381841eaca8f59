/*
 * Shows a texture, or a part of it, over a node's rectangle, and steps a sprite through a list of
 * pictures. A sprite keeps its size apart from region_, the part of the texture it shows;
 * setPicture() renews both, while setTexture() leaves both alone. Sprite::draw() maps the region
 * onto the node's bounds and hands the result to drawPicture(), which adds one quad to the
 * context's list. The Animation action works through setPicture(), so size and region follow each
 * picture.
 */
#include "sprite.h"

#include "game.h"

namespace engine {

namespace {
constexpr Point kCentre{0.5f, 0.5f};

Place centred(const Place& place) {
    Place centred = place;
    centred.anchor = place.anchor.value_or(kCentre);
    return centred;
}
}  // namespace

Sprite::Sprite(const std::string& picture, const Place& place) : Node(centred(place)) { setPicture(picture); }

// The texture is moved into texture_ first, so the size is read from there and not from the
// emptied argument.
Sprite::Sprite(std::shared_ptr<Texture> texture, const Place& place) : Node(centred(place)) {
    stretchTexture(std::move(texture));
    setSize(texture_ ? texture_->size() : Size{});
}

void Sprite::setPicture(const std::string& picture) {
    picture_ = picture;
    texture_ = Game::current() ? textures().get(picture) : nullptr;
    setSize(texture_ ? texture_->size() : Size{});
    region_ = {{0, 0}, size()};
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    picture_.clear();
}

void Sprite::stretchTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    picture_.clear();
    // Only the region follows the new texture. The node's size stays, and the differing scale in
    // draw() does the stretching.
    region_ = {{0, 0}, texture_ ? texture_->size() : Size{}};
}

void Sprite::draw(DrawContext& context) const {
    if (!texture_) {
        return;
    }
    Size whole = texture_->size();
    if (whole.width <= 0 || whole.height <= 0 || region_.empty()) {
        return;
    }
    // The region counts rows from the picture's top. Where it reaches past a smaller picture, only the picture's part
    // is drawn.
    Rect inside = region_.intersection({{0, 0}, whole});
    Rect over = bounds();
    // Points per texture pixel. With a region of 100 by 50 over a node of 200 by 100 both are 2; a
    // new texture of 80 by 40 then fills 160 by 80 points at the upper left, and the rest of the
    // node stays bare.
    float kx = over.size.width / region_.size.width, ky = over.size.height / region_.size.height;
    Rect drawn{
        {over.left() + (inside.left() - region_.left()) * kx, over.top() - (inside.top() - region_.bottom()) * ky},
        {inside.size.width * kx, inside.size.height * ky}};
    Rect uv{{inside.left() / whole.width, 1 - inside.top() / whole.height},
            {inside.size.width / whole.width, inside.size.height / whole.height}};
    drawPicture(context, *texture_, drawn, color_, opacity(), flippedX(), flippedY(), blend_, uv);
}

void drawPicture(DrawContext& context, const Texture& texture, const Rect& over, Color tint, std::uint8_t opacity,
                 bool flipX, bool flipY, Blend blend, Rect uv) {
    if (opacity == 0 || over.empty()) {
        return;
    }
    float u0 = uv.left(), u1 = uv.right(), v0 = uv.top(), v1 = uv.bottom();
    // Swapping the texture's edges, not the corners, mirrors the picture and leaves the rectangle
    // where it is.
    if (flipX) {
        std::swap(u0, u1);
    }
    if (flipY) {
        std::swap(v0, v1);
    }
    const Transform& to = context.world;
    // Both count to 255, so the product is divided back into that range: 200 and 128 give 100,
    // rounded down.
    tint.a = static_cast<std::uint8_t>(tint.a * opacity / 255);
    // v runs down the picture file, so the lower edge of the rectangle takes the picture's bottom row.
    Quad quad{&texture,
              {Vertex{to.apply(Point{over.left(), over.bottom()}), {u0, 1 - v1}},
               Vertex{to.apply(Point{over.right(), over.bottom()}), {u1, 1 - v1}},
               Vertex{to.apply(Point{over.right(), over.top()}), {u1, 1 - v0}},
               Vertex{to.apply(Point{over.left(), over.top()}), {u0, 1 - v0}}},
              tint,
              blend,
              context.clip};
    // The quad carries the texture's address and no share in it, so the caller has to keep the
    // texture alive while the list is in use.
    context.list.add(quad, context.globalZ);
}

namespace {

class Animation final : public Action::Kind {
public:
    Animation(std::vector<std::string> pictures, Seconds each) : pictures_(std::move(pictures)), each_(each) {}
    Seconds duration() const override { return each_ * static_cast<float>(pictures_.size()); }
    std::unique_ptr<ActionRun> start(Node&) const override { return std::make_unique<Run>(*this); }

private:
    class Run : public ActionRun {
    public:
        explicit Run(const Animation& animation) : animation_(animation) {}
        // Gives nothing while pictures remain to be shown, and at the end the time left over.
        // Three pictures 0.1 s apart last 0.3 s, so 0.35 s elapsed leaves 0.05 s. On a node that
        // is no Sprite the time still passes.
        std::optional<Seconds> step(Node& node, Seconds dt, const bool&) override {
            elapsed_ += dt;
            auto* sprite = dynamic_cast<Sprite*>(&node);
            const auto& pictures = animation_.pictures_;
            // With no time between pictures the index goes past the end, and the next line brings
            // it back to the last picture.
            auto frame = animation_.each_ > Seconds{0} ? static_cast<std::size_t>(elapsed_ / animation_.each_)
                                                       : pictures.size();
            frame = std::min(frame, pictures.size() - 1);
            // shown_ starts at 0, the same as the first index, so first_ is what gets the first
            // picture shown. Otherwise a picture is set only when the index changes.
            if (sprite && !pictures.empty() && (shown_ != frame || first_)) {
                sprite->setPicture(pictures[frame]);
                shown_ = frame;
                first_ = false;
            }
            Seconds total = animation_.duration();
            if (elapsed_ + Seconds{1e-4f} < total) {
                return std::nullopt;
            }
            return std::max(Seconds{0}, elapsed_ - total);
        }

    private:
        // A reference, so the Animation must outlive its runs.
        const Animation& animation_;
        Seconds elapsed_{0};
        std::size_t shown_ = 0;
        bool first_ = true;
    };
    std::vector<std::string> pictures_;
    Seconds each_;
};

}  // namespace

Action animate(std::vector<std::string> pictures, Seconds each) {
    // An empty list becomes a wait of no length, so a Run has at least one picture.
    if (pictures.empty()) {
        return wait(Seconds{0});
    }
    return Action(std::make_shared<Animation>(std::move(pictures), each));
}

}  // namespace engine
