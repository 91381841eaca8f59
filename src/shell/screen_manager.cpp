// The one file that knows every scene. A scene joins the game with its include and its factory in its row of
// kDestinations (`.own = &Passport::scene`); the cross-promotion's screens are plugged into the scenes here too.
#include "shell/screen_manager.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "engine/game.h"
#include "engine/log.h"
#include "levels/cabin/cleaning.h"
#include "levels/cabin/hospital.h"
#include "levels/catering/cooking.h"
#include "levels/catering/serving.h"
#include "levels/desks/lost_found.h"
#include "levels/desks/passport.h"
#include "levels/desks/ticket_making.h"
#include "levels/flight/simulation.h"
#include "levels/flight/tower_management.h"
#include "levels/security/security.h"
#include "levels/styling/certificate.h"
#include "levels/styling/dressup.h"
#include "levels/styling/makeup.h"
#include "promo/more_games.h"
#include "promo/new_game_icon.h"
#include "promo/ring_alert.h"
#include "shell/menus/level_select.h"
#include "shell/menus/splash.h"
#include "shell/state.h"

namespace airport {

namespace {

using namespace std::chrono_literals;

constexpr engine::Seconds kFade = 0.25s;

enum class Kind {
    MainMenu,  // indexScene kMainMenu, fades in (except as the first scene)
    Map,       // indexScene kMapOrLevel, at once
    Photo,     // indexScene kept, at once
    Level,     // indexScene kMapOrLevel, fades in
};

using OwnFactory = std::unique_ptr<engine::Scene> (*)();

struct Destination {
    std::string_view sceneClass;
    Kind kind;
    // The map's number for a level that the map starts; 0 for the others.
    int mapLevel = 0;
    // loadingScreenTag as the map leaves it on the road to this scene: the level that was started there.
    int road = 0;
    // The scene's own factory; none while the game does not have the scene yet.
    OwnFactory own = nullptr;
};

constexpr std::array kDestinations = {
    Destination{.sceneClass = "Splash", .kind = Kind::MainMenu, .own = &Splash::scene},
    Destination{.sceneClass = "LevelSelect", .kind = Kind::Map, .own = &LevelSelect::scene},
    Destination{.sceneClass = "Certificate", .kind = Kind::Photo, .road = 10, .own = &Certificate::scene},
    Destination{.sceneClass = "Simulation", .kind = Kind::Level, .mapLevel = 1, .road = 1, .own = &Simulation::scene},
    Destination{.sceneClass = "Cooking", .kind = Kind::Level, .mapLevel = 2, .road = 2, .own = &Cooking::scene},
    Destination{.sceneClass = "Passport", .kind = Kind::Level, .mapLevel = 3, .road = 3, .own = &Passport::scene},
    Destination{
        .sceneClass = "TicketMaking", .kind = Kind::Level, .mapLevel = 4, .road = 4, .own = &TicketMaking::scene},
    Destination{.sceneClass = "Security", .kind = Kind::Level, .mapLevel = 5, .road = 5, .own = &Security::scene},
    Destination{.sceneClass = "Cleaning", .kind = Kind::Level, .mapLevel = 6, .road = 6, .own = &Cleaning::scene},
    Destination{.sceneClass = "LostFound", .kind = Kind::Level, .mapLevel = 7, .road = 7, .own = &LostFound::scene},
    Destination{.sceneClass = "Hospital", .kind = Kind::Level, .mapLevel = 8, .road = 8, .own = &Hospital::scene},
    Destination{
        .sceneClass = "TowerManagement", .kind = Kind::Level, .mapLevel = 9, .road = 9, .own = &TowerManagement::scene},
    Destination{.sceneClass = "Makeup", .kind = Kind::Level, .mapLevel = 10, .road = 10, .own = &Makeup::scene},
    // Reached only from the scene before them: make-up, and the galley.
    Destination{.sceneClass = "Dressup", .kind = Kind::Level, .road = 10, .own = &Dressup::scene},
    Destination{.sceneClass = "Serving", .kind = Kind::Level, .road = 2, .own = &Serving::scene},
};

std::map<std::string_view, ScreenManager::SceneFactory>& replacements() {
    static std::map<std::string_view, ScreenManager::SceneFactory> made;
    return made;
}

const Destination* find(std::string_view sceneClass) {
    const auto* found = std::ranges::find(kDestinations, sceneClass, &Destination::sceneClass);
    return found == kDestinations.end() ? nullptr : found;
}

std::unique_ptr<engine::Scene> build(const Destination& to) {
    if (auto replaced = replacements().find(to.sceneClass); replaced != replacements().end()) {
        return replaced->second();
    }
    return to.own ? to.own() : nullptr;
}

bool buildable(const Destination& to) { return to.own || replacements().contains(to.sceneClass); }

// Purges before building, so that the new scene's pictures load into a cache that holds only what is shown; a
// replacement at once purges once more after the new scene is built. indexScene is set first, since a new scene may
// read it as it builds.
bool arrive(const Destination& to) {
    if (!buildable(to)) {
        engine::log("the scene %.*s is not in the game yet", static_cast<int>(to.sceneClass.size()),
                    to.sceneClass.data());
        return false;
    }
    engine::Game& game = engine::game();
    if (to.kind == Kind::MainMenu) {
        indexScene = sceneKind::kMainMenu;
    } else if (to.kind != Kind::Photo) {
        indexScene = sceneKind::kMapOrLevel;
    }
    engine::textures().purge();
    auto scene = build(to);
    if (!scene) {
        engine::log("the scene %.*s could not be built", static_cast<int>(to.sceneClass.size()), to.sceneClass.data());
        return false;
    }
    bool fades = (to.kind == Kind::MainMenu || to.kind == Kind::Level) && game.runningScene();
    game.replaceScene(std::move(scene), fades ? kFade : engine::Seconds{0});
    if (!fades) {
        engine::textures().purge();
    }
    return true;
}

void arrive(std::string_view sceneClass) { arrive(*find(sceneClass)); }

}  // namespace

void ScreenManager::onSplash() { arrive("Splash"); }
void ScreenManager::onLevelSelect() { arrive("LevelSelect"); }
void ScreenManager::onPhoto() { arrive("Certificate"); }
void ScreenManager::onSimulation() { arrive("Simulation"); }
void ScreenManager::onCooking() { arrive("Cooking"); }
void ScreenManager::onPassport() { arrive("Passport"); }
void ScreenManager::onTicketMaking() { arrive("TicketMaking"); }
void ScreenManager::onSecurity() { arrive("Security"); }
void ScreenManager::onCleaning() { arrive("Cleaning"); }
void ScreenManager::onLostFound() { arrive("LostFound"); }
void ScreenManager::onHospital() { arrive("Hospital"); }
void ScreenManager::onTowerManagement() { arrive("TowerManagement"); }
void ScreenManager::onMakeup() { arrive("Makeup"); }
void ScreenManager::onDressup() { arrive("Dressup"); }
void ScreenManager::onServing() { arrive("Serving"); }

bool ScreenManager::onLevel(int mapLevel) {
    const auto* level = std::ranges::find_if(
        kDestinations, [mapLevel](const Destination& to) { return to.mapLevel != 0 && to.mapLevel == mapLevel; });
    if (level == kDestinations.end()) {
        return false;
    }
    arrive(*level);
    return true;
}

bool ScreenManager::open(std::string_view sceneClass) {
    const Destination* to = find(sceneClass);
    if (!to || !buildable(*to)) {
        return false;
    }
    if (to->road != 0) {
        loadingScreenTag = to->road;
    }
    return arrive(*to);
}

void ScreenManager::plugInPromotion() {
    Splash::setPromotion({.poster = &RingAlert::create, .newGameIcon = &NewGameIcon::create});
    Certificate::setPoster(&RingAlert::create);
    SceneFrame::setMoreGamesList(&RingAlert_MoreGame::create);
}

bool ScreenManager::buildWith(std::string_view sceneClass, SceneFactory factory) {
    const Destination* to = find(sceneClass);
    if (!to) {
        return false;
    }
    if (factory) {
        replacements()[to->sceneClass] = std::move(factory);
    } else {
        replacements().erase(to->sceneClass);
    }
    return true;
}

}  // namespace airport
