/*
 * Turns picture files, raw images and text into SDL textures, and draws lists of textured quads in
 * few calls. Pixels pass through prepare and create, and the patches found on the way stay with
 * the texture to tell which parts are solid, blended or clear. For each draw, gather turns quads
 * into shapes, leaveOutCovered removes what later solid shapes hide, and neighbours that look
 * alike are batched and flushed in painting order. PNG assets are read by a loader and must be
 * settled on the game thread before their patches mean anything. Blend modes, tints and prepared
 * pixels have to agree on premultiplied_, which the constructor decides.
 */
#include "graphics.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/log.h"
#include "platform/files/atomic_file.h"
#include "png_reader.h"

namespace platform {

namespace {

using engine::Color;
using engine::Image;
using engine::Point;
using engine::Quad;
using engine::Rect;
using engine::Size;

}  // namespace

// In one of two states, told apart by loading_: while it is set there is a size but no SDL texture
// and no patches, and settle moves the object once into its final state. The renderer is watched
// through a weak flag, so a texture may outlive the graphics that made it.
class SdlTexture final : public engine::Texture {
public:
    SdlTexture(SDL_Texture* texture, Size size, bool opaque, std::vector<Patch> patches, std::weak_ptr<bool> renderer)
        : Texture(size),
          texture_(texture),
          patches_(std::move(patches)),
          opaque_(opaque),
          renderer_(std::move(renderer)) {}
    // A picture file still being read: the graphics upload it once it is done, or before it is first drawn.
    SdlTexture(Size size, std::shared_ptr<Loading> loading, std::string path, std::weak_ptr<bool> renderer)
        : Texture(size), loading_(std::move(loading)), path_(std::move(path)), renderer_(std::move(renderer)) {}
    ~SdlTexture() override {
        // A destroyed renderer took its textures with it.
        if (auto alive = renderer_.lock(); texture_ && alive && *alive) {
            SDL_DestroyTexture(texture_);
        }
    }
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    // While the file is being read the answer comes from the reader, since opaque_ is not filled
    // in until settle.
    bool opaque() const override { return loading_ ? loading_->solid() : opaque_; }
    SDL_Texture* texture() const { return texture_; }
    // Nothing for a picture that is clear all over; one patch for one that is drawn whole.
    const std::vector<Patch>& patches() const { return patches_; }

    // Still being read; what it will show is none of the above until SdlGraphics::settle has made it.
    const std::shared_ptr<Loading>& loading() const { return loading_; }
    const std::string& path() const { return path_; }
    // What the picture file became: nothing to draw when it proved damaged.
    void settle(SDL_Texture* texture, bool opaque, std::vector<Patch> patches) const {
        texture_ = texture;
        opaque_ = opaque;
        patches_ = std::move(patches);
        // Clearing this ends the loading state: uploadLoaded then drops the texture from its list,
        // and addQuad draws it without settling it again.
        loading_.reset();
    }

private:
    // Set once more when a picture still being read is settled, on the game thread, as it is drawn.
    mutable SDL_Texture* texture_ = nullptr;
    mutable std::vector<Patch> patches_;
    mutable bool opaque_ = false;
    mutable std::shared_ptr<Loading> loading_;
    std::string path_;
    std::weak_ptr<bool> renderer_;
};

namespace {

// Divides colour by alpha in place, rounding to nearest: 64 at alpha 128 gives (64 * 255 + 64) /
// 128 = 128. Colour greater than its alpha is held at 255, and clear pixels become black because
// there is nothing to divide by.
void unpremultiply(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned alpha = rgba[i + 3];
        for (std::size_t c = i; c < i + 3; ++c) {
            rgba[c] = alpha == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (rgba[c] * 255u + alpha / 2) / alpha));
        }
    }
}

