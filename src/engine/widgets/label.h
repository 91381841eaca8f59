#pragma once
// A line of text in a font of the asset folder, at a size and in a colour, anchored at its centre. The text is drawn
// into a picture only when it, the font, the size or the colour changes, so a label may be given its text every frame:
//
//     auto& count = board.add<Label>("0/36", Font{.file = "comicz.ttf", .size = 30, .color = kBlack}, {.at = {80,
//     40}}); count.setText(std::to_string(parked) + "/36");

#include <memory>
#include <string>

#include "engine/color.h"
#include "engine/node.h"

namespace engine {

struct Font {
    std::string file;  // a TTF file of the asset folder
    float size = 24;   // points
    Color color = kWhite;
    friend bool operator==(const Font&, const Font&) = default;
};

class Label : public Node {
public:
    // Its size is its text's.
    Label(std::string text, Font font, const Place& place = {});

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    void setColor(Color color);
    // How many times the text has been drawn into a picture.
    int renderings() const { return renderings_; }

    std::string describe() const override { return text_; }

protected:
    void draw(DrawContext& context) const override;

private:
    void render();

    std::string text_;
    Font font_;
    std::shared_ptr<Texture> texture_;
    int renderings_ = 0;
};

}  // namespace engine
