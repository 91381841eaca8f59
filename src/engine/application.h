#pragma once
// What a program that runs the game needs of the game itself. The desktop program, the replay driver and the Java
// library each make one Application and drive it; the game's shell implements it.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Game;

class Application {
public:
    virtual ~Application() = default;
    // Launching has finished: seed the settings and show the first scene.
    virtual void launch(Game& game) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // Goes to the scene of that class through the game's navigator, as the level map would. False when there is none.
    virtual bool open(const std::string& sceneClass) = 0;
    // The Java side calls one of the game's native methods. False when there is no such method.
    virtual bool callFromJava(const std::string& method) = 0;
    // The Java side's answer to whether the device is online.
    virtual void setOnline(bool online) = 0;
    // The shared game state's integers and booleans under their own names.
    using Global = std::variant<bool, int>;
    virtual std::vector<std::pair<std::string, Global>> globals() const = 0;
    // Whether the running scene's own touch listener is on; nothing when the scene has none.
    virtual std::optional<bool> sceneInputOn() const = 0;
};

// Made by the game's shell.
std::unique_ptr<Application> makeApplication();

}  // namespace engine