bool valid(const Image& image) {
    // The sides are tested first, because a negative one cast to std::size_t would become huge. An
    // image of 2 by 3 must have exactly 24 bytes.
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

// A clip rectangle in the renderer's pixels, rows from the top.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The engine counts y upwards, the renderer downwards. Each edge is rounded by itself and the size
// taken from the rounded edges, so rectangles that share an edge still meet. In an area 100 high,
// left 10.4, right 20.6, bottom 30 and top 50 give x 10, y 50, width 11, height 20.
PixelRect toPixels(const Rect& rect, float areaHeight) {
    int left = static_cast<int>(std::lround(rect.left())), right = static_cast<int>(std::lround(rect.right()));
    int top = static_cast<int>(std::lround(areaHeight - rect.top()));
    int bottom = static_cast<int>(std::lround(areaHeight - rect.bottom()));
    return {left, top, right - left, bottom - top};
}

// An SDL_RWops that gathers what is written into memory, so that a file is written only once it is whole.
class MemoryStream {
public:
    // If SDL cannot allocate the stream, ops() is null and the user has to test for it.
    MemoryStream() : ops_(SDL_AllocRW()) {
        if (ops_) {
            // SDL takes plain function pointers, so the callbacks capture nothing and find their
            // object through this pointer. The object must therefore stay at its address, and
            // copying is ruled out.
            ops_->hidden.unknown.data1 = this;
            ops_->size = [](SDL_RWops* ops) { return static_cast<Sint64>(self(ops).bytes_.size()); };
            ops_->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
                MemoryStream& stream = self(ops);
                Sint64 base = whence == RW_SEEK_SET   ? 0
                              : whence == RW_SEEK_CUR ? static_cast<Sint64>(stream.at_)
                                                      : static_cast<Sint64>(stream.bytes_.size());
                // A position before the start is refused and the old one kept. One past the end is
                // accepted, and a later write there fills the gap with zeros.
                if (base + offset < 0) {
                    return -1;
                }
                stream.at_ = static_cast<std::size_t>(base + offset);
                return base + offset;
            };
            ops_->read = [](SDL_RWops* ops, void* to, std::size_t size, std::size_t count) -> std::size_t {
                MemoryStream& stream = self(ops);
                std::size_t left = stream.at_ < stream.bytes_.size() ? stream.bytes_.size() - stream.at_ : 0;
                // Only whole items are read: with 10 bytes left, a request for five items of 4
                // bytes yields two and moves on by 8. A zero item size must not reach the
                // division.
                std::size_t whole = size == 0 ? 0 : std::min(count, left / size);
                std::memcpy(to, stream.bytes_.data() + stream.at_, whole * size);
                stream.at_ += whole * size;
                return whole;
            };
            ops_->write = [](SDL_RWops* ops, const void* from, std::size_t size, std::size_t count) -> std::size_t {
                MemoryStream& stream = self(ops);
                std::size_t length = size * count;
                // Grows only as far as needed, so an encoder can go back and overwrite earlier
                // bytes: 4 bytes written at position 8 of 10 leave 12.
                if (stream.bytes_.size() < stream.at_ + length) {
                    stream.bytes_.resize(stream.at_ + length);
                }
                std::memcpy(stream.bytes_.data() + stream.at_, from, length);
                stream.at_ += length;
                return count;
            };
            // Closing keeps the bytes, which are read after encoding; the destructor frees the
            // stream itself.
            ops_->close = [](SDL_RWops*) { return 0; };
        }
    }
    ~MemoryStream() {
        if (ops_) {
            SDL_FreeRW(ops_);
        }
    }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    SDL_RWops* ops() const { return ops_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    static MemoryStream& self(SDL_RWops* ops) { return *static_cast<MemoryStream*>(ops->hidden.unknown.data1); }

    SDL_RWops* ops_;
    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// The whole file; nothing when there is none, or it cannot be read.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The file was opened at its end, so the position is its size; a failed open gives -1. An
    // empty file is a success with no bytes.
    std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return std::nullopt;
    }
    return bytes;
}

