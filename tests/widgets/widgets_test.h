#pragma once
// A game for the widget tests: its graphics makes textures of the sizes named in a table, and renders text as a line
// of half-square letters, so hit boxes and drawn quads are real. Fingers press, drag and lift one frame at a time.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"

namespace engine::testing {

class SizedGraphics : public Graphics {
public:
    std::map<std::string, Size> sizes{
        {"BT_Menu.png", {100, 100}},  {"BT_Menu_on.png", {100, 100}}, {"BT_Home.png", {100, 100}},
        {"BT_Sound.png", {100, 100}}, {"BT_Level_3.png", {200, 150}}, {"thumb.png", {100, 100}},
        {"thumb_on.png", {100, 100}}, {"bar.png", {200, 40}},         {"glass.png", {50, 100}},
    };
    // Counts failed renderings too, since it goes up before the font is checked.
    int textRenderings = 0;

    std::shared_ptr<Texture> loadTexture(const std::string& path) override {
        // Only the part after the last slash is looked up: "a/b/bar.png" finds "bar.png", 200 by
        // 40. Without a slash, rfind gives npos, and adding 1 wraps to 0, which keeps the whole
        // name.
        auto found = sizes.find(path.substr(path.rfind('/') + 1));
        return found != sizes.end() ? std::make_shared<Texture>(found->second) : nullptr;
    }
    std::shared_ptr<Texture> loadTexture(const std::vector<std::uint8_t>&) override { return nullptr; }
    std::shared_ptr<Texture> makeTexture(const Image& image) override {
        return std::make_shared<Texture>(Size{static_cast<float>(image.width), static_cast<float>(image.height)});
    }
    std::shared_ptr<Texture> renderText(const std::string& fontPath, float size, std::string_view text,
                                        Color) override {
        ++textRenderings;
        if (fontPath.ends_with("missing.ttf")) {
            return nullptr;
        }
        // Four bytes of text at size 20 make 40 by 20. Length is in bytes, so a UTF-8 letter of
        // two bytes counts twice.
        return std::make_shared<Texture>(Size{static_cast<float>(text.size()) * size / 2, size});
    }
    std::optional<Image> renderImage(DrawList&, Size) override { return std::nullopt; }
    bool saveImage(const Image&, const std::string&, ImageFormat) override { return false; }
};

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() : game_(Platform{.graphics = &graphics_, .assets = "assets"}) {
        setMissingHook([this](const std::string& name) { missing_.push_back(name); });
        auto scene = std::make_unique<Scene>("Test");
        // Taken before the move, which leaves scene null; root_ does not own the scene.
        root_ = scene.get();
        game_.replaceScene(std::move(scene));
    }
    ~WidgetTest() override {
        // The hook captures this, so it must be cleared before the fixture goes.
        setMissingHook({});
        // Order and repeats count in this comparison.
        EXPECT_EQ(missing_, expectedMissing_);
    }

    void frame() { game_.tick(); }
    void run(Seconds time) {
        // Rounds to the nearest frame, so a quotient of 29.999 runs 30 frames, not 29.
        for (int frames = static_cast<int>(std::lround(time / kFrame)); frames > 0; --frames) {
            game_.tick();
        }
    }
    // Each of these is what the fingers do in one frame.
    void press(int finger, Point at) {
        game_.input().press(finger, at);
        frame();
    }
    void drag(int finger, Point at) {
        game_.input().drag(finger, at);
        frame();
    }
    void lift(int finger, Point at) {
        game_.input().lift(finger, at);
        frame();
    }
    void tap(Point at, int finger = 0) {
        press(finger, at);
        lift(finger, at);
    }
    const std::vector<Quad>& drawn() {
        game_.draw(list_);
        return list_.quads();
    }

    // Declared before game_, which holds its address, so it is built first and destroyed last.
    SizedGraphics graphics_;
    Game game_;
    Scene* root_;
    DrawList list_;
    std::vector<std::string> missing_;
    std::vector<std::string> expectedMissing_;
};

}  // namespace engine::testing
