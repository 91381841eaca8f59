#include "test_application.h"

#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/widgets/label.h"

namespace programs::testing {

using namespace engine;

void TestApplication::launch(Game& game) {
    game_ = &game;
    luck_ = static_cast<int>(engine::random() % 1000);
    game.replaceScene(home());
}

void TestApplication::enterBackground() { audio().pauseMusic(); }

void TestApplication::enterForeground() { audio().resumeMusic(); }

bool TestApplication::open(const std::string& sceneClass) {
    if (sceneClass == "Home") {
        game_->replaceScene(home(), 0.5s);
    } else if (sceneClass == "Hangar") {
        // hangar() runs before the fade begins, so sceneInputOn() has no value from this call on,
        // not just after the half second.
        game_->replaceScene(hangar(), 0.5s);
    } else {
        return false;
    }
    return true;
}

bool TestApplication::callFromJava(const std::string& method) {
    if (method == "myCppFunction") {
        ++level_;
        store().setBool("unlocked", true);
    } else if (method == "myInternetMessage") {
        // The true returned below says only that the method is known; a failed reply adds 1 when
        // the callback runs, which needs this object still alive.
        web().get("https://promo.test/moregames", [this](const WebReply& reply) { failedReplies_ += !reply.ok; });
    } else if (method == "endGame") {
        game_->quit();
    } else {
        return false;
    }
    return true;
}

std::vector<std::pair<std::string, Application::Global>> TestApplication::globals() const {
    return {{"LevelNumber", level_},
            {"luck", luck_},
            {"touches", touches_},
            {"moves", moves_},
            {"lastX", lastX_},
            {"online", online_},
            {"failedReplies", failedReplies_}};
}

std::optional<bool> TestApplication::sceneInputOn() const {
    // No value means that the current scene has no listener of its own, as before launch() or in
    // the hangar; false means that it has one, switched off.
    if (!sceneTouches_) {
        return std::nullopt;
    }
    return sceneTouches_->enabled();
}

std::unique_ptr<Scene> TestApplication::home() {
    auto scene = std::make_unique<Scene>("Home");
    Size visible = visibleSize();
    scene->add<Sprite>("home_bg.png", Place{.at = visible.centre(), .z = -1});

    auto& play = scene->add<Sprite>("BT_Play.png", Place{.at = kPlay, .tag = 1});
    auto& claim = play.listen(std::make_unique<ClaimingTouchListener>());
    claim.began = [&play](const Touch& touch) { return play.worldBox().contains(touch.at); };
    // The finger may have moved since the touch began, so the box is asked again: lifting outside
    // it plays nothing.
    claim.ended = [&play](const Touch& touch) {
        if (play.worldBox().contains(touch.at)) {
            audio().playEffect("button_press.mp3");
        }
    };

    scene->add<Sprite>("hint_hand.png", Place{.at = {100, 100}, .tag = 7, .hidden = true});
    // The star is not marked hidden itself; only its parent is.
    auto& folded = scene->add<Node>(Place{.hidden = true});
    folded.add<Sprite>("star.png", Place{.at = {300, 300}, .opacity = 128});

    // A rendered picture has no name of its own, and a label is known by its text.
    scene->add<Sprite>(textures().graphics()->makeTexture(Image{8, 4, std::vector<std::uint8_t>(8 * 4 * 4)}),
                       Place{.at = {900, 700}});
    scene->add<Label>("Ready?", Font{.file = "comic.ttf", .size = 20}, Place{.at = {512, 600}});

    auto& touches = scene->listen(std::make_unique<TouchListener>());
    touches.began = [this](const Touch&) { ++touches_; };
    touches.moved = [this](const Touch&) { ++moves_; };
    touches.ended = [this](const Touch& touch) { lastX_ = static_cast<int>(touch.at.x); };
    sceneTouches_ = &touches;
    auto& keys = scene->listen(std::make_unique<KeyListener>());
    // This switches off the scene's own listener only; the play button's claiming listener is left
    // as it was.
    keys.released = [&touches] { touches.setEnabled(false); };
    return scene;
}

std::unique_ptr<Scene> TestApplication::hangar() {
    auto scene = std::make_unique<Scene>("Hangar");
    scene->add<Sprite>("absent.png");
    // The home scene owns the listener and is about to be replaced, so a pointer kept here would
    // outlive it.
    sceneTouches_ = nullptr;
    audio().playMusic("default_bg.mp3");
    return scene;
}

std::shared_ptr<Texture> StandInGraphics::loadTexture(const std::string& path) {
    return path.find("absent") == std::string::npos ? std::make_shared<Texture>(TestApplication::kPicture) : nullptr;
}

std::shared_ptr<Texture> StandInGraphics::loadTexture(const std::vector<std::uint8_t>&) {
    return std::make_shared<Texture>(TestApplication::kPicture);
}

std::shared_ptr<Texture> StandInGraphics::makeTexture(const Image& image) {
    return std::make_shared<Texture>(Size{static_cast<float>(image.width), static_cast<float>(image.height)});
}

std::shared_ptr<Texture> StandInGraphics::renderText(const std::string&, float size, std::string_view text, Color) {
    // Each byte counts as half the font size in width: "Ready?" at size 20 gives 20 * 6 / 2 = 60
    // by 20, and empty text is 0 wide.
    return std::make_shared<Texture>(Size{size * static_cast<float>(text.size()) / 2, size});
}

std::optional<Image> StandInGraphics::renderImage(DrawList&, Size) { return std::nullopt; }

bool StandInGraphics::saveImage(const Image&, const std::string&, ImageFormat) { return false; }

}  // namespace programs::testing