// A reader sees the old file or the new one, never a part of one; a write killed on its way leaves nothing that the
// next one does not remove (platform/files/atomic_file.h).
bool replaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (!writeFileAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
        engine::log("cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace

// A quad, or a piece of one, as it will be drawn.
struct SdlGraphics::Shape {
    // Borrowed from the SdlTexture, which must live until the shapes have been drawn.
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    std::optional<PixelRect> clip;
    // Already multiplied by its alpha where the renderer blends premultiplied colour.
    SDL_Color tint{};
    std::array<engine::Vertex, 4> corners;
    Sides box;           // round its corners, on the screen
    bool solid = false;  // it hides whatever is below it
};

// Consecutive shapes that share a texture, a blend mode and a clip: one SDL_RenderGeometry call.
struct SdlGraphics::Batch {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    std::optional<PixelRect> clip;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // A solid shape looks the same blended or not, so it joins a blended batch of its picture too.
    bool takes(const Shape& shape, SDL_BlendMode normal) const {
        // This works one way only: a blended shape cannot join a batch drawn without blending,
        // where its clear pixels would overwrite what is below. An additive batch takes no solid
        // shape either, as it would brighten instead of cover.
        return texture == shape.texture && clip == shape.clip &&
               (blend == shape.blend || (shape.solid && blend == normal));
    }
};

SdlGraphics::SdlGraphics(SDL_Renderer* renderer) : renderer_(renderer) {
    // Without fonts the graphics still work; renderText then returns nothing.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        engine::log("fonts cannot be read: %s", TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // The software renderer takes no custom blend mode; the test texture tells whether this one does.
    SDL_BlendMode normal = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Normal blending adds the source to what its alpha leaves of the colour below: 100 at alpha
    // 128 over 200 gives about 200. This one adds both in full, 300 here, held at 255.
    SDL_BlendMode additive = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE,
                                                        SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                        SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        // Both modes must be accepted, since pictures and tints are premultiplied for normal and
        // additive drawing alike. With only one, neither is used.
        premultiplied_ = std::strcmp(info.name, "software") != 0 && SDL_SetTextureBlendMode(probe, normal) == 0 &&
                         SDL_SetTextureBlendMode(probe, additive) == 0;
        SDL_DestroyTexture(probe);
    }
    if (premultiplied_) {
        normal_ = normal;
        additive_ = additive;
    } else {
        engine::log("the %s renderer blends straight alpha: scaled pictures may show fringes", info.name);
    }
}

// The flag is cleared so that textures still held elsewhere do not destroy their SDL texture
// later. A font that failed to open is stored as null, hence the test.
SdlGraphics::~SdlGraphics() {
    *alive_ = false;
    for (auto& [key, font] : fonts_) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
}

// Returns null when SDL cannot make the texture; otherwise the caller owns it.
SDL_Texture* SdlGraphics::create(const Prepared& ready) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, ready.width,
                                             ready.height);
    if (!texture) {
        engine::log("no texture of %dx%d: %s", ready.width, ready.height, SDL_GetError());
        return nullptr;
    }
    // The prepared rows must lie close together, width times 4 bytes each, with no padding.
    SDL_UpdateTexture(texture, nullptr, ready.rgba.data(), ready.width * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Only a starting value: flush sets the mode anew for each batch.
    SDL_SetTextureBlendMode(texture, normal_);
    return texture;
}

// Loaded, handed-over and rendered pictures all end here, except PNG assets, which settle
// finishes. It consumes the pixels and prepares them at once on the calling thread.
std::shared_ptr<engine::Texture> SdlGraphics::upload(std::vector<std::uint8_t> rgba, int width, int height) {
    Prepared ready = prepare(std::move(rgba), width, height, preparation());
    SDL_Texture* texture = create(ready);
    if (!texture) {
        return nullptr;
    }
    // The engine sees the size passed in, while the SDL texture was made with the prepared one.
    // Texture coordinates are fractions of the picture, so drawing does not depend on the two
    // being equal.
    return std::make_shared<SdlTexture>(texture, Size{static_cast<float>(width), static_cast<float>(height)},
                                        ready.solid, std::move(ready.patches), alive_);
}

// Expects a texture that is still loading. It is called for readings that are done, and also for
// unfinished ones when a quad needs the picture now or finishLoading forces it.
void SdlGraphics::settle(const SdlTexture& texture) {
    loader_.hurry(texture.loading());
    std::string error;
    std::optional<Prepared> ready = texture.loading()->take(error);
    if (!ready) {
        engine::log("cannot read %s: %s", texture.path().c_str(), error.c_str());
    }
    SDL_Texture* made = ready ? create(*ready) : nullptr;
    // A damaged file and a failed upload end alike: no texture and no patches, which addQuad
    // skips, and no second attempt. Testing made also guards the use of ready, since made is null
    // whenever ready is empty.
    texture.settle(made, made && ready->solid, made ? std::move(ready->patches) : std::vector<Patch>{});
}

