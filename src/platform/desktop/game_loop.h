#pragma once
// The desktop program's loop: system events into the game's input, one tick for every real sixtieth of a second, and
// each ticked frame drawn and shown. Minimising the window sends the game to the background, where the program waits
// for the system using no CPU until it is restored.

#include "engine/application.h"
#include "engine/game.h"
#include "platform/sdl/screen.h"

namespace desktop {

// Returns when the window closes or the game quits.
void runGame(engine::Game& game, engine::Application& application, platform::SdlScreen& screen);

}  // namespace desktop
