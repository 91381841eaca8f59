#pragma once
// A small application for driving in tests: a home scene with a backdrop, a play button that claims its touches, a
// touch listener of the scene's own, hidden nodes, and a second scene behind a fade; a few globals and native methods.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/application.h"
#include "engine/game.h"
#include "engine/graphics.h"
#include "support/game_doubles.h"

namespace programs::testing {

using airport::testing::MemoryStore;

class TestApplication : public engine::Application {
public:
    // Where the play button stands, and how big the stand-in pictures are.
    static constexpr engine::Point kPlay{512, 384};
    static constexpr engine::Size kPicture{100, 50};

    void launch(engine::Game& game) override;
    void enterBackground() override;
    void enterForeground() override;
    bool open(const std::string& sceneClass) override;
    bool callFromJava(const std::string& method) override;
    void setOnline(bool online) override { online_ = online; }
    std::vector<std::pair<std::string, Global>> globals() const override;
    std::optional<bool> sceneInputOn() const override;

private:
    std::unique_ptr<engine::Scene> home();
    std::unique_ptr<engine::Scene> hangar();

    engine::Game* game_ = nullptr;
    engine::Listener* sceneTouches_ = nullptr;
    int level_ = 1;
    int luck_ = 0;
    int touches_ = 0;
    int moves_ = 0;
    int lastX_ = -1;
    int failedReplies_ = 0;
    bool online_ = true;
};

// Pictures of one size for every file but those whose name says "absent"; it draws nothing.
class StandInGraphics : public engine::Graphics {
public:
    std::shared_ptr<engine::Texture> loadTexture(const std::string& path) override;
    std::shared_ptr<engine::Texture> loadTexture(const std::vector<std::uint8_t>& encoded) override;
    std::shared_ptr<engine::Texture> makeTexture(const engine::Image& image) override;
    std::shared_ptr<engine::Texture> renderText(const std::string& fontPath, float size, std::string_view text,
                                                engine::Color color) override;
    std::optional<engine::Image> renderImage(engine::DrawList& list, engine::Size size) override;
    bool saveImage(const engine::Image& image, const std::string& path, engine::ImageFormat format) override;
};

}  // namespace programs::testing