void SdlGraphics::uploadLoaded(bool wait) {
    // The list holds weak pointers, so a picture nobody wants any more is dropped without being
    // uploaded. Entries that addQuad settled in the meantime go the same way.
    std::erase_if(loading_, [&](const std::weak_ptr<const SdlTexture>& held) {
        std::shared_ptr<const SdlTexture> texture = held.lock();
        if (!texture || !texture->loading()) {
            return true;
        }
        if (!wait && !texture->loading()->done()) {
            return false;
        }
        settle(*texture);
        return true;
    });
}

void SdlGraphics::finishLoading() { uploadLoaded(true); }

// Takes over the surface and frees it on every path. Null gives null, so callers can pass a
// decoder's result straight in.
std::shared_ptr<engine::Texture> SdlGraphics::fromSurface(SDL_Surface* loaded) {
    if (!loaded) {
        return nullptr;
    }
    int width = loaded->w, height = loaded->h;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Straight into the buffer, in one pass; a picture with a palette goes through a surface of SDL's first.
    bool converted = false;
    if (!SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)) {
        SDL_LockSurface(loaded);
        converted = SDL_ConvertPixels(width, height, loaded->format->format, loaded->pixels, loaded->pitch,
                                      SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
        SDL_UnlockSurface(loaded);
    }
    // Reached for pictures with a palette, and also when the direct conversion failed.
    if (!converted) {
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        if (!surface) {
            SDL_FreeSurface(loaded);
            return nullptr;
        }
        SDL_LockSurface(surface);
        const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
        std::size_t row = static_cast<std::size_t>(width) * 4;
        for (int y = 0; y < height; ++y) {
            // Copied row by row because SDL may pad its rows: a picture 3 pixels wide needs 12
            // bytes a row, but its pitch may be larger.
            std::memcpy(rgba.data() + static_cast<std::size_t>(y) * row,
                        pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch, row);
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
    }
    SDL_FreeSurface(loaded);
    return upload(std::move(rgba), width, height);
}

std::shared_ptr<engine::Texture> SdlGraphics::loadTexture(const std::string& path) {
    return fromSurface(IMG_Load(path.c_str()));
}

std::shared_ptr<engine::Texture> SdlGraphics::loadAssetTexture(const std::string& path) {
    // Null here means that the file could not be read or decoded. A PNG whose header is good but
    // whose pixels are damaged still gives a texture, which later draws nothing.
    std::optional<std::vector<std::uint8_t>> file = readFile(path);
    if (!file) {
        return nullptr;
    }
    // A PNG states its size near its start, so the texture can be handed out with the right size
    // before its pixels are decoded. Any other format is decoded right here.
    std::optional<PngSize> size = pngSize(*file);
    if (!size) {
        return loadTexture(*file);
    }
    auto texture = std::make_shared<SdlTexture>(Size{static_cast<float>(size->width), static_cast<float>(size->height)},
                                                loader_.start(std::move(*file), preparation()), path, alive_);
    // Without this entry the picture would be uploaded only when a quad first shows it.
    loading_.push_back(texture);
    return texture;
}

std::shared_ptr<engine::Texture> SdlGraphics::loadTexture(const std::vector<std::uint8_t>& encoded) {
    if (encoded.empty()) {
        return nullptr;
    }
    // The stream reads the caller's bytes without copying them, which is enough because decoding
    // ends before this returns. The final 1 has SDL_image close the stream.
    return fromSurface(IMG_Load_RW(SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size())), 1));
}

std::shared_ptr<engine::Texture> SdlGraphics::makeTexture(const Image& image) {
    if (!valid(image)) {
        engine::log("no texture from an image of %dx%d with %zu bytes", image.width, image.height, image.rgba.size());
        return nullptr;
    }
    // Passes a copy of the pixels, as upload consumes its argument and the image belongs to the
    // caller.
    return upload(image.rgba, image.width, image.height);
}

