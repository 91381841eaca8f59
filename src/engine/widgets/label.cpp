/*
 * Renders its text into a texture whenever text or font really changes, and draws that texture
 * like a picture; the setters compare first, so repeating a value costs no rendering.
 */
#include "label.h"

#include <utility>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace engine {

Label::Label(std::string text, Font font, const Place& place)
    : Node(place), text_(std::move(text)), font_(std::move(font)) {
    if (!place.anchor) {
        setAnchor({0.5f, 0.5f});
    }
    render();
}

void Label::setText(const std::string& text) {
    if (text != text_) {
        text_ = text;
        render();
    }
}

void Label::setFont(const Font& font) {
    if (!(font == font_)) {
        font_ = font;
        render();
    }
}

void Label::setColor(Color color) {
    // The colour is part of the font, so setFont() does the comparing and the rendering.
    Font changed = font_;
    changed.color = color;
    setFont(changed);
}

void Label::render() {
    // Dropped first, so that no path below leaves the old text showing.
    texture_.reset();
    Game* game = Game::current();
    Graphics* graphics = game ? game->graphics() : nullptr;
    // Nothing to draw is no failure; and with no graphics behind the game there is nothing to draw with.
    if (text_.empty() || !graphics) {
        setSize({});
        return;
    }
    ++renderings_;
    texture_ = graphics->renderText(game->assetFolder() + "/" + font_.file, font_.size, text_, font_.color);
    if (!texture_) {
        reportMissing(font_.file);
    }
    setSize(texture_ ? texture_->size() : Size{});
}

void Label::draw(DrawContext& context) const {
    if (texture_) {
        // The texture already has the text's colour, and a white tint leaves it unchanged.
        drawPicture(context, *texture_, bounds(), kWhite, opacity(), flippedX(), flippedY());
    }
}

}  // namespace engine
