#pragma once
// The game as a program runs it: the Application that the desktop program, the replay driver and the Java library
// drive. engine::makeApplication gives the replay driver's and the Java library's; the desktop program asks for its
// own here, and hands it the desktop's stand-in for the Java side (platform/desktop/desktop_java.h).

#include <memory>

#include "engine/application.h"

namespace airport {

class JavaSide;

struct DesktopStart {
    // The map's number of a level (1 to 10) to start in place of the main menu; 0 for the main menu.
    int level = 0;
};

// `java` plays the Java side from now on.
std::unique_ptr<engine::Application> makeDesktopApplication(const DesktopStart& start, std::unique_ptr<JavaSide> java);

}  // namespace airport