// An open font has one size, so path and size together are the key. The cache owns the font until
// the graphics are destroyed; callers must not close it.
TTF_Font* SdlGraphics::font(const std::string& path, int size) {
    auto key = std::make_pair(path, size);
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font) {
        TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    } else {
        engine::log("cannot read the font %s: %s", path.c_str(), TTF_GetError());
    }
    // A failure is stored too, as null, so a missing font is logged once and not opened again for
    // each text.
    fonts_[key] = font;
    return font;
}

std::shared_ptr<engine::Texture> SdlGraphics::renderText(const std::string& fontPath, float size, std::string_view text,
                                                         Color color) {
    // Rounded to whole points and at least 1, so 12.5 asks for 13 and 0.3 for 1.
    TTF_Font* face = font(fontPath, std::max(1, static_cast<int>(std::lround(size))));
    if (!face) {
        return nullptr;
    }
    if (text.empty()) {
        // Nothing to show, but a label still has its line's height.
        int height = std::max(1, TTF_FontHeight(face));
        // One column of zero bytes, clear all over, as high as the line.
        return upload(std::vector<std::uint8_t>(static_cast<std::size_t>(height) * 4), 1, height);
    }
    // Lines break at newlines only.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(face, std::string(text).c_str(),
                                                          SDL_Color{color.r, color.g, color.b, color.a}, 0);
    if (!surface) {
        engine::log("cannot render text in %s: %s", fontPath.c_str(), TTF_GetError());
        return nullptr;
    }
    return fromSurface(surface);
}

// Draws and empties the batch but leaves its texture, blend and clip alone, so draw must call it
// before giving the batch a new look.
void SdlGraphics::flush(Batch& batch) {
    if (batch.vertices.empty()) {
        return;
    }
    if (batch.clip) {
        SDL_Rect clip{batch.clip->x, batch.clip->y, batch.clip->w, batch.clip->h};
        SDL_RenderSetClipRect(renderer_, &clip);
    } else {
        // The renderer keeps the last clip, so a batch without one has to remove that of the batch
        // before.
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    SDL_SetTextureBlendMode(batch.texture, batch.blend);
    SDL_RenderGeometry(renderer_, batch.texture, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                       batch.indices.data(), static_cast<int>(batch.indices.size()));
    ++cost_.calls;
    batch.vertices.clear();
    batch.indices.clear();
}

void SdlGraphics::addShape(const std::array<engine::Vertex, 4>& corners, const Shape& look, const Sides& screen) {
    // The box is cut to the screen while the corners stay as they are. A shape wholly outside has
    // an empty box and is dropped.
    Sides box = common(sidesOf(corners), screen);
    if (box.empty()) {
        return;
    }
    Shape& shape = shapes_.emplace_back(look);
    shape.corners = corners;
    shape.box = box;
}

// What a solid upright shape with no clip paints over need not be drawn: a shape wholly under such shapes drawn after
// it is left out, and an upright one partly under them is cut down to the parts that stick out.
void SdlGraphics::leaveOutCovered(Size area) {
    // Covers smaller than this would cut shapes into many pieces for little gain.
    float worth = area.width * area.height / 256;
    covers_.clear();
    kept_.clear();
    // From the top down, so that the covers gathered so far are those drawn after the shape at hand.
    for (auto shape = shapes_.rbegin(); shape != shapes_.rend(); ++shape) {
        bool upright = platform::upright(shape->corners);
        // What is left of this box once the covers gathered so far are taken away: nothing when it
        // is hidden, the box itself when no cover touches it.
        std::vector<Sides> parts = uncovered(shape->box, covers_);
        // A turned quad is drawn whole, or not at all.
        bool whole = (parts.size() == 1 && parts.front() == shape->box) || (!parts.empty() && !upright);
        if (whole) {
            kept_.push_back(*shape);
        } else {
            // Backwards, because the whole of kept_ is turned round at the end and the parts
            // should then stand in their own order.
            for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
                Shape& piece = kept_.emplace_back(*shape);
                piece.corners = within(shape->corners, *part);
                piece.box = *part;
            }
        }
        // In an area of 1280 by 720 a cover needs at least 3600, say 60 by 60. A clipped shape
        // does not paint its whole box, nor does a turned one, so neither may cover. The full box
        // counts even if parts of it were cut away, since those lie under solid shapes drawn
        // later.
        if (shape->solid && upright && !shape->clip && shape->box.area() >= worth) {
            covers_.push_back(shape->box);
        }
    }
    // Collected from the top down, so reversing restores the painting order.
    shapes_.assign(kept_.rbegin(), kept_.rend());
}

