#pragma once
// Each scene played to its end by touches alone, from wherever the child left it: a level to its level-complete popup
// and through its map button, the styling road on to its next room, the galley order after order on to serving
// (galley.h), the main menu and the map into the next scene.
// A finisher looks at what the screen shows and does the next right thing, so it needs no story of what came before.

#include <string>
#include <vector>

#include "playground.h"

namespace airport::monkey {

// The scenes that the navigator offers in this build, in the order a child meets them.
std::vector<std::string> scenesOnOffer();

// The main menu as a parent first meets it, with the web's replies coming promptly: the poster closed once it shows,
// and the more-games list opened once its icons are in, and closed; so that afterwards the cross-promotion can come
// up in every scene, the photo screen's poster too. False, with a find, if one never came.
bool meetTheWeb(Playground& playground);

// Calms the game down as a parent would: every finger up, the device online with its videos watched, the scene under
// test running again if the child left it, and any question on screen answered "stay".
void calm(Playground& playground, const std::string& sceneClass);

// Plays the running scene of that class to its end. False, with a find that says where it stuck, if it never came.
bool finish(Playground& playground, const std::string& sceneClass);

}  // namespace airport::monkey
