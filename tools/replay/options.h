#pragma once
// The command line of the replay program, read into plain values. Other programs start it, so its options are a
// contract: add to them, change none.

#include <cstdint>
#include <ostream>
#include <string>
#include <variant>

#include "engine/geometry.h"

namespace replay {

struct Options {
    engine::Size size{1024, 768};
    std::uint32_t seed = 1;
    std::string data;  // the writable folder; empty for a new temporary one
    bool offline = false;
    std::string webHost;  // HOST[:PORT]; empty when requests are to fail
    std::string caFile;   // a certificate to trust for the web host
    std::string script;   // empty for standard input
};

// The options, or the exit status once help or an error has been printed: 0 for --help, 2 for a bad option.
std::variant<Options, int> readOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& errors);

}  // namespace replay