void SdlGraphics::gather(engine::DrawList& list, Size area) {
    shapes_.clear();
    for (const Quad& quad : list.quads()) {
        addQuad(quad, area);
    }
}

void SdlGraphics::addQuad(const Quad& quad, Size area) {
    // Gives null for a quad without a texture, or with one of another class, and such a quad is
    // skipped.
    const auto* texture = dynamic_cast<const SdlTexture*>(quad.texture);
    // Must come before the patches are looked at: a picture still loading has none and would be
    // taken for a clear one.
    if (texture && texture->loading()) {
        settle(*texture);
    }
    if (!texture || quad.tint.a == 0 || texture->patches().empty()) {
        return;
    }
    const Rect screen{{0, 0}, area};
    Rect shown = quad.clip ? screen.intersection(*quad.clip) : screen;
    const auto& c = quad.corners;
    // A cheap test on the box around the corners; a turned quad can pass it and still show
    // nothing.
    if (!Rect::around({c[0].at, c[1].at, c[2].at, c[3].at}).intersects(shown)) {
        return;
    }
    Shape look;
    look.texture = texture->texture();
    if (quad.clip) {
        look.clip = toPixels(shown, area.height);
        // Rounding can leave nothing of a thin clip: from 10.1 to 10.4 both edges become 10.
        if (look.clip->w <= 0 || look.clip->h <= 0) {
            return;
        }
    }
    Color tint = quad.tint;
    if (premultiplied_) {
        // SDL multiplies colour by the tint's colour and alpha by its alpha, separately. With
        // premultiplied pixels the colour must fade along with the alpha, or a half-clear picture
        // would stay as bright as before.
        tint = {scaled(tint.r, tint.a), scaled(tint.g, tint.a), scaled(tint.b, tint.a), tint.a};
    }
    look.tint = SDL_Color{tint.r, tint.g, tint.b, tint.a};
    // Only a solid piece at full opacity with normal blending hides what is below it.
    bool full = quad.tint.a == 255 && quad.blend == engine::Blend::Normal;
    SDL_BlendMode blended = quad.blend == engine::Blend::Additive ? additive_ : normal_;
    // Sets the parts of the look that differ between pieces of one quad; texture, clip and tint
    // are shared. Solid pieces are drawn without blending.
    auto dress = [&](Fill fill) {
        look.solid = fill == Fill::Solid && full;
        look.blend = look.solid ? SDL_BLENDMODE_NONE : blended;
    };
    ++cost_.quads;
    const Sides screenSides{0, 0, area.width, area.height};
    const std::vector<Patch>& patches = texture->patches();
    Size size = texture->size();
    bool whole = patches.size() == 1 && patches.front().width == static_cast<int>(size.width) &&
                 patches.front().height == static_cast<int>(size.height);
    // A picture that is one patch from edge to edge needs no cutting. When cut declines, the quad
    // is drawn whole and counted as mixed, since its parts may differ.
    if (!whole && cut(quad, size, patches, pieces_)) {
        for (const Piece& piece : pieces_) {
            dress(piece.fill);
            addShape(piece.corners, look, screenSides);
        }
    } else {
        dress(whole ? patches.front().fill : Fill::Mixed);
        addShape(quad.corners, look, screenSides);
    }
}

