#pragma once
// The engine's drawing on an SDL renderer: textures from picture files, images and text, and draw lists turned into
// batched SDL_RenderGeometry calls. Private to the SDL back end; the programs see it as an engine::Graphics.
//
// Where the renderer allows it, pictures are premultiplied when they are loaded and drawn with premultiplied blend
// modes, so that linear filtering leaves no dark fringe round a scaled sprite. The software renderer cannot do that;
// there pictures keep straight alpha and SDL's own blend modes.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <utility>

#include "engine/graphics.h"

namespace platform {

class SdlGraphics final : public engine::Graphics {
public:
    explicit SdlGraphics(SDL_Renderer* renderer);
    ~SdlGraphics() override;
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    std::shared_ptr<engine::Texture> loadTexture(const std::string& path) override;
    std::shared_ptr<engine::Texture> loadTexture(const std::vector<std::uint8_t>& encoded) override;
    std::shared_ptr<engine::Texture> makeTexture(const engine::Image& image) override;
    std::shared_ptr<engine::Texture> renderText(const std::string& fontPath, float size, std::string_view text,
                                                engine::Color color) override;
    std::optional<engine::Image> renderImage(engine::DrawList& list, engine::Size size) override;
    bool saveImage(const engine::Image& image, const std::string& path, engine::ImageFormat format) override;

    // Draws the list onto the renderer's present target, whose area is `area` points with y up.
    void draw(engine::DrawList& list, engine::Size area);
    bool premultiplied() const { return premultiplied_; }

private:
    struct Batch;
    std::shared_ptr<engine::Texture> fromSurface(SDL_Surface* surface);
    std::shared_ptr<engine::Texture> upload(std::vector<std::uint8_t> rgba, int width, int height);
    TTF_Font* font(const std::string& path, int size);
    void flush(Batch& batch);

    SDL_Renderer* renderer_;
    bool premultiplied_ = false;
    SDL_BlendMode normal_ = SDL_BLENDMODE_BLEND;
    SDL_BlendMode additive_ = SDL_BLENDMODE_ADD;
    // Textures may outlive the renderer in a careless program; they let go of their pixels only while it lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // nothing for a font that could not be read
};

}  // namespace platform
