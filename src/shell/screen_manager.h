#pragma once
// The navigator: the one place where the running scene is replaced. One function per destination; each drops the
// pictures that nothing shows any more, notes in indexScene what kind of scene runs, builds the new scene and hands
// it over, with a 0.25 s fade for the main menu and the levels and at once for the level map and the photo screen.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/scene.h"

namespace airport {

class ScreenManager {
public:
    ScreenManager() = delete;

    static void onSplash();
    static void onLevelSelect();
    static void onPhoto();

    static void onSimulation();
    static void onCooking();
    static void onPassport();
    static void onTicketMaking();
    static void onSecurity();
    static void onCleaning();
    static void onLostFound();
    static void onHospital();
    static void onTowerManagement();
    static void onMakeup();
    static void onDressup();
    static void onServing();

    // The level with this map number (loadingScreenTag, 1 to 10). False for any other number.
    static bool onLevel(int mapLevel);
    // The scene of this class ("Splash", "Passport", ...), as the replay driver names it, with loadingScreenTag as the
    // level map would have left it on the way there. False when there is none.
    static bool open(std::string_view sceneClass);

    // Builds the scene of that class with `factory` from now on, in place of the scene's own; an empty factory puts
    // the scene's own back. For tests, and for a scene that the game does not have yet. False for an unknown class.
    using SceneFactory = std::function<std::unique_ptr<engine::Scene>()>;
    static bool buildWith(std::string_view sceneClass, SceneFactory factory);

    // Puts the cross-promotion's screens where the main menu, the scene frame and the photo screen look for them.
    // The start-up calls it once.
    static void plugInPromotion();
};

}  // namespace airport
