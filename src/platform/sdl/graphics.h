#pragma once
// The engine's drawing on an SDL renderer: textures from picture files, images and text, and draw lists turned into
// batched SDL_RenderGeometry calls. Private to the SDL back end; the programs see it as an engine::Graphics.
//
// Where the renderer allows it, pictures are premultiplied when they are loaded and drawn with premultiplied blend
// modes, so that linear filtering leaves no dark fringe round a scaled sprite. The software renderer cannot do that;
// there pictures keep straight alpha and SDL's own blend modes.
//
// Without a GPU the cost of a frame is the pixels it covers. So a quad is drawn as the pieces of its picture that show
// (patches.h), solid ones without blending; and of what lies under a later solid piece, or off the screen, only what
// shows is drawn.
//
// The game's own pictures are read on other threads while a scene is built (picture_loader.h): a texture knows its
// size at once, and has its pixels by the time it is first drawn.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/graphics.h"
#include "patches.h"
#include "picture_loader.h"
#include "screen.h"

namespace platform {

class SdlTexture;

class SdlGraphics final : public engine::Graphics {
public:
    explicit SdlGraphics(SDL_Renderer* renderer);
    ~SdlGraphics() override;
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    std::shared_ptr<engine::Texture> loadTexture(const std::string& path) override;
    std::shared_ptr<engine::Texture> loadTexture(const std::vector<std::uint8_t>& encoded) override;
    // An 8-bit RGB or RGBA PNG is read on another thread; any other picture at once, as loadTexture does.
    std::shared_ptr<engine::Texture> loadAssetTexture(const std::string& path) override;
    std::shared_ptr<engine::Texture> makeTexture(const engine::Image& image) override;
    std::shared_ptr<engine::Texture> renderText(const std::string& fontPath, float size, std::string_view text,
                                                engine::Color color) override;
    std::optional<engine::Image> renderImage(engine::DrawList& list, engine::Size size) override;
    bool saveImage(const engine::Image& image, const std::string& path, engine::ImageFormat format) override;

    // Draws the list onto the renderer's present target, whose area is `area` points with y up.
    void draw(engine::DrawList& list, engine::Size area);
    bool premultiplied() const { return premultiplied_; }
    // What the last draw cost.
    const FrameCost& lastCost() const { return cost_; }
    // For comparing: from now on every quad is drawn whole, hidden parts and all, and pictures are made without the
    // patches that would cut them up.
    void drawWhole(bool whole) { whole_ = whole; }
    // Waits for every picture still being read, and uploads it.
    void finishLoading();

private:
    struct Batch;
    struct Shape;
    void addShape(const std::array<engine::Vertex, 4>& corners, const Shape& look, const Sides& screen);
    // The list's quads as the shapes to draw, cut up where their pictures allow.
    void gather(engine::DrawList& list, engine::Size area);
    void addQuad(const engine::Quad& quad, engine::Size area);
    void leaveOutCovered(engine::Size area);
    std::shared_ptr<engine::Texture> fromSurface(SDL_Surface* surface);
    std::shared_ptr<engine::Texture> upload(std::vector<std::uint8_t> rgba, int width, int height);
    Preparation preparation() const { return {.premultiply = premultiplied_, .whole = whole_}; }
    SDL_Texture* create(const Prepared& ready);
    // Gives a picture that was being read its texture, waiting for it if need be.
    void settle(const SdlTexture& texture);
    // Settles the pictures that have been read, or, waiting, all of them.
    void uploadLoaded(bool wait);
    TTF_Font* font(const std::string& path, int size);
    void flush(Batch& batch);

    SDL_Renderer* renderer_;
    bool premultiplied_ = false;
    bool whole_ = false;
    FrameCost cost_;
    // The frame being drawn, kept from one frame to the next to spare allocations.
    std::vector<Shape> shapes_, kept_;
    std::vector<Piece> pieces_;
    std::vector<Sides> covers_;
    SDL_BlendMode normal_ = SDL_BLENDMODE_BLEND;
    SDL_BlendMode additive_ = SDL_BLENDMODE_ADD;
    // Textures may outlive the renderer in a careless program; they let go of their pixels only while it lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // nothing for a font that could not be read
    std::vector<std::weak_ptr<const SdlTexture>> loading_;    // pictures still being read, as they were asked for
    PictureLoader loader_;                                    // last, so that its threads stop first
};

}  // namespace platform
