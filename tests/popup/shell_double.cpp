/*
 * Supplies ScreenManager's functions with bodies that write the destination's name as a
 * "navigator" event, so a test reads where a button led from the same event list as sounds and
 * Java calls. The named destinations share one helper, and a level number reaches ten of them
 * through a table. No state is kept here: the helper asks for the current game at each call.
 */
#include "shell_double.h"

#include <array>
#include <string>

#include "engine/game.h"
#include "shell/screen_manager.h"

namespace airport {

namespace {

void recordNavigator(const std::string& destination) { engine::game().events().record("navigator", destination); }

}  // namespace

void ScreenManager::onSplash() { recordNavigator("onSplash"); }
void ScreenManager::onLevelSelect() { recordNavigator("onLevelSelect"); }
void ScreenManager::onPhoto() { recordNavigator("onPhoto"); }
void ScreenManager::onSimulation() { recordNavigator("onSimulation"); }
void ScreenManager::onCooking() { recordNavigator("onCooking"); }
void ScreenManager::onPassport() { recordNavigator("onPassport"); }
void ScreenManager::onTicketMaking() { recordNavigator("onTicketMaking"); }
void ScreenManager::onSecurity() { recordNavigator("onSecurity"); }
void ScreenManager::onCleaning() { recordNavigator("onCleaning"); }
void ScreenManager::onLostFound() { recordNavigator("onLostFound"); }
void ScreenManager::onHospital() { recordNavigator("onHospital"); }
void ScreenManager::onTowerManagement() { recordNavigator("onTowerManagement"); }
void ScreenManager::onMakeup() { recordNavigator("onMakeup"); }
void ScreenManager::onDressup() { recordNavigator("onDressup"); }
void ScreenManager::onServing() { recordNavigator("onServing"); }

// Map levels count from 1 while the table counts from 0, so level 3 takes entry 2, onPassport. The
// table's order is therefore the level order. Levels 0 and 11 are turned away with false before
// the table is read, and record nothing.
bool ScreenManager::onLevel(int mapLevel) {
    static constexpr std::array kLevels = {&ScreenManager::onSimulation,      &ScreenManager::onCooking,
                                           &ScreenManager::onPassport,        &ScreenManager::onTicketMaking,
                                           &ScreenManager::onSecurity,        &ScreenManager::onCleaning,
                                           &ScreenManager::onLostFound,       &ScreenManager::onHospital,
                                           &ScreenManager::onTowerManagement, &ScreenManager::onMakeup};
    if (mapLevel < 1 || mapLevel > static_cast<int>(kLevels.size())) {
        return false;
    }
    kLevels[static_cast<std::size_t>(mapLevel - 1)]();
    return true;
}

// Answers false for any name and leaves no event.
bool ScreenManager::open(std::string_view) { return false; }

}  // namespace airport
