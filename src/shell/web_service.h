#pragma once
// Where the cross-promotion screens send their requests: the web service's host as the program names it (the replay
// driver's --web-host), else as the build configured it. With neither there is no address, and a request to it fails
// in the next frame without touching the network.

#include <string>
#include <string_view>

namespace airport {

// "https://HOST/path" for a path that starts with "/"; empty when no host is set.
std::string webServiceAddress(std::string_view path);

}  // namespace airport
