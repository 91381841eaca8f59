#pragma once
// The desktop program's command line. An option is a member here and a line in readOptions.

#include <ostream>
#include <string>
#include <variant>

#include "engine/geometry.h"

namespace desktop {

struct Options {
    engine::Size size{1024, 768};  // the game's visible size, fixed for the run
    bool fullscreen = false;
    std::string data;    // the writable folder; empty for the user's usual data folder
    std::string assets;  // empty for the folder beside the program, or the installed one
    bool verbose = false;
    bool offline = false;  // the Java side's connectivity check answers false
    int level = 0;         // a map level, 1 to 10, to start in place of the main menu; 0 for the main menu
    std::string webHost;   // HOST[:PORT] of the cross-promotion's web service; empty for the one the build names
    std::string caFile;    // a certificate to trust for it; empty for the system's
};

// The options, or the exit status once help or an error has been printed: 0 for --help, 2 for a bad option.
std::variant<Options, int> readOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& errors);

}  // namespace desktop