void SdlGraphics::draw(engine::DrawList& list, Size area) {
    // What has been read meanwhile goes up now, as it comes, rather than all at once when first shown.
    uploadLoaded(false);
    // The costs are those of the latest draw, one made by renderImage included.
    cost_ = {};
    gather(list, area);
    if (!whole_) {
        leaveOutCovered(area);
    }

    Batch batch;
    double screenArea = static_cast<double>(area.width) * area.height;
    for (const Shape& shape : shapes_) {
        // Only neighbours are joined, as reordering shapes could change what lies on top. The
        // first shape finds an empty batch, which flush ignores.
        if (!batch.takes(shape, normal_)) {
            flush(batch);
            batch.texture = shape.texture;
            batch.blend = shape.blend;
            batch.clip = shape.clip;
        }
        int first = static_cast<int>(batch.vertices.size());
        for (const engine::Vertex& corner : shape.corners) {
            batch.vertices.push_back(SDL_Vertex{SDL_FPoint{corner.at.x, area.height - corner.at.y}, shape.tint,
                                                SDL_FPoint{corner.uv.x, corner.uv.y}});
        }
        // Two triangles that share the diagonal from corner 0 to corner 2. The second shape of a
        // batch starts at vertex 4 and gets 4, 5, 6, 4, 6, 7.
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            batch.indices.push_back(first + corner);
        }
        // The pixels covered: the parallelogram's area, less the share of its box that is off the screen.
        const auto& c = shape.corners;
        Point across = c[1].at - c[0].at, up = c[3].at - c[0].at;
        double parallelogram = std::abs(static_cast<double>(across.x) * up.y - static_cast<double>(across.y) * up.x);
        double round = sidesOf(c).area();
        // A square of side 100 turned by 45 degrees has an area of 10000 in a box of about 20000.
        // If half of that box is on the screen, it counts as 5000. A flat quad has no box area and
        // counts as nothing. The batch's mode picks the sum, so a solid piece in a blended batch
        // counts as blended.
        double screens = round > 0 ? parallelogram * shape.box.area() / round / screenArea : 0;
        (batch.blend == SDL_BLENDMODE_NONE ? cost_.solidScreens : cost_.blendedScreens) += screens;
        ++cost_.pieces;
    }
    // The last batch has had no successor to flush it.
    flush(batch);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

std::optional<Image> SdlGraphics::renderImage(engine::DrawList& list, Size size) {
    // Rounded up so that a fraction of a pixel is not cut off: 100.2 needs 101.
    int width = static_cast<int>(std::ceil(size.width)), height = static_cast<int>(std::ceil(size.height));
    SDL_Texture* target = width > 0 && height > 0 ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                                                      SDL_TEXTUREACCESS_TARGET, width, height)
                                                  : nullptr;
    if (!target) {
        engine::log("cannot draw into a picture of %dx%d: %s", width, height, SDL_GetError());
        return std::nullopt;
    }
    // Restored below whether or not the drawing worked, so that later draws go where they went
    // before.
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    bool drawn = SDL_SetRenderTarget(renderer_, target) == 0;
    if (drawn) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        draw(list, size);
        // The pixels are read while the picture is still the render target, as SDL reads from the
        // current one.
        drawn = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width * 4) == 0;
    }
    if (!drawn) {
        // Logged before the clean-up, whose own SDL calls could replace the error text.
        engine::log("cannot draw into a picture: %s", SDL_GetError());
    }
    SDL_SetRenderTarget(renderer_, before);
    SDL_DestroyTexture(target);
    if (!drawn) {
        return std::nullopt;
    }
    // Blending over transparent black leaves premultiplied colour in the picture, whichever blend modes drew it.
    unpremultiply(image.rgba);
    return image;
}

bool SdlGraphics::saveImage(const Image& image, const std::string& path, engine::ImageFormat format) {
    if (!valid(image)) {
        engine::log("not saved to %s: an image of %dx%d with %zu bytes", path.c_str(), image.width, image.height,
                    image.rgba.size());
        return false;
    }
    // The surface borrows the image's pixels without copying or freeing them, so the image must
    // outlive it. SDL asks for a mutable pointer, hence the cast, though encoding only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                              image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    MemoryStream stream;
    // Encoded into memory first, so a failure here leaves any file already at the path as it was.
    // The 0 after the stream tells SDL_image not to close it, and JPEG is written at quality 90.
    bool encoded = surface && stream.ops() &&
                   (format == engine::ImageFormat::Png ? IMG_SavePNG_RW(surface, stream.ops(), 0)
                                                       : IMG_SaveJPG_RW(surface, stream.ops(), 0, 90)) == 0;
    SDL_FreeSurface(surface);
    if (!encoded || stream.bytes().empty()) {
        engine::log("cannot encode %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    return replaceFile(path, stream.bytes());
}

}  // namespace platform
