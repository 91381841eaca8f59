#pragma once
// The game as a program runs it: the Application that the desktop program, the replay driver and the Java library
// drive. engine::makeApplication gives the replay driver's and the Java library's; the desktop program asks for its
// own here, with the Java side played by DesktopJava.

#include <memory>

#include "engine/application.h"

namespace airport {

struct DesktopStart {
    // The map's number of a level (1 to 10) to start in place of the main menu; 0 for the main menu.
    int level = 0;
};

std::unique_ptr<engine::Application> makeDesktopApplication(const DesktopStart& start);

}  // namespace airport
